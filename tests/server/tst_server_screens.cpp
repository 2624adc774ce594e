// The demo academy as the app's screens read it: course and assessment pages
// opened for the learner, tracks of all three kinds with a playable video,
// one learner's messages and contacts, clear registration refusals.
#include "TwoLearnerServer.h"

#include <QDateTime>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

using namespace Qt::StringLiterals;

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the slot of the same name. The tests share one server, started in
// initTestCase, and the two learners m_ana and m_other. A failed QVERIFY or QCOMPARE returns from
// its function at once, so the lines after it can rely on what it checked.
class TestServerScreens : public TwoLearnerServerTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void coursePageShowsWhoItWasOpenedFor_data();
    void coursePageShowsWhoItWasOpenedFor();
    void everyDemoTrackMixesTheThreeKinds();
    void trackFiguresFollowTheirContents_data();
    void trackFiguresFollowTheirContents();
    void videoPagePlaysTheFilm();
    void videoFileServesRanges_data();
    void videoFileServesRanges();
    void demoLearnerHasVariedMessages();
    void anotherLearnersMessageIsRefusedWithAMessage();
    void contactIsStoredWithLearnerAndTime();
    void takenRegistrationsSayWhatIsTaken_data();
    void takenRegistrationsSayWhatIsTaken();

private:
    // Trades a learner's user name and token for the academia_web cookie, so that later page
    // requests can leave both out of the address.
    QByteArray webSession(const Session &s) const;
};

void TestServerScreens::initTestCase()
{
    startWithLearners(u"tela.aluno"_s, u"tela.aluno@example.com"_s, u"senhatela1"_s);
}

void TestServerScreens::cleanupTestCase()
{
    QVERIFY(m_server.stop());
}

// The preparatory page, as the content viewer loads it first.
QByteArray TestServerScreens::webSession(const Session &s) const
{
    // The page body is dropped and just the cookie from the answer is kept. The caller has to
    // check that it is not empty, since nothing here looks at the status.
    return httpGet(port(), "/index.php/contato?tmpl=none&user=" + encodeValue(s.userName) +
                               "&passw=" + encodeValue(s.token))
        .cookie("academia_web");
}

void TestServerScreens::coursePageShowsWhoItWasOpenedFor_data()
{
    // The three rows reach pages by a path address and by query addresses. None of them names a
    // user, so the learner's name on the page has to come from the cookie.
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QString>("title");
    QTest::addRow("full course address")
        << QByteArray("/index.php/cursos/59") << u"Liderança de Equipes Remotas"_s;
    QTest::addRow("course content")
        << QByteArray("/index.php?option=com_academia&view=conteudo&id=16")
        << u"Segurança da Informação para Todos"_s;
    QTest::addRow("assessment") << QByteArray("/index.php?option=com_academia&view=avaliacao&id=16")
                                << u"Segurança da Informação para Todos"_s;
}

void TestServerScreens::coursePageShowsWhoItWasOpenedFor()
{
    QFETCH(QByteArray, path);
    QFETCH(QString, title);
    // Checked before use, because a page opened with an empty cookie would fail further down for a
    // reason that is harder to read.
    const QByteArray cookie = webSession(m_ana);
    QVERIFY(!cookie.isEmpty());
    // The address itself carries no credentials: only the session says who is reading.
    const HttpResponse page = httpGet(port(), path, {{"Cookie", cookie}});
    QCOMPARE(page.status, 200);
    const QString html = QString::fromUtf8(page.body);
    // The title text is matched right after the opening tag with no closing tag, so the page may
    // add more after the course name. On failure the first 400 characters of the page are printed.
    QVERIFY2(html.contains(u"<title>"_s + title), qPrintable(html.left(400)));
    QVERIFY(
        html.contains(u"<p id=\"aluno\" class=\"aluno\">Aluno(a): <strong>Ana Souza</strong>"_s));
    QVERIFY(html.contains(u"<h2>"_s)); // modules or questions
    // Another learner's session shows that learner, never Ana.
    const HttpResponse other = httpGet(port(), path, {{"Cookie", webSession(m_other)}});
    QVERIFY(!QString::fromUtf8(other.body).contains(u"Ana Souza"_s));
}

