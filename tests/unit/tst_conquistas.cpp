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

// The encoded form of the account init() signs in with: h4sh+/= becomes h4sh%2B%2F%3D. Change both
// together.
const QByteArray kCredentials = "&username=ana.souza&password=h4sh%2B%2F%3D";
// Expected when a body arrived but a needed element could not be read from it; kEmpty is for a
// body of no bytes.
const QString kUnreadable =
    QStringLiteral("erro ao carregar informações de desempenho - erro código 1.");
const QString kEmpty =
    QStringLiteral("erro ao carregar informações de desempenho - erro código 2.");

// The figures, without the element `missing`.
QByteArray performance(const QByteArray &missing = {})
{
    // Nine values fill ten labels, because qtdCertificados is shown twice: the 5 goes to
    // lblQtdCertificados and again to lblCertificados.
    return performanceAnswer({"5", "1.250", "3", "12", "7", "27", "2", "350", "Especialista"},
                             QStringLiteral("desempenho"), missing);
}

// The labels in the order they are filled, with the texts of the full answer.
const QList<std::pair<QString, QString>> kFilled = {
    {"lblQtdCertificados", "5"},
    {"lblTarvelCoins", "1.250"},
    {"lblNivel", "Nível 3"},
    {"lblExercicios", "12 Exercícios"},
    {"lblCursosIniciados", "7 Cursos iniciados"},
    {"lblAulasFinalizadas", "27 Aulas finalizadas"},
    {"lblCursosCompletos", "2 Cursos completos"},
    {"lblCertificados", "5 Certificados"},
    {"lblFaltam012", "350"},
    {"lblFaltam032", "Especialista"},
};

// The labels after the first `filled` of them were written.
QVariantMap filledUpTo(int filled)
{
    // Starts from the texts of the layout and overwrites the first ones, so filledUpTo(0)
    // describes a screen no answer has touched. The argument must not exceed the ten entries of
    // kFilled.
    QVariantMap labels = PerformanceSummary::layoutLabels();
    for (int i = 0; i < filled; ++i)
        labels.insert(kFilled.at(i).first, kFilled.at(i).second);
    return labels;
}

} // namespace

// The tests rest on one rule: the screen writes its labels one at a time while it reads the answer
// and does not take them back on failure. An incomplete answer therefore leaves a partly filled
// screen, which a single number, the count of labels written, can describe.
class tst_Conquistas : public QObject, public ShellCase
{
    Q_OBJECT

private slots:
    void init()
    {
        // The shell has to run before the sign-in, and the sign-in must precede any push, because
        // the screen sends the credentials as soon as it opens.
        startShell();
        signInShellAs(QStringLiteral("ana.souza"), QStringLiteral("h4sh+/="));
    }
    void cleanup() { endCase(); }

    void oneRequestWithTheCredentialsOnly()
    {
        server->setAnswer("conquistasTarvel", performance());
        QSignalSpy overlay(app, &vorlano_tarvel::alreadyWaitingChanged);
        QVERIFY(app->mainvn()->push(QStringLiteral("ViewConquistas")));
        QVERIFY(app->alreadyWaiting());
        QTRY_VERIFY(!app->alreadyWaiting());
        // One change on and one off; more would mean that the overlay flickered or that a second
        // request was made.
        QCOMPARE(overlay.count(), 2);
        QCOMPARE(server->targets(),
                 QList<QByteArray>{kActionPrefix + "conquistasTarvel" + kCredentials});
    }

