// The achievements screen against a scripted academy site: the one request, every answer
// case of the performance figures, and the same reading as the home screen's summary.
#include "FakeAcademy.h"
#include "ShellCase.h"
#include "SiteAnswers.h"
#include "StandInScreen.h"
#include "TestSession.h"

#include "components/quenzo/dialog/Alert.h"
#include "navigation/ScreenStack.h"
#include "net/HttpTransport.h"
#include "records/PerformanceSummary.h"
#include "utils/JoomlaUtils.h"
#include "views/ViewConquistas.h"
#include "views/ViewHomeUser.h"
#include "vorlano_tarvel.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The password h4sh+/= that init() signs in with, percent-encoded: + becomes %2B, / becomes %2F
// and = becomes %3D. A raw + would be read back as a space in a query. Change it together with
// init().
const QByteArray kCredentials = "&username=ana.souza&password=h4sh%2B%2F%3D";
// Code 1 stands for an answer that arrived but could not be read to its end; code 2, below, for an
// answer with no body at all.
const QString kUnreadable =
    QStringLiteral("erro ao carregar informações de desempenho - erro código 1.");
const QString kEmpty =
    QStringLiteral("erro ao carregar informações de desempenho - erro código 2.");

// The figures, without the element `missing`.
QByteArray performance(const QByteArray &missing = {})
{
    // With the default empty name nothing is left out, and the answer fills ten labels.
    return performanceAnswer(kSampleFigures, QStringLiteral("desempenho"), missing);
}

} // namespace

// Qt Test runs init() and cleanup() around each test function and, where a _data() slot exists,
// around each of its rows, so every row gets its own shell and signed-in user. QObject must stay
// the first base, because moc requires it.
class tst_Conquistas : public QObject, public ShellCase
{
    Q_OBJECT

private slots:
    void init()
    {
        // The shell has to exist before a user can be signed in to it.
        startShell();
        signInShellAs(QStringLiteral("ana.souza"), QStringLiteral("h4sh+/="));
    }
    void cleanup() { endCase(); }

    void oneRequestWithTheCredentialsOnly()
    {
        // The answer is scripted before the push, because pushing the screen starts its load at
        // once.
        server->setAnswer("conquistasTarvel", performance());
        // The spy is in place before the push so that it also counts the overlay going on.
        QSignalSpy overlay(app, &vorlano_tarvel::alreadyWaitingChanged);
        QVERIFY(app->mainvn()->push(QStringLiteral("ViewConquistas")));
        QVERIFY(app->alreadyWaiting());
        QTRY_VERIFY(!app->alreadyWaiting());
        // One change for on and one for off; a flicker during the load would give 4.
        QCOMPARE(overlay.count(), 2);
        // Comparing the whole list catches a second request as well as an extra parameter.
        QCOMPARE(server->targets(),
                 QList<QByteArray>{kActionPrefix + "conquistasTarvel" + kCredentials});
    }

    // The column filled counts the labels written before reading stops, in the order of the table
    // behind filledUpTo().
    void answers_data()
    {
        QTest::addColumn<FakeAcademy::Reply>("reply");
        QTest::addColumn<int>("filled");
        QTest::addColumn<QStringList>("alerts");
        QTest::addRow("every figure") << FakeAcademy::Reply{performance()} << 10 << QStringList{};
        QTest::addRow("no qtdCursosIniciados: the first four stay filled")
            << FakeAcademy::Reply{performance("qtdCursosIniciados")} << 4
            << QStringList{kUnreadable};
        // nivel is the third element, so the two labels before it keep their figures and the rest
        // stay as they were.
        QTest::addRow("no nivel") << FakeAcademy::Reply{performance("nivel")} << 2
                                  << QStringList{kUnreadable};
        // This element also supplies a later label, but reading stops at its first use and nothing
        // is filled.
        QTest::addRow("no qtdCertificados, the first")
            << FakeAcademy::Reply{performance("qtdCertificados")} << 0 << QStringList{kUnreadable};
        QTest::addRow("no proxNivelName, the last")
            << FakeAcademy::Reply{performance("proxNivelName")} << 9 << QStringList{kUnreadable};
        // The answer carries a figure, 9, on purpose: if a refusal were read like a success, the
        // first label would change.
        QTest::addRow("refused: nothing changes, nothing shown")
            << FakeAcademy::Reply{FakeAcademy::answer("0", "indisponível",
                                                      FakeAcademy::field("qtdCertificados", "9"))}
            << 0 << QStringList{};
        QTest::addRow("success 2 is a refusal too")
            << FakeAcademy::Reply{FakeAcademy::answer("2", "?")} << 0 << QStringList{};
        // The message is required even when success is 1; without it the answer counts as
        // unreadable.
        QTest::addRow("no message")
            << FakeAcademy::Reply{FakeAcademy::document(FakeAcademy::field("success", "1"))} << 0
            << QStringList{kUnreadable};
        // The markup is well formed but has none of the expected elements, so it gives code 1 and
        // not the code 2 of an empty body.
        QTest::addRow("not a document")
            << FakeAcademy::Reply{QByteArray("<html>erro</html>")} << 0 << QStringList{kUnreadable};
        QTest::addRow("empty") << FakeAcademy::Reply{QByteArray()} << 0 << QStringList{kEmpty};
        QTest::addRow("connection") << FakeAcademy::dropped() << 0 << QStringList{kConnectionLost};
    }
    void answers()
    {
        QFETCH(FakeAcademy::Reply, reply);
        QFETCH(int, filled);
        QFETCH(QStringList, alerts);
        server->setReply("conquistasTarvel", reply);
        // Labels, alerts and overlay are compared right after this without more waiting, so open()
        // has to return after the load has ended.
        ViewConquistas *screen = open<ViewConquistas>(QStringLiteral("ViewConquistas"));
        QVERIFY(screen);
        // The whole set is compared, so a label written past the stopping point fails the case
        // too.
        QCOMPARE(screen->labels(), filledUpTo(filled));
        QCOMPARE(openAlertTexts(), alerts);
        QVERIFY(!app->alreadyWaiting());
    }

