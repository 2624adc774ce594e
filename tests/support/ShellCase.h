#pragma once

#include "FakeAcademy.h"
#include "TestSession.h"

#include "navigation/ScreenStack.h"
#include "vorlano_tarvel.h"

#include <QString>
#include <QStringList>
#include <QTest>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

// What a finished sign-in leaves in the shell's context, for cases that open screens as a
// signed-in learner without walking through the login screen.
void signInShellAs(const QString &user, const QString &hash);

// The end of a case with a shell: the shell first, then the stand-in views its screens drew
// on, their deferred deletes, then the site; waits until no request is left in flight, so
// the next case starts quiet.
void endShellCase(const std::function<void()> &dropViews, std::unique_ptr<FakeAcademy> &server);

// Presses the platform's back key once; true when a handler took it.
bool pressBack();

// The shell with no site behind it, for tests of the screen stack and of the pages it shows:
// a fresh store per case, and the app's exit counted instead of done.
class OfflineShellCase
{
protected:
    // A new store and shell; `beforeStart` registers screens and sets the context, then the
    // shell starts and its window is ready.
    void startOffline(const std::function<void()> &beforeStart = {});
    // Drops the shell and the store, and the screens they left for deferred deletion.
    void endOffline();

    std::unique_ptr<TestSession> session;
    vorlano_tarvel *app = nullptr;
    int exits = 0;
};

// The shell against a scripted academy site, for a test class to derive from: a fresh store,
// site and shell per case, and stand-in views that keep screens alive as their QML views do.
class ShellCase
{
protected:
    // A store that never held a session and a new site; the case starts the shell itself.
    void freshSite();
    // The shell pointed at the site and started on the login screen, with stand-ins built for
    // `standIns`; what the start handed to stand-ins is forgotten.
    void launchShell(const QStringList &standIns = {});
    void startShell(const QStringList &standIns = {})
    {
        freshSite();
        launchShell(standIns);
    }
    // The end of the case (see endShellCase), the stand-in views with it.
    void endCase();

    template <typename T> T *current() const { return qobject_cast<T *>(app->mainvn()->current()); }
    // Gives the active screen a stand-in view and waits for the end of its load; null when
    // there is no such screen or the overlay stays.
    template <typename T> T *settle()
    {
        T *screen = current<T>();
        if (!screen)
            return nullptr;
        views.push_back(std::make_unique<QObject>());
        screen->attachView(views.back().get());
        if (!QTest::qWaitFor([&] { return !app->alreadyWaiting(); }, 10000))
            return nullptr;
        return screen;
    }
    template <typename T> T *open(const QString &kind, const QVariant &data = {})
    {
        if (!app->mainvn()->push(kind, data))
            return nullptr;
        return settle<T>();
    }
    // Runs `step`, which raises the overlay for one answer, and waits until it has gone.
    void throughOverlay(const std::function<void()> &step);
    // Runs `step`, which sends one request, and waits until its answer has been handled.
    bool sent(const std::function<void()> &step);

    // The `appaction` of each request, in order.
    QStringList actions() const;
    // Each open alert's text, followed by "(kind K)" for a kind other than "Information".
    QStringList alertTexts() const;

    TestSession session;
    std::unique_ptr<FakeAcademy> server;
    vorlano_tarvel *app = nullptr;
    std::vector<std::unique_ptr<QObject>> views;
};