void TestServerScreens::everyDemoTrackMixesTheThreeKinds()
{
    // The track list is read once, then the contents of every track in it are asked for by
    // trail_id, as the app does when a learner opens a track.
    const auto tracks = Answer(httpGet(port(), actionTarget(u"trilhas"_s, credentials(m_ana))).body)
                            .records("trilhas", "trilha");
    // Also keeps the loop below from passing without checking anything when the list comes back
    // empty.
    QVERIFY(tracks.size() >= 3);
    for (const auto &track : tracks) {
        // The field name doubles as the failure message, so a failed run says which field was
        // empty.
        for (const char *f : {"trail_id", "trail_name", "trail_desc", "num_cursos", "status"})
            QVERIFY2(!Answer::text(track, f).isEmpty(), f);
        const auto items =
            Answer(httpGet(port(), actionTarget(u"conteudosTrilha"_s,
                                                credentials(m_ana) +
                                                    Params{{u"trilha_id"_s,
                                                            Answer::text(track, "trail_id")}}))
                       .body)
                .records("conteudosTrilha", "conteudoTrilha");
        QSet<QString> kinds;
        for (const auto &item : items) {
            // This is isNull and not isEmpty: an item's common fields may hold an empty text,
            // whereas the track fields above and the fields of its own kind below must have
            // content.
            for (const char *f : {"content_id", "content_type", "description", "name", "status"})
                QVERIFY2(!Answer::text(item, f).isNull(), f);
            const QString kind = Answer::text(item, "content_type");
            kinds.insert(kind);
            // Kind 0 needs the full set of course fields, kind 1 a url, and whatever else there is
            // needs a course id and name. An unknown kind would take that last branch too, but the
            // set comparison after the loop rejects it.
            const QList<const char *> own =
                kind == "0"_L1
                    ? QList<const char *>{"id_curso", "nome_curso", "desc_curso", "img_curso"}
                : kind == "1"_L1 ? QList<const char *>{"url"}
                                 : QList<const char *>{"id_curso", "nome_curso"};
            for (const char *f : own)
                QVERIFY2(!Answer::text(item, f).isEmpty(), f);
            if (kind == "2"_L1) {
                // The assessment item's "curso" answer must offer the assessment.
                const QString id = Answer::text(item, "id_curso");
                // The name and token go out twice, as user and passw and again through
                // credentials(), because the curso action takes both pairs.
                const Answer course(
                    httpGet(port(), actionTarget(u"curso"_s, Params{{u"course_id"_s, id},
                                                                    {u"user"_s, m_ana.userName},
                                                                    {u"passw"_s, m_ana.token}} +
                                                                 credentials(m_ana)))
                        .body);
                QVERIFY(!course.text("acessar_curso").isEmpty());
                QVERIFY(!course.text("acessar_avaliacao").isEmpty());
            }
        }
        // Comparing sets ignores how often a kind occurs. It fails if one of the three is absent
        // and also if a fourth turns up.
        QCOMPARE(kinds, (QSet<QString>{u"0"_s, u"1"_s, u"2"_s}));
    }
}

