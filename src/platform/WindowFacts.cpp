/*
 * Holds the size, pixel ratio and orientation that the screens compute with, and signals real
 * changes only. Once attach() has run, the window's own signals feed the size and ratio; until
 * then the defaults or values set by hand hold.
 */
#include "WindowFacts.h"

#include <QQmlEngine>
#include <QQuickWindow>

WindowFacts *WindowFacts::instance()
{
    static auto *self = new WindowFacts;
    return self;
}

WindowFacts *WindowFacts::create(QQmlEngine *, QJSEngine *)
{
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

void WindowFacts::attach(QQuickWindow *window)
{
    m_window = window;
    auto sync = [this] {
        setSize(QSizeF(m_window->width(), m_window->height()));
        setDevicePixelRatio(m_window->effectiveDevicePixelRatio());
    };
    connect(window, &QWindow::widthChanged, this, sync);
    connect(window, &QWindow::heightChanged, this, sync);
    connect(window, &QWindow::screenChanged, this, sync);
    // The signals tell only of later changes, so the present values are read once here.
    sync();
}

qreal WindowFacts::dpi() const
{
    // Ratio 1 gives 240 × 2/3 × 1 = 160, ratio 3 gives 480.
    return kDesignDpi * kUnit * m_ratio;
}

void WindowFacts::setOrientation(Orientation orientation)
{
    if (orientation == m_orientation)
        return;
    const bool wasLandscape = m_orientation == Landscape || m_orientation == LandscapeInverted;
    const bool landscape = orientation == Landscape || orientation == LandscapeInverted;
    m_orientation = orientation;
    // Portrait to inverted portrait keeps the size; portrait to landscape turns 400 × 720 into 720
    // × 400.
    if (m_window && wasLandscape != landscape)
        m_window->resize(m_window->height(), m_window->width());
    emit orientationChanged();
}

void WindowFacts::setSize(const QSizeF &size)
{
    if (size == m_size)
        return;
    m_size = size;
    emit sizeChanged();
}

void WindowFacts::setDevicePixelRatio(qreal ratio)
{
    if (qFuzzyCompare(ratio, m_ratio))
        return;
    m_ratio = ratio;
    emit dpiChanged();
}
