#pragma once
// The app made in the benchmark's own process as its main() makes it, offscreen on a private
// home, against the reference server with a demo catalogue of a given size.
#include "BenchSupport.h"
#include "app/MainWindow.h"
#include "app/Screens.h"
#include "net/ServerRequest.h"
#include "platform/ImageCache.h"
#include "utils/JoomlaUtils.h"
#include "utils/LastKnownAnswers.h"
#include "utils/SessionCookieUtils.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace bench {

// What must hold before the application object exists.
struct OffscreenHome
{
    QTemporaryDir dir;
    OffscreenHome()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("XDG_CACHE_HOME", dir.filePath(QStringLiteral("cache")).toUtf8());
        qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    }
};

class InProcessApp
{
public:
    InProcessApp(int &argc, char **argv, const char *name) : m_qapp(argc, argv), m_name(name)
    {
        QGuiApplication::setApplicationName(QString::fromLatin1(name));
    }

    // The server serving `courses` demo courses, the store, the picture cache and the main
    // window up to its first frame; false (said on stderr) when any of it fails.
    // `beforeLoad` adds to the engine what the benchmark draws itself.
    bool start(int courses, const std::function<void(QQmlApplicationEngine &)> &beforeLoad = {})
    {
        if (!server.start(QStringLiteral(ACADEMY_SERVER_BINARY),
                          {QStringLiteral("--db"), QStringLiteral(":memory:"),
                           QStringLiteral("--demo-courses"), QString::number(courses)}) ||
            !JoomlaUtils::setJoomlaUrlBase(server.baseUrl))
            return fail("the academy server did not start");
        SessionCookieUtils::open(m_home.dir.filePath(QStringLiteral("store.json")));
        m_lastKnown = std::make_unique<LastKnownAnswers>(
            LastKnownAnswers::folderBeside(SessionCookieUtils::filePath()));
        ServerRequest::setLastKnown(m_lastKnown.get());
        m_pictures =
            std::make_unique<ImageCache>(m_home.dir.filePath(QStringLiteral("cache/imagens")));
        engine.setNetworkAccessManagerFactory(m_pictures.get());
        registerScreens();
        if (beforeLoad)
            beforeLoad(engine);
        window = loadMainWindow(engine);
        if (!window)
            return fail("the main window did not load");
        bool shown = false;
        const QMetaObject::Connection frames = QObject::connect(window, &QQuickWindow::frameSwapped,
                                                                window, [&shown] { shown = true; });
        const bool drew = waitFor([&shown] { return shown; });
        QObject::disconnect(frames);
        return drew || fail("the main window never drew");
    }

    bool fail(const char *what) const
    {
        std::fprintf(stderr, "%s: %s\n", m_name, what);
        return false;
    }

private:
    OffscreenHome m_home; // before the application: its environment is read at construction
    QGuiApplication m_qapp;
    const char *m_name;
    std::unique_ptr<ImageCache> m_pictures;        // outlives the engine that asks it
    std::unique_ptr<LastKnownAnswers> m_lastKnown; // and so does what requests keep into

public:
    Server server;
    QQmlApplicationEngine engine;
    QQuickWindow *window = nullptr;
};

} // namespace bench