namespace {

// The length in seconds the WebM's Segment Info gives (TimecodeScale and a Duration of 8 bytes).
double webmSeconds(const QByteArray &film)
{
    // The pattern is the two-byte Duration ID followed by the size byte 88, which stands for 8
    // bytes of data. The value therefore starts 3 bytes after the match. A Duration stored as a
    // 4-byte float is not matched and ends in the -1 below.
    const qsizetype d = film.indexOf(QByteArray::fromHex("448988"));
    const qsizetype t = film.indexOf(QByteArray::fromHex("2ad7b1"));
    // The -1 makes the caller's check for a positive length fail, so a film without a readable
    // Duration cannot pass as one of zero seconds.
    if (d < 0)
        return -1;
    double ticks = 0;
    quint64 raw = 0;
    // The bytes are stored most significant first. The cast to quint8 matters: a byte of 0x80 or
    // more taken as a signed char would be sign-extended and overwrite the bits already collected.
    for (int i = 0; i < 8; ++i)
        raw = (raw << 8) | quint8(film[d + 3 + i]);
    // Copies the bit pattern into the double. A plain assignment would convert the integer's value
    // instead of reading the bits as a floating-point number.
    std::memcpy(&ticks, &raw, 8);
    // Matroska's default when the file gives no TimecodeScale: 1000000 nanoseconds, so one tick is
    // a millisecond.
    quint64 scale = 1000000;
    if (t >= 0) {
        // The size byte carries a marker in its top bit, which the mask removes: 0x83 gives 3.
        // Three data bytes 0F 42 40 then add up to 1000000. This reads sizes of one byte, which is
        // ample for an integer.
        const int size = quint8(film[t + 3]) & 0x7f;
        scale = 0;
        for (int i = 0; i < size; ++i)
            scale = (scale << 8) | quint8(film[t + 4 + i]);
    }
    // Ticks times nanoseconds per tick, brought to seconds: 5000 ticks at a scale of 1000000 give
    // 5.0.
    return ticks * double(scale) / 1e9;
}

} // namespace

void TestServerScreens::trackFiguresFollowTheirContents_data()
{
    QTest::addColumn<QString>("who");
    QTest::addRow("demo learner") << u"ana"_s;
    QTest::addRow("new learner") << u"other"_s;
}

