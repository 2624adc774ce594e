#include "MainWindow.h"

#include "app/StartupSequence.h"
#include "navigation/AppShell.h"
#include "navigation/BackKeyDispatcher.h"
#include "platform/KeyboardWarmUp.h"
#include "platform/WindowFacts.h"
#include "utils/AppFonts.h"
#include "utils/SessionCookieUtils.h"

#include <QQmlApplicationEngine>
#include <QQmlFileSelector>
#include <QQuickWindow>

#include <utility>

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
    // Buys about 0.7 ms of the first frame. The app keeps no per-platform file variants: the
    // engine's file selector would only look for selector folders at every address it
    // resolves. Asking for it sets the engine up, which it otherwise does at its first load;
    // deleting it takes it out.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    delete QQmlFileSelector::get(&engine);
    QT_WARNING_POP
    const QUrl main(QStringLiteral("qrc:/Vorlano/Main.qml"));
    // Buys about 3 ms of the first frame: this thread makes the first texts' font engines in
    // the loader's pauses instead of when the first screen lays them out.
    FontEngineWarmUp fonts(firstTextFaces());
    StartupSequence startup({.engine = &engine,
                             .shell = AppShell::instance(),
                             .window = main,
                             .keychain = SessionCookieUtils::protectedStoreReading(),
                             .warmUp = [&fonts] { return appFontsReady() && fonts.step(); }});
    startup.run();
    registerAppFonts();
    // The first screen's view comes in with the window.
    engine.load(main);
    if (engine.rootObjects().isEmpty())
        return nullptr;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!window)
        return nullptr;
    // Before the event loop runs, so before anything is drawn. It costs about 0.5 ms of the
    // first frame and buys a soft keyboard that is ready at the first tap into a field.
    warmUpKeyboard(engine, window);
    WindowFacts::instance()->attach(window);
    window->installEventFilter(BackKeyDispatcher::instance());
    return window;
}
