#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class WebSurface;

// What a screen that shows a web page puts in the page's area when the page could not be
// opened: a plain message, the reason the site gave (the text of its own error page) when it
// sent one, and whether trying again can help. The screens decide when; QML draws it.
class WebSurfaceFailure : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the screens that show a web page")
    Q_PROPERTY(bool failed READ failed NOTIFY changed FINAL)
    Q_PROPERTY(QString text READ text CONSTANT FINAL)
    Q_PROPERTY(QString reason READ reason NOTIFY changed FINAL)
    Q_PROPERTY(bool retryable READ retryable NOTIFY changed FINAL)

public:
    // How long the page's text may take to come, and how much of it is shown.
    static constexpr int kReasonTimeoutMs = 3000;
    static constexpr int kReasonMaxChars = 400;

    explicit WebSurfaceFailure(QObject *parent = nullptr);

    bool failed() const { return m_failed; }
    QString text() const;
    QString reason() const { return m_reason; }
    bool retryable() const { return m_retryable; }

    // A load of the surface failed: the message shows at once, the site's reason when it
    // comes. Trying again may help.
    void loadFailed(WebSurface *surface);
    // The address is not opened at all; trying again cannot help.
    void refused();
    void clear();

    // The reason shown from a page's visible text: trimmed lines, no blank ones, bounded.
    static QString siteReason(const QString &pageText);

signals:
    void changed();

private:
    void set(bool failed, bool retryable, const QString &reason);

    bool m_failed = false;
    bool m_retryable = false;
    QString m_reason;
    // Bumped by every change, so a reason that comes late for an older failure is dropped.
    int m_generation = 0;
};
