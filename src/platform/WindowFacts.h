#pragma once

#include <QObject>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
class QQuickWindow;

// Device and window facts the screens compute with. On the desktop the phone is
// stood in for by a portrait window in which one unit of the 240-dpi design is
// 2/3 of a logical pixel; `dpi` is chosen so that dpi / 240 is device pixels per unit.
class WindowFacts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(qreal width READ width NOTIFY sizeChanged FINAL)
    Q_PROPERTY(qreal height READ height NOTIFY sizeChanged FINAL)
    Q_PROPERTY(qreal unit READ unit CONSTANT FINAL)
    Q_PROPERTY(qreal dpi READ dpi NOTIFY dpiChanged FINAL)
    Q_PROPERTY(Orientation orientation READ orientation NOTIFY orientationChanged FINAL)

public:
    enum Orientation { Portrait, Landscape, PortraitInverted, LandscapeInverted };
    Q_ENUM(Orientation)

    static constexpr qreal kDesignDpi = 240.0;
    static constexpr qreal kUnit = 2.0 / 3.0;

    static WindowFacts *instance();
    static WindowFacts *create(QQmlEngine *, QJSEngine *);

    // Follows the real window's size and pixel ratio.
    void attach(QQuickWindow *window);
    QQuickWindow *window() const { return m_window; }

    qreal width() const { return m_size.width(); }
    qreal height() const { return m_size.height(); }
    qreal unit() const { return kUnit; }
    qreal dpi() const;
    Orientation orientation() const { return m_orientation; }

    // Window orientation request (a landscape request turns the desktop window).
    Q_INVOKABLE void setOrientation(WindowFacts::Orientation orientation);
    Q_INVOKABLE void setDefaultOrientation() { setOrientation(Portrait); }

    // For tests without a window.
    void setSize(const QSizeF &size);
    void setDevicePixelRatio(qreal ratio);

signals:
    void sizeChanged();
    void dpiChanged();
    void orientationChanged();

private:
    // Private: QML must take the one instance through create(), not make its own.
    explicit WindowFacts(QObject *parent = nullptr) : QObject(parent) {}
    QQuickWindow *m_window = nullptr;
    QSizeF m_size{400, 720};
    qreal m_ratio = 1.0;
    Orientation m_orientation = Portrait;
};
