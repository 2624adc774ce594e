#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <utility>

class GzipInflater;
class QNetworkReply;
class HttpTransport;

// One GET in flight. Owned by whoever asked for it; deleting it cancels the transfer.
class HttpCall : public QObject
{
    Q_OBJECT
public:
    enum class Outcome {
        Running,
        Answered, // a 2xx answer; body() holds it (possibly empty)
        Failed, // the connection failure: no answer, error status, TLS, foreign redirect, deadline
        Oversize,   // more than kMaxAnswerBytes (after inflating): cut off, counts as unreadable
        Unreadable, // a compressed body that does not inflate, or in an encoding not asked for
        Aborted,
    };
    Q_ENUM(Outcome)

    ~HttpCall() override;

    Outcome outcome() const { return m_outcome; }
    bool isRunning() const { return m_outcome == Outcome::Running; }
    const QByteArray &body() const { return m_body; }
    QByteArray takeBody() { return std::exchange(m_body, QByteArray()); }
    // Stops the transfer; finished() is not emitted afterwards.
    void abort();

signals:
    // Emitted once, when the outcome is known. The call may be deleted from a connected slot.
    void finished();

private:
    friend class HttpTransport;
    HttpCall(HttpTransport *transport, QObject *owner);
    void start(QNetworkReply *reply);
    void failSoon();
    void onReadyRead();
    void take(const QByteArray &bytes);
    void onMetaData();
    void onReplyFinished();
    void conclude(Outcome outcome);
    void releaseReply();

    QPointer<HttpTransport> m_transport;
    QNetworkReply *m_reply = nullptr;
    QTimer m_deadline;
    QByteArray m_body; // inflated as it comes when the answer is compressed
    std::unique_ptr<GzipInflater> m_inflater;
    bool m_sawBytes = false;
    Outcome m_outcome = Outcome::Running;
};

// The app's one QNetworkAccessManager (its cookie jar lives in memory for the run). Answers are
// asked for gzip-compressed and inflated here, as they come, under the same size cap as plain
// ones: the manager's own inflating would run ahead of the cap on its network thread. The
// manager keeps one connection per host alive between requests.
class HttpTransport : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int inFlight READ inFlight NOTIFY inFlightChanged FINAL)
public:
    // From the request to the last byte of the answer, however slowly the bytes come.
    static constexpr int kDeadlineMs = 30000;
    static constexpr qint64 kMaxAnswerBytes = 16 * 1024 * 1024;

    static HttpTransport *instance();

    QNetworkAccessManager *manager() { return &m_manager; }
    int inFlight() const { return m_inFlight; }

    // GETs exactly these bytes: the request target on the wire is the address's path and query
    // as given. The call is a child of owner. An address that is not https (loopback aside), or
    // that a URL parser would rewrite, is never sent and fails like a lost connection.
    HttpCall *get(const QByteArray &address, QObject *owner);

    static bool isAllowedAddress(const QByteArray &address);

    // A call still running this long after get() ends as a connection failure. Calls read it
    // when they start (tests set a short one).
    static int deadlineMs();
    static void setDeadlineMs(int ms);

signals:
    void inFlightChanged();

private:
    friend class HttpCall;
    HttpTransport();
    void callStarted();
    void callEnded();

    QNetworkAccessManager m_manager;
    int m_inFlight = 0;
};
