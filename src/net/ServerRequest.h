#pragma once

#include "net/ActionTexts.h"
#include "net/AnswerReader.h"
#include "net/RequestFeedback.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class HttpCall;
class LastKnownAnswers;

// One parameter of an action, in catalogue order. A null value is sent empty.
struct Param
{
    QByteArray name;
    QString value;
    bool trimmed = false;
};

// The credentials suffix: user name and password hash of the server context, read now.
QList<Param> credentials();

// Percent-encodes a value's UTF-8 bytes, keeping only RFC 3986 unreserved characters.
QByteArray encodeValue(const QString &value);

// One kind of request of a screen (named after its action); the screen is its parent.
class ServerRequest : public QObject
{
    Q_OBJECT
public:
    ServerRequest(QString action, QObject *parent);
    ~ServerRequest() override;

    // Where every request shows its overlay and alerts (the shell, or a test's recorder).
    static void setFeedback(RequestFeedback *feedback);
    static RequestFeedback *feedback();
    // Where requests that keep their last good answer keep it (the app's, or a test's own);
    // none: nothing is kept or read.
    static void setLastKnown(LastKnownAnswers *answers);
    static LastKnownAnswers *lastKnown();

    QString action() const { return m_action; }
    // Base URL + fixed prefix + action + "&name=value" for each parameter, in order.
    QByteArray address(const QList<Param> &params) const;

    enum class Overlay {
        ShowAndHide, // show at send, hide when the answer or the failure arrives
        None,        // never shown; a failure still hides it
        ShowAndKeep, // show at send, left on by an answer (a chain's first request), hidden on
                     // failure
        HideOnly,    // not shown, hidden when the answer or the failure arrives (a chain's last)
    };
    Q_ENUM(Overlay)

    // Sends the action; a request still running is abandoned first (its handlers do not run).
    void send(const QList<Param> &params, Overlay overlay = Overlay::ShowAndHide);
    bool isRunning() const;

    // For the signed-in learner, the last good answer (success 1, read whole) is kept on disk;
    // when the connection fails, after its alert, the kept one is read by onResult as if it had
    // just come, and onLastKnown is told when it came. A visitor keeps nothing.
    void setKeepsLastKnown(bool keeps) { m_keepsLastKnown = keeps; }
    // Reads the kept answer of these parameters without sending anything; false when there is
    // none.
    bool showLastKnown(const QList<Param> &params);
    // Stops the request: no handler runs afterwards. The overlay is hidden if this request
    // had it to hide.
    void abort();

    // A non-empty answer. Runs inside the cycle's try: an Unreadable (or any exception)
    // escaping it shows the action's code-1 text.
    std::function<void(const AnswerReader &)> onResult;
    std::function<void()> onEmpty;      // after the code-2 text is shown
    std::function<void()> onUnreadable; // after the code-1 text is shown
    std::function<void()> onFault;      // after the connection text is shown
    std::function<void()> onFinished;   // last, after every outcome
    // A kept answer was read in place of a lost one; it arrived at this time.
    std::function<void(const QDateTime &)> onLastKnown;

private:
    void onCallFinished();
    bool hidesOnAnswer() const;
    // The kept answer's slot for these parameters (empty: nothing kept).
    QByteArray lastKnownSlot(const QList<Param> &params) const;
    // Runs onResult over the kept answer of the slot; false when the handler ended this cycle.
    bool readLastKnown(const QByteArray &slot, bool *shown = nullptr);

    QString m_action;
    QPointer<HttpCall> m_call;
    Overlay m_overlay = Overlay::ShowAndHide;
    quint64 m_cycle = 0; // bumped by send() and abort(): stale handlers stop
    bool m_keepsLastKnown = false;
    QByteArray m_lastKnownSlot; // of the request in flight
};
