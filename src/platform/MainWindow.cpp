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
    vorlano_tarvel::instance()->start();
    engine.load(QUrl(QStringLiteral("qrc:/Vorlano/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return nullptr;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!window)
        return nullptr;
    // Before the event loop runs, so before anything is drawn.
    warmUpKeyboard(engine, window);
    WindowFacts::instance()->attach(window);
    window->installEventFilter(BackKeyDispatcher::instance());
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window, registerLaterAppFonts,
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    return window;
}
