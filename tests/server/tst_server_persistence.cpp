// The database file across restarts and kills, the default data folder, a
// clean stop on SIGTERM, a catalogue of 10,000 courses, and HTTPS.
#include "AcademyTestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Starts the server as a separate process and checks what it prints, what it keeps in its database
// file and how it answers under load and over TLS. The persistence tests work in two rounds: a
// first process takes writes and is stopped or killed, then a second one opens the same file and
// is asked for the data. The "(new, demo data)" text on standard output tells a freshly filled
// database from a reopened one. Each test has its own ServerProcess, so no state passes between
// tests.
class TestServerPersistence : public QObject
{
    Q_OBJECT

private slots:
    void restartKeepsTheData();
    void killKeepsCommittedWrites();
    void defaultDatabaseInTheUserDataFolder();
    void printsAddressAndDemoLoginAndStopsCleanly();
    void tenThousandCourses();
    void servesOverTls();
};

void TestServerPersistence::restartKeepsTheData()
{
    // Declared before the servers so that it is destroyed after them: the folder is deleted with
    // this object, and the database must outlive both processes.
    QTemporaryDir dir;
    const QString db = dir.filePath(u"academia.sqlite"_s);
    ServerProcess server;
    QVERIFY(server.start({}, db));
    // Proves that the first start created the file, which gives the absence of the same text after
    // the restart its meaning.
    QVERIFY(server.standardOutput().contains("(new, demo data)"));
    const Session s = registerLearner(server.port(), u"persiste.aluno"_s, u"persiste@example.com"_s,
                                      u"persiste123"_s);
    QVERIFY(!s.token.isEmpty());
    QCOMPARE(askAction(server.port(), u"userRegistraCurso"_s,
                       Params{{u"course_id"_s, u"72"_s}} + credentials(s))
                 .success(),
             1);
    const Session ana = signIn(server.port(), u"ana.souza"_s, u"academia2026"_s);
    // Read before the deletion and kept for the comparison after the restart. The test needs at
    // least one message here, since the first one is deleted.
    const auto before =
        askAction(server.port(), u"mensagens"_s, credentials(ana)).records("mensagens", "mensagem");
    const QString deleted = Answer::text(before.first(), "id");
    QCOMPARE(askAction(server.port(), u"mensagensExcluir"_s,
                       credentials(ana) + Params{{u"idMensagem"_s, deleted}})
                 .success(),
             1);
    // The first process has to be gone before the second opens the file; this is the orderly
    // shutdown, while killKeepsCommittedWrites() covers the abrupt one.
    QVERIFY(server.stop());

    ServerProcess again;
    QVERIFY(again.start({}, db));
    QVERIFY(!again.standardOutput().contains("(new, demo data)"));
    // The password, the handed-out token, the enrolment and the deletion all survived.
    QVERIFY(!signIn(again.port(), u"persiste.aluno"_s, u"persiste123"_s).token.isEmpty());
    // With isAutoLogin set to 1 the password field carries the token, so this checks the stored
    // token, while the sign-in above checks the password.
    const Answer autoLogin = askAction(
        again.port(), u"userLogin"_s,
        {{u"isAutoLogin"_s, u"1"_s}, {u"userName"_s, s.userName}, {u"password"_s, s.token}});
    QCOMPARE(autoLogin.success(), 1);
    const auto mine =
        askAction(again.port(), u"meusCursos"_s, credentials(s)).records("meusCursos", "meuCurso");
    QCOMPARE(mine.size(), 1);
    QCOMPARE(Answer::text(mine.first(), "id_curso"), u"72"_s);
    const auto after =
        askAction(again.port(), u"mensagens"_s, credentials(ana)).records("mensagens", "mensagem");
    // One message fewer than before: a list of five must now hold four. A lost deletion would
    // leave the sizes equal.
    QCOMPARE(after.size(), before.size() - 1);
    // The demo data was not added a second time.
    const auto catalogue =
        askAction(again.port(), u"cursos"_s, credentials(ana) + Params{{u"tipoVersao"_s, u"2"_s}})
            .records("cursos", "curso");
    // 30 is the size of the demo catalogue on a new database too, as servesOverTls() expects.
    QCOMPARE(catalogue.size(), 30);
    QVERIFY(again.stop());
}

