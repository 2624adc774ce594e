/*
 * Leads from camera permission through the scanner to the scanned web page, with m_stage deciding
 * which signals still count. Each handler for a scanner or page signal first checks the stage, so
 * late answers are dropped. Stages are therefore set before the call that may trigger the next
 * signal. Leaving can start from the back button, the back key, the scanner's cancel or the screen
 * stack, and the Closed stage keeps these routes from popping twice.
 */
#include "viewQrCode.h"

#include "navigation/BackKeyDispatcher.h"
#include "navigation/ScreenStack.h"
#include "platform/WebSurface.h"

namespace {

// The screen's own area: the window below the app's action bar.
QSizeF ownArea()
{
    const QSizeF window = WebViewport::windowSize();
    // The bar's height is in design units and is scaled before being subtracted: at a scale of 2,
    // a window 800 high leaves 800 - 65 * 2 = 670.
    return {window.width(), window.height() - viewQrCode::kActionBarHeight * WebViewport::scale(0)};
}

} // namespace

viewQrCode::viewQrCode(const QVariant &data) : Screen(QStringLiteral("viewQrCode"), data)
{
    m_failure = new WebSurfaceFailure(this);
    BackKeyDispatcher::instance()->add(this, kBackKeyPriority, [this] { closeSteps(); });
    connect(this, &Screen::left, this, &viewQrCode::leftWindow);
}

viewQrCode::~viewQrCode()
{
    // The signals are cut before cancelling, as a cancelled signal during Scanning would pop a
    // screen from inside the destructor.
    if (m_scanner && m_scanner->isOpen()) {
        disconnect(m_scanner, nullptr, this, nullptr);
        m_scanner->cancel();
    }
    if (m_surface)
        m_surface->detach();
}

QString viewQrCode::stateName() const
{
    switch (m_stage) {
    case Stage::AskingPermission:
        return QStringLiteral("askingPermission");
    case Stage::Scanning:
        return QStringLiteral("scanning");
    case Stage::Idle:
        return QStringLiteral("idle");
    case Stage::ShowingPage:
        return QStringLiteral("showingPage");
    case Stage::Closed:
        return QStringLiteral("closed");
    case Stage::Starting:
        break;
    }
    // Starting shares this return with any value outside the enum, so the function has a result on
    // every path.
    return QStringLiteral("starting");
}

void viewQrCode::setStage(Stage stage)
{
    if (stage == m_stage)
        return;
    m_stage = stage;
    emit stageChanged();
}

void viewQrCode::creationComplete()
{
    // The app's bar already wears SkinActionBarDefault; the view puts only idView and
    // btnVoltarFace in it.
    m_scanner = BarcodeScanner::create(this);
    connect(m_scanner, &BarcodeScanner::permissionAnswered, this,
            &viewQrCode::permission_resultHandler);
    connect(m_scanner, &BarcodeScanner::result, this, &viewQrCode::scanner_resultHandler);
    connect(m_scanner, &BarcodeScanner::cancelled, this, &viewQrCode::scanner_cancelHandler);
    const BarcodeScanner::Permission state = m_scanner->cameraPermission();
    // An earlier denial is asked about again, like an undecided permission. Other states go
    // straight to the scanner.
    if (state == BarcodeScanner::Permission::NotDetermined ||
        state == BarcodeScanner::Permission::Denied) {
        // Set before the request because permission_resultHandler ignores answers in other stages,
        // including one that arrives while the request call is still running.
        setStage(Stage::AskingPermission);
        m_scanner->requestCameraPermission();
        return;
    }
    openScanner();
}

void viewQrCode::permission_resultHandler(BarcodeScanner::Permission state)
{
    if (m_stage != Stage::AskingPermission)
        return;
    if (state == BarcodeScanner::Permission::Granted)
        openScanner();
    else
        setStage(Stage::Idle);
}

void viewQrCode::openScanner()
{
    // Without scanner support the screen stays open in Idle, the same end as a refused permission.
    if (!m_scanner->isSupported()) {
        setStage(Stage::Idle);
        return;
    }
    // Precedes open() so that a result or cancel raised during that call is accepted.
    setStage(Stage::Scanning);
    BarcodeScanner::Options options;
    options.allFormats = true;
    options.beepSound = QString::fromLatin1(kBeepSound);
    options.tryHarder = true;
    options.returnLabel = QStringLiteral("Voltar ao App");
    m_scanner->open(options);
}

