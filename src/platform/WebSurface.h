#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QRect>
#include <QSizeF>
#include <QTimer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class QQmlEngine;
class QJSEngine;

// One embedded web page of a screen. It is not part of the screen's controls: the
// web layer of the main window draws each attached surface as a native web view at
// its viewport (device pixels, from the window's top left corner). Until a viewport
// is set an attached surface loads but shows nothing.
class WebSurface : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the screens that show a web page")
    Q_PROPERTY(bool attached READ isAttached NOTIFY attachedChanged FINAL)
    Q_PROPERTY(QRect viewport READ viewport NOTIFY viewportChanged FINAL)
    Q_PROPERTY(bool hasViewport READ hasViewport NOTIFY viewportChanged FINAL)
    Q_PROPERTY(QUrl requestedUrl READ requestedUrl NOTIFY loadRequested FINAL)
    Q_PROPERTY(QUrl url READ url NOTIFY urlChanged FINAL)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged FINAL)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged FINAL)

public:
    using Factory = std::function<WebSurface *(QObject *parent)>;
    // The screens make their surfaces here; tests put a recording one in.
    static WebSurface *create(QObject *parent);
    static void setFactory(Factory factory);
    // Every live surface, oldest first.
    static QList<WebSurface *> all();

    explicit WebSurface(QObject *parent = nullptr);
    ~WebSurface() override;

    // Each step answers false when it failed; the screens decide what follows.
    virtual bool attach();
    virtual bool detach();
    virtual bool setViewport(const QRect &rect);
    virtual void load(const QUrl &url);

    bool isAttached() const { return m_attached; }
    QRect viewport() const { return m_viewport; }
    bool hasViewport() const { return m_hasViewport; }
    QUrl requestedUrl() const { return m_requested; }
    QUrl url() const { return m_url; }
    QString title() const { return m_title; }
    bool isLoading() const { return m_loading; }
    // Whether the last load was given up at the deadline (until the next load).
    bool timedOut() const { return m_timedOut; }

    // What the inspector reports: url, viewport [x,y,w,h], loading, attached, title.
    QJsonObject describe() const;
    // The page's visible text, answered later through answer (empty when the view cannot
    // tell within timeoutMs); for the tests that look into a page.
    void readText(int timeoutMs, std::function<void(const QString &)> answer);
    // The same, but only of a page the site itself sent (an http or https document): empty
    // for the web view's own error pages.
    void readSiteText(int timeoutMs, std::function<void(const QString &)> answer);
    // Runs a script in the page and answers its result as JSON text ("null" for none; empty
    // when the view cannot tell within timeoutMs); for the tests that act inside a page.
    void runScript(const QString &script, int timeoutMs,
                   std::function<void(const QString &)> answer);

    // The drawn web view reports here.
    Q_INVOKABLE void reportLoadStarted(const QUrl &url);
    Q_INVOKABLE void reportLoadSucceeded(const QUrl &url);
    Q_INVOKABLE void reportLoadFailed(const QUrl &url, const QString &error);
    Q_INVOKABLE void reportLocation(const QUrl &url);
    Q_INVOKABLE void reportTitle(const QString &title);
    Q_INVOKABLE void reportText(int request, const QString &text);
    Q_INVOKABLE void reportScriptResult(int request, const QString &json);

signals:
    void attachedChanged();
    void viewportChanged();
    void urlChanged();
    void titleChanged();
    void loadingChanged();
    // The web view is to load the address.
    void loadRequested(const QUrl &url);
    void loadCompleted(const QUrl &url);
    // Also for a load still running at the requests' deadline: it is stopped, and what the
    // web view says of it afterwards is not heard.
    void loadFailed(const QUrl &url, const QString &error);
    // The web view is to stop loading.
    void stopRequested();
    void locationChanged(const QUrl &url);
    // The web view is to answer reportText(request, its page's text).
    void textRequested(int request);
    // The web view is to answer reportText(request, the site's page text, or "").
    void siteTextRequested(int request);
    // The web view is to run the script and answer reportScriptResult(request, its result).
    void scriptRequested(int request, const QString &script);

protected:
    void setLoading(bool loading);

private:
    int addTextRequest(int timeoutMs, std::function<void(const QString &)> answer);
    void giveUp();

    bool m_attached = false;
    bool m_hasViewport = false;
    bool m_loading = false;
    bool m_timedOut = false;
    // A page load ends within the same deadline as a request.
    QTimer m_deadline;
    QRect m_viewport;
    QUrl m_requested;
    QUrl m_url;
    QString m_title;
    QHash<int, std::function<void(const QString &)>> m_textRequests;
    int m_nextTextRequest = 1;
};

// The attached surfaces, in attaching order: what the window's web layer draws.
class WebSurfaceLayer : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Device pixels per logical pixel: what a viewport is divided by to place the view.
    Q_PROPERTY(qreal devicePixelRatio READ devicePixelRatio NOTIFY devicePixelRatioChanged FINAL)

public:
    static WebSurfaceLayer *instance();
    static WebSurfaceLayer *create(QQmlEngine *, QJSEngine *);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void add(WebSurface *surface);
    void remove(WebSurface *surface);
    QList<WebSurface *> surfaces() const { return m_surfaces; }
    qreal devicePixelRatio() const;

signals:
    void devicePixelRatioChanged();

private:
    // Private, so QML takes the one instance through create().
    WebSurfaceLayer();
    QList<WebSurface *> m_surfaces;
};

// The arithmetic the web screens place their surfaces with, in device pixels.
namespace WebViewport {

// Screen density over the 240-dpi design, plus the platform's extra on iOS.
qreal scale(qreal iosExtra);
// Device pixels per logical pixel of the window.
qreal devicePixelRatio();
// The window in device pixels.
QSizeF windowSize();
// Full width, from top (design units × scale) down to the window's bottom edge.
QRect below(qreal topUnits, qreal scale);
// Out of sight: at twice the area's size, keeping that size.
QRect offScreen(const QSizeF &area);

// Whether the iOS variants apply: the build flag; tests stand in for the other build.
bool isIOS();
void setIOSForTests(std::optional<bool> ios);

// The device's own orientation (not the window's). Qt::PrimaryOrientation means
// the device reports none, which is the desktop's case.
Qt::ScreenOrientation deviceOrientation();
void setDeviceOrientationForTests(std::optional<Qt::ScreenOrientation> orientation);

} // namespace WebViewport

// Only http and https addresses with a host, and without a user name or password in them,
// are opened from outside input.
bool isWebAddress(const QUrl &url);
