#include "Session.h"

#include "JoomlaUtils.h"
#include "SessionCookieUtils.h"

#include <QDebug>

using Keys = SessionCookieUtils;

namespace {
// A sign-in reports success only once the hash is kept; a keychain that does not answer in
// this time leaves it for this run only.
constexpr int kHashWriteMs = 3000;

// The largest values the site itself keeps (its user name and name columns; its tokens are far
// shorter). A stored value beyond them was not written by a sign-in: such a session is not
// restored, and no request is built from it.
constexpr qsizetype kMaxUsernameChars = 150;
constexpr qsizetype kMaxFullnameChars = 400;
constexpr qsizetype kMaxHashChars = 512;
} // namespace

void Session::signIn(const userObj &user)
{
    // A store still signed in for another session would, killed before the new hash is kept,
    // pair the new user name with the old hash at the next start: it says signed out first.
    if (storeSaysSignedIn() &&
        (SessionCookieUtils::getCookieVal(Keys::kUsernameJoomla).toString() !=
             user.usernameJoomla ||
         SessionCookieUtils::getCookieVal(Keys::kPasswordJoomla).toString() != user.passwordJoomla))
        SessionCookieUtils::setCookieVal(Keys::kIsLogged, false);

    JoomlaUtils::setIdUser(user.idUser);
    JoomlaUtils::setFullNameJoomla(user.nomeCompleto);
    JoomlaUtils::setUsernameJoomla(user.usernameJoomla);
    JoomlaUtils::setPasswordJoomla(user.passwordJoomla);
    // Signed in for this run now; the store says so below, once the hash is kept.
    JoomlaUtils::setContextSignedIn(true);

    SessionCookieUtils::setCookieVal(Keys::kIdUser, user.idUser);
    SessionCookieUtils::setCookieVal(Keys::kFullname, user.nomeCompleto);
    SessionCookieUtils::setCookieVal(Keys::kUsernameJoomla, user.usernameJoomla);
    SessionCookieUtils::setCookieVal(Keys::kPasswordJoomla, user.passwordJoomla);
    // The store says signed in only after the hash is kept: a kill before that starts the
    // next run signed out, never signed in without the hash.
    if (!SessionCookieUtils::waitForProtectedWrites(kHashWriteMs)) {
        qWarning("session: the protected storage did not keep the password hash; it lives "
                 "for this run only");
        return;
    }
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

    // A full disk keeps the signed-in file (and the keychain beside it its hash): a kill would
    // sign the learner back in at the next start. Without its file the store reads as signed
    // out, and a removal needs no room.
    if (!SessionCookieUtils::isOnDisk() && !SessionCookieUtils::removeFile())
        qWarning("session store: the sign-out could not be saved");
}

void Session::restore()
{
    // Reads only: what it sets comes from the store, so nothing is written back. A stored
    // session that cannot be used is signed out instead, quietly.
    const QString name = SessionCookieUtils::getCookieVal(Keys::kUsernameJoomla).toString();
    if (name.size() <= 2 || name == QLatin1String("null") || name == QLatin1String("undefined"))
        return;
    const QString fullName = SessionCookieUtils::getCookieVal(Keys::kFullname).toString();
    const QString hash = SessionCookieUtils::getCookieVal(Keys::kPasswordJoomla).toString();
    if (name.size() > kMaxUsernameChars || fullName.size() > kMaxFullnameChars ||
        hash.size() > kMaxHashChars) {
        qInfo("session: the stored session is not one a sign-in writes; starting signed out");
        signOut();
        return;
    }
    if (hash.isEmpty()) {
        // The hash was never kept (no protected storage answered then) or is lost: a session
        // without it could only be refused.
        if (storeSaysSignedIn()) {
            qInfo("session: no password hash kept from the last run; starting signed out");
            signOut();
        }
        return;
    }
    JoomlaUtils::setContextSession(name, hash, fullName);
    JoomlaUtils::setContextSignedIn(SessionCookieUtils::getCookieVal(Keys::kIsLogged).toString() ==
                                    QLatin1String("true"));
}

bool Session::storeSaysSignedIn()
{
    const QVariant value = SessionCookieUtils::getCookieVal(Keys::kIsLogged);
    return value.typeId() == QMetaType::Bool ? value.toBool()
                                             : value.toString() == QLatin1String("true");
}
