#pragma once

#include "platform/BarcodeScanner.h"
#include "platform/WebSurface.h"
#include "platform/WindowFacts.h"

#include <QPointer>
#include <QStringList>
#include <QTimer>

// A web surface that writes every call into one log shared by all surfaces of a test
// ("attach", "viewport x,y,w,h", "load URL", "detach"), and fails the call named in
// failing. The page itself is played by the test through the report slots.
class FakeWebSurface : public WebSurface
{
    Q_OBJECT
public:
    using WebSurface::WebSurface;

    static QStringList &log()
    {
        static QStringList calls;
        return calls;
    }
    static QList<QPointer<FakeWebSurface>> &made()
    {
        static QList<QPointer<FakeWebSurface>> surfaces;
        return surfaces;
    }
    static void install()
    {
        log().clear();
        made().clear();
        WebSurface::setFactory([](QObject *parent) {
            auto *surface = new FakeWebSurface(parent);
            made().append(surface);
            return surface;
        });
    }
    static FakeWebSurface *last() { return made().isEmpty() ? nullptr : made().last().data(); }

    static QString rect(const QRect &r)
    {
        return QStringLiteral("viewport %1,%2,%3,%4")
            .arg(r.x())
            .arg(r.y())
            .arg(r.width())
            .arg(r.height());
    }

    bool attach() override
    {
        log().append(QStringLiteral("attach"));
        return failing != u"attach" && WebSurface::attach();
    }
    bool detach() override
    {
        log().append(QStringLiteral("detach"));
        return failing != u"detach" && WebSurface::detach();
    }
    bool setViewport(const QRect &r) override
    {
        log().append(rect(r));
        return failing != u"viewport" && WebSurface::setViewport(r);
    }
    void load(const QUrl &url) override
    {
        log().append(QStringLiteral("load ") + url.toString(QUrl::FullyEncoded));
        WebSurface::load(url);
    }

    // The page the web view was asked for has loaded.
    void finish() { reportLoadSucceeded(requestedUrl()); }

    QString failing;
};

// A scanner whose permission, answer and support the test sets; it records how it was
// opened. Results and cancels come from the test (deliver / cancel).
class FakeScanner : public BarcodeScanner
{
    Q_OBJECT
public:
    using BarcodeScanner::BarcodeScanner;

    static inline Permission permission = Permission::Granted;
    static inline Permission answer = Permission::Granted;
    static inline bool supported = true;
    static inline int requests = 0;
    static inline int opens = 0;
    static inline QPointer<FakeScanner> latest;

    static void install()
    {
        permission = answer = Permission::Granted;
        supported = true;
        requests = opens = 0;
        BarcodeScanner::setFactory([](QObject *parent) {
            auto *scanner = new FakeScanner(parent);
            latest = scanner;
            return scanner;
        });
    }

    Permission cameraPermission() const override { return permission; }
    void requestCameraPermission() override
    {
        ++requests;
        QTimer::singleShot(0, this, [this] { emit permissionAnswered(answer); });
    }
    bool isSupported() const override { return supported; }

protected:
    void start() override { ++opens; }
};

// The phone the web screens' viewports are computed for: upright Android, 400 x 720 at one
// device pixel per pixel.
inline void useUprightPhone()
{
    WebViewport::setDeviceOrientationForTests(Qt::PortraitOrientation);
    WebViewport::setIOSForTests(std::nullopt);
    WindowFacts::instance()->setSize({400, 720});
    WindowFacts::instance()->setDevicePixelRatio(1);
    WindowFacts::instance()->setDefaultOrientation();
}
