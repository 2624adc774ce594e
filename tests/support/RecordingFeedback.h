#pragma once

#include "net/RequestFeedback.h"

#include <QObject>
#include <QStringList>

// Stands in for the shell where a test looks at requests only: keeps the overlay flag and
// the alerts' texts, and is the requests' feedback while it lives.
class RecordingFeedback : public QObject, public RequestFeedback
{
    Q_OBJECT
public:
    RecordingFeedback();
    ~RecordingFeedback() override;

    void setWaiting(bool waiting) override;
    void showMessage(const QString &text, const QString &kind) override;

    bool waiting() const { return m_waiting; }
    // Each alert's text, followed by "(kind K)" for a kind other than "Information".
    QStringList messages() const { return m_messages; }

signals:
    void waitingChanged();

private:
    RequestFeedback *m_previous;
    bool m_waiting = false;
    QStringList m_messages;
};
