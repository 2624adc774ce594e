/*
 * Starts the app: graphics settings first, then the command line, the session cookies, the QML
 * engine with its main window and finally the event loop. Options are applied before the engine
 * loads anything, so the first screen already works with them. The exit code tells what stopped a
 * start: 2 for a refused option value, 1 for no main window, 3 for an inspector that could not
 * listen.
 */
#ifdef VORLANO_INSPECTOR
#include "inspector/Inspector.h"
#endif
#include "platform/BarcodeScanner.h"
#include "platform/ImageCache.h"
#include "platform/MainWindow.h"
#include "utils/JoomlaUtils.h"
#include "utils/SessionCookieUtils.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QtPlugin>
#include <QtQml/QQmlExtensionPlugin>

#include <cstdio>

// A statically linked QML plugin has to be referenced from the program, or the linker may drop it
// and its types are not found.
Q_IMPORT_QML_PLUGIN(VorlanoPlugin)

int main(int argc, char *argv[])
{
    // What the web view's engine needs before the app exists. Its plugin itself is
    // loaded only when the first web view is made, which keeps it out of start-up.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Has to come before the first Quick window, and matches the OpenGL contexts shared above.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    // QSettings and QStandardPaths derive their default locations from these names, so changing
    // them moves stored data.
    QGuiApplication::setApplicationName(QStringLiteral("vorlano_tarvel"));
    QGuiApplication::setOrganizationName(QStringLiteral("Vorlano"));
    QGuiApplication::setApplicationVersion(QStringLiteral(VORLANO_APP_VERSION));

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addVersionOption();
    QCommandLineOption baseUrl(QStringLiteral("base-url"),
                               QStringLiteral("Academy site address (https, or http on loopback)."),
                               QStringLiteral("URL"));
    QCommandLineOption inspector(QStringLiteral("inspector"),
                                 QStringLiteral("Automation server on 127.0.0.1:PORT."),
                                 QStringLiteral("PORT"));
    QCommandLineOption scanImage(
        QStringLiteral("scan-image"),
        QStringLiteral("Scan codes from this picture instead of the camera (desktop, tests)."),
        QStringLiteral("FILE"));
    // For the start-up benchmark: ends the app once its first frame is on screen.
    QCommandLineOption quitOnFirstFrame(QStringLiteral("quit-on-first-frame"));
    quitOnFirstFrame.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(baseUrl);
    parser.addOption(scanImage);
    parser.addOption(quitOnFirstFrame);
#ifdef VORLANO_INSPECTOR
    // Without this build flag the option stays unregistered, and process() rejects --inspector as
    // unknown.
    parser.addOption(inspector);
#endif
    // Ends the program itself for --help, --version and options it does not know.
    parser.process(app);

    if (parser.isSet(baseUrl)) {
        QString error;
        if (!JoomlaUtils::setJoomlaUrlBase(parser.value(baseUrl), &error)) {
            qCritical("vorlano_tarvel: --base-url refused: %s", qPrintable(error));
            return 2;
        }
    }

    if (parser.isSet(scanImage)) {
        const QFileInfo picture(parser.value(scanImage));
        if (!picture.isFile() || !picture.isReadable()) {
            qCritical("vorlano_tarvel: --scan-image: cannot read %s",
                      qPrintable(picture.filePath()));
            return 2;
        }
        ImageBarcodeScanner::setImagePath(picture.absoluteFilePath());
    }

    SessionCookieUtils::open();
    QQmlApplicationEngine engine;
    // Set before any QML is loaded, because the engine creates its network managers through this
    // factory.
    engine.setNetworkAccessManagerFactory(ImageCache::instance());
    QQuickWindow *window = loadMainWindow(engine);
    if (!window)
        return 1;
    if (parser.isSet(quitOnFirstFrame)) {
        // The benchmark times the line, not the teardown that follows it.
        QObject::connect(
            window, &QQuickWindow::frameSwapped, &app,
            [] {
                // Flushed at once, since output to a pipe is buffered and the reader would
                // otherwise see the line only at exit.
                std::fputs("first frame\n", stdout);
                std::fflush(stdout);
                QCoreApplication::quit();
            },
            Qt::SingleShotConnection);
    }

#ifdef VORLANO_INSPECTOR
    // Declared after the engine, so it is destroyed before it.
    std::unique_ptr<Inspector> automation;
    if (parser.isSet(inspector)) {
        automation = std::make_unique<Inspector>(window);
        if (!automation->listen(parser.value(inspector).toUShort()))
            return 3;
    }
#endif

    // The code is kept so that the cookies can be finished after the loop ends but while the
    // engine still exists.
    const int code = app.exec();
    SessionCookieUtils::finish();
    return code;
}
