#ifdef VORLANO_INSPECTOR
#include "inspector/Inspector.h"
#endif
#include "platform/MainWindow.h"
#include "utils/JoomlaUtils.h"
#include "utils/SessionCookieUtils.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QtPlugin>
#include <QtQml/QQmlExtensionPlugin>
#include <QtWebView/QtWebView>

Q_IMPORT_QML_PLUGIN(VorlanoPlugin)

int main(int argc, char *argv[])
{
    // The web view's engine shares GL contexts with the window; set before the app exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QtWebView::initialize();
    QGuiApplication app(argc, argv);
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
    parser.addOption(baseUrl);
#ifdef VORLANO_INSPECTOR
    parser.addOption(inspector);
#endif
    parser.process(app);

    if (parser.isSet(baseUrl)) {
        QString error;
        if (!JoomlaUtils::setJoomlaUrlBase(parser.value(baseUrl), &error)) {
            qCritical("vorlano_tarvel: --base-url refused: %s", qPrintable(error));
            return 2;
        }
    }

    SessionCookieUtils::open();
    QQmlApplicationEngine engine;
    QQuickWindow *window = loadMainWindow(engine);
    if (!window)
        return 1;

#ifdef VORLANO_INSPECTOR
    std::unique_ptr<Inspector> automation;
    if (parser.isSet(inspector)) {
        automation = std::make_unique<Inspector>(window);
        if (!automation->listen(parser.value(inspector).toUShort()))
            return 3;
    }
#endif

    const int code = app.exec();
    SessionCookieUtils::finish();
    return code;
}