// What the track list says of each track is what its contents say, for this learner; every
// assessment it lists opens for them, and every video states the length of the film it plays.
void TestServerScreens::trackFiguresFollowTheirContents()
{
    QFETCH(QString, who);
    const Session &s = who == "ana"_L1 ? m_ana : m_other;
    // The expected length is worked out from the served film itself, so replacing the film needs
    // no change here, while a page with an outdated length fails.
    const HttpResponse film = httpGet(port(), "/media/demo.webm");
    QCOMPARE(film.status, 200);
    const int filmSeconds = qRound(webmSeconds(film.body));
    QVERIFY(filmSeconds > 0);
    // Minutes and seconds are each padded with zeros to two digits, so 75 seconds become "Duração:
    // 01:15".
    const QString duration = u"Duração: %1:%2"_s.arg(filmSeconds / 60, 2, 10, QChar(u'0'))
                                 .arg(filmSeconds % 60, 2, 10, QChar(u'0'));

    const auto tracks = Answer(httpGet(port(), actionTarget(u"trilhas"_s, credentials(s))).body)
                            .records("trilhas", "trilha");
    QCOMPARE(tracks.size(), 4);
    QSet<QString> statuses;
    for (const auto &track : tracks) {
        const QString id = Answer::text(track, "trail_id");
        const auto items =
            Answer(httpGet(port(), actionTarget(u"conteudosTrilha"_s,
                                                credentials(s) + Params{{u"trilha_id"_s, id}}))
                       .body)
                .records("conteudosTrilha", "conteudoTrilha");
        // Needed for the status worked out below: with no items, done would equal the item count
        // and the track would be expected to be complete.
        QVERIFY(!items.isEmpty());
        // A set, so a course listed twice in a track counts once. Assessments also carry an
        // id_curso but are left out of the figure.
        QSet<QString> courses;
        int done = 0;
        int started = 0;
        for (const auto &item : items) {
            const QString kind = Answer::text(item, "content_type");
            const QString status = Answer::text(item, "status");
            if (kind == "0"_L1)
                courses.insert(Answer::text(item, "id_curso"));
            // "Aprovado" is compared as a prefix, which leaves room for text after it; the other
            // finished states must match exactly.
            const bool itemDone = status == u"Concluído"_s || status == "Assistido"_L1 ||
                                  status.startsWith(u"Aprovado"_s);
            const bool notStarted = status == u"Não iniciado"_s || status == u"Não assistido"_s ||
                                    status == "Pendente"_L1;
            // The booleans add 0 or 1. A finished item also counts as started, and so does any
            // status outside both groups, such as a course that is partly done.
            done += itemDone;
            started += !notStarted;
            if (kind == "2"_L1) {
                // The name and token are in the address because this request sends no cookie. The
                // page must hold a form that posts, not just answer with 200.
                const HttpResponse page =
                    httpGet(port(), "/index.php?option=com_academia&view=avaliacao&id=" +
                                        Answer::text(item, "id_curso").toLatin1() + "&user=" +
                                        encodeValue(s.userName) + "&passw=" + encodeValue(s.token));
                QVERIFY2(page.status == 200 && page.body.contains("<form method=\"post\""),
                         qPrintable(Answer::text(item, "name")));
            }
            if (kind == "1"_L1) {
                const QString url = Answer::text(item, "url");
                // The item gives a full address and httpGet wants a target. Cutting one character
                // less than the base address keeps the slash that ends the base as the start of
                // the target.
                const HttpResponse page =
                    httpGet(port(), url.mid(m_server.baseUrl().size() - 1).toLatin1());
                QCOMPARE(page.status, 200);
                QVERIFY2(QString::fromUtf8(page.body).contains(duration), qPrintable(url));
            }
        }
        QCOMPARE(Answer::text(track, "num_cursos"), QString::number(courses.size()));
        // The order of the cases matters, as finished items are also started ones. With 5 items, 2
        // finished and 1 under way, done is 2 and the text is "Em andamento (2 de 5 conteúdos)";
        // with 1 under way and none finished it reads 0 de 5.
        const QString expected =
            done == items.size() ? u"Concluída"_s
            : started == 0       ? u"Não iniciada"_s
                           : u"Em andamento (%1 de %2 conteúdos)"_s.arg(done).arg(items.size());
        QCOMPARE(Answer::text(track, "status"), expected);
        // Keeps the first two words, so that "Em andamento (2 de 5 conteúdos)" and "Em andamento
        // (1 de 4 conteúdos)" fall together as "Em andamento".
        statuses.insert(expected.section(u' ', 0, 1));
    }
    // Ana's leadership track holds her course at 60 %: it is under way; a new learner has
    // started none.
    if (who == "ana"_L1)
        QVERIFY(Answer::text(tracks.first(), "status").startsWith(u"Em andamento"_s));
    else
        QCOMPARE(statuses, QSet<QString>{u"Não iniciada"_s});
}

void TestServerScreens::videoPagePlaysTheFilm()
{
    // Sent without credentials or cookie, so the video page has to open for a visitor as well.
    const HttpResponse page = httpGet(port(), "/index.php?option=com_academia&view=video&id=1", {});
    QCOMPARE(page.status, 200);
    QVERIFY(page.body.contains("<video id=\"video\" src=\"/media/demo.webm\""));
    // The film comes from the same server as the page, which is what 'self' permits. Without this
    // source in the policy a browser could refuse to load the video even though both addresses
    // answer.
    QVERIFY(page.header("content-security-policy").contains("media-src 'self'"));
    const HttpResponse film = httpGet(port(), "/media/demo.webm");
    QCOMPARE(film.status, 200);
    QCOMPARE(film.header("content-type"), QByteArray("video/webm"));
    // A WebM (Matroska EBML) file with a VP8 track, a few seconds long.
    QVERIFY(film.body.startsWith("\x1A\x45\xDF\xA3"));
    QVERIFY(film.body.contains("V_VP8"));
    // Loose bounds that catch a stub or an unexpectedly large file without tying the test to one
    // exact encoding.
    QVERIFY(film.body.size() > 10000 && film.body.size() < 1000000);
}

