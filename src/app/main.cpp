#ifdef VORLANO_INSPECTOR
#include "inspector/Inspector.h"
#endif
#include "app/MainWindow.h"
#include "app/Screens.h"
#include "navigation/ScreenStack.h"
#include "net/HttpTransport.h"
#include "net/ServerRequest.h"
#include "platform/BarcodeScanner.h"
#include "platform/CredentialStore.h"
#include "platform/ImageCache.h"
#include "platform/QmlPluginPreload.h"
#include "records/PerformanceSummary.h"
#include "utils/AppFonts.h"
#include "utils/JoomlaUtils.h"
#include "utils/LastKnownAnswers.h"
#include "utils/SessionCookieUtils.h"
#include "views/ViewHomeUser.h"
#include "vorlano_tarvel.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QtPlugin>
#include <QtQml/QQmlExtensionPlugin>

#include <cstdio>
#include <functional>

Q_IMPORT_QML_PLUGIN(VorlanoPlugin)

namespace {

// For the benchmarks: prints the line they time and ends the app at the first frame that
// follows ready() holding.
void quitOnFrameWhen(QQuickWindow *window, const char *line, const std::function<bool()> &ready)
{
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [line, ready] {
        if (!ready())
            return;
        std::fputs(line, stdout);
        std::fflush(stdout);
        QCoreApplication::quit();
    });
}

// The home screen with its launches and its summary in (the summary answer comes last).
bool homeFilled()
{
    auto *home = qobject_cast<ViewHomeUser *>(vorlano_tarvel::instance()->mainvn()->current());
    return home && home->listaLancamentos()->rowCount() > 0 &&
           home->labels() != ViewHomeUser::layoutLabels();
}

} // namespace

int main(int argc, char *argv[])
{
    // What the web view's engine needs before the app exists. Its plugin itself is
    // loaded only when the first web view is made, which keeps it out of start-up.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    // Texts are drawn unhinted, as on the phones' scaled screens: no glyph is fitted to the
    // pixel grid, which also spares the hinting each new glyph costs when first laid out.
    QFont font = QGuiApplication::font();
    font.setHintingPreference(QFont::PreferNoHinting);
    QGuiApplication::setFont(font);
    // Buys about 1.5 ms of the first frame: the modules with plugins that the window and its
    // first screens import are loaded ahead, in the order the engine comes to them (the
    // controls' style is known once the application object is).
    const QString style = QStringLiteral("QtQuick.Controls.") + QQuickStyle::name();
    const QmlPluginPreload plugins(
        {QStringLiteral("QtQml.WorkerScript"), QStringLiteral("QtQuick.Controls"), style,
         QStringLiteral("QtQuick.Controls.Basic"), QStringLiteral("QtQuick.Templates"),
         style + QStringLiteral(".impl"), QStringLiteral("QtQuick.Window"),
         QStringLiteral("QtQuick.Layouts"), QStringLiteral("QtQuick.Controls.impl")});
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
    // For the returning learner's benchmark: ends the app once the home screen is drawn full.
    QCommandLineOption quitOnHomeFilled(QStringLiteral("quit-on-home-filled"));
    quitOnHomeFilled.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(baseUrl);
    parser.addOption(scanImage);
    parser.addOption(quitOnFirstFrame);
    parser.addOption(quitOnHomeFilled);
    // For the tests that wait for a server that never answers: the deadline of every request
    // and page load. Only for an app driven through the inspector.
    QCommandLineOption deadline(QStringLiteral("deadline-ms"), QString(), QStringLiteral("MS"));
    deadline.setFlags(QCommandLineOption::HiddenFromHelp);
#ifdef VORLANO_INSPECTOR
    parser.addOption(inspector);
    parser.addOption(deadline);
#endif
    parser.process(app);

#ifdef VORLANO_INSPECTOR
    if (parser.isSet(deadline)) {
        bool valid = false;
        const int ms = parser.value(deadline).toInt(&valid);
        if (!parser.isSet(inspector) || !valid || ms <= 0) {
            qCritical("vorlano_tarvel: --deadline-ms needs --inspector and a positive number");
            return 2;
        }
        HttpTransport::setDeadlineMs(ms);
    }
#endif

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

    // Buys about 6 ms of the first frame: parsed meanwhile, and waited for before the first
    // screen is made.
    startRegisteringAppFonts();
    // The platform's protected storage: it outlives the store's last write (finish()).
    KeychainCredentialStore keychain(QStringLiteral("vorlano_tarvel"));
    SessionCookieUtils::open({}, &keychain);
    // What a lost connection shows instead; it outlives the engine and its screens.
    LastKnownAnswers lastKnown(LastKnownAnswers::folderBeside(SessionCookieUtils::filePath()));
    ServerRequest::setLastKnown(&lastKnown);
    const auto unsetLastKnown = qScopeGuard([] { ServerRequest::setLastKnown(nullptr); });
    registerScreens();
    ImageCache pictures;
    QQmlApplicationEngine engine;
    engine.setNetworkAccessManagerFactory(&pictures);
    QQuickWindow *window = loadMainWindow(engine);
    if (!window)
        return 1;
    // The benchmarks time the line, not the teardown that follows it.
    if (parser.isSet(quitOnFirstFrame))
        quitOnFrameWhen(window, "first frame\n", [] { return true; });
    if (parser.isSet(quitOnHomeFilled)) {
        quitOnFrameWhen(window, "home filled\n", homeFilled);
        // A change that draws nothing new still needs a frame to be seen.
        QObject::connect(
            vorlano_tarvel::instance()->mainvn(), &ScreenStack::currentChanged, window, [window] {
                auto *home =
                    qobject_cast<ViewHomeUser *>(vorlano_tarvel::instance()->mainvn()->current());
                if (home)
                    QObject::connect(home->summary(), &PerformanceSummary::labelsChanged, window,
                                     &QQuickWindow::update);
            });
    }

#ifdef VORLANO_INSPECTOR
    std::unique_ptr<Inspector> automation;
    if (parser.isSet(inspector)) {
        automation = std::make_unique<Inspector>(window);
        if (!automation->listen(parser.value(inspector).toUShort()))
            return 3;
    }
#endif

    const int code = app.exec();
    // What was queued reaches the disk before the store closes.
    lastKnown.waitForWrites();
    SessionCookieUtils::finish();
    return code;
}