// Makes two writes, kills the process and checks that a new one finds both. Each write has to be
// answered with success before the kill, because only a confirmed write is promised to survive.
void TestServerPersistence::killKeepsCommittedWrites()
{
    QTemporaryDir dir;
    const QString db = dir.filePath(u"academia.sqlite"_s);
    ServerProcess server;
    QVERIFY(server.start({}, db));
    const Session ana = signIn(server.port(), u"ana.souza"_s, u"academia2026"_s);
    QCOMPARE(askAction(server.port(), u"userRegistraCurso"_s,
                       Params{{u"course_id"_s, u"20"_s}} + credentials(ana))
                 .success(),
             1);
    QCOMPARE(askAction(server.port(), u"enviarContato"_s,
                       Params{{u"txtassunto"_s, u"antes da queda"_s}, {u"txtconteudo"_s, u"x"_s}} +
                           credentials(ana))
                 .success(),
             1);
    // Calling stop() here would give the server time to close its database and the test would lose
    // its point.
    server.kill();
    // SQLite keeps recent commits in this write-ahead log and normally removes it when the last
    // connection closes properly. Its presence shows that the file was left open, so the next
    // start has to recover from the log.
    QVERIFY(QFileInfo::exists(db + u"-wal"_s));

    ServerProcess again;
    QVERIFY(again.start({}, db));
    const Answer detail(
        httpGet(again.port(), actionTarget(u"curso"_s, Params{{u"course_id"_s, u"20"_s},
                                                              {u"user"_s, ana.userName},
                                                              {u"passw"_s, ana.token}} +
                                                           credentials(ana)))
            .body);
    QCOMPARE(detail.text("possui_curso"), u"1"_s);
    // Opened while the server is running, which write-ahead logging allows for a reader.
    DatabaseView view(db);
    QCOMPARE(view.count(u"SELECT COUNT(*) FROM contacts WHERE assunto = 'antes da queda'"_s), 1);
    // SQLite answers this check with the single word "ok" when it finds no damage.
    QCOMPARE(view.value(u"PRAGMA integrity_check"_s).toString(), u"ok"_s);
    QVERIFY(again.stop());
}

void TestServerPersistence::defaultDatabaseInTheUserDataFolder()
{
    QTemporaryDir home;
    // Copies the current environment so the server keeps everything else it needs, then points
    // both folder variables at the temporary directory. Without that the test would write into the
    // real data folder of whoever runs it.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"HOME"_s, home.path());
    env.insert(u"XDG_DATA_HOME"_s, home.filePath(u"data"_s));
    const QString expected = home.filePath(u"data/Vorlano/academy-server/academia.sqlite"_s);
    ServerProcess server;
    // The empty database path makes the server choose its own location.
    QVERIFY(server.start({}, QString(), env));
    QVERIFY2(server.standardOutput().contains(expected.toUtf8()),
             server.standardOutput().constData());
    QVERIFY(QFileInfo::exists(expected));
    QVERIFY(server.stop());
    ServerProcess again;
    QVERIFY(again.start({}, QString(), env));
    // The second start gets no path either, so a missing "new" text shows that it found the same
    // default file again.
    QVERIFY(!again.standardOutput().contains("(new, demo data)"));
    QVERIFY(again.stop());
}

void TestServerPersistence::printsAddressAndDemoLoginAndStopsCleanly()
{
    ServerProcess server;
    QVERIFY(server.start());
    QVERIFY(server.baseUrl().startsWith(u"http://127.0.0.1:"_s));
    QVERIFY(server.port() > 0);
    QVERIFY(server.standardOutput().contains("demo login ana.souza / academia2026"));
    // The printed login works.
    QVERIFY(!signIn(server.port(), u"ana.souza"_s, u"academia2026"_s).token.isEmpty());
    QVERIFY(server.stop());
    // Checked after stop(), because the line belongs to the shutdown and a killed process would
    // not print it.
    QVERIFY(server.standardOutput().contains("stopped"));
}

