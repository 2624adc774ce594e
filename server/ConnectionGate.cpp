#include "ConnectionGate.h"

#include <QSslSocket>
#include <QTcpSocket>

#include <algorithm>
#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Complete requests read ahead of the server on one connection.
constexpr int kReadAhead = 4;
// What the client may leave unread of its answers before the server stops taking requests.
constexpr qint64 kMaxUnsentBytes = 256 * 1024;
// What Qt may read past the request in progress.
constexpr qint64 kReadChunk = 16 * 1024;

const char *statusText(int status)
{
    switch (status) {
    case 400:
        return "Bad Request";
    case 413:
        return "Payload Too Large";
    case 414:
        return "URI Too Long";
    case 431:
        return "Request Header Fields Too Large";
    default:
        return "Service Unavailable";
    }
}

QByteArray plainAnswer(int status, const QString &text, QByteArrayView extraHeaders = {})
{
    const QByteArray body = text.toUtf8() + '\n';
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + statusText(status) +
           "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\n" + extraHeaders.toByteArray() +
           "Connection: close\r\n\r\n" + body;
}

} // namespace

ConnectionGate::ConnectionGate(const Limits &limits, QObject *parent)
    : QObject(parent), m_limits(limits)
{
    if (m_limits.maxPerAddress <= 0)
        m_limits.maxPerAddress = qMax(1, m_limits.maxConnections / 2);
    m_clock.start();
    m_sweep.setInterval(qBound(
        100, std::min({limits.headerDeadlineMs, limits.idleTimeoutMs, limits.answerDeadlineMs}) / 4,
        250));
    connect(&m_sweep, &QTimer::timeout, this, &ConnectionGate::sweep);
    m_sweep.start();
}

void ConnectionGate::serve(QTcpServer *server, std::function<void()> wake,
                           std::function<void(QTcpSocket *)> requeue)
{
    m_server = server;
    m_wake = std::move(wake);
    m_requeue = std::move(requeue);
    // Qt stops accepting on an error such as running out of descriptors: the next sweep, or
    // the next connection closed, starts it again.
    connect(server, &QTcpServer::acceptError, this, [this] { m_acceptFailed = true; });
}

bool ConnectionGate::hasRoom() const
{
    return m_states.size() < m_limits.maxConnections || evictable(nullptr);
}

qsizetype ConnectionGate::parkRoom() const
{
    return qMax(1, m_limits.maxConnections / 2);
}

bool ConnectionGate::admit(QTcpSocket *socket)
{
    const QHostAddress peer = socket->peerAddress();
    bool full = false;
    if (m_perAddress.value(peer) >= m_limits.maxPerAddress) {
        // One address cannot take the server's room: it gives up one of its own.
        if (QTcpSocket *victim = evictable(&peer))
            drop(victim);
        else
            full = true;
    } else if (m_states.size() >= m_limits.maxConnections) {
        if (QTcpSocket *victim = evictable(nullptr))
            drop(victim);
        else
            full = true; // not asked for while full: only from a server without a gate
    }
    if (full) {
        // Refusing costs more than waiting: a client that reconnects at once would keep the
        // server busy with refusals. A few wait for their address's room instead.
        if (m_parked.size() < parkRoom()) {
            socket->setReadBufferSize(kReadChunk);
            m_parked.append({socket, peer, m_clock.elapsed()});
        } else {
            refuseNewcomer(socket);
        }
        if (m_parked.size() >= parkRoom() && m_server) {
            // The next newcomers wait in the listen backlog until one of these is gone.
            m_server->pauseAccepting();
            m_paused = true;
        }
        return false;
    }
    const qint64 now = m_clock.elapsed();
    State state(m_limits);
    state.peer = peer;
    state.since = state.idleSince = state.waitingSince = now;
    m_states.insert(socket, state);
    ++m_perAddress[peer];
    m_peak = qMax(m_peak, m_states.size());
    if (m_states.size() >= m_limits.maxConnections && m_server) {
        // Newcomers wait in the listen backlog until a connection closes or may be evicted.
        m_server->pauseAccepting();
        m_paused = true;
    }
    // Connected before Qt's own reader, so the gate sees every byte first.
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
    connect(socket, &QIODevice::bytesWritten, this, [this, socket] {
        auto it = m_states.find(socket);
        if (it == m_states.end() || it->refused)
            return;
        if (it->holding && !mustHold(socket, *it))
            release(socket, *it);
        else
            limitReading(socket, *it); // the client read its answers: reading may go on
    });
    connect(socket, &QObject::destroyed, this, [this, socket] { forget(socket); });
    limitReading(socket, m_states[socket]);
    return true;
}

void ConnectionGate::refuseNewcomer(QTcpSocket *socket)
{
    socket->write(plainAnswer(503,
                              QStringLiteral("Servidor ocupado. Tente novamente em instantes."),
                              "Retry-After: 1\r\n"));
    // Closed at once: under a flood, descriptors are what runs out first.
    socket->flush();
    socket->abort();
    socket->deleteLater();
}

