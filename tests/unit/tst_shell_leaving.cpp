// Leaving a screen while its answer hangs: by the back key, its back button or the side menu.
// The screen's requests end with it, so the busy overlay goes with them and no handler of the
// dead screen runs (no alert, no overlay, no screen pushed when its deadline would have come).
#include "FakeAcademy.h"
#include "HostileScreens.h"
#include "ShellCase.h"
#include "StandInScreen.h"
#include "tst_web_fakes.h"

#include "net/HttpTransport.h"
#include "records/CourseRecord.h"
#include "utils/JoomlaUtils.h"
#include "views/ViewVerticalMenu.h"
#include "vorlano_tarvel.h"

#include <QPointer>
#include <QScopeGuard>
#include <QTest>

namespace {

// The hanging request's deadline: had the screen's request outlived it, its end would show
// the connection alert (and take the overlay down only then).
constexpr int kDeadlineMs = 800;

enum class Way { BackKey, BackButton, Menu };

// The screen under the one left: the back key and the back buttons uncover it.
const QString kBelow = QStringLiteral("LeavingBelow");

// A menu entry whose screen is not the one left; its screen is a stand-in, so what shows the
// overlay after leaving can only be the dead screen.
QString menuKeyAwayFrom(const ScreenRow &row)
{
    if (!row.signedIn)
        return row.kind == QLatin1String("ViewCursos") ? QStringLiteral("entrar")
                                                       : QStringLiteral("cursos");
    return row.kind == QLatin1String("ViewMensagens") ? QStringLiteral("conquistas")
                                                      : QStringLiteral("mensagens");
}

// The back button the screen shows: its own, or the shell's while someone is signed in.
bool tapBackButton(Screen *screen, bool signedIn)
{
    for (const char *slot : {"btnVoltar_clickHandler()", "btnVoltarFace_clickHandler()"}) {
        if (screen->metaObject()->indexOfMethod(slot) >= 0) {
            QByteArray name(slot);
            name.chop(2);
            return QMetaObject::invokeMethod(screen, name.constData());
        }
    }
    if (!signedIn)
        return false;
    vorlano_tarvel::instance()->btnVoltar_clickHandler();
    return true;
}

} // namespace

Q_DECLARE_METATYPE(Way)

