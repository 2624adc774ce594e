// A track's contents: the request, every kind of answer, the records by kind and what a tap
// on each kind opens, with the assessment's own course request.
#include "FakeAcademy.h"
#include "RowTexts.h"
#include "ShellCase.h"
#include "StandInScreen.h"
#include "TestSession.h"

#include "navigation/ScreenStack.h"
#include "utils/JoomlaUtils.h"
#include "views/ViewTrilha.h"
#include "vorlano_tarvel.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Two pairs of texts because two requests are made from this screen: the contents on opening and
// the course when an assessment is tapped. In both, code 1 means a missing element and code 2 an
// empty body.
const QString kCode1 = QStringLiteral("erro ao carregar conteúdos da trilha - erro código 1.");
const QString kCode2 = QStringLiteral("erro ao carregar conteúdos da trilha - erro código 2.");
const QString kCursoCode1 = QStringLiteral("erro ao carregar cursos - erro código 1.");
const QString kCursoCode2 = QStringLiteral("erro ao carregar cursos - erro código 2.");
// A user name and hash that need encoding.
const QString kUser = QStringLiteral("ana souza&co");
const QString kHash = QStringLiteral("h4/sh+ç=");
// The two values above, percent-encoded. There is no & at either end because the pair stands in
// the middle of one request and at the end of the other; the callers add the separators.
const QByteArray kCreds = "username=ana%20souza%26co&password=h4%2Fsh%2B%C3%A7%3D";
// An address with several parameters: its & signs must come through the XML answer unchanged, and
// the app adds more parameters to it.
const QString kAvaliacao = QStringLiteral("index.php?option=com_cursos&view=avaliacao&id=59");

using Fields = QList<std::pair<QByteArray, QString>>;

// One content of the given type with the common fields and those of its kind; a field named
// in `without` is left out.
QByteArray content(const QString &type, const QString &id, const QByteArray &without = {})
{
    // The texts are derived from the id, so a row can be told by its name: "c1" gives "Conteúdo
    // c1".
    Fields fields = {{"content_id", id},
                     {"content_type", type},
                     {"description", QStringLiteral("Sobre ") + id},
                     {"name", QStringLiteral("Conteúdo ") + id},
                     {"status", QStringLiteral("Em andamento (40%)")}};
    // The type is compared as text here, so a spelling such as "00" would get the common fields
    // only, although the app reads it as a number. A test that needs the fields of a kind must use
    // a spelling listed below.
    const QString kind = type.trimmed();
    if (kind == QLatin1String("0"))
        fields += Fields{{"id_curso", QStringLiteral("59")},
                         {"nome_curso", QStringLiteral("Liderança & Ética")},
                         {"desc_curso", QStringLiteral("O curso.")},
                         {"img_curso", QStringLiteral("http://x/59.png")}};
    else if (kind == QLatin1String("1") || kind == QLatin1String("1.0"))
        fields += Fields{{"url", QStringLiteral("https://videos.example/v/1?t=0")}};
    else if (kind == QLatin1String("2"))
        fields += Fields{{"id_curso", QStringLiteral("59")},
                         {"nome_curso", QStringLiteral("Liderança & Ética")}};
    // Runs after the fields of the kind were added, so one of those can be left out as well as a
    // common one.
    fields.removeIf([&](const auto &f) { return f.first == without; });
    return FakeAcademy::record("conteudoTrilha", fields);
}

// The message is always included and the records are always wrapped in their container, so a test
// without the container has to build its answer itself.
QByteArray answer(const QByteArray &records, const QString &success = QStringLiteral("1"))
{
    return FakeAcademy::answer(success, QStringLiteral("trilha não encontrada."),
                               "<conteudosTrilha>" + records + "</conteudosTrilha>");
}

// Course, video, assessment and a kind the app does not know.
QByteArray mixed()
{
    // The order fixes the row numbers used throughout the tests: 0 course, 1 video, 2 assessment,
    // 3 the unknown kind.
    return answer(content("0", "c1") + content("1", "v1") + content("2", "a1") +
                  content("3", "x1"));
}

