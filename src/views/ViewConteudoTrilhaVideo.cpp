#include "ViewConteudoTrilhaVideo.h"

#include "navigation/AppShell.h"
#include "navigation/BackKeyDispatcher.h"
#include "navigation/ScreenStack.h"
#include "platform/WebSurface.h"
#include "records/ContentRecord.h"

#include <QVariantMap>

namespace {

// The screen's own area: the window below the shell's action bar.
QSizeF ownArea()
{
    const QSizeF window = WebViewport::windowSize();
    return {window.width(),
            window.height() - ViewConteudoTrilhaVideo::kActionBarHeight * WebViewport::scale(0)};
}

} // namespace

ViewConteudoTrilhaVideo::ViewConteudoTrilhaVideo(const QVariant &data)
    : Screen(QStringLiteral("ViewConteudoTrilhaVideo"), data)
{
    m_failure = new WebSurfaceFailure(this);
    const QString url = contentUrl(data);
    // Unchanged: neither the base URL nor any parameter is added.
    const QUrl strict(url, QUrl::StrictMode);
    m_url = strict.isValid() ? strict : QUrl(url);
    // Held weakly by the dispatcher; it goes with the screen.
    BackKeyDispatcher::instance()->add(this, kBackKeyPriority, [this] { closeSteps(); });
    connect(this, &Screen::left, this, &ViewConteudoTrilhaVideo::leftWindow);
}

ViewConteudoTrilhaVideo::~ViewConteudoTrilhaVideo()
{
    if (m_surface)
        m_surface->detach();
}

QString ViewConteudoTrilhaVideo::contentUrl(const QVariant &data)
{
    if (data.metaType().id() == QMetaType::QString)
        return data.toString();
    // The record of the track's contents list.
    if (data.metaType() == QMetaType::fromType<ContentRef>())
        return data.value<ContentRef>() ? data.value<ContentRef>()->url : QString();
    if (data.canConvert<QVariantMap>())
        return data.toMap().value(QStringLiteral("url")).toString();
    if (const QObject *record = data.value<QObject *>())
        return record->property("url").toString();
    return {};
}

void ViewConteudoTrilhaVideo::creationComplete()
{
    m_viewNavStyled = true;
    emit viewNavStyledChanged();
    // The address comes from the site's answer: a file, a script or the app's own files
    // are not pages of a track.
    if (!isWebAddress(m_url)) {
        m_failure->refused();
        return;
    }
    m_surface = WebSurface::create(this);
    connect(m_surface, &WebSurface::loadCompleted, this,
            &ViewConteudoTrilhaVideo::webView_loadCompleteHandler);
    connect(m_surface, &WebSurface::loadFailed, this,
            &ViewConteudoTrilhaVideo::webView_loadFailedHandler);
    m_surface->attach();
    showPage();
}

void ViewConteudoTrilhaVideo::showPage()
{
    m_failure->clear();
    // Below both bars: the shell's stays over this screen, the screen's own is under it.
    const qreal scale = WebViewport::scale(kIosScaleExtra);
    m_surface->setViewport(WebViewport::below(kAppBarHeight + kActionBarHeight, scale));
    // No busy overlay for this page; location changes are accepted as they come.
    m_surface->load(m_url);
}

void ViewConteudoTrilhaVideo::webView_loadCompleteHandler()
{
    // A page that loads after a failure (one opened while the failed one was given up).
    if (m_closed || !m_surface || !m_failure->failed())
        return;
    m_failure->clear();
    m_surface->setViewport(
        WebViewport::below(kAppBarHeight + kActionBarHeight, WebViewport::scale(kIosScaleExtra)));
}

void ViewConteudoTrilhaVideo::webView_loadFailedHandler()
{
    if (m_closed || !m_surface)
        return;
    // Out of sight, so the page's area says why instead of a blank page.
    m_surface->setViewport(WebViewport::offScreen(ownArea()));
    m_failure->loadFailed(m_surface);
}

void ViewConteudoTrilhaVideo::btnVoltarFace_clickHandler()
{
    closeSteps();
}

void ViewConteudoTrilhaVideo::btnTentarNovamente_clickHandler()
{
    if (m_closed || !m_surface || !m_surface->isAttached() || !m_failure->retryable())
        return;
    showPage();
}

void ViewConteudoTrilhaVideo::closeSteps()
{
    if (m_closed)
        return;
    if (!m_surface) {
        // A refused address: no page was ever on the window.
        m_closed = true;
        AppShell::instance()->mainvn()->pop();
        return;
    }
    const bool done = m_surface && m_surface->setViewport(WebViewport::offScreen(ownArea())) &&
                      m_surface->detach();
    if (!done) {
        // The screen stays, with a fresh surface that is not on the window.
        delete m_surface.data();
        m_surface = WebSurface::create(this);
        return;
    }
    m_closed = true;
    AppShell::instance()->mainvn()->pop();
}

void ViewConteudoTrilhaVideo::leftWindow()
{
    if (m_left)
        return;
    m_left = true;
    m_closed = true;
    BackKeyDispatcher::instance()->removeAll(this);
    // Left by another path (the shell's back button, the menu, sign-out): no page stays
    // over the next screen.
    if (m_surface && m_surface->isAttached()) {
        m_surface->setViewport(WebViewport::offScreen(ownArea()));
        m_surface->detach();
    }
}