void TestServerScreens::videoFileServesRanges_data()
{
    QTest::addColumn<QByteArray>("range");
    QTest::addColumn<int>("status");
    // A negative value counts back from the end of the film, as the suffix row needs.
    QTest::addColumn<qint64>("first");
    QTest::addColumn<qint64>("length"); // -1: to the end
    // Both ends of a byte range are inclusive, so 0-99 is 100 bytes.
    QTest::addRow("start") << QByteArray("bytes=0-99") << 206 << qint64(0) << qint64(100);
    QTest::addRow("open end") << QByteArray("bytes=1000-") << 206 << qint64(1000) << qint64(-1);
    QTest::addRow("suffix") << QByteArray("bytes=-10") << 206 << qint64(-10) << qint64(10);
    // The start lies far past the film, which videoPagePlaysTheFilm holds below 1000000 bytes.
    QTest::addRow("beyond the end")
        << QByteArray("bytes=99999999-") << 416 << qint64(0) << qint64(0);
    // HTTP lets a server ignore a Range header, and here several ranges at once are answered with
    // the whole film and 200.
    QTest::addRow("several ranges")
        << QByteArray("bytes=0-1,5-9") << 200 << qint64(0) << qint64(-1);
}

void TestServerScreens::videoFileServesRanges()
{
    QFETCH(QByteArray, range);
    QFETCH(int, status);
    QFETCH(qint64, first);
    QFETCH(qint64, length);
    // Fetched without a Range header first, as the reference that the partial answers are cut
    // from.
    const QByteArray whole = httpGet(port(), "/media/demo.webm").body;
    QVERIFY(!whole.isEmpty());
    const HttpResponse r = httpGet(port(), "/media/demo.webm", {{"Range", range}});
    QCOMPARE(r.status, status);
    // A refused range has no film data to compare, but it must state the full size, so that a
    // client can ask again within bounds.
    if (status == 416) {
        QCOMPARE(r.header("content-range"), "bytes */" + QByteArray::number(whole.size()));
        return;
    }
    // For a film of 50000 bytes, a first of -10 becomes 49990. A length of -1 makes mid() return
    // everything from there to the end.
    const qint64 from = first < 0 ? whole.size() + first : first;
    QCOMPARE(r.body, whole.mid(from, length));
}

void TestServerScreens::demoLearnerHasVariedMessages()
{
    const auto messages =
        Answer(httpGet(port(), actionTarget(u"mensagens"_s, credentials(m_ana))).body)
            .records("mensagens", "mensagem");
    QVERIFY(messages.size() >= 5);
    int accented = 0;
    int longOnes = 0;
    for (const auto &m : messages) {
        for (const char *f : {"id", "imagem", "nome", "titulo", "mensagem", "dt_inclusao"})
            QVERIFY2(!Answer::text(m, f).isEmpty(), f);
        const QString body = Answer::text(m, "mensagem");
        // Counts messages with at least one accented lower-case letter, not the letters
        // themselves.
        accented += body.contains(QRegularExpression(u"[áàâãéêíóôõúç]"_s)) ? 1 : 0;
        longOnes += body.size() > 600 ? 1 : 0;
    }
    QVERIFY(accented >= 3);
    QVERIFY(longOnes >= 1);
}