// The "curso" answer; a field named in `without` is left out.
QByteArray cursoAnswer(const QStringList &without = {},
                       const QString &success = QStringLiteral("1"),
                       const QString &avaliacao = kAvaliacao)
{
    // A full course answer, more than an assessment tap needs. `without` takes several names,
    // which lets a test show which elements are required and which are not.
    return FakeAcademy::document(
        {
            {"success", success},
            {"message", QStringLiteral("inscreva-se para acessar o curso.")},
            {"descricao", QStringLiteral("O curso.")},
            {"acessar_curso", QStringLiteral("index.php?option=com_cursos&view=curso&id=59")},
            {"acessar_curso_url", QStringLiteral("https://academia.example/curso/59")},
            {"acessar_avaliacao", avaliacao},
            {"possui_curso", QStringLiteral("1")},
        },
        without);
}

QStringList names(const ContentListModel *model)
{
    // Reads the model in row order, so a comparison covers the order and the number of rows.
    return rowTexts(model, [model](int row) { return model->at(row)->name; });
}

} // namespace

// Each test scripts the server, opens the track and then taps rows. Courses and videos open at
// once with the record from the list; an assessment first asks for its course and opens only if
// the answer names an address.
class tst_TrilhasConteudos : public QObject, public ShellCase
{
    Q_OBJECT

    TrackRef track;

    // Null as soon as another screen is on top, so it must not be used after a tap that opened
    // one.
    ViewTrilha *screen() const { return qobject_cast<ViewTrilha *>(app->mainvn()->current()); }
    // The track is handed over as the screen's data. Its id goes into the request and its name
    // into the title.
    void openAndWait()
    {
        throughOverlay(
            [&] { app->mainvn()->push(QStringLiteral("ViewTrilha"), QVariant::fromValue(track)); });
    }
    // Taps a row and, when it asks the server, waits for the overlay of the answer to go.
    void tapAndWait(int row)
    {
        // Meant for assessments, where an answer has to be waited for. The tests of the other
        // kinds call the handler directly, because those taps have their effect at once.
        throughOverlay([&] { screen()->listaConteudosTrilha_changeHandler(row); });
    }

private slots:
    void init()
    {
        startShell({QStringLiteral("ViewCurso"), QStringLiteral("ViewConteudoTrilhaVideo"),
                    QStringLiteral("ViewCursoConteudo")});
        signInShellAs(kUser, kHash);
        // A new record for each test and data row, so nothing written into one carries over.
        track = TrackRef::create();
        // The slash must arrive as %2F in the request. The tags in the name below must reach the
        // title as they are.
        track->trail_id = QStringLiteral("12/3");
        track->trail_name = QStringLiteral("Liderança <i>Vorlano</i>");
    }
    void cleanup() { endCase(); }

