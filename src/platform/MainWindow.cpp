#include "MainWindow.h"

#include "navigation/BackKeyDispatcher.h"
#include "platform/KeyboardWarmUp.h"
#include "platform/WindowFacts.h"
#include "utils/AppFonts.h"
#include "vorlano_tarvel.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>

QQuickWindow *loadMainWindow(QQmlApplicationEngine &engine)
{
    registerAppFonts();
    engine.addImportPath(QStringLiteral("qrc:/"));
    // The window and its QML types first: a stored session's keychain read goes on meanwhile,
    // so the shell rarely waits for it. The first screen's view comes in with the push.
    engine.load(QUrl(QStringLiteral("qrc:/Vorlano/Main.qml")));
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
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window, registerLaterAppFonts,
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    return window;
}