void ConnectionGate::unpark(const QHostAddress &peer)
{
    for (qsizetype i = 0; i < m_parked.size(); ++i) {
        if (m_parked[i].peer != peer)
            continue;
        const QPointer<QTcpSocket> socket = m_parked.takeAt(i).socket;
        // Later: this may run while Qt's server is handing a connection over.
        QMetaObject::invokeMethod(
            this,
            [this, socket] {
                if (socket && m_requeue)
                    m_requeue(socket);
            },
            Qt::QueuedConnection);
        return;
    }
}

void ConnectionGate::attached(QTcpSocket *socket)
{
    if (!m_states.contains(socket))
        return;
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { afterReader(socket); });
    // One that waited for room may hold its request already: nobody was told of it.
    if (socket->bytesAvailable() > 0)
        QMetaObject::invokeMethod(socket, &QIODevice::readyRead, Qt::QueuedConnection);
}

bool ConnectionGate::begin(QTcpSocket *socket)
{
    auto it = m_states.find(socket);
    if (it == m_states.end())
        return true;
    if (it->refused)
        return false;
    it->queued = qMax(0, it->queued - 1);
    ++it->pending;
    it->waitingSince = m_clock.elapsed();
    return true;
}

void ConnectionGate::answered(QTcpSocket *socket)
{
    auto it = m_states.find(socket);
    if (it == m_states.end() || it->refused)
        return;
    const qint64 now = m_clock.elapsed();
    it->pending = qMax(0, it->pending - 1);
    it->idleSince = it->waitingSince = now;
    if (it->holding && !mustHold(socket, *it))
        release(socket, *it);
    else
        limitReading(socket, *it);
}

void ConnectionGate::onReadyRead(QTcpSocket *socket)
{
    auto it = m_states.find(socket);
    if (it == m_states.end())
        return;
    if (it->refused) {
        socket->readAll(); // dropped: Qt's reader never sees it
        return;
    }
    // Only what arrived since the last look is new; what Qt has not read yet was seen.
    const qint64 available = socket->bytesAvailable();
    if (available > it->seen) {
        const QByteArray unread = socket->peek(available);
        consume(socket, *it, QByteArrayView(unread).sliced(qMin(it->seen, unread.size())));
        it = m_states.find(socket);
        if (it == m_states.end() || it->refused)
            return;
    }
    it->seen = available;
    if (it->holding)
        socket->readAll(); // still hidden from Qt
    else if (mustHold(socket, *it) && !socket->isTransactionStarted())
        hold(socket, *it);
    if (it->holding)
        it->seen = 0;
}

void ConnectionGate::afterReader(QTcpSocket *socket)
{
    auto it = m_states.find(socket);
    if (it == m_states.end() || it->refused)
        return;
    it->seen = socket->bytesAvailable();
    limitReading(socket, *it);
}

bool ConnectionGate::mustHold(QTcpSocket *socket, const State &state) const
{
    // While an answer is pending nothing more is taken, not even a request begun, so answers
    // keep their order; a client that does not read its answers gets no more of them.
    return state.pending > 0 || (state.queued > 0 && socket->bytesToWrite() > kMaxUnsentBytes);
}

void ConnectionGate::hold(QTcpSocket *socket, State &state)
{
    // The next requests stay in the socket, read in a transaction of the gate's own: Qt's
    // reader finds nothing to read until it is rolled back.
    state.holding = true;
    socket->startTransaction();
    socket->readAll();
    limitReading(socket, state);
}

void ConnectionGate::release(QTcpSocket *socket, State &state)
{
    state.holding = false;
    socket->rollbackTransaction();
    state.seen = socket->bytesAvailable();
    limitReading(socket, state);
    if (state.seen > 0)
        QMetaObject::invokeMethod(socket, &QIODevice::readyRead, Qt::QueuedConnection);
}

void ConnectionGate::limitReading(QTcpSocket *socket, State &state)
{
    // TLS records need their own buffering: those sockets keep Qt's default.
    if (qobject_cast<QSslSocket *>(socket))
        return;
    // Reading stops while enough is waiting; otherwise Qt may read the request in progress
    // and a little more. A limit Qt's buffer already holds switches its reading off.
    const bool stop =
        state.holding || state.queued >= kReadAhead || socket->bytesToWrite() > kMaxUnsentBytes;
    const qint64 inProgress =
        state.framing.inRequest() ? state.framing.headSize() + m_limits.maxBodyBytes : 0;
    state.parity ^= 1;
    socket->setReadBufferSize((stop ? 1 : kReadChunk + inProgress) + state.parity);
}