void TestServerScreens::anotherLearnersMessageIsRefusedWithAMessage()
{
    // The database is read directly while the server runs, which gives the test the id of a
    // message that the other learner has no way to see in their list.
    DatabaseView db(dbPath());
    const QString anas = db.value(u"SELECT m.id FROM messages m JOIN users u ON u.id = m.user_id"
                                  " WHERE u.username = 'ana.souza' LIMIT 1"_s)
                             .toString();
    QVERIFY(!anas.isEmpty());
    const Answer del(
        httpGet(port(), actionTarget(u"mensagensExcluir"_s,
                                     credentials(m_other) + Params{{u"idMensagem"_s, anas}}))
            .body);
    QCOMPARE(del.success(), 0);
    QVERIFY(!del.message().isEmpty());
    // The refusal alone does not show that the row was spared, so the table is asked too.
    QCOMPARE(db.count(u"SELECT COUNT(*) FROM messages WHERE id = ?"_s, {anas}), 1);
    // Nor does it show in the other learner's list.
    const auto theirs =
        Answer(httpGet(port(), actionTarget(u"mensagens"_s, credentials(m_other))).body)
            .records("mensagens", "mensagem");
    for (const auto &m : theirs)
        QVERIFY(Answer::text(m, "id") != anas);
}

void TestServerScreens::contactIsStoredWithLearnerAndTime()
{
    // Taken before the request, so the stored time has to fall between this moment and the check
    // below, with a second of slack on both sides.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    // The ampersand and the accents test the encoding on the way: an ampersand sent raw would
    // split the subject into two parameters.
    const Answer a(httpGet(port(), actionTarget(u"enviarContato"_s,
                                                Params{{u"txtassunto"_s, u"Dúvida & nota"_s},
                                                       {u"txtconteudo"_s, u"Olá, equipe!"_s}} +
                                                    credentials(m_other)))
                       .body);
    QCOMPARE(a.success(), 1);
    DatabaseView db(dbPath());
    // The highest id is the contact just sent. The join proves that the row points at the learner
    // who sent it.
    const auto rows = db.rows(u"SELECT u.username, c.assunto, c.created_at FROM contacts c"
                              " JOIN users u ON u.id = c.user_id ORDER BY c.id DESC LIMIT 1"_s);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0][0].toString(), m_other.userName);
    QCOMPARE(rows[0][1].toString(), u"Dúvida & nota"_s);
    QVERIFY(rows[0][2].toLongLong() >= before - 1);
    QVERIFY(rows[0][2].toLongLong() <= QDateTime::currentSecsSinceEpoch() + 1);
}

void TestServerScreens::takenRegistrationsSayWhatIsTaken_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("message");
    // Each row takes one value already in use, written in a different letter case, and pairs it
    // with a new one. The refusal thus has a single cause, and the comparison of names and
    // addresses must ignore case.
    QTest::addRow("user name") << u"Ana.Souza"_s << u"nova1@example.com"_s
                               << u"este nome de usuário já está em uso."_s;
    QTest::addRow("e-mail") << u"nova.pessoa1"_s << u"ANA.SOUZA@vorlano.com.br"_s
                            << u"este e-mail já está cadastrado."_s;
}

void TestServerScreens::takenRegistrationsSayWhatIsTaken()
{
    QFETCH(QString, user);
    QFETCH(QString, email);
    QFETCH(QString, message);
    Params p = {{u"username"_s, user}, {u"email"_s, email}, {u"senha"_s, u"segredo123"_s}};
    // These profile fields are sent empty and not left out, so the action gets its full list of
    // parameters and the refusal is about the taken value.
    for (const char *name :
         {"primeiroNome", "sobrenome", "dataNascimento", "empresa", "cargo", "cep", "endereco",
          "numero", "complemento", "bairro", "estado", "cidade", "pais", "userFacebook"})
        p.append({QString::fromLatin1(name), QString()});
    // With 0 the action registers a new account; the profile save in the security tests sends 1.
    p.append({u"isEdit"_s, u"0"_s});
    const Answer a(httpGet(port(), actionTarget(u"userCadastro"_s, p)).body);
    QCOMPARE(a.success(), 0);
    QCOMPARE(a.message(), message);
}

// Runs without a GUI, so no display is needed. The moc include after it is required because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestServerScreens)
#include "tst_server_screens.moc"
