#pragma once

#include <QList>

class Alert;
class ScreenStack;
struct userObj;

// What screens, components, the inspector and the window's start-up ask of the application
// shell, so that none of them includes it: the shell sits above them all.
class AppShell
{
public:
    // The running shell (made on first use). Defined with the shell.
    static AppShell *instance();

    virtual ScreenStack *mainvn() const = 0;
    virtual bool menuIsOpened() const = 0;
    virtual bool alreadyWaiting() const = 0;
    virtual QList<Alert *> openAlerts() const = 0;

    virtual void start() = 0;
    virtual void doLogin(const userObj &user) = 0;
    virtual void doLogout() = 0;
    virtual void showVerticalMenu() = 0;

protected:
    ~AppShell() = default;
};
