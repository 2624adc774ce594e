#pragma once
// The tap on "TODOS CURSOS" in the app made in process: from the side menu's handler to the
// first frame that shows the whole list.
#include "BenchSupport.h"
#include "navigation/ScreenStack.h"
#include "views/ViewCursos.h"
#include "views/ViewVerticalMenu.h"
#include "vorlano_tarvel.h"

#include <QElapsedTimer>
#include <QQuickWindow>

namespace bench {

// The app: the menu opened, then its tap on "cursos" (which closes the menu and pushes the
// screen without a transition), then the first frame after the list was filled. Without the
// menu, the same push without a transition: the screens' own work, no slide drawn meanwhile.
enum class Tap { InOpenMenu, WithoutMenu };
struct Showing
{
    double screenMs = -1; // the screen and its view made, the request sent
    double filledMs = -1; // the answer read into the list
    double frameMs = -1;  // the first frame with the list
};

inline Showing tapToFirstFrame(QQuickWindow *window, Tap tap, int courses)
{
    vorlano_tarvel *app = vorlano_tarvel::instance();
    Showing times;
    if (tap == Tap::InOpenMenu) {
        app->showVerticalMenu();
        settle(500);
    } else {
        app->mainvn()->setTransitionsEnabled(false);
    }
    QElapsedTimer t;
    QMetaObject::Connection frames =
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
            if (times.filledMs >= 0 && times.frameMs < 0)
                times.frameMs = double(t.nsecsElapsed()) / 1e6;
        });
    t.start();
    app->viewMenu()->rendererListVerticalMenu_clickHandler(QStringLiteral("cursos"));
    times.screenMs = double(t.nsecsElapsed()) / 1e6;
    auto *screen = qobject_cast<ViewCursos *>(app->mainvn()->current());
    if (!screen)
        return {};
    QObject::connect(screen->listaCursos(), &CourseListModel::countChanged, window, [&, screen] {
        if (screen->listaCursos()->rowCount() == courses) {
            times.filledMs = double(t.nsecsElapsed()) / 1e6;
            window->update();
        }
    });
    waitFor([&] { return times.frameMs >= 0; });
    QObject::disconnect(frames);
    app->mainvn()->setTransitionsEnabled(true);
    return times;
}

} // namespace bench