// Reads the whole large catalogue in one answer, then checks that search and course detail also
// work on generated courses.
void TestServerPersistence::tenThousandCourses()
{
    ServerProcess server;
    QVERIFY(server.start({u"--demo-courses"_s, u"10000"_s}));
    const Params visitor = {{u"username"_s, QString()}, {u"password"_s, QString()}};
    const HttpResponse r =
        httpGet(server.port(),
                actionTarget(u"cursos"_s, visitor + Params{{u"tipoVersao"_s, u"2"_s}}), {}, 60000);
    QCOMPARE(r.status, 200);
    // The limit is 16,777,216 bytes, which leaves about 1,677 bytes for each of the 10,000
    // courses.
    QVERIFY(r.body.size() < 16 * 1024 * 1024); // the app's answer size cap
    const Answer a(r.body);
    QCOMPARE(a.success(), 1);
    const auto courses = a.records("cursos", "curso");
    QCOMPARE(courses.size(), 10000);
    // A set drops repeats, so its size proves the ids are distinct: one id used twice would leave
    // 9,999 here although the list has 10,000 entries.
    QSet<QString> ids;
    for (const auto &c : courses)
        ids.insert(Answer::text(c, "id_curso"));
    QCOMPARE(ids.size(), 10000);
    // The featured demo courses must keep their ids beside the generated ones.
    for (const char *featured : {"59", "20", "16"})
        QVERIFY(ids.contains(QString::fromLatin1(featured)));

    // The search text contains a space and a "ç", so it also has to survive encoding in the
    // address.
    const Answer found(
        httpGet(server.port(),
                actionTarget(u"buscarCursos"_s,
                             Params{{u"txtassunto"_s, u"cibersegurança turma 3"_s}} + visitor))
            .body);
    QCOMPARE(found.success(), 1);
    QVERIFY(!found.records("cursos", "curso").isEmpty());
    // The id is larger than the number of courses, so ids must not be taken for positions from 1
    // to 10,000.
    const Answer generated(
        httpGet(server.port(), actionTarget(u"curso"_s, Params{{u"course_id"_s, u"10969"_s},
                                                               {u"user"_s, QString()},
                                                               {u"passw"_s, QString()}} +
                                                            visitor))
            .body);
    QCOMPARE(generated.success(), 1);
    QVERIFY(!generated.text("descricao").isEmpty());
    QVERIFY(server.stop());
}

void TestServerPersistence::servesOverTls()
{
    // The folder is a macro set by the build, so the test does not depend on the directory it is
    // started from.
    const QString dir = QStringLiteral(ACADEMY_TEST_DATA);
    QFile cert(dir + u"/test-tls-cert.pem"_s);
    QVERIFY(cert.open(QIODevice::ReadOnly));
    // The client receives the same certificate the server is started with.
    const QByteArray pem = cert.readAll();
    ServerProcess server;
    QVERIFY(server.start(
        {u"--tls-cert"_s, cert.fileName(), u"--tls-key"_s, dir + u"/test-tls-key.pem"_s}));
    QVERIFY(server.baseUrl().startsWith(u"https://127.0.0.1:"_s));
    const QByteArray target = actionTarget(
        u"cursos"_s,
        {{u"username"_s, QString()}, {u"password"_s, QString()}, {u"tipoVersao"_s, u"2"_s}});
    const HttpResponse r = httpsGet(server.port(), target, pem);
    QCOMPARE(r.status, 200);
    const auto courses = Answer(r.body).records("cursos", "curso");
    QCOMPARE(courses.size(), 30);
    // Addresses in the answers follow the scheme the client used.
    QVERIFY(Answer::text(courses.first(), "img").startsWith(u"https://"_s));
    // Plain HTTP gets no answer on the TLS port.
    QCOMPARE(httpGet(server.port(), target, {}, 3000).status, 0);
    // The server must still shut down in order after the plain HTTP attempt on its TLS port.
    QVERIFY(server.stop());
}

QTEST_GUILESS_MAIN(TestServerPersistence)
#include "tst_server_persistence.moc"