void ConnectionGate::consume(QTcpSocket *socket, State &state, QByteArrayView bytes)
{
    while (!bytes.isEmpty() && !state.refused) {
        switch (state.framing.feed(bytes)) {
        case RequestFraming::Event::Started:
            state.since = m_clock.elapsed(); // blank lines before it do not count as activity
            break;
        case RequestFraming::Event::Completed:
            completed(state);
            break;
        case RequestFraming::Event::Refused: {
            const RequestFraming::Refusal &r = state.framing.refusal();
            refuse(socket, state, r.status, r.reason, r.text);
            return;
        }
        case RequestFraming::Event::None:
            break;
        }
    }
}

void ConnectionGate::completed(State &state)
{
    if (state.queued == 0 && state.pending == 0)
        state.waitingSince = m_clock.elapsed();
    ++state.queued;
}

void ConnectionGate::refuse(QTcpSocket *socket, State &state, int status, const char *reason,
                            const QString &text)
{
    state.refused = true;
    state.since = m_clock.elapsed();
    if (state.holding) {
        state.holding = false;
        socket->commitTransaction();
    }
    socket->write(plainAnswer(status, text));
    socket->readAll(); // what came with the refused request is dropped unread by Qt
    socket->setReadBufferSize(0);
    socket->disconnectFromHost();
    std::fprintf(stderr, "academy-server: connection refused: %d %s\n", status, reason);
}

void ConnectionGate::sweep()
{
    const qint64 now = m_clock.elapsed();
    QList<QTcpSocket *> late;
    for (auto it = m_states.cbegin(); it != m_states.cend(); ++it) {
        const State &s = it.value();
        const bool waiting = s.queued + s.pending > 0;
        // A client that never reads its refusal, a head or body too slow, answers that stay
        // pending or unread, or an idle connection.
        if ((s.refused && now - s.since > m_limits.headerDeadlineMs) ||
            (s.framing.inRequest() && now - s.since > m_limits.headerDeadlineMs) ||
            (waiting && now - s.waitingSince > m_limits.answerDeadlineMs) ||
            (!waiting && !s.framing.inRequest() && now - s.idleSince > m_limits.idleTimeoutMs))
            late.append(it.key());
    }
    for (QTcpSocket *socket : late)
        drop(socket);
    // Those over their address's share: gone, waited too long, or one of their own may go.
    for (qsizetype i = 0; i < m_parked.size();) {
        const Parked &p = m_parked[i];
        if (!p.socket || p.socket->state() != QAbstractSocket::ConnectedState) {
            if (p.socket)
                p.socket->deleteLater();
            m_parked.removeAt(i);
        } else if (now - p.since > m_limits.headerDeadlineMs) {
            refuseNewcomer(p.socket);
            m_parked.removeAt(i);
        } else if (evictable(&p.peer)) {
            unpark(p.peer); // one of its address's own may give its place now
        } else {
            ++i;
        }
    }
    resumeIfRoom();
#ifdef __GLIBC__
    // What a flood of connections left behind goes back to the system once it is over.
    if (m_peak >= 64 && m_states.size() * 4 < m_peak) {
        m_peak = m_states.size();
        malloc_trim(0);
    }
#endif
}

QTcpSocket *ConnectionGate::evictable(const QHostAddress *peer) const
{
    const qint64 now = m_clock.elapsed();
    QTcpSocket *oldest = nullptr;
    qint64 oldestSince = 0;
    for (auto it = m_states.cbegin(); it != m_states.cend(); ++it) {
        const State &s = it.value();
        if (peer && s.peer != *peer)
            continue;
        if (s.refused)
            return it.key(); // already closing
        if (s.queued + s.pending > 0)
            continue;
        const qint64 since = s.framing.inRequest() ? s.since : s.idleSince;
        if (now - since < m_limits.minEvictAgeMs)
            continue; // a young connection is about to send its request
        if (!oldest || since < oldestSince) {
            oldest = it.key();
            oldestSince = since;
        }
    }
    return oldest;
}

void ConnectionGate::drop(QTcpSocket *socket)
{
    forget(socket);
    socket->abort(); // Qt's reader deletes the socket once it is disconnected
}

void ConnectionGate::forget(QTcpSocket *socket)
{
    const auto it = m_states.constFind(socket);
    if (it == m_states.cend())
        return;
    const QHostAddress peer = it->peer;
    m_states.erase(it);
    auto count = m_perAddress.find(peer);
    if (count != m_perAddress.end() && --*count <= 0)
        m_perAddress.erase(count);
    unpark(peer);
    resumeIfRoom();
}

void ConnectionGate::resumeIfRoom()
{
    if (m_acceptFailed && !m_paused && m_server) {
        m_acceptFailed = false;
        m_server->resumeAccepting();
    }
    if (!m_paused || !m_server)
        return;
    if (hasRoom() && m_parked.size() < parkRoom()) {
        m_paused = false;
        m_server->resumeAccepting();
        // Later: this may run while Qt's server is handing a connection over.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_wake)
                    m_wake();
            },
            Qt::QueuedConnection);
    }
}