    void answers_data()
    {
        QTest::addColumn<FakeAcademy::Reply>("reply");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("label"); // lblListaDeConteudosTrilhaVazia shown
        QTest::addColumn<QString>("alert");
        QTest::addRow("the four kinds in order")
            << FakeAcademy::Reply{mixed()}
            << QStringList{"Conteúdo c1", "Conteúdo v1", "Conteúdo a1", "Conteúdo x1"} << false
            << "";
        QTest::addRow("one content is a list of one")
            << FakeAcademy::Reply{answer(content("1", "v1"))} << QStringList{"Conteúdo v1"} << false
            << "";
        // A type the app does not know does not break the list: the record is shown as long as the
        // five common fields are there.
        QTest::addRow("another kind needs only the common fields")
            << FakeAcademy::Reply{answer(content("7", "x1"))} << QStringList{"Conteúdo x1"} << false
            << "";
        // The answer has a complete course, but success 0 wins: nothing is listed.
        QTest::addRow("refused: the label, not the message")
            << FakeAcademy::Reply{answer(content("0", "c1"), "0")} << QStringList{} << true << "";
        // An empty container and a missing one are handled alike, with code 1 and no label.
        QTest::addRow("no conteudoTrilha")
            << FakeAcademy::Reply{answer({})} << QStringList{} << false << kCode1;
        QTest::addRow("no conteudosTrilha") << FakeAcademy::Reply{FakeAcademy::answer("1", "ok")}
                                            << QStringList{} << false << kCode1;
        // Any missing element fails the whole list, whichever record it is in.
        const QList<std::pair<const char *, QByteArray>> missing = {
            {"0", "content_id"}, {"1", "content_type"}, {"2", "description"}, {"3", "name"},
            {"0", "status"},     {"0", "id_curso"},     {"0", "nome_curso"},  {"0", "desc_curso"},
            {"0", "img_curso"},  {"1", "url"},          {"2", "id_curso"},    {"2", "nome_curso"},
        };
        // Makes twelve rows. Each answer starts with a complete video, followed by a record that
        // lacks one field: content_id is tested on a course and content_type on a video. That the
        // video is not listed either shows that nothing is taken over from a broken answer.
        for (const auto &[type, field] : missing)
            QTest::addRow("type %s without %s", type, field.constData())
                << FakeAcademy::Reply{answer(content("1", "v1") +
                                             content(QString::fromLatin1(type), "z", field))}
                << QStringList{} << false << kCode1;
        QTest::addRow("empty body")
            << FakeAcademy::Reply{QByteArray()} << QStringList{} << false << kCode2;
        QTest::addRow("dropped") << FakeAcademy::dropped() << QStringList{} << false
                                 << kConnectionLost;
    }
    void answers()
    {
        QFETCH(FakeAcademy::Reply, reply);
        QFETCH(QStringList, rows);
        QFETCH(bool, label);
        QFETCH(QString, alert);
        // setReply() takes whole replies, so a dropped connection goes through the same test as an
        // answer with content.
        server->setReply(QStringLiteral("conteudosTrilha"), reply);
        openAndWait();
        // The network layer may resend a GET once on a dropped connection: each is this one.
        QVERIFY(server->requestCount() >= 1);
        // The loop allows for the resend. The order is fixed: action, credentials, then the
        // track's id.
        for (const QByteArray &target : server->targets())
            QCOMPARE(target, kActionPrefix + "conteudosTrilha&" + kCreds + "&trilha_id=12%2F3");
        // The title comes from the track and not from the answer, so it is there after a failed
        // load too.
        QCOMPARE(screen()->lblTitulo(), track->trail_name);
        QCOMPARE(names(screen()->listaConteudosTrilha()), rows);
        QCOMPARE(screen()->lblListaDeConteudosTrilhaVazia()->visible(), label);
        // A hidden label must not keep its space in the layout.
        QCOMPARE(screen()->lblListaDeConteudosTrilhaVazia()->includeInLayout(), label);
        QCOMPARE(openAlertTexts(), alert.isEmpty() ? QStringList{} : QStringList{alert});
        QVERIFY(!app->alreadyWaiting());
    }

