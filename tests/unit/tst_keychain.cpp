// The session store against the real platform keychain (a private gnome-keyring).
#include "platform/CredentialStore.h"
#include "utils/Session.h"
#include "utils/SessionCookieUtils.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <csignal>
#include <unistd.h>

// Puts the session store on top of the platform keychain and checks which values end up in the
// plain JSON file and which in the keychain. Each restart is played by a second
// KeychainCredentialStore with the same service name, and by a child process where the end must be
// a real kill. The cases share one temporary directory and one service name but use different
// files. Qt Test runs the slots in declaration order, and the first one expects an empty keychain,
// so it has to stay ahead of those that store a hash.
class tst_Keychain : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // The random part keeps a run apart from entries that earlier or parallel runs left in the
    // same keyring.
    QString service =
        QStringLiteral("vorlano_tarvel_test_") + QUuid::createUuid().toString(QUuid::Id128);

    // A file that cannot be opened gives empty bytes, so a check that something is absent proves
    // nothing alone. Pair it with one that finds a known value, as the user name is used below.
    QByteArray plainFile() const
    {
        QFile file(dir.filePath(QStringLiteral("store.json")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void keychainAnswers()
    {
        KeychainCredentialStore keychain(service);
        QHash<QString, QString> entries;
        QVERIFY2(keychain.load({QStringLiteral("_passwordJoomla")}, entries),
                 "no secret service on the session bus");
        QVERIFY(entries.isEmpty());
    }

    void hashesSurviveARestartOnlyInTheKeychain()
    {
        {
            KeychainCredentialStore keychain(service);
            SessionCookieUtils::open(dir.filePath(QStringLiteral("store.json")), &keychain);
            QVERIFY(keychain.available());
            SessionCookieUtils::setCookieVal(QStringLiteral("_usernameJoomla"),
                                             QStringLiteral("ana"));
            SessionCookieUtils::setCookieVal(QStringLiteral("_passwordJoomla"),
                                             QStringLiteral("s3gr3do-do-servidor"));
            // Writes may still be pending when setCookieVal returns. They must be through before
            // this scope destroys the store, or the second one could find nothing.
            QVERIFY(keychain.waitForWrites(10000));
        }
        QVERIFY(plainFile().contains("ana"));
        QVERIFY(!plainFile().contains("s3gr3do"));

        KeychainCredentialStore again(service);
        // The start waits for the read without blocking: it says when it is in.
        QSignalSpy readFinished(&again, &CredentialStore::readFinished);
        // The spy is connected before this call because open() starts the read. Its wait() counts
        // just the signals that arrive while it waits, so the read must not finish inside open().
        SessionCookieUtils::open(dir.filePath(QStringLiteral("store.json")), &again);
        QVERIFY(readFinished.wait(10000));
        QVERIFY(!again.reading());
        QCOMPARE(SessionCookieUtils::protectedStoreReading(), nullptr);
        QCOMPARE(SessionCookieUtils::getCookieVal(QStringLiteral("_passwordJoomla")).toString(),
                 QStringLiteral("s3gr3do-do-servidor"));
    }

    // The process is killed the moment the sign-in has returned: the next start must still
    // find the hash. The sign-in runs in a child (this binary, on the function below).
    void aSignInSurvivesAKillRightAfterIt()
    {
        const QString path = dir.filePath(QStringLiteral("killed.json"));
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VORLANO_KILLED_STORE"), path);
        env.insert(QStringLiteral("VORLANO_KILLED_SERVICE"), service);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        // Naming a slot as argument makes Qt Test run that one alone. The child finds the file and
        // the service through the two environment variables.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("signInAndGetKilled")});
        QVERIFY(child.waitForFinished(60000));
        // On Unix, death by a signal is reported as CrashExit. Had a check failed in the child, it
        // would have ended normally and this line would fail.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit); // SIGKILL, not a normal end

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject onDisk = QJsonDocument::fromJson(file.readAll()).object();
        QCOMPARE(onDisk.value(QStringLiteral("_isLogged")), QJsonValue(true));
        KeychainCredentialStore again(service);
        QHash<QString, QString> entries;
        QVERIFY(again.load({QStringLiteral("_passwordJoomla")}, entries));
        QCOMPARE(entries.value(QStringLiteral("_passwordJoomla")),
                 QStringLiteral("h4sh-antes-do-kill"));
    }
    void signInAndGetKilled()
    {
        // In an ordinary run the variable is unset and the slot skips itself, so the kill below
        // hits just the child.
        const QString path = qEnvironmentVariable("VORLANO_KILLED_STORE");
        if (path.isEmpty())
            QSKIP("run by aSignInSurvivesAKillRightAfterIt only");
        KeychainCredentialStore keychain(qEnvironmentVariable("VORLANO_KILLED_SERVICE"));
        SessionCookieUtils::open(path, &keychain);
        QVERIFY(keychain.available());
        // There is deliberately no waitForWrites() after this: SIGKILL runs no destructors or exit
        // handlers, so both the file and the keychain must be complete when signIn() returns.
        Session::signIn({QStringLiteral("17"), QStringLiteral("Ana Souza"),
                         QStringLiteral("ana.souza"), QStringLiteral("h4sh-antes-do-kill")});
        ::kill(::getpid(), SIGKILL);
    }

    void clearTextEntriesMoveIntoTheKeychain()
    {
        const QString path = dir.filePath(QStringLiteral("old.json"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(R"({"_usernameJoomla":"ana","passwordJoomla":"antigo"})");
        }
        {
            KeychainCredentialStore keychain(service);
            SessionCookieUtils::open(path, &keychain);
            QVERIFY(keychain.waitForWrites(10000));
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("antigo"));

        KeychainCredentialStore again(service);
        // The key has no leading underscore, so the hashes stored by the cases above cannot answer
        // for it.
        SessionCookieUtils::open(path, &again);
        QCOMPARE(SessionCookieUtils::getCookieVal(QStringLiteral("passwordJoomla")).toString(),
                 QStringLiteral("antigo"));
    }
};

QTEST_GUILESS_MAIN(tst_Keychain)
#include "tst_keychain.moc"
