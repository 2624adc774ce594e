/*
 * Keeps the server context in static members, so C++ callers read it without an object; the single
 * instance gives QML its properties and emits the change signals. Setters that keep a value write
 * it to the session store first and then to memory, while the setContext functions and
 * resetContext touch memory only. Nothing here takes a lock.
 */
#include "JoomlaUtils.h"

#include "SessionCookieUtils.h"

#include <QHostAddress>
#include <QQmlEngine>
#include <QUrl>

int JoomlaUtils::_ehTarvel = 0;
QString JoomlaUtils::_JoomlaUrlBase = QStringLiteral(ACADEMY_BASE_URL);
QString JoomlaUtils::s_siteDomain = QStringLiteral(ACADEMY_SITE_DOMAIN);
QString JoomlaUtils::s_username;
QString JoomlaUtils::s_password;
bool JoomlaUtils::s_isUserLogged = false;
QString JoomlaUtils::s_fullName;
QString JoomlaUtils::s_idUser;

JoomlaUtils *JoomlaUtils::instance()
{
    static auto *self = new JoomlaUtils;
    return self;
}

JoomlaUtils *JoomlaUtils::create(QQmlEngine *, QJSEngine *)
{
    // Without this the QML engine would own the singleton and delete it at its end, leaving
    // instance() with a dangling pointer.
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

QString JoomlaUtils::joomlaUrlBase()
{
    return _JoomlaUrlBase;
}

bool JoomlaUtils::setJoomlaUrlBase(const QString &url, QString *error)
{
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    const QString host = parsed.host();
    auto refuse = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (!parsed.isValid() || host.isEmpty() || parsed.hasQuery() || parsed.hasFragment())
        return refuse(QStringLiteral("not a valid site address"));
    const bool loopback = host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
                          QHostAddress(host).isLoopback();
    // Credentials travel in the query: only https leaves this machine.
    if (scheme != QLatin1String("https") && !(scheme == QLatin1String("http") && loopback))
        return refuse(QStringLiteral("only https addresses, or http on a loopback host"));
    QString base = parsed.toString(QUrl::FullyEncoded);
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    _JoomlaUrlBase = base;
    s_siteDomain = host;
    return true;
}

QString JoomlaUtils::siteDomain()
{
    return s_siteDomain;
}

QString JoomlaUtils::usernameJoomla()
{
    return s_username;
}

void JoomlaUtils::setUsernameJoomla(const QString &value)
{
    SessionCookieUtils::setCookieVal(SessionCookieUtils::kContextUsername, value);
    s_username = value;
}

QString JoomlaUtils::passwordJoomla()
{
    return s_password;
}

void JoomlaUtils::setPasswordJoomla(const QString &value)
{
    SessionCookieUtils::setCookieVal(SessionCookieUtils::kContextPassword, value);
    s_password = value;
}

bool JoomlaUtils::isUserLogged()
{
    return s_isUserLogged;
}

void JoomlaUtils::setIsUserLogged(bool value)
{
    // The store is written even when the flag is unchanged; only the signal depends on a change.
    SessionCookieUtils::setCookieVal(SessionCookieUtils::kIsLogged, value);
    setContextSignedIn(value);
}

void JoomlaUtils::setContextSignedIn(bool value)
{
    const bool changed = value != s_isUserLogged;
    s_isUserLogged = value;
    if (changed)
        emit instance()->isUserLoggedChanged();
}

QString JoomlaUtils::fullNameJoomla()
{
    return s_fullName;
}

void JoomlaUtils::setFullNameJoomla(const QString &value)
{
    // The comparison is with the name in memory, not with the stored one.
    if (value == s_fullName)
        return;
    SessionCookieUtils::setCookieVal(SessionCookieUtils::kContextFullName, value);
    assignFullName(value);
}

void JoomlaUtils::assignFullName(const QString &value)
{
    if (value == s_fullName)
        return;
    // The signal carries both names, so the old one is copied first; handlers that call the getter
    // already see the new one.
    const QString old = s_fullName;
    s_fullName = value;
    emit instance()->fullNameJoomlaChanged(old, value);
}

void JoomlaUtils::setContextSession(const QString &username, const QString &hash,
                                    const QString &fullName)
{
    // Set before the name, whose signal may run handlers that read them. The signed-in flag and
    // the user id stay as they were.
    s_username = username;
    s_password = hash;
    assignFullName(fullName);
}

QString JoomlaUtils::idUser()
{
    return s_idUser;
}

// LastKnownAnswers builds its slots from this id and the base address, so a change of either leads
// to other kept answers.
void JoomlaUtils::setIdUser(const QString &value)
{
    if (value == s_idUser)
        return;
    SessionCookieUtils::setCookieVal(SessionCookieUtils::kIdUser, value);
    const QString old = s_idUser;
    s_idUser = value;
    emit instance()->idUserChanged(old, value);
}

// Emits no signals, even for values that change.
void JoomlaUtils::resetContext()
{
    _ehTarvel = 0;
    _JoomlaUrlBase = QStringLiteral(ACADEMY_BASE_URL);
    s_siteDomain = QStringLiteral(ACADEMY_SITE_DOMAIN);
    s_username = QString();
    s_password = QString();
    s_isUserLogged = false;
    s_fullName = QString();
    s_idUser = QString();
}