    void recordsByKind()
    {
        server->setAnswer(QStringLiteral("conteudosTrilha"), mixed());
        openAndWait();
        const ContentListModel *list = screen()->listaConteudosTrilha();
        QCOMPARE(list->rowCount(), 4);
        const ContentRef course = list->at(0), video = list->at(1), assessment = list->at(2),
                         other = list->at(3);
        QCOMPARE(course->content_id, QStringLiteral("c1"));
        QCOMPARE(course->description, QStringLiteral("Sobre c1"));
        QCOMPARE(course->status, QStringLiteral("Em andamento (40%)"));
        // A content uses the field names of a course: id_curso becomes id, nome_curso becomes
        // titulo, desc_curso becomes descricao and img_curso becomes img. That is why the course
        // detail can work on it unchanged.
        QCOMPARE(course->id, QStringLiteral("59"));
        QCOMPARE(course->titulo, QStringLiteral("Liderança & Ética"));
        QCOMPARE(course->descricao, QStringLiteral("O curso."));
        QCOMPARE(course->img, QStringLiteral("http://x/59.png"));
        QCOMPARE(video->url, QStringLiteral("https://videos.example/v/1?t=0"));
        // A video fills only the address; the course fields stay empty.
        QVERIFY(video->id.isEmpty() && video->titulo.isEmpty());
        QCOMPARE(assessment->id, QStringLiteral("59"));
        QCOMPARE(assessment->titulo, QStringLiteral("Liderança & Ética"));
        // An assessment has the id and title of its course, but no picture and no address. The id
        // is what its tap sends.
        QVERIFY(assessment->img.isEmpty() && assessment->url.isEmpty());
        QCOMPARE(other->content_type, QStringLiteral("3"));
        QVERIFY(other->id.isEmpty() && other->url.isEmpty());
        // The unknown type 3 is reported as -1, while content_type keeps the text received. A
        // missing role would read as 0, so it is the last three rows that prove the role works.
        const QList<int> kinds = {0, 1, 2, -1};
        for (int row = 0; row < 4; ++row)
            QCOMPARE(list->index(row).data(ContentListModel::KindRole).toInt(), kinds.at(row));
    }

