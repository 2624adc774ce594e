#include "Session.h"

#include "JoomlaUtils.h"
#include "SessionCookieUtils.h"

using Keys = SessionCookieUtils;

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
    SessionCookieUtils::setCookieVal(Keys::kIsLogged, true);
}

void Session::signOut()
{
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
    JoomlaUtils::setUsernameJoomla(user);
    JoomlaUtils::setPasswordJoomla(
        SessionCookieUtils::getCookieVal(Keys::kPasswordJoomla).toString());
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
