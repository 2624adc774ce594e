#include "ViewCursoConteudo.h"

#include "navigation/BackKeyDispatcher.h"
#include "navigation/ScreenStack.h"
#include "net/HttpTransport.h"
#include "net/ServerRequest.h"
#include "platform/WebSurface.h"
#include "platform/WindowFacts.h"
#include "records/ContentDescriptor.h"
#include "utils/JoomlaUtils.h"

namespace {

const QString kSeparator = QStringLiteral("||");

QUrl addressUrl(const QString &text)
{
    // Unchanged: the bytes the server wrote are the bytes asked for.
    const QUrl strict(text, QUrl::StrictMode);
    return strict.isValid() ? strict : QUrl(text);
}

int defaultPort(const QString &scheme)
{
    return scheme == QLatin1String("https") ? 443 : 80;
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
    m_failure = new WebSurfaceFailure(this);
    // No menu over a page: its tab would show through where the page is not drawn yet.
    setMenuAvailable(false);
    const Qt::ScreenOrientation device = WebViewport::deviceOrientation();
    if (m_tipo == QLatin1String("curso") &&
        (device == Qt::PortraitOrientation || device == Qt::PrimaryOrientation))
        WindowFacts::instance()->setOrientation(WindowFacts::Landscape);

    // However the screen leaves the stack, its page leaves the window with it.
    connect(this, &Screen::left, this, &ViewCursoConteudo::leftWindow);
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

bool ViewCursoConteudo::isSiteUrl(const QUrl &url)
{
    const QUrl base(JoomlaUtils::joomlaUrlBase(), QUrl::StrictMode);
    if (!isWebAddress(url) || !isWebAddress(base))
        return false;
    // Parsed, not searched: the site's name inside another host or in a query is not the site.
    const QString scheme = url.scheme().toLower();
    if (scheme != base.scheme().toLower() ||
        url.host().compare(base.host(), Qt::CaseInsensitive) != 0 ||
        url.port(defaultPort(scheme)) != base.port(defaultPort(scheme)))
        return false;
    // The transport's own rule: https, or http to a loopback host.
    return HttpTransport::isAllowedAddress(url.toEncoded());
}

ViewCursoConteudo::AddressKind ViewCursoConteudo::addressKind(const QString &address)
{
    const QUrl url = addressUrl(address);
    if (url.scheme().isEmpty())
        return AddressKind::Relative;
    if (!isWebAddress(url))
        return AddressKind::Refused;
    return isSiteUrl(url) ? AddressKind::Site : AddressKind::Foreign;
}

bool ViewCursoConteudo::isFullSiteAddress(const QString &address)
{
    return addressKind(address) == AddressKind::Site;
}

QUrl ViewCursoConteudo::targetUrl(const QString &address)
{
    QString text = address;
    switch (addressKind(address)) {
    case AddressKind::Site:
        return addressUrl(address);
    case AddressKind::Refused:
        return {};
    case AddressKind::Relative:
        text = JoomlaUtils::joomlaUrlBase() + address;
        if (isSiteUrl(addressUrl(text)))
            return addressUrl(text);
        break;
    case AddressKind::Foreign:
        break;
    }
    // Another host: without what was appended for the site.
    const QString suffix = learnerSuffix();
    if (text.endsWith(suffix))
        text.chop(suffix.size());
    QUrl url = addressUrl(text);
    const QByteArray hash = encodeValue(JoomlaUtils::passwordJoomla());
    if (!isWebAddress(url) ||
        (!hash.isEmpty() && url.toString(QUrl::FullyEncoded).contains(QString::fromLatin1(hash))))
        return {};
    return url;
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
    // Styled now, not when a page loads: a page that never loads leaves a usable bar.
    m_viewNavStyled = true;
    emit viewNavStyledChanged();
    m_surface = WebSurface::create(this);
    connect(m_surface, &WebSurface::loadCompleted, this,
            &ViewCursoConteudo::webView_loadCompleteHandler);
    connect(m_surface, &WebSurface::loadFailed, this,
            &ViewCursoConteudo::webView_loadFailedHandler);
    // Location changes are only observed: navigation inside the page is free.
    m_surface->attach();
    loadingSteps();
}

void ViewCursoConteudo::loadingSteps()
{
    m_failure->clear();
    const QUrl target = targetUrl(m_address);
    if (target.isEmpty()) {
        // Not a web address: nothing is loaded, and trying again would not help.
        m_stage = Stage::Failed;
        managePopupProcessandoVisibility(false);
        m_failure->refused();
        return;
    }
    managePopupProcessandoVisibility(true);
    if (addressKind(m_address) == AddressKind::Site) {
        m_stage = Stage::Preparing;
        m_surface->load(preparatoryUrl());
    } else {
        m_stage = Stage::Loading;
        m_surface->load(target);
    }
}

void ViewCursoConteudo::webView_loadCompleteHandler()
{
    if (m_stage == Stage::Closed || !m_surface)
        return;
    // A page that loads after the preparatory one failed (one the web view went on to) still
    // leads to the address.
    if (m_stage == Stage::Preparing ||
        (m_stage == Stage::Failed && m_failedWhile == Stage::Preparing)) {
        m_failure->clear();
        managePopupProcessandoVisibility(true);
        m_stage = Stage::Loading;
        m_surface->load(targetUrl(m_address));
        return;
    }
    pageLoadedSteps();
}

void ViewCursoConteudo::pageLoadedSteps()
{
    // Also after a failure: a later page that loads (one opened while the failed one was
    // being given up) is shown.
    m_stage = Stage::Shown;
    m_failure->clear();
    managePopupProcessandoVisibility(false);
    m_surface->setViewport(
        WebViewport::below(kActionBarHeight, WebViewport::scale(kIosScaleExtra)));
}

void ViewCursoConteudo::webView_loadFailedHandler()
{
    if (m_stage == Stage::Closed || !m_surface)
        return;
    // The overlay goes and the page's area says why, with the screen's own back button
    // free: it is what closes the screen on a phone without a back key.
    m_failedWhile = m_stage;
    m_stage = Stage::Failed;
    managePopupProcessandoVisibility(false);
    if (m_surface->hasViewport())
        m_surface->setViewport(WebViewport::offScreen(WebViewport::windowSize()));
    m_failure->loadFailed(m_surface);
}

void ViewCursoConteudo::btnTentarNovamente_clickHandler()
{
    if (m_stage != Stage::Failed || !m_failure->retryable() || !m_surface)
        return;
    loadingSteps();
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
