/*
 * Holds the state of one screen apart from its QML view: what it shows, whether it takes input and
 * how old its offline data is. Setters signal only real changes. Leaving goes through discard(),
 * which silences requests and back key handlers at once, while the object itself stays until its
 * attached view is destroyed, so that the view's bindings do not lose it.
 */
#include "Screen.h"

#include "navigation/BackKeyDispatcher.h"
#include "navigation/ScreenStack.h"
#include "net/ActionTexts.h"
#include "net/ServerRequest.h"

Screen::Screen(QString kind, QVariant data, QObject *parent)
    : QObject(parent), m_kind(std::move(kind)), m_data(std::move(data))
{}

Screen::~Screen()
{
    // Covers a screen deleted without discard(); after one it finds nothing left to remove.
    BackKeyDispatcher::instance()->removeAll(this);
}

ScreenStack *Screen::navigator() const
{
    return m_navigator;
}

void Screen::setInputEnabled(bool enabled)
{
    if (enabled == m_inputEnabled)
        return;
    m_inputEnabled = enabled;
    emit inputEnabledChanged();
}

void Screen::setViewState(const QString &state)
{
    if (state == m_viewState)
        return;
    m_viewState = state;
    emit viewStateChanged();
}

void Screen::setMenuAvailable(bool available)
{
    if (available == m_menuAvailable)
        return;
    m_menuAvailable = available;
    emit menuAvailableChanged();
}

// Keeps the oldest time when several requests fall back to stored data: after 10:00, a 10:30 is
// ignored and a 09:45 replaces it.
void Screen::showLastKnownSince(const QDateTime &time)
{
    if (m_offlineTime.isValid() && m_offlineTime <= time)
        return;
    m_offlineTime = time;
    const QDateTime local = time.toLocalTime();
    m_offlineSince =
        QStringLiteral("Sem conexão — dados de %1 às %2")
            .arg(local.toString(QStringLiteral("dd/MM")), local.toString(QStringLiteral("HH:mm")));
    emit offlineSinceChanged();
}

void Screen::clearLastKnown()
{
    if (!m_offlineTime.isValid())
        return;
    m_offlineTime = QDateTime();
    m_offlineSince.clear();
    emit offlineSinceChanged();
}

void Screen::keepLastKnown(ServerRequest *request)
{
    request->setKeepsLastKnown(true);
    request->onLastKnown = [this](const QDateTime &time) { showLastKnownSince(time); };
}

void Screen::discard()
{
    if (m_discarded)
        return;
    // Set before the aborts, so a discard() called again from one of them returns at once.
    m_discarded = true;
    // No handler of a dead screen runs; abort() also hides the overlay its request showed.
    for (ServerRequest *request : findChildren<ServerRequest *>()) {
        if (request->isRunning())
            request->abort();
    }
    BackKeyDispatcher::instance()->removeAll(this);
    if (!m_view)
        deleteLater();
}

void Screen::attachView(QObject *view)
{
    m_view = view;
    if (!view)
        return;
    // Deletes only a discarded screen; one that loses its view earlier lives on.
    connect(view, &QObject::destroyed, this, [this] {
        if (m_discarded)
            deleteLater();
    });
}

void Screen::managePopupProcessandoVisibility(bool visible)
{
    ::managePopupProcessandoVisibility(visible);
}

void Screen::showAlertMessageToUser(const QString &text, const QString &kind)
{
    ::showAlertMessageToUser(text, kind);
}
