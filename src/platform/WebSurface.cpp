/*
 * Keeps the state of embedded web pages and carries orders and reports between the screens and the
 * web view that draws them. A call such as load or readText records what is wanted and emits a
 * signal; the view answers through the report methods, which update the state and emit the
 * outcome. Text and script answers share one table keyed by request number, and the answer or its
 * timeout, whichever comes first, takes the entry out. Attached surfaces are the rows of one layer
 * model, and the WebViewport functions work out rectangles in device pixels.
 */
#include "WebSurface.h"

#include "net/HttpTransport.h"
#include "platform/WindowFacts.h"
#include "utils/OperationalSystemUtils.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QQmlEngine>
#include <QScreen>
#include <QTimer>
#include <cmath>

namespace {

QList<WebSurface *> &liveSurfaces()
{
    static QList<WebSurface *> surfaces;
    return surfaces;
}

WebSurface::Factory &factory()
{
    static WebSurface::Factory make;
    return make;
}

std::optional<bool> &iosOverride()
{
    static std::optional<bool> value;
    return value;
}

std::optional<Qt::ScreenOrientation> &orientationOverride()
{
    static std::optional<Qt::ScreenOrientation> value;
    return value;
}

} // namespace

WebSurface *WebSurface::create(QObject *parent)
{
    if (factory())
        return factory()(parent);
    return new WebSurface(parent);
}

void WebSurface::setFactory(Factory make)
{
    factory() = std::move(make);
}

QList<WebSurface *> WebSurface::all()
{
    return liveSurfaces();
}

WebSurface::WebSurface(QObject *parent) : QObject(parent)
{
    liveSurfaces().append(this);
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, &WebSurface::giveUp);
}

// The request table is emptied before the answers run, so an answer that calls back into this
// object does not change the hash being walked. Timeouts still pending have this object as context
// and never fire after it.
WebSurface::~WebSurface()
{
    // Whoever waits for the page's text hears that there is none.
    for (auto &answer : std::exchange(m_textRequests, {}))
        answer({});
    liveSurfaces().removeOne(this);
    // A surface never outlives its screen on the window.
    WebSurfaceLayer::instance()->remove(this);
}

bool WebSurface::attach()
{
    if (m_attached)
        return true;
    m_attached = true;
    WebSurfaceLayer::instance()->add(this);
    emit attachedChanged();
    return true;
}

bool WebSurface::detach()
{
    if (!m_attached)
        return true;
    m_attached = false;
    WebSurfaceLayer::instance()->remove(this);
    // Stops the deadline as well, so a detached page does not time out later; detach itself emits
    // neither loadCompleted nor loadFailed for a load it cuts short.
    setLoading(false);
    emit attachedChanged();
    return true;
}

bool WebSurface::setViewport(const QRect &rect)
{
    // The flag is tested too, so a first viewport equal to the default empty rectangle still
    // counts as set and is announced.
    if (m_hasViewport && rect == m_viewport)
        return true;
    m_viewport = rect;
    m_hasViewport = true;
    emit viewportChanged();
    return true;
}

void WebSurface::load(const QUrl &url)
{
    m_requested = url;
    m_timedOut = false;
    setLoading(true);
    // Each load the screen asks for has its own deadline, also one asked for while loading.
    m_deadline.start(HttpTransport::deadlineMs());
    emit loadRequested(url);
}

QJsonObject WebSurface::describe() const
{
    QJsonArray rect;
    if (m_hasViewport)
        rect = {m_viewport.x(), m_viewport.y(), m_viewport.width(), m_viewport.height()};
    return {{QStringLiteral("url"), m_url.toString(QUrl::FullyEncoded)},
            {QStringLiteral("viewport"), rect},
            {QStringLiteral("loading"), m_loading},
            {QStringLiteral("attached"), m_attached},
            {QStringLiteral("title"), m_title}};
}

int WebSurface::addTextRequest(int timeoutMs, std::function<void(const QString &)> answer)
{
    const int request = m_nextTextRequest++;
    m_textRequests.emplace(request, std::move(answer));
    // An answer does not cancel this timer; when it fires afterwards, reportText finds no entry
    // under that number and does nothing.
    QTimer::singleShot(timeoutMs, this, [this, request] { reportText(request, {}); });
    return request;
}

void WebSurface::readText(int timeoutMs, std::function<void(const QString &)> answer)
{
    // The entry is in the table before the signal goes out, so a view may answer within the emit.
    emit textRequested(addTextRequest(timeoutMs, std::move(answer)));
}

void WebSurface::readSiteText(int timeoutMs, std::function<void(const QString &)> answer)
{
    emit siteTextRequested(addTextRequest(timeoutMs, std::move(answer)));
}

void WebSurface::reportText(int request, const QString &text)
{
    // take removes the entry before the answer runs and gives an empty function for an unknown
    // number, so a late or second report is ignored and the answer may itself ask for text again.
    if (auto answer = m_textRequests.take(request))
        answer(text);
}

void WebSurface::runScript(const QString &script, int timeoutMs,
                           std::function<void(const QString &)> answer)
{
    const int request = m_nextTextRequest++;
    m_textRequests.emplace(request, std::move(answer));
    QTimer::singleShot(timeoutMs, this, [this, request] { reportText(request, {}); });
    emit scriptRequested(request, script);
}

void WebSurface::reportScriptResult(int request, const QString &json)
{
    reportText(request, json);
}

void WebSurface::setLoading(bool loading)
{
    // A repeated value leaves the deadline alone: if load starts it and the view reports the start
    // 2 seconds later, the time still counts from load.
    if (loading == m_loading)
        return;
    m_loading = loading;
    // A load the page itself started (a link, a form) has the deadline too.
    if (loading)
        m_deadline.start(HttpTransport::deadlineMs());
    else
        m_deadline.stop();
    emit loadingChanged();
}

