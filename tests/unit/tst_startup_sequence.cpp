// What runs before the window is made: the order in which the shell starts and the types of
// the window, the home and the login load, against the real shell and login screen, a
// scripted site, and a real engine loading the app's own views.
#include "FakeAcademy.h"
#include "ShellCase.h"
#include "SiteAnswers.h"
#include "TestSession.h"

#include "app/StartupSequence.h"
#include "navigation/ScreenStack.h"
#include "utils/AppFonts.h"
#include "utils/JoomlaUtils.h"
#include "utils/SessionCookieUtils.h"
#include "vorlano_tarvel.h"

#include <QMetaEnum>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

Q_IMPORT_QML_PLUGIN(VorlanoPlugin)

namespace {

// A keychain whose read of the stored session's secrets runs until it answers, as the
// platform's does: a load() meanwhile waits for the answer.
class SlowKeychain : public KeptCredentialStore
{
public:
    using KeptCredentialStore::KeptCredentialStore;
    void prefetch(const QStringList &) override { m_reading = true; }
    bool reading() const override { return m_reading; }
    bool load(const QStringList &keys, QHash<QString, QString> &out) override
    {
        askedWhileReading = askedWhileReading || m_reading;
        answer();
        return KeptCredentialStore::load(keys, out);
    }
    void answer()
    {
        if (!m_reading)
            return;
        m_reading = false;
        emit readFinished();
    }
    bool askedWhileReading = false;

private:
    bool m_reading = false;
};

enum class Keychain { ReadsAtOnce, AnswersFirst, AnswersWhenAsked };

QString stateName(StartupSequence::State state)
{
    return QString::fromLatin1(
        QMetaEnum::fromType<StartupSequence::State>().valueToKey(int(state)));
}

} // namespace

Q_DECLARE_METATYPE(Keychain)

class tst_StartupSequence : public QObject, public ShellCase
{
    Q_OBJECT

    std::unique_ptr<FakeAcademy> files; // serves the window's file, as slowly as a case asks
    std::unique_ptr<QQmlEngine> engine;
    SlowKeychain slowKeychain;

    QUrl window() const { return QUrl(files->baseUrl() + QStringLiteral("Window.qml")); }
    void serveWindow(int delayMs)
    {
        FakeAcademy::Reply reply{"import QtQuick\nItem {}\n"};
        reply.delayMs = delayMs;
        files->setReply(QStringLiteral("/Window.qml"), reply);
    }
    // A session stored by an earlier sign-in, its hash in the given keychain.
    void storeSession(CredentialStore *keychain)
    {
        SessionCookieUtils::setCookieVal(QStringLiteral("_usernameJoomla"),
                                         QStringLiteral("ana.souza"));
        SessionCookieUtils::setCookieVal(QStringLiteral("_passwordJoomla"), QStringLiteral("h4sh"));
        SessionCookieUtils::setCookieVal(QStringLiteral("_fullname"), QStringLiteral("Ana"));
        SessionCookieUtils::setCookieVal(QStringLiteral("_isLogged"), true);
        slowKeychain.entries = session.keychain().entries;
        session.setProtectedStore(keychain);
        session.restart();
    }
    StartupSequence::Parts parts()
    {
        app = vorlano_tarvel::instance();
        [&] { QVERIFY(JoomlaUtils::setJoomlaUrlBase(server->baseUrl())); }();
        return {.engine = engine.get(),
                .shell = app,
                .window = window(),
                .keychain = SessionCookieUtils::protectedStoreReading(),
                .warmUp = {}};
    }
    QString nameOf(const QUrl &url) const
    {
        if (url == window())
            return QStringLiteral("window");
        if (url == ScreenStack::viewOf(QStringLiteral("ViewHomeUser")))
            return QStringLiteral("home");
        if (url == ScreenStack::viewOf(QStringLiteral("ViewLogin")))
            return QStringLiteral("login");
        return url.toString();
    }

private slots:
    void init()
    {
        freshSite();
        files = std::make_unique<FakeAcademy>();
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/"));
        slowKeychain.entries.clear();
        slowKeychain.askedWhileReading = false;
    }
    void cleanup()
    {
        engine.reset();
        endCase();
        session.setProtectedStore(nullptr);
        files.reset();
    }

    void order_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<Keychain>("keychain");
        QTest::addColumn<int>("windowDelayMs");
        QTest::addColumn<QByteArray>("signInAnswer");
        QTest::addColumn<int>("signInDelayMs");
        QTest::addColumn<QStringList>("states");
        QTest::addColumn<QStringList>("loaded");
        QTest::addColumn<QString>("firstScreen");
        QTest::addColumn<bool>("shellBeforeTypes"); // the shell started before they were in

