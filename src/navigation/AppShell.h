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
    // Where the app's sign-in stands. SigningIn lasts from the login screen's request (the
    // stored session's or a typed one) until the shell signs in or the login gives up.
    enum class SignIn { SignedOut, SigningIn, SignedIn };

    // The running shell (made on first use). Defined with the shell.
    static AppShell *instance();

    virtual ScreenStack *mainvn() const = 0;
    virtual bool menuIsOpened() const = 0;
    virtual bool alreadyWaiting() const = 0;
    virtual QList<Alert *> openAlerts() const = 0;
    virtual SignIn signIn() const = 0;

    virtual void start() = 0;
    // The login screen sent its sign-in; doLogin or signInDropped ends it.
    virtual void signInSent() = 0;
    // Refused, failed or abandoned with its screen: signed out again.
    virtual void signInDropped() = 0;
    virtual void doLogin(const userObj &user) = 0;
    virtual void doLogout() = 0;
    virtual void showVerticalMenu() = 0;
    // Closes an open menu for the screen its entry opens, which comes in under the closing slide.
    virtual void closeMenuForEntry() = 0;

protected:
    ~AppShell() = default;
};
