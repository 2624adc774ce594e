#include "MainWindow.h"

#include "navigation/BackKeyDispatcher.h"
#include "platform/KeyboardWarmUp.h"
#include "platform/WindowFacts.h"
#include "utils/AppFonts.h"
#include "vorlano_tarvel.h"

#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>

QQuickWindow *loadMainWindow(QQmlApplicationEngine &engine)
{
    engine.addImportPath(QStringLiteral("qrc:/"));
    const QUrl main(QStringLiteral("qrc:/Vorlano/Main.qml"));
    // The window's QML types load (on the engine's loader thread) while the fonts are parsed on
    // theirs; the engine keeps them for the load below.
    {
        const QQmlComponent types(&engine, main);
    }
    registerAppFonts();
    // The window first: a stored session's keychain read goes on meanwhile, so the shell
    // rarely waits for it. The first screen's view comes in with the push.
    engine.load(main);
    if (engine.rootObjects().isEmpty())
        return nullptr;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!window)
        return nullptr;
    vorlano_tarvel::instance()->start();
    // Before the event loop runs, so before anything is drawn.
    warmUpKeyboard(engine, window);
    WindowFacts::instance()->attach(window);
    window->installEventFilter(BackKeyDispatcher::instance());
    return window;
}
