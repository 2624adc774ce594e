#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QTcpServer>
#include <QTimer>

class QTcpSocket;

// Watches every connection before Qt's HTTP code reads from it, so that a
// client cannot hold the server with idle or slow connections or make it
// buffer what it sends:
//  - a request's headers (and its small body) must arrive within a deadline;
//  - a connection idle between requests is closed after a time-out;
//  - at most maxConnections are open; a new one closes the oldest that has
//    no answer pending;
//  - headers are bounded (414/431) and a body over maxBodyBytes, or of unknown
//    length, is refused with 413 from its headers alone, never read.
class ConnectionGate : public QObject
{
    Q_OBJECT
public:
    struct Limits
    {
        int headerDeadlineMs = 10000;
        int idleTimeoutMs = 15000;
        int maxConnections = 1000;
        qsizetype maxHeaderBytes = 128 * 1024;
        qsizetype maxBodyBytes = 8 * 1024;
    };

    explicit ConnectionGate(const Limits &limits, QObject *parent = nullptr);

    // A new connection; false when it was refused and is already closing.
    bool admit(QTcpSocket *socket);
    // True when the gate answered the connection's request itself.
    bool isRefused(QTcpSocket *socket) const;
    // The server wrote its answer: the connection counts as idle again.
    void answered(QTcpSocket *socket);
    int openConnections() const { return int(m_states.size()); }

private:
    enum class Phase { Idle, Head, Body, Busy, Refused };
    struct State
    {
        Phase phase = Phase::Idle;
        qint64 since = 0; // ms: start of the idle time or of the request
        QByteArray head;
        qint64 bodyLeft = 0;
    };

    void onReadyRead(QTcpSocket *socket);
    void consume(QTcpSocket *socket, State &state, QByteArrayView bytes);
    void refuse(QTcpSocket *socket, State &state, int status, const char *reason,
                const QString &text);
    void sweep();
    bool makeRoom();

    Limits m_limits;
    QElapsedTimer m_clock;
    QTimer m_sweep;
    QHash<QTcpSocket *, State> m_states;
};

// A listening server whose every accepted connection passes the gate first.
template <class Base> class GatedServer : public Base
{
public:
    GatedServer(ConnectionGate *gate, QObject *parent = nullptr) : Base(parent), m_gate(gate) {}

    QTcpSocket *nextPendingConnection() override
    {
        while (QTcpSocket *socket = Base::nextPendingConnection()) {
            if (m_gate->admit(socket))
                return socket;
        }
        return nullptr;
    }

private:
    ConnectionGate *m_gate;
};
