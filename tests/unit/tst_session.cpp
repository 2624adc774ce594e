// The session store and the server context.
#include "TestSession.h"

#include "utils/JoomlaUtils.h"
#include "utils/OperationalSystemUtils.h"
#include "utils/Session.h"
#include "utils/SessionCookieUtils.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

class tst_Session : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestSession> session;

    QJsonObject fileContent() const
    {
        QFile file(session->storePath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object();
    }
    void writeFile(const QByteArray &bytes) const
    {
        QFile file(session->storePath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

private slots:
    void init() { session = std::make_unique<TestSession>(); }
    void cleanup() { session.reset(); }

    void valuesKeepTheirTypeAcrossARestart()
    {
        SessionCookieUtils::setCookieVal(QStringLiteral("_isLogged"), true);
        SessionCookieUtils::setCookieVal(QStringLiteral("count"), 3);
        SessionCookieUtils::setCookieVal(QStringLiteral("_fullname"), QStringLiteral("Ana"));
        SessionCookieUtils::setCookieVal(QStringLiteral("_idUser"), QString()); // absent
        // Every write is on disk before it returns.
        QCOMPARE(fileContent().value(QStringLiteral("_isLogged")), QJsonValue(true));
        session->restart();
        const QVariant logged = SessionCookieUtils::getCookieVal(QStringLiteral("_isLogged"));
        QCOMPARE(logged.typeId(), int(QMetaType::Bool));
        QCOMPARE(logged.toString(), QStringLiteral("true"));
        const QVariant count = SessionCookieUtils::getCookieVal(QStringLiteral("count"));
        QVERIFY(count.typeId() != QMetaType::QString);
        QCOMPARE(count.toInt(), 3);
        QCOMPARE(SessionCookieUtils::getCookieVal(QStringLiteral("_fullname")),
                 QVariant(QStringLiteral("Ana")));
        QCOMPARE(SessionCookieUtils::getCookieVal(QStringLiteral("_idUser")).toString(), QString());
    }

    void emptyReadings_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addRow("never written") << QVariant();
        QTest::addRow("absent value") << QVariant(QString());
        QTest::addRow("text null") << QVariant(QStringLiteral("null"));
        QTest::addRow("text undefined") << QVariant(QStringLiteral("undefined"));
    }
    void emptyReadings()
    {
        QFETCH(QVariant, stored);
        if (stored.isValid())
            SessionCookieUtils::setCookieVal(QStringLiteral("k"), stored);
        const QVariant read = SessionCookieUtils::getCookieVal(QStringLiteral("k"));
        QCOMPARE(read.typeId(), int(QMetaType::QString));
        QCOMPARE(read.toString(), QString());
    }

    void corruptOrMissingFileStartsSignedOut_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addRow("garbage") << QByteArray("{\"_isLogged\": tru");
        QTest::addRow("not an object") << QByteArray("[1,2,3]");
        QTest::addRow("binary") << QByteArray("\x00\xff\xfe\x01", 4);
    }
    void corruptOrMissingFileStartsSignedOut()
    {
        QFETCH(QByteArray, content);
        writeFile(content);
        session->restart();
        QCOMPARE(SessionCookieUtils::getCookieVal(QStringLiteral("_isLogged")).toString(),
                 QString());
        SessionCookieUtils::setCookieVal(QStringLiteral("_isLogged"), false);
        // Replaced whole by the next write.
        QCOMPARE(fileContent(), QJsonObject({{QStringLiteral("_isLogged"), false}}));
    }

    void aFailedFlushKeepsTheValueInMemory()
    {
        SessionCookieUtils::setCookieVal(QStringLiteral("_fullname"), QStringLiteral("Antes"));
        // A folder where the file should be: nothing can be written there.
        const QString blocked = session->storePath() + QStringLiteral(".d/inner.json");
        QDir().mkpath(blocked);
        SessionCookieUtils::open(blocked, &session->keychain());
        SessionCookieUtils::setCookieVal(QStringLiteral("_fullname"), QStringLiteral("Depois"));
        QCOMPARE(SessionCookieUtils::getCookieVal(QStringLiteral("_fullname")).toString(),
                 QStringLiteral("Depois"));
    }

    void passwordHashesLiveOnlyInProtectedStorage()
    {
        JoomlaUtils::setPasswordJoomla(QStringLiteral("h4sh"));
        SessionCookieUtils::setCookieVal(QStringLiteral("_passwordJoomla"), QStringLiteral("h4sh"));
        QVERIFY(!fileContent().contains(QStringLiteral("passwordJoomla")));
        QVERIFY(!fileContent().contains(QStringLiteral("_passwordJoomla")));
        QCOMPARE(session->keychain().entries.value(QStringLiteral("passwordJoomla")),
                 QStringLiteral("h4sh"));
        session->restart();
        QCOMPARE(SessionCookieUtils::getCookieVal(QStringLiteral("_passwordJoomla")).toString(),
                 QStringLiteral("h4sh"));
    }

    void clearTextHashesOfAnEarlierBuildMoveOnce()
    {
        writeFile(R"({"_usernameJoomla":"ana.souza","_passwordJoomla":"old","passwordJoomla":"old2",
                      "_isLogged":true})");
        session->restart();
        QCOMPARE(SessionCookieUtils::getCookieVal(QStringLiteral("_passwordJoomla")).toString(),
                 QStringLiteral("old"));
        QCOMPARE(session->keychain().entries.value(QStringLiteral("_passwordJoomla")),
                 QStringLiteral("old"));
        QCOMPARE(session->keychain().entries.value(QStringLiteral("passwordJoomla")),
                 QStringLiteral("old2"));
        const QJsonObject onDisk = fileContent();
        QVERIFY(!onDisk.contains(QStringLiteral("_passwordJoomla")));
        QVERIFY(!onDisk.contains(QStringLiteral("passwordJoomla")));
        QCOMPARE(onDisk.value(QStringLiteral("_usernameJoomla")).toString(),
                 QStringLiteral("ana.souza"));
    }

    void withoutProtectedStorageHashesLiveForTheRunOnly()
    {
        MemoryCredentialStore none;
        SessionCookieUtils::open(session->storePath(), &none);
        SessionCookieUtils::setCookieVal(QStringLiteral("_passwordJoomla"), QStringLiteral("h4sh"));
        QCOMPARE(SessionCookieUtils::getCookieVal(QStringLiteral("_passwordJoomla")).toString(),
                 QStringLiteral("h4sh"));
        QVERIFY(!fileContent().contains(QStringLiteral("_passwordJoomla")));
        SessionCookieUtils::open(session->storePath(), &none);
        QCOMPARE(SessionCookieUtils::getCookieVal(QStringLiteral("_passwordJoomla")).toString(),
                 QString());
    }

    void contextSettersRecordTheirEntries()
    {
        QSignalSpy nameChanged(JoomlaUtils::instance(), &JoomlaUtils::fullNameJoomlaChanged);
        JoomlaUtils::setUsernameJoomla(QStringLiteral("ana"));
        JoomlaUtils::setIsUserLogged(true);
        JoomlaUtils::setFullNameJoomla(QStringLiteral("Ana Souza"));
        JoomlaUtils::setIdUser(QStringLiteral("5"));
        const QJsonObject onDisk = fileContent();
        QCOMPARE(onDisk.value(QStringLiteral("usernameJoomla")).toString(), QStringLiteral("ana"));
        QCOMPARE(onDisk.value(QStringLiteral("_isLogged")), QJsonValue(true));
        QCOMPARE(onDisk.value(QStringLiteral("_nome")).toString(), QStringLiteral("Ana Souza"));
        QCOMPARE(onDisk.value(QStringLiteral("_idUser")).toString(), QStringLiteral("5"));
        QCOMPARE(nameChanged.count(), 1);
        QCOMPARE(nameChanged.first().at(0).toString(), QString());
        QCOMPARE(nameChanged.first().at(1).toString(), QStringLiteral("Ana Souza"));
    }

    void settingTheSameFullNameWritesNothing()
    {
        JoomlaUtils::setFullNameJoomla(QStringLiteral("Ana"));
        QSignalSpy nameChanged(JoomlaUtils::instance(), &JoomlaUtils::fullNameJoomlaChanged);
        QFile::remove(session->storePath());
        JoomlaUtils::setFullNameJoomla(QStringLiteral("Ana"));
        QCOMPARE(nameChanged.count(), 0);
        QVERIFY(!QFile::exists(session->storePath()));
    }

    // One call fills context and store; the next start gets the session back from the store.
    void aSignInIsRestoredAtTheNextStart()
    {
        Session::signIn({QStringLiteral("17"), QStringLiteral("Ana Souza"),
                         QStringLiteral("ana.souza"), QStringLiteral("tok3n")});
        QCOMPARE(JoomlaUtils::usernameJoomla(), QStringLiteral("ana.souza"));
        QVERIFY(JoomlaUtils::isUserLogged());
        QVERIFY(Session::storeSaysSignedIn());
        session->restart();
        QVERIFY(!JoomlaUtils::isUserLogged());
        Session::restore();
        QCOMPARE(JoomlaUtils::usernameJoomla(), QStringLiteral("ana.souza"));
        QCOMPARE(JoomlaUtils::passwordJoomla(), QStringLiteral("tok3n"));
        QCOMPARE(JoomlaUtils::fullNameJoomla(), QStringLiteral("Ana Souza"));
        QVERIFY(JoomlaUtils::isUserLogged());

        Session::signOut();
        QVERIFY(!Session::storeSaysSignedIn());
        session->restart();
        Session::restore();
        QCOMPARE(JoomlaUtils::usernameJoomla(), QString());
        QVERIFY(!JoomlaUtils::isUserLogged());
    }

    void baseUrl_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("base");
        QTest::addRow("https") << "https://academia.example.com.br" << true
                               << "https://academia.example.com.br/";
        QTest::addRow("loopback http")
            << "http://127.0.0.1:8642/" << true << "http://127.0.0.1:8642/";
        QTest::addRow("localhost http")
            << "http://localhost:9000/site/" << true << "http://localhost:9000/site/";
        QTest::addRow("ipv6 loopback") << "http://[::1]:8642/" << true << "http://[::1]:8642/";
        QTest::addRow("remote http") << "http://academia.example.com.br/" << false << "";
        QTest::addRow("ftp") << "ftp://127.0.0.1/" << false << "";
        QTest::addRow("with query") << "https://a.example/?x=1" << false << "";
        QTest::addRow("garbage") << "not a url" << false << "";
    }
    void baseUrl()
    {
        QFETCH(QString, url);
        QFETCH(bool, accepted);
        QFETCH(QString, base);
        const QString before = JoomlaUtils::joomlaUrlBase();
        QString error;
        QCOMPARE(JoomlaUtils::setJoomlaUrlBase(url, &error), accepted);
        QCOMPARE(JoomlaUtils::joomlaUrlBase(), accepted ? base : before);
        QCOMPARE(error.isEmpty(), accepted);
        if (accepted)
            QCOMPARE(JoomlaUtils::siteDomain(), QUrl(url).host());
    }

    void deviceFacts()
    {
        QCOMPARE(OperationalSystemUtils::getDeviceSO(), QStringLiteral("Android"));
        QVERIFY(OperationalSystemUtils::isAndroid());
        QVERIFY(!OperationalSystemUtils::isIOS());
        QVERIFY(!OperationalSystemUtils::isWebSWF());
        QCOMPARE(OperationalSystemUtils::getAppVersion(), QStringLiteral(VORLANO_APP_VERSION));
        QSignalSpy changed(OperationalSystemUtils::instance(),
                           &OperationalSystemUtils::isMobileDeviceChanged);
        OperationalSystemUtils::setIsMobileDevice(true);
        QCOMPARE(changed.count(), 0);
        OperationalSystemUtils::setIsMobileDevice(false);
        OperationalSystemUtils::setIsMobileDevice(true);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.first(), (QList<QVariant>{true, false}));
    }
};

QTEST_GUILESS_MAIN(tst_Session)
#include "tst_session.moc"
