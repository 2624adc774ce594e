#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The server context: what every request needs to know about the site and the
// signed-in user. Most setters also record their value in the session store.
class JoomlaUtils : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString fullNameJoomla READ fullNameJoomla NOTIFY fullNameJoomlaChanged FINAL)
    Q_PROPERTY(QString idUser READ idUser NOTIFY idUserChanged FINAL)
    Q_PROPERTY(bool isUserLogged READ isUserLogged NOTIFY isUserLoggedChanged FINAL)

public:
    static JoomlaUtils *instance();
    static JoomlaUtils *create(QQmlEngine *, QJSEngine *);

    static QString joomlaUrlBase();
    // Accepts https, or http to a loopback host (local servers). Adds the final "/".
    // The site domain follows the URL's host. Returns false (and sets error) on refusal.
    static bool setJoomlaUrlBase(const QString &url, QString *error = nullptr);
    static QString siteDomain();

    static QString usernameJoomla();
    static void setUsernameJoomla(const QString &value);
    static QString passwordJoomla();
    static void setPasswordJoomla(const QString &value);
    static bool isUserLogged();
    static void setIsUserLogged(bool value);
    static QString fullNameJoomla();
    static void setFullNameJoomla(const QString &value);
    static QString idUser();
    static void setIdUser(const QString &value);

    // The context alone, the store left as it is: a restore only reads the store, and a
    // sign-in writes the store's signed-in flag itself, once the hash is kept.
    static void setContextSession(const QString &username, const QString &hash,
                                  const QString &fullName);
    static void setContextSignedIn(bool value);

    static int ehTarvel() { return _ehTarvel; }
    static void setEhTarvel(int value) { _ehTarvel = value; }

    // Back to the values of a new process, leaving the store alone (a restart in tests).
    static void resetContext();

    // Edition mode: 2 once the login screen has sent a sign-in; 0 at start and after sign-out.
    static int _ehTarvel;

signals:
    void fullNameJoomlaChanged(const QString &oldValue, const QString &newValue);
    void idUserChanged(const QString &oldValue, const QString &newValue);
    void isUserLoggedChanged();

private:
    static void assignFullName(const QString &value);
    // Private: QML must take the one instance through create(), not make its own.
    explicit JoomlaUtils(QObject *parent = nullptr) : QObject(parent) {}

    static QString _JoomlaUrlBase;
    static QString s_siteDomain;
    static QString s_username;
    static QString s_password;
    static bool s_isUserLogged;
    static QString s_fullName;
    static QString s_idUser;
};
