#include "Session.h"

#include "JoomlaUtils.h"
#include "LastKnownAnswers.h"
#include "SessionCookieUtils.h"

#include <QDebug>

using Keys = SessionCookieUtils;

namespace {
// A sign-in reports success only once the hash is kept; a keychain that does not answer in
// this time leaves it for this run only.
constexpr int kHashWriteMs = 3000;
} // namespace

void Session::signIn(const userObj &user)
{
    JoomlaUtils::setIdUser(user.idUser);
    JoomlaUtils::setFullNameJoomla(user.nomeCompleto);
    JoomlaUtils::setUsernameJoomla(user.usernameJoomla);
    JoomlaUtils::setPasswordJoomla(user.passwordJoomla);
    JoomlaUtils::setIsUserLogged(true);

    SessionCookieUtils::setCookieVal(Keys::kIdUser, user.idUser);
    SessionCookieUtils::setCookieVal(Keys::kFullname, user.nomeCompleto);
    SessionCookieUtils::setCookieVal(Keys::kUsernameJoomla, user.usernameJoomla);
    SessionCookieUtils::setCookieVal(Keys::kPasswordJoomla, user.passwordJoomla);
    // Before the store says signed in: a kill from here on still finds the hash at the next
    // start.
    if (!SessionCookieUtils::waitForProtectedWrites(kHashWriteMs))
        qWarning("session: the protected storage did not keep the password hash; it lives "
                 "for this run only");
    SessionCookieUtils::setCookieVal(Keys::kIsLogged, true);
}

void Session::signOut()
{
    LastKnownAnswers::clear();
    const QString empty = QLatin1String("");
    JoomlaUtils::setIdUser(empty);
    JoomlaUtils::setFullNameJoomla(empty);
    JoomlaUtils::setUsernameJoomla(empty);
    JoomlaUtils::setPasswordJoomla(empty);
    JoomlaUtils::setIsUserLogged(false);
    JoomlaUtils::_ehTarvel = 0;

    SessionCookieUtils::setCookieVal(Keys::kIdUser, empty);
    SessionCookieUtils::setCookieVal(Keys::kFullname, empty);
    SessionCookieUtils::setCookieVal(Keys::kUsernameJoomla, empty);
    SessionCookieUtils::setCookieVal(Keys::kPasswordJoomla, empty);
    SessionCookieUtils::setCookieVal(Keys::kIsLogged, false);
}

void Session::restore()
{
    const QString user = SessionCookieUtils::getCookieVal(Keys::kUsernameJoomla).toString();
    if (user.size() <= 2 || user == QLatin1String("null") || user == QLatin1String("undefined"))
        return;
    const QString hash = SessionCookieUtils::getCookieVal(Keys::kPasswordJoomla).toString();
    if (hash.isEmpty() && storeSaysSignedIn()) {
        // The hash lived for one run only (no protected storage answered then or now): a
        // session without it could only be refused, so it counts as signed out everywhere.
        qInfo("session: no password hash kept from the last run; starting signed out");
        signOut();
        return;
    }
    JoomlaUtils::setUsernameJoomla(user);
    JoomlaUtils::setPasswordJoomla(hash);
    JoomlaUtils::setIsUserLogged(SessionCookieUtils::getCookieVal(Keys::kIsLogged).toString() ==
                                 QLatin1String("true"));
    JoomlaUtils::setFullNameJoomla(SessionCookieUtils::getCookieVal(Keys::kFullname).toString());
}

bool Session::storeSaysSignedIn()
{
    const QVariant value = SessionCookieUtils::getCookieVal(Keys::kIsLogged);
    return value.typeId() == QMetaType::Bool ? value.toBool()
                                             : value.toString() == QLatin1String("true");
}
