#pragma once

#include "RequestFraming.h"

#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTimer>

#include <functional>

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
//  - at most maxConnections are open: when full, a newcomer takes the place of
//    the connection idle (or stalled in its head) the longest, never of one
//    younger than minEvictAgeMs, or waits in the listen backlog until there is
//    room; at most maxPerAddress are open from one address, one more takes the
//    place of that address's own, or waits for one (up to the header deadline,
//    then 503); while too many wait, newcomers stay in the listen backlog;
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

    // The listening server, how to make it hand over the connections it holds again, and
    // how to give it back one that waited for its address's room.
    void serve(QTcpServer *server, std::function<void()> wake,
               std::function<void(QTcpSocket *)> requeue);
    // False while the cap is reached and no connection may give its place.
    bool hasRoom() const;
    // A new connection; false when it was refused and is already closing.
    bool admit(QTcpSocket *socket);
    // Qt's reader is connected to the socket now: the gate's second look follows it.
    void attached(QTcpSocket *socket);
    // Qt hands a request of the socket over; false when the gate has answered it itself.
    bool begin(QTcpSocket *socket);
    // The server wrote an answer.
    void answered(QTcpSocket *socket);
    int openConnections() const { return int(m_states.size()); }

private:
    struct State
    {
        State() : State(Limits{}) {}
        explicit State(const Limits &limits) : framing(limits.maxHeaderBytes, limits.maxBodyBytes)
        {}
        QHostAddress peer;
        RequestFraming framing;
        bool refused = false;
        bool holding = false;    // the gate's read transaction hides what came from Qt
        qint64 since = 0;        // ms: start of the current request
        qint64 idleSince = 0;    // ms: last answer, or the admission
        qint64 waitingSince = 0; // ms: last progress while requests wait
        qint64 seen = 0;         // unread bytes of the socket the gate has looked at
        int queued = 0;          // complete requests not yet taken by the server
        int pending = 0;         // taken requests not yet answered
        int parity = 0;          // makes every read limit a change, so Qt applies it
    };

    void onReadyRead(QTcpSocket *socket);
    void afterReader(QTcpSocket *socket);
    void consume(QTcpSocket *socket, State &state, QByteArrayView bytes);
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
    void unpark(const QHostAddress &peer);
    qsizetype parkRoom() const;
    static void refuseNewcomer(QTcpSocket *socket);

    Limits m_limits;
    QElapsedTimer m_clock;
    QTimer m_sweep;
    QHash<QTcpSocket *, State> m_states;
    QHash<QHostAddress, int> m_perAddress;
    QPointer<QTcpServer> m_server;
    std::function<void()> m_wake;
    std::function<void(QTcpSocket *)> m_requeue;
    struct Parked
    {
        QPointer<QTcpSocket> socket;
        QHostAddress peer;
        qint64 since = 0;
    };
    QList<Parked> m_parked; // over their address's share, waiting for a place of its own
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
        gate->serve(
            this, [this] { wake(); },
            [this](QTcpSocket *socket) { Base::addPendingConnection(socket); });
    }

    QTcpSocket *nextPendingConnection() override
    {
        // Qt's server asks again once it has connected its reader to the last one.
        if (m_last)
            m_gate->attached(m_last);
        m_last = nullptr;
        // While the gate is full, accepted connections wait here, the next in the backlog.
        while (m_gate->hasRoom() && Base::hasPendingConnections()) {
            QTcpSocket *socket = Base::nextPendingConnection();
            if (m_gate->admit(socket)) {
                m_last = socket;
                return socket;
            }
        }
        return nullptr;
    }

private:
    // Qt's server asks for connections when one is added: one that waited is added again.
    void wake()
    {
        if (Base::hasPendingConnections())
            Base::addPendingConnection(Base::nextPendingConnection());
    }

public:
private:
    ConnectionGate *m_gate;
    QPointer<QTcpSocket> m_last;
};
