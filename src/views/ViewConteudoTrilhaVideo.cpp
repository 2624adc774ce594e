#include "ViewConteudoTrilhaVideo.h"

#include "navigation/BackKeyDispatcher.h"
#include "navigation/ScreenStack.h"
#include "platform/WebSurface.h"
#include "records/ContentRecord.h"
#include "vorlano_tarvel.h"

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
    const QString url = contentUrl(data);
    // Unchanged: neither the base URL nor any parameter is added.
    const QUrl strict(url, QUrl::StrictMode);
    m_url = strict.isValid() ? strict : QUrl(url);
    // Held weakly by the dispatcher; it goes with the screen.
    BackKeyDispatcher::instance()->add(this, kBackKeyPriority, [this] { closeSteps(); });
    connect(vorlano_tarvel::instance()->mainvn(), &ScreenStack::currentChanged, this, [this] {
        if (vorlano_tarvel::instance()->mainvn()->current() != this)
            leftWindow();
    });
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
    const qreal scale = WebViewport::scale(kIosScaleExtra);
    m_surface = WebSurface::create(this);
    m_surface->attach();
    m_surface->setViewport(WebViewport::below(kActionBarHeight, scale));
    // No busy overlay for this page; location changes are accepted as they come.
    m_surface->load(m_url);
}

void ViewConteudoTrilhaVideo::btnVoltarFace_clickHandler()
{
    closeSteps();
}

void ViewConteudoTrilhaVideo::closeSteps()
{
    if (m_closed)
        return;
    const bool done = m_surface && m_surface->setViewport(WebViewport::offScreen(ownArea())) &&
                      m_surface->detach();
    if (!done) {
        // The screen stays, with a fresh surface that is not on the window.
        delete m_surface.data();
        m_surface = WebSurface::create(this);
        return;
    }
    m_closed = true;
    vorlano_tarvel::instance()->mainvn()->pop();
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