    void typeIsComparedAsANumber_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("kind");
        QTest::addRow("1") << "1" << int(ContentRecord::Video);
        QTest::addRow("1.0") << "1.0" << int(ContentRecord::Video);
        QTest::addRow("spaced") << " 1 " << int(ContentRecord::Video);
        // Read as a number "00" is 0, hence a course.
        QTest::addRow("00") << "00" << int(ContentRecord::Course);
        // The number is compared as it is, not cut to 2, so this is not an assessment.
        QTest::addRow("2.5") << "2.5" << int(ContentRecord::Other);
        // QString's number conversions return 0 on failure, and 0 is the course. Text and an empty
        // type must therefore be caught by the success flag and not by the value.
        QTest::addRow("text") << "video" << int(ContentRecord::Other);
        QTest::addRow("empty") << "" << int(ContentRecord::Other);
    }
    void typeIsComparedAsANumber()
    {
        QFETCH(QString, type);
        QFETCH(int, kind);
        // A record on its own is enough, as kind() works from content_type alone.
        ContentRecord record;
        record.content_type = type;
        QCOMPARE(int(record.kind()), kind);
    }

    void courseOpensTheDetailWithTheRecordItself()
    {
        server->setAnswer(QStringLiteral("conteudosTrilha"), mixed());
        openAndWait();
        // Keeps the list's record for the comparison below, where both sides are cast to the
        // common base CourseRecord so that the same kind of address is compared.
        const ContentRef course = screen()->listaConteudosTrilha()->at(0);
        screen()->listaConteudosTrilha_changeHandler(0);
        QCOMPARE(app->mainvn()->activeKind(), QStringLiteral("ViewCurso"));
        // The detail writes its access fields into this very record.
        QCOMPARE(static_cast<CourseRecord *>(StandInScreen::openedCourse().data()),
                 static_cast<CourseRecord *>(course.data()));
        QCOMPARE(StandInScreen::openedCourse()->titulo, QStringLiteral("Liderança & Ética"));
        // Still the one request for the contents: opening a course sends nothing from this screen.
        QCOMPARE(server->requestCount(), 1);
    }

    void videoOpensTheViewerWithTheRecord()
    {
        server->setAnswer(QStringLiteral("conteudosTrilha"), mixed());
        openAndWait();
        const ContentRef video = screen()->listaConteudosTrilha()->at(1);
        screen()->listaConteudosTrilha_changeHandler(1);
        QCOMPARE(app->mainvn()->activeKind(), QStringLiteral("ViewConteudoTrilhaVideo"));
        const ContentRef handed =
            StandInScreen::lastData(QStringLiteral("ViewConteudoTrilhaVideo")).value<ContentRef>();
        // The same object and not a copy, as with the course.
        QCOMPARE(handed.data(), video.data());
        QCOMPARE(handed->url, QStringLiteral("https://videos.example/v/1?t=0"));
        QCOMPARE(server->requestCount(), 1);
    }

    void otherKindsAreListedButInert()
    {
        server->setAnswer(QStringLiteral("conteudosTrilha"), mixed());
        openAndWait();
        // Row 3 exists but its kind has no screen. Row 9 does not exist. Both taps end without a
        // request, an alert or a change of screen.
        screen()->listaConteudosTrilha_changeHandler(3);
        screen()->listaConteudosTrilha_changeHandler(9); // outside the list
        QCOMPARE(app->mainvn()->activeKind(), QStringLiteral("ViewTrilha"));
        QVERIFY(!app->alreadyWaiting());
        QCOMPARE(server->requestCount(), 1);
        QVERIFY(openAlertTexts().isEmpty());
    }

    // Each row gives the reply, whether the assessment opens, the alert, and what the record's
    // three access fields hold afterwards.
    void assessmentAnswers_data()
    {
        QTest::addColumn<FakeAcademy::Reply>("reply");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("alert");
        QTest::addColumn<QString>("acessarCurso"); // the record's fields afterwards
        QTest::addColumn<QString>("acessarCursoUrl");
        QTest::addColumn<QString>("acessarAvaliacao");
        const QString curso = QStringLiteral("index.php?option=com_cursos&view=curso&id=59");
        const QString url = QStringLiteral("https://academia.example/curso/59");
        // A marker written into the fields before the tap. It tells a field left untouched
        // ("antes") from one that was emptied.
        const QString before = QStringLiteral("antes");
        QTest::addRow("every element")
            << FakeAcademy::Reply{cursoAnswer()} << true << "" << curso << url << kAvaliacao;
        // The one access field that may be missing: it is emptied, not left at "antes", and the
        // assessment opens all the same.
        QTest::addRow("without acessar_curso_url")
            << FakeAcademy::Reply{cursoAnswer({"acessar_curso_url"})} << true << "" << curso << ""
            << kAvaliacao;
        // The value of success is not looked at here: the address decides whether the assessment
        // opens.
        QTest::addRow("success 0 still opens")
            << FakeAcademy::Reply{cursoAnswer({}, "0")} << true << "" << curso << url << kAvaliacao;
        QTest::addRow("only what the item reads")
            << FakeAcademy::Reply{cursoAnswer({"descricao", "possui_curso"})} << true << "" << curso
            << url << kAvaliacao;
        // A quiet case: the two other fields are taken over, acessar_avaliacao keeps its old
        // value, nothing opens and no alert explains it. The old value must not be opened in its
        // place.
        QTest::addRow("without acessar_avaliacao: nothing opens")
            << FakeAcademy::Reply{cursoAnswer({"acessar_avaliacao"})} << false << "" << curso << url
            << before;
        // The required elements are checked before anything is written, so all three fields still
        // hold the marker.
        QTest::addRow("without acessar_curso")
            << FakeAcademy::Reply{cursoAnswer({"acessar_curso"})} << false << kCursoCode1 << before
            << before << before;
        QTest::addRow("without message") << FakeAcademy::Reply{cursoAnswer({"message"})} << false
                                         << kCursoCode1 << before << before << before;
        QTest::addRow("empty body") << FakeAcademy::Reply{QByteArray()} << false << kCursoCode2
                                    << before << before << before;
        QTest::addRow("dropped") << FakeAcademy::dropped() << false << kConnectionLost << before
                                 << before << before;
    }
    void assessmentAnswers()
    {
        QFETCH(FakeAcademy::Reply, reply);
        QFETCH(bool, opens);
        QFETCH(QString, alert);
        QFETCH(QString, acessarCurso);
        QFETCH(QString, acessarCursoUrl);
        QFETCH(QString, acessarAvaliacao);
        server->setAnswer(QStringLiteral("conteudosTrilha"), mixed());
        server->setReply(QStringLiteral("curso"), reply);
        openAndWait();
        // The record is fetched before the tap, because screen() is null once the assessment has
        // opened.
        const ContentRef assessment = screen()->listaConteudosTrilha()->at(2);
        assessment->acessar_curso = assessment->acessar_curso_url = assessment->acessar_avaliacao =
            QStringLiteral("antes");

        // Waits for the answer, so the fields and the stack are final when they are compared.
        tapAndWait(2);
        // Exactly the course detail's request.
        QCOMPARE(server->lastTarget(), kActionPrefix +
                                           "curso&course_id=59&user=ana%20souza%26co"
                                           "&passw=h4%2Fsh%2B%C3%A7%3D&" +
                                           kCreds);
        QCOMPARE(assessment->acessar_curso, acessarCurso);
        QCOMPARE(assessment->acessar_curso_url, acessarCursoUrl);
        QCOMPARE(assessment->acessar_avaliacao, acessarAvaliacao);
        // An assessment that opens leaves no alert behind.
        QCOMPARE(openAlertTexts(), alert.isEmpty() ? QStringList{} : QStringList{alert});
        if (opens) {
            QCOMPARE(app->mainvn()->activeKind(), QStringLiteral("ViewCursoConteudo"));
            // The address gets the encoded user and hash, joined with & because it already has
            // parameters, followed by "||avaliacao". The suffix belongs to the text handed to the
            // screen.
            QCOMPARE(StandInScreen::lastData(QStringLiteral("ViewCursoConteudo")).toString(),
                     kAvaliacao + QStringLiteral("&user=ana%20souza%26co&passw=h4%2Fsh%2B%C3%A7%3D"
                                                 "||avaliacao"));
        } else {
            QCOMPARE(app->mainvn()->activeKind(), QStringLiteral("ViewTrilha"));
            QVERIFY(!StandInScreen::lastData(QStringLiteral("ViewCursoConteudo")).isValid());
        }
    }

    void eachAssessmentTapAsksAgain()
    {
        server->setAnswer(QStringLiteral("conteudosTrilha"), mixed());
        // The first tap's answer has no assessment address, so the screen stays and the row can be
        // tapped again.
        server->queueReply(QStringLiteral("curso"), {cursoAnswer({"acessar_avaliacao"})});
        // The second answer has the address but no acessar_curso_url, so the value stored by the
        // first one has to disappear.
        server->queueReply(
            QStringLiteral("curso"),
            {FakeAcademy::answer("1", "ok",
                                 FakeAcademy::field("acessar_curso", "novo") +
                                     FakeAcademy::field("acessar_avaliacao", "aval?id=2"))});
        openAndWait();
        const ContentRef assessment = screen()->listaConteudosTrilha()->at(2);
        tapAndWait(2);
        QCOMPARE(app->mainvn()->activeKind(), QStringLiteral("ViewTrilha"));
        // The first answer was stored although nothing opened; this is the value the next answer
        // must clear.
        QCOMPARE(assessment->acessar_curso_url,
                 QStringLiteral("https://academia.example/curso/59"));

        tapAndWait(2);
        // One request for the contents and one for each tap: the first answer is not reused.
        QCOMPARE(server->requestCount(), 3);
        QCOMPARE(assessment->acessar_curso, QStringLiteral("novo"));
        // If a missing element merely left the field alone, the address from the first answer
        // would still be here.
        QCOMPARE(assessment->acessar_curso_url, QString());
        QCOMPARE(assessment->acessar_avaliacao, QStringLiteral("aval?id=2"));
        // The address opened comes from the second answer. It already has a question mark, so the
        // credentials are added with & once more.
        QCOMPARE(StandInScreen::lastData(QStringLiteral("ViewCursoConteudo")).toString(),
                 QStringLiteral("aval?id=2&user=ana%20souza%26co&passw=h4%2Fsh%2B%C3%A7%3D"
                                "||avaliacao"));
    }
};

// As no display is needed, a core application is enough; its event loop carries the requests and
// the overlay waits.
QTEST_GUILESS_MAIN(tst_TrilhasConteudos)
#include "tst_trilhas_conteudos.moc"
