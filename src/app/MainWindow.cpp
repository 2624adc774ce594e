#include "MainWindow.h"

#include "navigation/AppShell.h"
#include "navigation/BackKeyDispatcher.h"
#include "navigation/Screen.h"
#include "navigation/ScreenStack.h"
#include "platform/CredentialStore.h"
#include "platform/KeyboardWarmUp.h"
#include "platform/WindowFacts.h"
#include "utils/AppFonts.h"
#include "utils/SessionCookieUtils.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlFileSelector>
#include <QQuickWindow>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The texts' faces in design units: the login's first, then the home's, each in the order its
// texts are laid out (they are warmed in this order while the loader works, and the loader is
// often done first), then every other size the layouts use, 17 to 40 units, in both weights.
// A text item's pixel size is a whole number.
QList<TextFace> firstTextFaces()
{
    QList<TextFace> faces;
    const auto add = [&faces](int units, bool bold) {
        const TextFace face{int(units * WindowFacts::kUnit), bold};
        if (!faces.contains(face))
            faces.append(face);
    };
    constexpr std::pair<int, bool> firstScreens[] = {
        {26, false}, {22, false}, {26, true},  {24, false}, {40, true}, // login
        {23, false}, {20, true},  {20, false}, {24, true},  {18, false}, {28, true},
        {23, true},  {22, true},  {18, true},  {34, true},  {30, true}}; // home
    for (const auto &[units, bold] : firstScreens)
        add(units, bold);
    for (int units = 17; units <= 40; ++units) {
        add(units, false);
        add(units, true);
    }
    return faces;
}

} // namespace

QQuickWindow *loadMainWindow(QQmlApplicationEngine &engine)
{
    engine.addImportPath(QStringLiteral("qrc:/"));
    // The app keeps no per-platform file variants: the engine's file selector would only look
    // for selector folders at every address it resolves. Asking for it sets the engine up,
    // which it otherwise does at its first load; deleting it takes it out.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    delete QQmlFileSelector::get(&engine);
    QT_WARNING_POP
    const QUrl main(QStringLiteral("qrc:/Vorlano/Main.qml"));
    // The window's types load on the engine's loader thread, then those of the screen it opens
    // on, while the fonts are parsed on their thread and the shell starts. A returning learner's
    // sign-in and the home screen's answers go on meanwhile, so the window often opens straight
    // on a filled home screen: the login's view is then never built, nor its types loaded.
    std::vector<std::unique_ptr<QQmlComponent>> types;
    QEventLoop loaded;
    const auto loadTypes = [&](const QUrl &url) {
        auto component = std::make_unique<QQmlComponent>(&engine, url, QQmlComponent::Asynchronous);
        QObject::connect(component.get(), &QQmlComponent::statusChanged, &loaded,
                         [&loaded] { loaded.quit(); });
        types.push_back(std::move(component));
    };
    const auto loading = [&types] {
        return std::any_of(types.begin(), types.end(),
                           [](const auto &component) { return component->isLoading(); });
    };
    loadTypes(main);
    // The shell starts once the keychain has answered (a stored session's sign-in needs the
    // hash; waiting for it here would stall the loader, which calls into this thread), or
    // once the types are in, whichever comes first.
    if (CredentialStore *keychain = SessionCookieUtils::protectedStoreReading())
        QObject::connect(keychain, &CredentialStore::readFinished, &loaded, &QEventLoop::quit);
    const ScreenStack *screens = AppShell::instance()->mainvn();
    QObject::connect(screens, &ScreenStack::currentChanged, &loaded, &QEventLoop::quit);
    bool started = false;
    QUrl firstView;
    // While a stored session's sign-in is in flight the login screen is current, and the home
    // comes next once it answers: its types load first. The login's load only if it is still
    // waiting then (or was refused).
    bool homeAhead = false;
    FontEngineWarmUp fonts(firstTextFaces());
    bool warming = true;
    while (true) {
        if (!started && (!loading() || !SessionCookieUtils::protectedStoreReading())) {
            started = true;
            AppShell::instance()->start();
        }
        if (started && !loading()) {
            if (!homeAhead && AppShell::instance()->signIn() == AppShell::SignIn::SigningIn) {
                homeAhead = true;
                loadTypes(ScreenStack::viewOf(QStringLiteral("ViewHomeUser")));
                continue;
            }
            if (screens->currentView() == firstView)
                break;
            firstView = screens->currentView();
            loadTypes(firstView);
            continue;
        }
        // While the loader works, this thread makes the first texts' font engines, one at a
        // time between the loader's calls.
        if (warming && appFontsReady()) {
            warming = fonts.step();
            QCoreApplication::processEvents();
            continue;
        }
        loaded.exec();
    }
    registerAppFonts();
    // The first screen's view comes in with the window.
    engine.load(main);
    if (engine.rootObjects().isEmpty())
        return nullptr;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!window)
        return nullptr;
    // Before the event loop runs, so before anything is drawn.
    warmUpKeyboard(engine, window);
    WindowFacts::instance()->attach(window);
    window->installEventFilter(BackKeyDispatcher::instance());
    return window;
}
