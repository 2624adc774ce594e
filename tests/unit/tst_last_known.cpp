// Last-known data: a list a learner saw shows again, under the band, when the connection fails;
// every answer that is not a lost connection shows what it always showed.
#include "LastKnownFixture.h"
#include "StandInScreen.h"

#include "components/quenzo/dialog/Alert.h"
#include "net/HttpTransport.h"
#include "views/ViewHomeUser.h"
#include "vorlano_tarvel.h"

#include <QTest>

using namespace lastknown;

class tst_LastKnown : public QObject, public ShellCase
{
    Q_OBJECT

    Screen *active() const { return app->mainvn()->current(); }

    // A fresh screen of the kind, built as a menu tap builds it, once its load has ended.
    Screen *openKind(const Kind &kind)
    {
        if (active() && active()->kind() == kind.screen)
            app->mainvn()->pop();
        return open<Screen>(kind.screen, kind.data);
    }

    // The kind's screen seen once with a good answer tagged "visto".
    Screen *seenOnce(const Kind &kind)
    {
        server->setAnswer(kind.action, kind.answer(QStringLiteral("visto")));
        Screen *screen = openKind(kind);
        if (screen && !kind.content(screen).contains(QLatin1String("visto")))
            return nullptr;
        session.lastKnown().waitForWrites();
        return screen;
    }

private slots:
    void init()
    {
        startShell({QStringLiteral("ViewCursoConteudo")});
        // The store's folder outlives the cases of one test; what it kept does not.
        session.lastKnown().clear();
        signInLearner(QStringLiteral("7"));
    }
    void cleanup()
    {
        HttpTransport::setDeadlineMs(HttpTransport::kDeadlineMs);
        endCase();
    }

    void lostConnectionShowsTheLastKnownAnswer_data() { addKindRows(); }
    void lostConnectionShowsTheLastKnownAnswer()
    {
        QFETCH(QString, kind);
        const Kind k = kinds().value(kind);
        const QDateTime before = QDateTime::currentDateTime();
        Screen *screen = seenOnce(k);
        const QDateTime after = QDateTime::currentDateTime();
        QVERIFY(screen);
        QCOMPARE(screen->offlineSince(), QString());

        server->setReply(k.action, FakeAcademy::dropped());
        screen = openKind(k);
        QVERIFY(screen);
        // The alert as always, then what was seen, read as a live answer is read.
        QCOMPARE(alertTexts(), QStringList{kConnectionLost});
        QVERIFY2(k.content(screen).contains(QLatin1String("visto")), qPrintable(k.content(screen)));
        QVERIFY2(screen->offlineSince() == bandFor(before) ||
                     screen->offlineSince() == bandFor(after),
                 qPrintable(screen->offlineSince()));
        QVERIFY(QRegularExpression(
                    QStringLiteral("^Sem conexão — dados de \\d\\d/\\d\\d às \\d\\d:\\d\\d$"))
                    .match(screen->offlineSince())
                    .hasMatch());
        QVERIFY(!app->alreadyWaiting());
    }

