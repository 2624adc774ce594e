/*
 * Runs a test case around the app's shell, either with no site (OfflineShellCase) or against a
 * scripted one (ShellCase). A ShellCase goes through freshSite(), launchShell(), its steps and
 * endCase(), in that order, since the launch needs the server's address and the steps need `app`.
 * throughOverlay() and sent() both run a step and then wait for it to settle, one by the overlay's
 * changes, the other by the server's request count.
 */
#include "ShellCase.h"

#include "StandInScreen.h"

#include "components/quenzo/dialog/Alert.h"
#include "navigation/BackKeyDispatcher.h"
#include "net/HttpTransport.h"
#include "utils/JoomlaUtils.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QSignalSpy>

void signInShellAs(const QString &user, const QString &hash)
{
    JoomlaUtils::setUsernameJoomla(user);
    JoomlaUtils::setPasswordJoomla(hash);
    JoomlaUtils::setIsUserLogged(true);
}

void endShellCase(const std::function<void()> &dropViews, std::unique_ptr<FakeAcademy> &server)
{
    vorlano_tarvel::reset();
    dropViews();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    server.reset();
    QTRY_COMPARE(HttpTransport::instance()->inFlight(), 0);
}

bool pressBack()
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Back, Qt::NoModifier);
    return BackKeyDispatcher::instance()->eventFilter(nullptr, &press);
}

void OfflineShellCase::startOffline(const std::function<void()> &beforeStart)
{
    session = std::make_unique<TestSession>();
    // The session's constructor resets the shell, so the instance is fetched only after it.
    app = vorlano_tarvel::instance();
    exits = 0;
    app->setExitHandler([this] { ++exits; });
    if (beforeStart)
        beforeStart();
    app->start();
    app->windowReady();
}

void OfflineShellCase::endOffline()
{
    session.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ShellCase::freshSite()
{
    session.wipe();
    server = std::make_unique<FakeAcademy>();
}

void ShellCase::launchShell(const QStringList &standIns)
{
    app = vorlano_tarvel::instance();
    for (const QString &kind : standIns)
        StandInScreen::replace(kind);
    // A refused address returns from here, with the shell not started.
    QVERIFY(JoomlaUtils::setJoomlaUrlBase(server->baseUrl()));
    app->start();
    StandInScreen::forget();
}

void ShellCase::endCase()
{
    endShellCase([this] { views.clear(); }, server);
}

void ShellCase::throughOverlay(const std::function<void()> &step)
{
    QSignalSpy waiting(app, &vorlano_tarvel::alreadyWaitingChanged);
    step();
    QVERIFY(app->alreadyWaiting());
    // One change raises the overlay and one lowers it; the check above needs `step` to raise it
    // before returning.
    QTRY_COMPARE(waiting.count(), 2);
}

bool ShellCase::sent(const std::function<void()> &step)
{
    // Taken before the step, so a request that arrives at once still counts as new: from 3, the
    // wait is for 4.
    const int before = server->requestCount();
    step();
    if (!server->waitForRequests(before + 1))
        return false;
    // The request's arrival is not the end: its answer still has to come back and be handled.
    return QTest::qWaitFor(
        [&] { return !app->alreadyWaiting() && HttpTransport::instance()->inFlight() == 0; },
        10000);
}

QStringList ShellCase::actions() const
{
    QStringList out;
    for (const FakeAcademy::Received &r : server->received())
        out << r.action;
    return out;
}

QStringList ShellCase::alertTexts() const
{
    QStringList texts;
    for (const Alert *a : app->openAlerts()) {
        texts << a->message();
        if (a->kind() != QLatin1String("Information"))
            texts << QStringLiteral("(kind %1)").arg(a->kind());
    }
    return texts;
}