class tst_ShellLeaving : public QObject, public ShellCase
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        HttpTransport::setDeadlineMs(HttpTransport::kDeadlineMs);
        endCase();
    }

    void theOverlayEndsWithItsScreen_data()
    {
        QTest::addColumn<int>("rowIndex");
        QTest::addColumn<Way>("way");
        const QList<ScreenRow> &rows = screenRows();
        for (int i = 0; i < rows.size(); ++i) {
            const ScreenRow &row = rows.at(i);
            // The login screen is the first: the back key asks to leave the app instead; its
            // automatic sign-in shows no overlay and holds the menu shut.
            if (row.kind == QLatin1String("ViewLogin")) {
                if (!row.signedIn)
                    QTest::addRow("%s, menu", row.name) << i << Way::Menu;
                continue;
            }
            // The home screen's back key asks to leave the app too.
            if (row.kind != QLatin1String("ViewHomeUser"))
                QTest::addRow("%s, back key", row.name) << i << Way::BackKey;
            QTest::addRow("%s, back button", row.name) << i << Way::BackButton;
            QTest::addRow("%s, menu", row.name) << i << Way::Menu;
        }
    }
    void theOverlayEndsWithItsScreen()
    {
        QFETCH(int, rowIndex);
        QFETCH(Way, way);
        const ScreenRow &row = screenRows().at(rowIndex);
        const QString menuKey = menuKeyAwayFrom(row);
        const QString away = ViewVerticalMenu::screenKindFor(menuKey);

        freshSite();
        // Answered only long after the deadline: the request hangs.
        FakeAcademy::Reply hang{FakeAcademy::answer(QStringLiteral("0"), QStringLiteral("tarde"))};
        hang.delayMs = 20 * kDeadlineMs;
        server->setReply(row.actions.first(), hang);
        if (row.prepare)
            row.prepare(*server);
        if (row.signedIn)
            signInShellAs(QStringLiteral("ana.souza"), QStringLiteral("h4sh"));
        if (row.kind == QLatin1String("ViewLogin"))
            JoomlaUtils::setIsUserLogged(false);
        // Screens a hanging screen may lead to send nothing of their own.
        launchShell({kBelow, away, QStringLiteral("ViewCursoConteudo"),
                     QStringLiteral("ViewConteudoTrilhaVideo")});
        app->windowReady();
        if (row.kind != QLatin1String("ViewLogin")) {
            QVERIFY(app->mainvn()->push(kBelow));
            QVERIFY(app->mainvn()->push(row.kind, row.data ? row.data(QString()) : QVariant()));
        }
        QPointer<Screen> screen = app->mainvn()->current();
        views.push_back(std::make_unique<QObject>());
        screen->attachView(views.back().get());
        if (row.prepare) {
            QTRY_VERIFY_WITH_TIMEOUT(
                !app->alreadyWaiting() && HttpTransport::instance()->inFlight() == 0, 10000);
            QCOMPARE(screen.data(), app->mainvn()->current());
        }
        HttpTransport::setDeadlineMs(kDeadlineMs);
        const int before = server->requestCount();
        if (row.trigger)
            row.trigger(screen);
        // The start's own sign-in, aborted by the pushes, may still reach the site after it.
        const auto sent = [&] {
            const QList<FakeAcademy::Received> all = server->received();
            const qsizetype from = row.trigger ? std::min<qsizetype>(before, all.size()) : 0;
            return std::any_of(all.begin() + from, all.end(),
                               [&](const auto &r) { return r.action == row.actions.first(); });
        };
        QTRY_VERIFY_WITH_TIMEOUT(sent(), 5000);
        QVERIFY2(app->alreadyWaiting(), "the hanging request shows no overlay");
        const int alertsBefore = int(app->openAlerts().size());

        switch (way) {
        case Way::BackKey:
            QVERIFY(pressBack());
            break;
        case Way::BackButton:
            QVERIFY(tapBackButton(screen, row.signedIn));
            break;
        case Way::Menu:
            app->showVerticalMenu();
            QVERIFY2(app->menuIsOpened(), "the menu did not open over the screen");
            app->viewMenu()->rendererListVerticalMenu_clickHandler(menuKey);
            break;
        }
        QVERIFY(screen.isNull() || screen->isDiscarded());
        QVERIFY(app->mainvn()->activeKind() != row.kind || row.kind == away);
        QVERIFY2(!app->alreadyWaiting(), "the overlay outlived its screen");
        QCOMPARE(HttpTransport::instance()->inFlight(), 0);

        // Past the deadline: nothing of the dead screen comes back.
        const QString onTop = app->mainvn()->activeKind();
        QVERIFY(!QTest::qWaitFor(
            [&] {
                return app->alreadyWaiting() || app->openAlerts().size() != alertsBefore ||
                       app->mainvn()->activeKind() != onTop;
            },
            kDeadlineMs + 200));
    }

    // What a learner sees after leaving a hanging screen is the uncovered screen loading again
    // (it is built afresh): that overlay is its own request's, and goes the same way.
    void anUncoveredScreensOwnLoadHasItsOwnOverlay()
    {
        freshSite();
        FakeAcademy::Reply hang{FakeAcademy::answer(QStringLiteral("0"), QStringLiteral("tarde"))};
        hang.delayMs = 20 * kDeadlineMs;
        server->queueReply(QStringLiteral("cursos"),
                           {FakeAcademy::answer(QStringLiteral("0"), QStringLiteral("-"))});
        server->setReply(QStringLiteral("cursos"), hang);
        server->setReply(QStringLiteral("curso"), hang);
        signInShellAs(QStringLiteral("ana.souza"), QStringLiteral("h4sh"));
        launchShell({kBelow});
        app->windowReady();
        QVERIFY(app->mainvn()->push(kBelow));
        QVERIFY(open<Screen>(QStringLiteral("ViewCursos")));
        HttpTransport::setDeadlineMs(kDeadlineMs);
        auto course = CourseRef::create();
        course->id = QStringLiteral("42");
        QVERIFY(app->mainvn()->push(QStringLiteral("ViewCurso"), QVariant::fromValue(course)));
        QTRY_COMPARE(server->received().last().action, QStringLiteral("curso"));
        QVERIFY(app->alreadyWaiting());

        const int before = server->requestCount();
        QVERIFY(pressBack());
        QCOMPARE(app->mainvn()->activeKind(), QStringLiteral("ViewCursos"));
        QVERIFY(server->waitForRequests(before + 1));
        QCOMPARE(server->received().last().action, QStringLiteral("cursos"));
        QVERIFY(app->alreadyWaiting());
        QCOMPARE(HttpTransport::instance()->inFlight(), 1);

        QVERIFY(pressBack());
        QCOMPARE(app->mainvn()->activeKind(), kBelow);
        QVERIFY(!app->alreadyWaiting());
        QCOMPARE(HttpTransport::instance()->inFlight(), 0);
    }

    // The course content viewer shows the overlay while its page loads: a page that never
    // loads goes with its screen, whichever way the screen is left.
    void thePagesOverlayEndsWithItsScreen_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<Way>("way");
        for (const char *tipo : {"curso", "avaliacao"}) {
            QTest::addRow("%s, back key", tipo) << QString::fromLatin1(tipo) << Way::BackKey;
            QTest::addRow("%s, back button", tipo) << QString::fromLatin1(tipo) << Way::BackButton;
            QTest::addRow("%s, menu", tipo) << QString::fromLatin1(tipo) << Way::Menu;
        }
    }
    void thePagesOverlayEndsWithItsScreen()
    {
        QFETCH(QString, tipo);
        QFETCH(Way, way);
        freshSite();
        FakeWebSurface::install();
        const auto restoreSurfaces = qScopeGuard([] { WebSurface::setFactory({}); });
        signInShellAs(QStringLiteral("ana.souza"), QStringLiteral("h4sh"));
        launchShell({kBelow, QStringLiteral("ViewMensagens")});
        app->windowReady();
        QVERIFY(app->mainvn()->push(kBelow));
        QVERIFY(app->mainvn()->push(QStringLiteral("ViewCursoConteudo"),
                                    QStringLiteral("cursos/42||") + tipo));
        QPointer<Screen> screen = app->mainvn()->current();
        views.push_back(std::make_unique<QObject>());
        screen->attachView(views.back().get());
        QVERIFY(FakeWebSurface::last() && FakeWebSurface::last()->isLoading());
        QVERIFY(app->alreadyWaiting());

        switch (way) {
        case Way::BackKey:
            QVERIFY(pressBack());
            break;
        case Way::BackButton:
            QVERIFY(tapBackButton(screen, true));
            break;
        case Way::Menu:
            // The viewer keeps the menu shut, so its page is never left through the menu.
            app->showVerticalMenu();
            QVERIFY(!app->menuIsOpened());
            QVERIFY(pressBack());
            break;
        }
        QVERIFY(screen.isNull() || screen->isDiscarded());
        QVERIFY(app->mainvn()->activeKind() != QLatin1String("ViewCursoConteudo"));
        QVERIFY2(!app->alreadyWaiting(), "the overlay outlived its screen");
        QVERIFY(!FakeWebSurface::last() || !FakeWebSurface::last()->isAttached());
        // The page that finally loads changes nothing.
        if (FakeWebSurface::last())
            FakeWebSurface::last()->finish();
        QVERIFY(!app->alreadyWaiting());
        QVERIFY(app->openAlerts().isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_ShellLeaving)
#include "tst_shell_leaving.moc"
