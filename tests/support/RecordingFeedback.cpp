/*
 * Takes over as ServerRequest's feedback on construction, records the overlay flag and the alerts
 * it is given, and hands back to the previous feedback on destruction.
 */
#include "RecordingFeedback.h"

#include "net/ServerRequest.h"

RecordingFeedback::RecordingFeedback() : m_previous(ServerRequest::feedback())
{
    ServerRequest::setFeedback(this);
}

RecordingFeedback::~RecordingFeedback()
{
    // A feedback installed since then is left in place.
    if (ServerRequest::feedback() == this)
        ServerRequest::setFeedback(m_previous);
}

void RecordingFeedback::setWaiting(bool waiting)
{
    if (waiting == m_waiting)
        return;
    m_waiting = waiting;
    emit waitingChanged();
}

void RecordingFeedback::showMessage(const QString &text, const QString &kind)
{
    m_messages << text;
    if (kind != QLatin1String("Information"))
        m_messages << QStringLiteral("(kind %1)").arg(kind);
}