        const QByteArray refused = FakeAcademy::answer("0", "Sessão expirada");
        QTest::addRow("nobody signed in")
            << false << Keychain::ReadsAtOnce << 0 << QByteArray() << 0
            << QStringList{"LoadingWindow", "LoadingFirstView", "Ready"}
            << QStringList{"window", "login"} << "ViewLogin" << true;
        // The shell starts at the keychain's answer, while the window's types still load; the
        // sign-in is still out when they are in, so the window opens on the login.
        QTest::addRow("keychain answers before the types")
            << true << Keychain::AnswersFirst << 300 << welcomeAnswer() << 3000
            << QStringList{"WaitingForKeychain", "LoadingWindow", "LoadingFirstView", "Ready"}
            << QStringList{"window", "login"} << "ViewLogin" << true;
        // The types are in first: the shell starts anyway and its sign-in waits for the hash.
        QTest::addRow("keychain answers after the types")
            << true << Keychain::AnswersWhenAsked << 0 << welcomeAnswer() << 3000
            << QStringList{"WaitingForKeychain", "LoadingWindow", "LoadingFirstView", "Ready"}
            << QStringList{"window", "login"} << "ViewLogin" << false;
        // Signed in before the window's types are in: the window opens on the home, and the
        // login's types are never loaded.
        QTest::addRow("signed in before the types")
            << true << Keychain::ReadsAtOnce << 300 << welcomeAnswer() << 0
            << QStringList{"LoadingWindow", "LoadingFirstView", "Ready"}
            << QStringList{"window", "home"} << "ViewHomeUser" << true;
        QTest::addRow("keychain answers, then signed in before the types")
            << true << Keychain::AnswersFirst << 300 << welcomeAnswer() << 0
            << QStringList{"WaitingForKeychain", "LoadingWindow", "LoadingFirstView", "Ready"}
            << QStringList{"window", "home"} << "ViewHomeUser" << true;
        QTest::addRow("refused before the types")
            << true << Keychain::ReadsAtOnce << 300 << refused << 0
            << QStringList{"LoadingWindow", "LoadingFirstView", "Ready"}
            << QStringList{"window", "login"} << "ViewLogin" << true;
        QTest::addRow("refused after the keychain's answer")
            << true << Keychain::AnswersFirst << 200 << refused << 0
            << QStringList{"WaitingForKeychain", "LoadingWindow", "LoadingFirstView", "Ready"}
            << QStringList{"window", "login"} << "ViewLogin" << true;
    }
    void order()
    {
        QFETCH(bool, stored);
        QFETCH(Keychain, keychain);
        QFETCH(int, windowDelayMs);
        QFETCH(QByteArray, signInAnswer);
        QFETCH(int, signInDelayMs);
        QFETCH(QStringList, states);
        QFETCH(QStringList, loaded);
        QFETCH(QString, firstScreen);
        QFETCH(bool, shellBeforeTypes);

        serveWindow(windowDelayMs);
        FakeAcademy::Reply signIn{signInAnswer};
        signIn.delayMs = signInDelayMs;
        server->setReply(QStringLiteral("userLogin"), signIn);
        if (stored)
            storeSession(keychain == Keychain::ReadsAtOnce ? nullptr : &slowKeychain);

        const StartupSequence::Parts startupParts = parts();
        QCOMPARE(startupParts.keychain != nullptr, keychain != Keychain::ReadsAtOnce);
        StartupSequence startup(startupParts);
        QStringList entered;
        bool typesLoadingAtShellStart = false;
        connect(&startup, &StartupSequence::entered, this, [&](StartupSequence::State state) {
            entered.append(stateName(state));
            if (state == StartupSequence::State::LoadingWindow) {
                // The window's types, if they are in, are ready at once for another user.
                const QQmlComponent probe(engine.get(), window(), QQmlComponent::Asynchronous);
                typesLoadingAtShellStart = probe.isLoading();
            }
            if (state == StartupSequence::State::WaitingForKeychain &&
                keychain == Keychain::AnswersFirst)
                QTimer::singleShot(0, &slowKeychain, [this] { slowKeychain.answer(); });
        });
        startup.run();

        QCOMPARE(entered, states);
        QCOMPARE(typesLoadingAtShellStart, shellBeforeTypes);
        QCOMPARE(startup.state(), StartupSequence::State::Ready);
        QStringList requested;
        for (const QUrl &url : startup.requested())
            requested.append(nameOf(url));
        QCOMPARE(requested, loaded);
        QCOMPARE(app->mainvn()->activeKind(), firstScreen);
        QCOMPARE(app->mainvn()->kinds().value(0), QStringLiteral("ViewLogin"));
        if (keychain != Keychain::ReadsAtOnce)
            QCOMPARE(slowKeychain.askedWhileReading, keychain == Keychain::AnswersWhenAsked);
        if (stored)
            QVERIFY(server->targets().value(0).contains("appaction=userLogin&isAutoLogin=1"));
    }

    // The font engines are made in the loader's pauses: all of them while a slow window's
    // types load, none once the sequence is done.
    void warmsUpWhileTypesLoad()
    {
        serveWindow(300);
        registerAppFonts();
        QList<TextFace> faces;
        for (int size = 10; size <= 40; ++size) {
            faces.append(TextFace{size, false});
            faces.append(TextFace{size, true});
        }
        FontEngineWarmUp fonts(faces);
        StartupSequence::Parts startupParts = parts();
        int afterReady = 0;
        StartupSequence *running = nullptr;
        startupParts.warmUp = [&] {
            afterReady += running->state() == StartupSequence::State::Ready;
            return fonts.step();
        };
        StartupSequence startup(startupParts);
        running = &startup;
        startup.run();
        QCOMPARE(startup.state(), StartupSequence::State::Ready);
        QVERIFY(!fonts.step()); // every face was made
        QCOMPARE(afterReady, 0);
    }

    // A warm-up that always has more to do still lets the loader's answers in between its
    // steps: the start goes on.
    void anEndlessWarmUpDoesNotHoldTheStart()
    {
        serveWindow(100);
        StartupSequence::Parts startupParts = parts();
        int steps = 0;
        startupParts.warmUp = [&steps] {
            ++steps;
            return true;
        };
        StartupSequence startup(startupParts);
        startup.run();
        QCOMPARE(startup.state(), StartupSequence::State::Ready);
        QVERIFY(steps > 0);
        QCOMPARE(startup.requested().size(), 2);
    }
};

QTEST_MAIN(tst_StartupSequence)
#include "tst_startup_sequence.moc"
