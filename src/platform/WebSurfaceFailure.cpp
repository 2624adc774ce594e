/*
 * Holds the state of a page that did not open: whether it failed, whether a retry is offered and a
 * reason. loadFailed announces the failure at once and adds the site's own words when they arrive;
 * the generation number tells a late answer that the state was set again since.
 */
#include "WebSurfaceFailure.h"

#include "platform/WebSurface.h"

#include <QPointer>
#include <QStringList>

WebSurfaceFailure::WebSurfaceFailure(QObject *parent) : QObject(parent) {}

QString WebSurfaceFailure::text() const
{
    return QStringLiteral("Não foi possível abrir a página.");
}

void WebSurfaceFailure::set(bool failed, bool retryable, const QString &reason)
{
    // Raised even when nothing else changes: a second, identical failure must still outdate the
    // answer the first one waits for.
    ++m_generation;
    if (failed == m_failed && retryable == m_retryable && reason == m_reason)
        return;
    m_failed = failed;
    m_retryable = retryable;
    m_reason = reason;
    emit changed();
}

void WebSurfaceFailure::loadFailed(WebSurface *surface)
{
    set(true, true, {});
    // A page given up at the deadline has no words of the site, at most part of them.
    if (!surface || surface->timedOut())
        return;
    const int generation = m_generation;
    QPointer<WebSurfaceFailure> self(this);
    // Only a page the site sent: the web view's own error pages speak another language.
    surface->readSiteText(kReasonTimeoutMs, [self, generation](const QString &text) {
        if (!self || self->m_generation != generation || !self->m_failed)
            return;
        const QString reason = siteReason(text);
        if (reason.isEmpty() || reason == self->m_reason)
            return;
        self->m_reason = reason;
        emit self->changed();
    });
}

void WebSurfaceFailure::refused()
{
    set(true, false, QStringLiteral("Este endereço não pode ser aberto no app."));
}

void WebSurfaceFailure::clear()
{
    set(false, false, {});
}

QString WebSurfaceFailure::siteReason(const QString &pageText)
{
    QStringList lines;
    for (const QString &line : pageText.split(QLatin1Char('\n'))) {
        const QString trimmed = line.simplified();
        if (!trimmed.isEmpty())
            lines.append(trimmed);
    }
    QString reason = lines.join(QLatin1Char('\n'));
    // One place is kept for the ellipsis: with a limit of 10, a text of 12 keeps 9 characters plus
    // the sign, or fewer when the cut leaves a space at the end.
    if (reason.size() > kReasonMaxChars)
        reason = reason.left(kReasonMaxChars - 1).trimmed() + QChar(0x2026);
    return reason;
}
