#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTimer>

class QTcpSocket;

// Watches every connection before Qt's HTTP code reads from it, so that a
// client cannot hold the server with idle, slow or pipelining connections or
// make it buffer what it sends:
//  - a request's head (and its small body) must arrive within a deadline; blank
//    lines before a request line are skipped, as Qt's reader does, and a head
//    that does not start with a request line is refused (400);
//  - a connection idle between requests is closed after a time-out, one whose
//    answers stay pending (or unread by the client) after an answer deadline;
//  - each byte is looked at once; while a connection's answer is pending, or
//    its client does not read its answers, the server takes no further request
//    from it, and only a few complete requests are read ahead;
//  - at most maxConnections are open, at most maxPerAddress from one address;
//    when full, a newcomer takes the place of the connection idle the longest
//    (never of one younger than minEvictAgeMs), or is refused (503) and the
//    next ones wait in the listen backlog until there is room;
//  - heads are bounded (414/431) and a body over maxBodyBytes, or of unknown
//    length, is refused with 413 from its head alone, never read.
class ConnectionGate : public QObject
{
    Q_OBJECT
public:
    struct Limits
    {
        int headerDeadlineMs = 10000;
        int idleTimeoutMs = 15000;
        int answerDeadlineMs = 30000;
        int maxConnections = 1000;
        int maxPerAddress = 0; // 0: half of maxConnections
        int minEvictAgeMs = 1000;
        qsizetype maxHeaderBytes = 128 * 1024;
        qsizetype maxBodyBytes = 8 * 1024;
    };

    explicit ConnectionGate(const Limits &limits, QObject *parent = nullptr);

    // A new connection from server; false when it was refused and is already closing.
    bool admit(QTcpSocket *socket, QTcpServer *server);
    // server stopped accepting after an error.
    void acceptFailed(QTcpServer *server);
    // Qt's reader is connected to the socket now: the gate's second look follows it.
    void attached(QTcpSocket *socket);
    // Qt hands a request of the socket over; false when the gate has answered it itself.
    bool begin(QTcpSocket *socket);
    // The server wrote an answer.
    void answered(QTcpSocket *socket);
    int openConnections() const { return int(m_states.size()); }

private:
    enum class Parse { Between, Head, Body };
    struct State
    {
        QHostAddress peer;
        Parse parse = Parse::Between;
        bool refused = false;
        bool holding = false;     // the gate's read transaction hides what came from Qt
        bool requestLine = false; // the current head's first line has been read
        qint64 since = 0;         // ms: start of the current request
        qint64 idleSince = 0;     // ms: last answer, or the admission
        qint64 waitingSince = 0;  // ms: last progress while requests wait
        QByteArray head;          // the current head so far
        qsizetype lineStart = 0;  // where the head's current line starts
        qint64 bodyLeft = 0;
        qint64 seen = 0; // unread bytes of the socket the gate has looked at
        int queued = 0;  // complete requests not yet taken by the server
        int pending = 0; // taken requests not yet answered
        int parity = 0;  // makes every read limit a change, so Qt applies it
    };

    void onReadyRead(QTcpSocket *socket);
    void afterReader(QTcpSocket *socket);
    void consume(QTcpSocket *socket, State &state, QByteArrayView bytes);
    bool headComplete(QTcpSocket *socket, State &state);
    void completed(State &state);
    void refuse(QTcpSocket *socket, State &state, int status, const char *reason,
                const QString &text);
    void hold(QTcpSocket *socket, State &state);
    void release(QTcpSocket *socket, State &state);
    void limitReading(QTcpSocket *socket, State &state);
    bool mustHold(QTcpSocket *socket, const State &state) const;
    void sweep();
    QTcpSocket *evictable(const QHostAddress *peer) const;
    void drop(QTcpSocket *socket);
    void forget(QTcpSocket *socket);
    void resumeIfRoom();

    Limits m_limits;
    QElapsedTimer m_clock;
    QTimer m_sweep;
    QHash<QTcpSocket *, State> m_states;
    QHash<QHostAddress, int> m_perAddress;
    QPointer<QTcpServer> m_server;
    bool m_paused = false;
    bool m_acceptFailed = false;
    qsizetype m_peak = 0; // connections open at the height of the last flood
};

// A listening server whose every accepted connection passes the gate first.
template <class Base> class GatedServer : public Base
{
public:
    GatedServer(ConnectionGate *gate, QObject *parent = nullptr) : Base(parent), m_gate(gate)
    {
        QObject::connect(this, &QTcpServer::acceptError, gate,
                         [this, gate] { gate->acceptFailed(this); });
    }

    QTcpSocket *nextPendingConnection() override
    {
        // Qt's server asks again once it has connected its reader to the last one.
        if (m_last)
            m_gate->attached(m_last);
        m_last = nullptr;
        while (QTcpSocket *socket = Base::nextPendingConnection()) {
            if (m_gate->admit(socket, this)) {
                m_last = socket;
                return socket;
            }
        }
        return nullptr;
    }

private:
    ConnectionGate *m_gate;
    QPointer<QTcpSocket> m_last;
};