    // Each label is written as its element is read, in the table's order: an answer without
    // any one element holds exactly the labels before the first one that element fills. The
    // view hears once of an answer that changed any label, with all of them in place.
    void labelsFilledInOrder_data()
    {
        QTest::addColumn<QByteArray>("missing");
        QTest::addColumn<int>("filled");
        QTest::addRow("none") << QByteArray() << 10;
        // qtdCertificados fills the first label and the eighth.
        const int firstFilled[] = {0, 1, 2, 3, 4, 5, 6, 8, 9};
        // firstFilled is indexed by the position in kPerformanceElements, so both must keep the
        // same length and order. The step from 6 to 8 is the eighth label, which repeats the first
        // element: without the element at i = 7, eight labels are already filled.
        for (qsizetype i = 0; i < kPerformanceElements.size(); ++i) {
            const QByteArray &element = kPerformanceElements.at(i);
            QTest::addRow("no %s", element.constData()) << element << firstFilled[i];
        }
    }
    void labelsFilledInOrder()
    {
        QFETCH(QByteArray, missing);
        QFETCH(int, filled);
        FakeAcademy::Reply slow{performance(missing)};
        // The delay holds the answer back while the screen is fetched, given a view and listened
        // to.
        slow.delayMs = 50;
        server->setReply("conquistasTarvel", slow);
        // Pushed by hand, because the listener below must be connected before the load ends.
        QVERIFY(app->mainvn()->push(QStringLiteral("ViewConquistas")));
        auto *screen = qobject_cast<ViewConquistas *>(app->mainvn()->current());
        QVERIFY(screen);
        views.push_back(std::make_unique<QObject>());
        screen->attachView(views.back().get());
        QList<SummaryLabels> told;
        // Each signal stores a copy of the labels as they are at that moment, which shows whether
        // the view was told too early.
        connect(screen->summary(), &PerformanceSummary::labelsChanged, this,
                [&] { told << screen->labels(); });
        QTRY_VERIFY(!app->alreadyWaiting());
        QCOMPARE(screen->labels(), filledUpTo(filled));
        // With filled at 4 this expects one signal with four labels in place; with 0 no label
        // changed, so no signal is expected.
        QCOMPARE(told, filled ? QList<SummaryLabels>{filledUpTo(filled)} : QList<SummaryLabels>{});
        QCOMPARE(openAlertTexts(), missing.isEmpty() ? QStringList{} : QStringList{kUnreadable});
    }

    // The home screen's summary reads the same answers into the same labels and alerts.
    void sameReadingAsTheHomeScreen_data()
    {
        // There is no column for the expected result: what the home screen shows for a reply is
        // what this screen must show.
        QTest::addColumn<FakeAcademy::Reply>("reply");
        QTest::addRow("every figure") << FakeAcademy::Reply{performance()};
        QTest::addRow("no qtdCursosConcluidos")
            << FakeAcademy::Reply{performance("qtdCursosConcluidos")};
        QTest::addRow("refused") << FakeAcademy::Reply{FakeAcademy::answer("0", "não")};
        QTest::addRow("empty") << FakeAcademy::Reply{QByteArray()};
    }
    void sameReadingAsTheHomeScreen()
    {
        QFETCH(FakeAcademy::Reply, reply);
        server->setReply("conquistasTarvel", reply);
        // The home screen asks for the launches first. A refusal there raises no alert and lets
        // the load go on, so the alerts compared below come from the performance answer alone.
        server->setAnswer("cursosLancamento", FakeAcademy::answer("0", "nenhum"));
        ViewHomeUser *home = open<ViewHomeUser>(QStringLiteral("ViewHomeUser"));
        QVERIFY(home);
        // Labels and alerts are kept before the second screen opens, since the alerts are closed
        // in between.
        const SummaryLabels homeLabels = home->labels();
        const QStringList homeAlerts = openAlertTexts();
        // Alerts left open would be counted again with those of the second screen.
        for (Alert *alert : app->openAlerts())
            alert->close(false);
        QVERIFY(app->openAlerts().isEmpty());
        ViewConquistas *screen = open<ViewConquistas>(QStringLiteral("ViewConquistas"));
        QVERIFY(screen);
        QCOMPARE(screen->labels(), homeLabels);
        QCOMPARE(openAlertTexts(), homeAlerts);
    }

    void backToTopIsAskedOfTheView()
    {
        server->setAnswer("conquistasTarvel", performance());
        ViewConquistas *screen = open<ViewConquistas>(QStringLiteral("ViewConquistas"));
        QVERIFY(screen);
        QSignalSpy scroll(screen, &ViewConquistas::scrollToTopRequested);
        // The screen does not scroll by itself; it emits a signal for the view to act on.
        screen->btnVoltarTopo_clickHandler();
        QCOMPARE(scroll.count(), 1);
        // Still the one request of the load: going back to the top fetches nothing again.
        QCOMPARE(server->requestCount(), 1);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_Conquistas)
#include "tst_conquistas.moc"