    void answers_data()
    {
        QTest::addColumn<FakeAcademy::Reply>("reply");
        // How many entries of kFilled were written before the reading ended, the argument for
        // filledUpTo().
        QTest::addColumn<int>("filled");
        QTest::addColumn<QStringList>("alerts");
        QTest::addRow("every figure") << FakeAcademy::Reply{performance()} << 10 << QStringList{};
        // lblCursosIniciados is the fifth label, so the four before it keep their new texts. The
        // figures behind it are present in the answer but are no longer read.
        QTest::addRow("no qtdCursosIniciados: the first four stay filled")
            << FakeAcademy::Reply{performance("qtdCursosIniciados")} << 4
            << QStringList{kUnreadable};
        // lblNivel is the third label, which leaves two written.
        QTest::addRow("no nivel") << FakeAcademy::Reply{performance("nivel")} << 2
                                  << QStringList{kUnreadable};
        QTest::addRow("no qtdCertificados, the first")
            << FakeAcademy::Reply{performance("qtdCertificados")} << 0 << QStringList{kUnreadable};
        QTest::addRow("no proxNivelName, the last")
            << FakeAcademy::Reply{performance("proxNivelName")} << 9 << QStringList{kUnreadable};
        // The refusal carries a figure, 9 certificates, to prove that it is not read.
        QTest::addRow("refused: nothing changes, nothing shown")
            << FakeAcademy::Reply{FakeAcademy::answer("0", "indisponível",
                                                      FakeAcademy::field("qtdCertificados", "9"))}
            << 0 << QStringList{};
        QTest::addRow("success 2 is a refusal too")
            << FakeAcademy::Reply{FakeAcademy::answer("2", "?")} << 0 << QStringList{};
        // The message is required even though its text is not shown; without it no figure is read.
        QTest::addRow("no message")
            << FakeAcademy::Reply{FakeAcademy::document(FakeAcademy::field("success", "1"))} << 0
            << QStringList{kUnreadable};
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
        // The comparisons below do not wait, so they rely on open() returning only when the answer
        // has been handled.
        ViewConquistas *screen = open<ViewConquistas>(QStringLiteral("ViewConquistas"));
        QVERIFY(screen);
        QCOMPARE(screen->labels(), filledUpTo(filled));
        QCOMPARE(openAlertTexts(), alerts);
        QVERIFY(!app->alreadyWaiting());
    }

    // Each label is written as its element is read, in the table's order.
    void labelsFilledOneByOneInOrder()
    {
        FakeAcademy::Reply slow{performance()};
        // Delays the answer until the handler below is connected; labels written before that would
        // be missing from the order.
        slow.delayMs = 100;
        server->setReply("conquistasTarvel", slow);
        QVERIFY(app->mainvn()->push(QStringLiteral("ViewConquistas")));
        auto *screen = qobject_cast<ViewConquistas *>(app->mainvn()->current());
        QVERIFY(screen);
        // A plain object takes the place of the view. The views list owns it, the screen gets just
        // the pointer.
        views.push_back(std::make_unique<QObject>());
        screen->attachView(views.back().get());
        QStringList order;
        QVariantMap before = screen->labels();
        // Each signal is compared with the labels of the previous one, and the changed keys are
        // noted. The map is sorted by key, so if several labels changed under one signal they
        // would be noted alphabetically and not in the order of kFilled, and the test would fail.
        connect(screen, &ViewConquistas::labelsChanged, this, [&] {
            const QVariantMap now = screen->labels();
            for (auto it = now.cbegin(); it != now.cend(); ++it) {
                if (before.value(it.key()) != it.value())
                    order << it.key();
            }
            before = now;
        });
        QTRY_VERIFY(!app->alreadyWaiting());
        QStringList expected;
        for (const auto &[label, text] : kFilled)
            expected << label;
        QCOMPARE(order, expected);
    }

    // The home screen's summary reads the same answers into the same labels and alerts.
    void sameReadingAsTheHomeScreen_data()
    {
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
        // The home screen also asks for the new courses. That request is refused so that it adds
        // no alert to those being compared.
        server->setAnswer("cursosLancamento", FakeAcademy::answer("0", "nenhum"));
        ViewHomeUser *home = open<ViewHomeUser>(QStringLiteral("ViewHomeUser"));
        QVERIFY(home);
        // Labels and alerts are copied now, before the alerts are closed and the second screen
        // opens.
        const QVariantMap homeLabels = home->labels();
        const QStringList homeAlerts = openAlertTexts();
        // Alerts stay open across screens, so the home screen's must go first; otherwise they
        // would be counted again for the second screen.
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
        screen->btnVoltarTopo_clickHandler();
        QCOMPARE(scroll.count(), 1);
        // The one request is the one made on opening; scrolling to the top must not load the
        // figures again.
        QCOMPARE(server->requestCount(), 1);
    }
};

QTEST_GUILESS_MAIN(tst_Conquistas)
#include "tst_conquistas.moc"