    // Every answer that is not a lost connection: no kept data, no band, the texts of always.
    void answersAreNotLostConnections_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<FakeAcademy::Reply>("reply");
        QTest::addColumn<QStringList>("alerts");
        const QHash<QString, Kind> all = kinds();
        QStringList names = all.keys();
        names.sort();
        for (const QString &name : names) {
            // Refused: what the screen shows for a refusal (the course detail applies it).
            QByteArray refused = all.value(name).answer(QStringLiteral("recusado"));
            refused.replace("<success><valor>1</valor>", "<success><valor>0</valor>");
            QTest::addRow("%s refused", qPrintable(name))
                << name << FakeAcademy::Reply{refused} << QStringList{};
        }
        QTest::addRow("tracks empty") << QStringLiteral("tracks") << FakeAcademy::Reply{}
                                      << QStringList{"erro ao carregar trilhas - erro código 2."};
        QTest::addRow("tracks unreadable")
            << QStringLiteral("tracks") << FakeAcademy::Reply{"<xml><success>"}
            << QStringList{"erro ao carregar trilhas - erro código 1."};
        QTest::addRow("catalogue unreadable")
            << QStringLiteral("catalogue") << FakeAcademy::Reply{granted("<cursos>")}
            << QStringList{"erro ao carregar cursos - erro código 1."};
    }
    void answersAreNotLostConnections()
    {
        QFETCH(QString, kind);
        QFETCH(FakeAcademy::Reply, reply);
        QFETCH(QStringList, alerts);
        const Kind k = kinds().value(kind);
        QVERIFY(seenOnce(k));
        server->setReply(k.action, reply);
        Screen *screen = openKind(k);
        QVERIFY(screen);
        QCOMPARE(alertTexts(), alerts);
        QVERIFY2(!k.content(screen).contains(QLatin1String("visto")),
                 qPrintable(k.content(screen)));
        QCOMPARE(screen->offlineSince(), QString());

        // A refusal is the newest word (an empty list, say): what was kept before it is stale. A
        // broken or empty answer says nothing, and the kept one stays.
        const bool refused = QString::fromLatin1(QTest::currentDataTag()).endsWith(u"refused");
        for (Alert *alert : app->openAlerts())
            alert->close(false);
        QTRY_VERIFY(app->openAlerts().isEmpty());
        server->setReply(k.action, FakeAcademy::dropped());
        screen = openKind(k);
        QVERIFY(screen);
        QCOMPARE(k.content(screen).contains(QLatin1String("visto")), !refused);
        QCOMPARE(screen->offlineSince().isEmpty(), refused);
    }

    void everyKindOfLostConnection_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addRow("dropped") << "dropped";
        QTest::addRow("time-out") << "time-out";
        QTest::addRow("server stopped") << "stopped";
        QTest::addRow("error status") << "status";
    }
    void everyKindOfLostConnection()
    {
        QFETCH(QString, how);
        const Kind k = kinds().value(QStringLiteral("tracks"));
        QVERIFY(seenOnce(k));
        if (how == QLatin1String("dropped")) {
            server->setReply(k.action, FakeAcademy::dropped());
        } else if (how == QLatin1String("time-out")) {
            HttpTransport::setDeadlineMs(300);
            FakeAcademy::Reply slow{k.answer(QStringLiteral("tarde"))};
            slow.delayMs = 5000;
            server->setReply(k.action, slow);
        } else if (how == QLatin1String("stopped")) {
            server.reset();
        } else {
            server->setReply(k.action, FakeAcademy::Reply{k.answer(QStringLiteral("tarde")), 503});
        }
        Screen *screen = openKind(k);
        QVERIFY(screen);
        QCOMPARE(alertTexts(), QStringList{kConnectionLost});
        QCOMPARE(k.content(screen), QStringLiteral("visto"));
        QVERIFY(!screen->offlineSince().isEmpty());
    }

    // Never seen: the alert and nothing else, as before.
    void nothingKeptShowsNothing()
    {
        const Kind k = kinds().value(QStringLiteral("messages"));
        server->setReply(k.action, FakeAcademy::dropped());
        Screen *screen = openKind(k);
        QVERIFY(screen);
        QCOMPARE(alertTexts(), QStringList{kConnectionLost});
        QCOMPARE(k.content(screen), QString());
        QCOMPARE(screen->offlineSince(), QString());
    }

    // The home's chain stops at the lost launches; both halves show what was kept of them.
    void homeShowsLaunchesAndSummary()
    {
        QByteArray launch = FakeAcademy::record("cursoLancamento", {{"id", "1"},
                                                                    {"nome", "Lançado"},
                                                                    {"descricao", "d"},
                                                                    {"img", ""},
                                                                    {"tem_curso", "0"}});
        server->setAnswer(QStringLiteral("cursosLancamento"),
                          granted("<cursosLancamento>" + launch + "</cursosLancamento>"));
        server->setAnswer(QStringLiteral("conquistasTarvel"),
                          performanceAnswer({"1", "250", "2", "3", "4", "5", "6", "7", "Ouro"},
                                            QStringLiteral("ok.")));
        auto *home = open<ViewHomeUser>(QStringLiteral("ViewHomeUser"));
        QVERIFY(home);
        QCOMPARE(home->labels().lblTarvelCoins, QStringLiteral("250"));
        session.lastKnown().waitForWrites();

        server->setReply(QStringLiteral("cursosLancamento"), FakeAcademy::dropped());
        server->clearReceived();
        app->mainvn()->pop();
        home = open<ViewHomeUser>(QStringLiteral("ViewHomeUser"));
        QVERIFY(home);
        QCOMPARE(alertTexts(), QStringList{kConnectionLost});
        QCOMPARE(home->listaLancamentos()->rowCount(), 1);
        QCOMPARE(home->listaLancamentos()->titulo(0), QStringLiteral("Lançado"));
        QCOMPARE(home->labels().lblTarvelCoins, QStringLiteral("250"));
        QVERIFY(!home->offlineSince().isEmpty());
        QVERIFY(!actions().contains(QStringLiteral("conquistasTarvel")));
    }

    // Deleting needs the site: the connection text, the kept list stays, nothing waits to be
    // sent later.
    void deletingNeedsTheConnection()
    {
        const Kind k = kinds().value(QStringLiteral("messages"));
        QVERIFY(seenOnce(k));
        server->setReply(k.action, FakeAcademy::dropped());
        server->setReply(QStringLiteral("mensagensExcluir"), FakeAcademy::dropped());
        auto *screen = qobject_cast<ViewMensagens *>(openKind(k));
        QVERIFY(screen);
        for (Alert *alert : app->openAlerts())
            alert->close(false);
        QTRY_VERIFY(app->openAlerts().isEmpty());
        QVERIFY(sent([&] { screen->btnExcluir_clickHandler(0); }));
        QCOMPARE(alertTexts(), QStringList{kConnectionLost});
        QCOMPARE(active(), screen);
        QCOMPARE(k.content(screen), QStringLiteral("visto"));
        QCOMPARE(HttpTransport::instance()->inFlight(), 0);
    }

    // A search answered now replaces the kept rows: the band goes with them.
    void searchAnsweredClearsTheBand()
    {
        const Kind k = kinds().value(QStringLiteral("catalogue"));
        QVERIFY(seenOnce(k));
        server->setReply(k.action, FakeAcademy::dropped());
        auto *screen = qobject_cast<ViewCursos *>(openKind(k));
        QVERIFY(screen);
        QVERIFY(!screen->offlineSince().isEmpty());
        server->setAnswer(QStringLiteral("buscarCursos"), k.answer(QStringLiteral("achado")));
        screen->setCursoBuscar(QStringLiteral("achado"));
        QVERIFY(sent([&] { screen->btnBuscar_clickHandler(); }));
        QCOMPARE(courseTitles(screen->listaCursos()), QStringLiteral("achado1|achado2"));
        QCOMPARE(screen->offlineSince(), QString());
    }
};

QTEST_MAIN(tst_LastKnown)
#include "tst_last_known.moc"
