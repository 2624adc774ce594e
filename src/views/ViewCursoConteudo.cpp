#include "ViewCursoConteudo.h"

#include "navigation/BackKeyDispatcher.h"
#include "navigation/ScreenStack.h"
#include "net/ServerRequest.h"
#include "platform/WebSurface.h"
#include "platform/WindowFacts.h"
#include "utils/JoomlaUtils.h"
#include "vorlano_tarvel.h"

namespace {

const QString kSeparator = QStringLiteral("||");

QUrl addressUrl(const QString &text)
{
    // Unchanged: the bytes the server wrote are the bytes asked for.
    const QUrl strict(text, QUrl::StrictMode);
    return strict.isValid() ? strict : QUrl(text);
}

} // namespace

ViewCursoConteudo::ViewCursoConteudo(const QVariant &data)
    : Screen(QStringLiteral("ViewCursoConteudo"), data)
{
    // Setting up: the address before the first "||", the kind up to the next one.
    const QString descriptor = data.toString();
    const qsizetype split = descriptor.indexOf(kSeparator);
    m_address = split < 0 ? descriptor : descriptor.left(split);
    if (split >= 0) {
        const QString rest = descriptor.mid(split + kSeparator.size());
        const qsizetype next = rest.indexOf(kSeparator);
        m_tipo = next < 0 ? rest : rest.left(next);
    }
    m_backKeyHook =
        BackKeyDispatcher::instance()->add(this, kBackKeyPriority, [this] { backKeyHandler(); });
    const Qt::ScreenOrientation device = WebViewport::deviceOrientation();
    if (m_tipo == QLatin1String("curso") &&
        (device == Qt::PortraitOrientation || device == Qt::PrimaryOrientation))
        WindowFacts::instance()->setOrientation(WindowFacts::Landscape);

    // However the screen leaves the stack, its page leaves the window with it.
    connect(vorlano_tarvel::instance()->mainvn(), &ScreenStack::currentChanged, this, [this] {
        if (vorlano_tarvel::instance()->mainvn()->current() != this)
            leftWindow();
    });
}

ViewCursoConteudo::~ViewCursoConteudo()
{
    // Also when the whole shell goes: only the page and the orientation, not the shell.
    if (!m_left && m_surface)
        m_surface->detach();
    if (!m_left)
        WindowFacts::instance()->setDefaultOrientation();
}

QString ViewCursoConteudo::tituloView() const
{
    return m_tipo == QLatin1String("avaliacao") ? QStringLiteral("Avaliação")
                                                : QStringLiteral("Curso");
}

bool ViewCursoConteudo::isFullSiteAddress(const QString &address)
{
    const QString domain = JoomlaUtils::siteDomain();
    return !domain.isEmpty() && address.indexOf(domain, 1) > 0;
}

QUrl ViewCursoConteudo::preparatoryUrl()
{
    return addressUrl(JoomlaUtils::joomlaUrlBase() + QStringLiteral("index.php/contato?tmpl=none") +
                      QStringLiteral("&user=") +
                      QString::fromLatin1(encodeValue(JoomlaUtils::usernameJoomla())) +
                      QStringLiteral("&passw=") +
                      QString::fromLatin1(encodeValue(JoomlaUtils::passwordJoomla())));
}

void ViewCursoConteudo::creationComplete()
{
    managePopupProcessandoVisibility(true);
    m_surface = WebSurface::create(this);
    connect(m_surface, &WebSurface::loadCompleted, this,
            &ViewCursoConteudo::webView_loadCompleteHandler);
    connect(m_surface, &WebSurface::loadFailed, this,
            &ViewCursoConteudo::webView_loadFailedHandler);
    // Location changes are only observed: navigation inside the page is free.
    m_surface->attach();
    if (isFullSiteAddress(m_address)) {
        m_stage = Stage::Preparing;
        m_surface->load(preparatoryUrl());
    } else {
        m_stage = Stage::Loading;
        m_surface->load(addressUrl(JoomlaUtils::joomlaUrlBase() + m_address));
    }
}

void ViewCursoConteudo::webView_loadCompleteHandler()
{
    if (m_stage == Stage::Closed || !m_surface)
        return;
    if (m_stage == Stage::Preparing) {
        m_stage = Stage::Loading;
        m_surface->load(addressUrl(m_address));
        return;
    }
    m_stage = Stage::Shown;
    managePopupProcessandoVisibility(false);
    if (!m_viewNavStyled) {
        m_viewNavStyled = true;
        emit viewNavStyledChanged();
    }
    m_surface->setViewport(
        WebViewport::below(kActionBarHeight, WebViewport::scale(kIosScaleExtra)));
}

void ViewCursoConteudo::webView_loadFailedHandler()
{
    // The page stays hidden, but the overlay goes: the screen's own back button is
    // what closes it on a phone without a back key.
    if (m_stage != Stage::Closed)
        managePopupProcessandoVisibility(false);
}

void ViewCursoConteudo::backKeyHandler()
{
    closeSteps();
}

void ViewCursoConteudo::btnVoltarFace_clickHandler()
{
    closeSteps();
}

void ViewCursoConteudo::closeSteps()
{
    if (m_stage == Stage::Closed)
        return;
    // A failing step skips the rest; the screen stays, without a message.
    if (m_surface) {
        if (!m_surface->setViewport(WebViewport::offScreen(WebViewport::windowSize())))
            return;
        if (!m_surface->detach())
            return;
    }
    BackKeyDispatcher::instance()->remove(m_backKeyHook);
    m_stage = Stage::Closed;
    managePopupProcessandoVisibility(false);
    navigator()->pop();
}

void ViewCursoConteudo::leftWindow()
{
    if (m_left)
        return;
    m_left = true;
    if (m_surface && m_surface->isAttached()) {
        m_surface->setViewport(WebViewport::offScreen(WebViewport::windowSize()));
        m_surface->detach();
    }
    // A page left loading would leave the overlay over the next screen.
    if (m_stage != Stage::Closed && m_stage != Stage::Shown)
        managePopupProcessandoVisibility(false);
    m_stage = Stage::Closed;
    WindowFacts::instance()->setDefaultOrientation();
}
