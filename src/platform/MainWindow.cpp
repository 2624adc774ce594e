#include "MainWindow.h"

#include "navigation/BackKeyDispatcher.h"
#include "navigation/ScreenStack.h"
#include "platform/CredentialStore.h"
#include "platform/KeyboardWarmUp.h"
#include "platform/WindowFacts.h"
#include "utils/AppFonts.h"
#include "utils/SessionCookieUtils.h"
#include "vorlano_tarvel.h"

#include <QEventLoop>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>

#include <algorithm>
#include <memory>
#include <vector>

QQuickWindow *loadMainWindow(QQmlApplicationEngine &engine)
{
    engine.addImportPath(QStringLiteral("qrc:/"));
    // The app keeps no per-platform file variants: the engine's file selector would only look
    // on the disk for selector folders at every address it resolves.
    for (QQmlAbstractUrlInterceptor *interceptor : engine.urlInterceptors())
        engine.removeUrlInterceptor(interceptor);
    const QUrl main(QStringLiteral("qrc:/Vorlano/Main.qml"));
    // The window's types, and those of each screen made before it, load on the engine's
    // loader thread while the fonts are parsed on theirs and the shell starts. A returning
    // learner's sign-in and the home screen's answers after it go on meanwhile, so the window
    // often opens straight on a filled home screen, never having built the login's view.
    std::vector<std::unique_ptr<QQmlComponent>> types;
    QEventLoop loaded;
    const auto loadTypes = [&](const QUrl &url) {
        if (url.isEmpty())
            return;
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
    ScreenStack *screens = vorlano_tarvel::instance()->mainvn();
    const QMetaObject::Connection follow =
        QObject::connect(screens, &ScreenStack::currentChanged, &loaded,
                         [&loadTypes, screens] { loadTypes(screens->currentView()); });
    // The shell starts once the keychain has answered (a stored session's sign-in needs the
    // hash; waiting for it here would stall the loader, which calls into this thread), or
    // once the types are in, whichever comes first.
    if (CredentialStore *keychain = SessionCookieUtils::protectedStoreReading())
        QObject::connect(keychain, &CredentialStore::readFinished, &loaded, &QEventLoop::quit);
    bool started = false;
    while (true) {
        if (!started && (!loading() || !SessionCookieUtils::protectedStoreReading())) {
            started = true;
            vorlano_tarvel::instance()->start();
        }
        if (started && !loading())
            break;
        loaded.exec();
    }
    QObject::disconnect(follow);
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