void viewQrCode::scanner_resultHandler(const QString &text)
{
    if (m_stage != Stage::Scanning)
        return;
    // A code is outside input: only a web address is opened, nothing else runs.
    const QUrl address(text.trimmed(), QUrl::StrictMode);
    if (!isWebAddress(address)) {
        setStage(Stage::Idle);
        m_failure->refused();
        return;
    }
    // Kept as a member so that a retry can load the same page without a new scan.
    m_address = address;
    m_surface = WebSurface::create(this);
    connect(m_surface, &WebSurface::loadCompleted, this, &viewQrCode::webView_loadCompleteHandler);
    connect(m_surface, &WebSurface::loadFailed, this, &viewQrCode::webView_loadFailedHandler);
    m_surface->attach();
    // Leaving Scanning makes a second result or a late cancel harmless. It also comes before the
    // load, since webView_loadFailedHandler drops failures reported outside ShowingPage.
    setStage(Stage::ShowingPage);
    showPage();
}

void viewQrCode::showPage()
{
    // Serves both the first load and the retry: the old failure is cleared and the surface, which
    // a failure moved off screen, is put back before loading.
    m_failure->clear();
    // Below the app's bar, which holds the way back.
    m_surface->setViewport(
        WebViewport::below(kActionBarHeight, WebViewport::scale(kIosScaleExtra)));
    m_surface->load(m_address);
}

void viewQrCode::webView_loadCompleteHandler()
{
    // A page that loads after a failure (one opened while the failed one was given up).
    if (m_stage != Stage::ShowingPage || !m_surface || !m_failure->failed())
        return;
    m_failure->clear();
    m_surface->setViewport(
        WebViewport::below(kActionBarHeight, WebViewport::scale(kIosScaleExtra)));
}

void viewQrCode::webView_loadFailedHandler()
{
    if (m_stage != Stage::ShowingPage || !m_surface)
        return;
    // Out of sight, so the page's area says why instead of a blank page.
    m_surface->setViewport(WebViewport::offScreen(ownArea()));
    m_failure->loadFailed(m_surface);
}

void viewQrCode::btnTentarNovamente_clickHandler()
{
    // A failure that is not retryable leaves the message and the surface as they are.
    if (m_stage != Stage::ShowingPage || !m_surface || !m_failure->retryable())
        return;
    showPage();
}

void viewQrCode::scanner_cancelHandler()
{
    if (m_stage != Stage::Scanning)
        return;
    // Closed before the pop, so a back action arriving afterwards returns early in closeSteps()
    // and does not pop again.
    setStage(Stage::Closed);
    navigator()->pop();
}

void viewQrCode::btnVoltarFace_clickHandler()
{
    closeSteps();
}

void viewQrCode::closeSteps()
{
    if (m_stage == Stage::Closed)
        return;
    // Closed first, so the scanner's cancel does not pop a second screen.
    setStage(Stage::Closed);
    if (m_scanner && m_scanner->isOpen())
        m_scanner->cancel();
    if (m_surface) {
        // Moved out of view and detached before the pop, so the page does not stay over the screen
        // underneath.
        m_surface->setViewport(WebViewport::offScreen(ownArea()));
        m_surface->detach();
    }
    navigator()->pop();
}

// Cleans up however the screen was left, including a pop that did not pass through closeSteps().
// m_left makes it run once, and the isAttached() test skips a surface that closeSteps() has
// already detached.
void viewQrCode::leftWindow()
{
    if (m_left)
        return;
    m_left = true;
    // The registered callback captures this screen, so it must not stay behind in the dispatcher.
    BackKeyDispatcher::instance()->removeAll(this);
    if (m_scanner && m_scanner->isOpen()) {
        // Closed quietly: the cancel handler must not pop a second screen.
        disconnect(m_scanner, nullptr, this, nullptr);
        m_scanner->cancel();
    }
    if (m_surface && m_surface->isAttached()) {
        m_surface->setViewport(WebViewport::offScreen(ownArea()));
        m_surface->detach();
    }
    // Scanner and page signals that arrive later are then ignored by their stage checks.
    setStage(Stage::Closed);
}