void WebSurface::giveUp()
{
    if (!m_loading)
        return;
    // A server that accepts and never answers would hold the page (and a screen's busy
    // overlay) for as long as the web engine waits, which can be minutes.
    m_timedOut = true;
    setLoading(false);
    // m_timedOut is already set here, so a failure the view reports in reply to the stop is
    // dropped and loadFailed goes out once.
    emit stopRequested();
    emit loadFailed(m_requested, QStringLiteral("timed out"));
}

void WebSurface::reportLoadStarted(const QUrl &url)
{
    // Given up: what the web view says of that load comes too late to count.
    if (m_timedOut)
        return;
    reportLocation(url);
    setLoading(true);
}

void WebSurface::reportLoadSucceeded(const QUrl &url)
{
    if (m_timedOut)
        return;
    // The address goes first, so whoever hears loadingChanged or loadCompleted already reads the
    // new url.
    reportLocation(url);
    setLoading(false);
    emit loadCompleted(url);
}

void WebSurface::reportLoadFailed(const QUrl &url, const QString &error)
{
    if (m_timedOut)
        return;
    reportLocation(url);
    setLoading(false);
    emit loadFailed(url, error);
}

void WebSurface::reportLocation(const QUrl &url)
{
    if (url == m_url || url.isEmpty())
        return;
    m_url = url;
    emit urlChanged();
    emit locationChanged(url);
}

void WebSurface::reportTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    emit titleChanged();
}

// ---- WebSurfaceLayer ----------------------------------------------------------

WebSurfaceLayer::WebSurfaceLayer()
{
    connect(WindowFacts::instance(), &WindowFacts::dpiChanged, this,
            &WebSurfaceLayer::devicePixelRatioChanged);
}

qreal WebSurfaceLayer::devicePixelRatio() const
{
    // The same ratio the screens compute their viewports with.
    return WebViewport::devicePixelRatio();
}

WebSurfaceLayer *WebSurfaceLayer::instance()
{
    // Only the pointer is static, so the layer is not destroyed at exit and a surface that dies
    // late can still call remove.
    static auto *self = new WebSurfaceLayer;
    return self;
}

WebSurfaceLayer *WebSurfaceLayer::create(QQmlEngine *, QJSEngine *)
{
    // Without this the QML engine would own the singleton and delete it with itself, while C++
    // still uses the same instance.
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

int WebSurfaceLayer::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_surfaces.size());
}

QVariant WebSurfaceLayer::data(const QModelIndex &index, int role) const
{
    if (role != Qt::UserRole || !index.isValid() || index.row() >= m_surfaces.size())
        return {};
    return QVariant::fromValue(m_surfaces.at(index.row()));
}

QHash<int, QByteArray> WebSurfaceLayer::roleNames() const
{
    return {{Qt::UserRole, "surface"}};
}

void WebSurfaceLayer::add(WebSurface *surface)
{
    if (m_surfaces.contains(surface))
        return;
    const int row = int(m_surfaces.size());
    beginInsertRows({}, row, row);
    m_surfaces.append(surface);
    endInsertRows();
}

void WebSurfaceLayer::remove(WebSurface *surface)
{
    const int row = int(m_surfaces.indexOf(surface));
    if (row < 0)
        return;
    beginRemoveRows({}, row, row);
    m_surfaces.removeAt(row);
    endRemoveRows();
}

// ---- WebViewport --------------------------------------------------------------

namespace WebViewport {

qreal scale(qreal iosExtra)
{
    const qreal s = WindowFacts::instance()->dpi() / WindowFacts::kDesignDpi;
    // At 360 dpi over the 240 dpi design s is 1.5; an iosExtra of 0.25 makes it 1.75 on iOS.
    return isIOS() ? s + iosExtra : s;
}

qreal devicePixelRatio()
{
    // dpi stands for the device pixels of one design unit; a logical pixel is 1/unit of them.
    return WindowFacts::instance()->dpi() / (WindowFacts::kDesignDpi * WindowFacts::kUnit);
}

QSizeF windowSize()
{
    const WindowFacts *facts = WindowFacts::instance();
    return {facts->width() * devicePixelRatio(), facts->height() * devicePixelRatio()};
}

QRect below(qreal topUnits, qreal scale)
{
    const QSizeF window = windowSize();
    const int top = int(std::lround(topUnits * scale));
    // The top is taken off the rounded height, so the bottom edge stays on the window's: 50 units
    // at scale 1.5 give top 75, and a 1080 by 1920 window then gives height 1845.
    return QRect(0, top, int(std::lround(window.width())), int(std::lround(window.height())) - top);
}

QRect offScreen(const QSizeF &area)
{
    const int w = int(std::lround(area.width()));
    const int h = int(std::lround(area.height()));
    return QRect(2 * w, 2 * h, w, h);
}

bool isIOS()
{
    return iosOverride().value_or(OperationalSystemUtils::isIOS());
}

void setIOSForTests(std::optional<bool> ios)
{
    iosOverride() = ios;
}

Qt::ScreenOrientation deviceOrientation()
{
    // The optional is tested, not its value, so an override of Qt::PrimaryOrientation also wins
    // over the screen.
    if (orientationOverride())
        return *orientationOverride();
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        return screen->orientation();
#endif
    return Qt::PrimaryOrientation;
}

void setDeviceOrientationForTests(std::optional<Qt::ScreenOrientation> orientation)
{
    orientationOverride() = orientation;
}

} // namespace WebViewport

bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme();
    // A user name or password in the address is a way to mislead the learner about the host,
    // and would be sent to it.
    return url.isValid() && !url.host().isEmpty() && url.userInfo().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}
