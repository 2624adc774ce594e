/*
 * Follows the HTTP framing of each connection on a peeked copy of its bytes, while Qt's own reader
 * goes on to read the same bytes. A connection moves from Idle to Head, perhaps Body, then Busy,
 * and back to Idle when the server reports its answer; a breach of the limits leads to Refused,
 * which is final. Each state holds the time its current wait began, and a timer compares it with
 * the deadlines. Sockets are keys in one hash, and entries are removed before an abort or when the
 * socket is destroyed.
 */
#include "ConnectionGate.h"

#include <QTcpSocket>

#include <cstdio>

namespace {

// The value of a header in a request head, or a null array.
QByteArray headerOf(const QByteArray &head, QByteArrayView name)
{
    const QList<QByteArray> lines = head.split('\n');
    // Starts at 1 to skip the request line, whose address may itself contain a colon.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        const qsizetype colon = line.indexOf(':');
        // A colon at position 0 has no name before it and is passed over. Trimming also removes
        // the carriage return left by splitting at line feeds. The first matching header wins.
        if (colon > 0 && line.first(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.sliced(colon + 1).trimmed();
    }
    return {};
}

const char *statusText(int status)
{
    switch (status) {
    case 408:
        return "Request Timeout";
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

} // namespace

ConnectionGate::ConnectionGate(const Limits &limits, QObject *parent)
    : QObject(parent), m_limits(limits)
{
    // Must run before the first connection is admitted, since every time in the states is read
    // from this clock.
    m_clock.start();
    // A quarter of the shorter limit, kept between 100 and 1000 ms. With the defaults, 10000 / 4
    // is 2500 and becomes 1000, so a late connection is closed about a second after its limit at
    // the latest.
    m_sweep.setInterval(qBound(100, qMin(limits.headerDeadlineMs, limits.idleTimeoutMs) / 4, 1000));
    connect(&m_sweep, &QTimer::timeout, this, &ConnectionGate::sweep);
    m_sweep.start();
}

bool ConnectionGate::admit(QTcpSocket *socket)
{
    if (m_states.size() >= m_limits.maxConnections && !makeRoom()) {
        // Every open connection is waiting for its answer: this one must wait its turn.
        socket->write("HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\n"
                      "Connection: close\r\n\r\n");
        // abort discards unsent data, so the answer is pushed to the system first.
        socket->flush();
        socket->abort();
        socket->deleteLater();
        return false;
    }
    // No read buffer limit: on Qt 6.4 one stalls the accepting of new connections. What
    // Qt buffers stays bounded anyway, as every request beyond the limits is refused
    // from its head and its connection closed.
    m_states.insert(socket, State{Phase::Idle, m_clock.elapsed(), {}, 0});
    // Connected before Qt's own reader, so the gate sees every byte first.
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
    // Keeps dead pointers out of the hash, where a later socket at the same address could meet an
    // old state.
    connect(socket, &QObject::destroyed, this, [this, socket] { m_states.remove(socket); });
    return true;
}

bool ConnectionGate::isRefused(QTcpSocket *socket) const
{
    const auto it = m_states.constFind(socket);
    return it != m_states.constEnd() && it->phase == Phase::Refused;
}

void ConnectionGate::answered(QTcpSocket *socket)
{
    auto it = m_states.find(socket);
    if (it == m_states.end() || it->phase == Phase::Refused)
        return;
    // Only Busy returns to Idle. If a pipelined request has already moved the state to Head or
    // Body, its own deadline keeps running.
    if (it->phase == Phase::Busy) {
        it->phase = Phase::Idle;
        it->since = m_clock.elapsed();
    }
}

void ConnectionGate::onReadyRead(QTcpSocket *socket)
{
    auto it = m_states.find(socket);
    if (it == m_states.end())
        return;
    if (it->phase == Phase::Refused) {
        socket->readAll(); // dropped: Qt's reader never sees it
        return;
    }
    // peek leaves the bytes in place for Qt's reader. consume counts all it is given as new, so
    // this relies on that reader emptying the socket between signals.
    consume(socket, *it, socket->peek(socket->bytesAvailable()));
}

// Runs the state machine over one batch of bytes, which may hold part of a request, a whole one or
// several. Each round either changes the phase or takes bytes, until the batch is used up or
// refused.
void ConnectionGate::consume(QTcpSocket *socket, State &state, QByteArrayView bytes)
{
    while (!bytes.isEmpty() && state.phase != Phase::Refused) {
        switch (state.phase) {
        case Phase::Idle:
        case Phase::Busy: // a pipelined request starts while the previous one is answered
            state.phase = Phase::Head;
            // The deadline for head and body together counts from here; later bytes do not renew
            // it, so sending slowly gains no time.
            state.since = m_clock.elapsed();
            state.head.clear();
            break;
        case Phase::Head: {
            const qsizetype before = state.head.size();
            // Takes no more than the limit plus the four bytes of the blank line that ends the
            // head, so the stored copy stays bounded however large the batch is.
            const qsizetype take =
                qMin<qsizetype>(bytes.size(), m_limits.maxHeaderBytes + 4 - before);
            state.head.append(bytes.first(take));
            // Searches again from three bytes before the new data, because the four-byte end mark
            // may be split between batches, without rescanning the whole head.
            const qsizetype end = state.head.indexOf("\r\n\r\n", qMax<qsizetype>(0, before - 3));
            if (end < 0) {
                if (state.head.size() > m_limits.maxHeaderBytes) {
                    // With no line break so far, the request line alone is over the limit, which
                    // is 414; otherwise the headers are too large, which is 431.
                    const bool lineTooLong = !state.head.contains("\r\n");
                    refuse(socket, state, lineTooLong ? 414 : 431,
                           lineTooLong ? "uri-too-long" : "headers-too-large",
                           lineTooLong ? QStringLiteral("Endereço muito longo.")
                                       : QStringLiteral("Cabeçalhos muito grandes."));
                    return;
                }
                return; // all of bytes taken
            }
            // The share of this batch that belongs to the head. With 10 bytes held before and the
            // mark found at 12, it is 12 + 4 - 10 = 6; the rest is body or the next request.
            const qsizetype used = end + 4 - before;
            state.head.truncate(end + 4);
            bytes = bytes.sliced(used);
            // A transfer coding gives no length in advance, so the body could not be checked
            // against the limit.
            if (!headerOf(state.head, "transfer-encoding").isNull()) {
                refuse(socket, state, 413, "body-of-unknown-length",
                       QStringLiteral("Requisição com corpo não aceita."));
                return;
            }
            const QByteArray length = headerOf(state.head, "content-length");
            bool ok = true;
            const qint64 n = length.isNull() ? 0 : length.toLongLong(&ok);
            // A missing length counts as 0. One that is not a number, is negative or exceeds the
            // limit is refused; with the default, 8192 passes and 8193 does not.
            if (!ok || n < 0 || n > m_limits.maxBodyBytes) {
                refuse(socket, state, 413, "body-too-large",
                       QStringLiteral("Corpo da requisição muito grande."));
                return;
            }
            state.head.clear();
            state.bodyLeft = n;
            state.phase = n > 0 ? Phase::Body : Phase::Busy;
            break;
        }
        case Phase::Body: {
            // Takes no more than the body still lacks; bytes left over start a new request in the
            // next round.
            const qint64 take = qMin<qint64>(bytes.size(), state.bodyLeft);
            state.bodyLeft -= take;
            bytes = bytes.sliced(take);
            if (state.bodyLeft == 0)
                state.phase = Phase::Busy;
            break;
        }
        case Phase::Refused:
            return;
        }
    }
}

void ConnectionGate::refuse(QTcpSocket *socket, State &state, int status, const char *reason,
                            const QString &text)
{
    // Set before the socket is touched, so isRefused is true and later input is dropped from here
    // on.
    state.phase = Phase::Refused;
    state.head.clear();
    const QByteArray body = text.toUtf8() + '\n';
    socket->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + statusText(status) +
                  "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
                  QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    socket->readAll(); // what came with the refused request is dropped unread by Qt
    // Unlike abort, this sends the pending answer before closing. A client that does not read it
    // is left to the sweep.
    socket->disconnectFromHost();
    std::fprintf(stderr, "academy-server: connection refused: %d %s\n", status, reason);
}

void ConnectionGate::sweep()
{
    const qint64 now = m_clock.elapsed();
    // Gathered first and closed afterwards, since removing entries during the loop would disturb
    // the iteration.
    QList<QTcpSocket *> late;
    for (auto it = m_states.cbegin(); it != m_states.cend(); ++it) {
        const qint64 age = now - it->since;
        switch (it->phase) {
        case Phase::Idle:
            if (age > m_limits.idleTimeoutMs)
                late.append(it.key());
            break;
        case Phase::Head:
        case Phase::Body:
            if (age > m_limits.headerDeadlineMs)
                late.append(it.key());
            break;
        case Phase::Refused:
            if (age > m_limits.headerDeadlineMs)
                late.append(it.key()); // a client that never reads its refusal
            break;
        // No time limit while the server owes the answer: the delay is not the client's.
        case Phase::Busy:
            break;
        }
    }
    for (QTcpSocket *socket : late) {
        // Removed before the abort, so signals raised by closing find no state to act on.
        m_states.remove(socket);
        socket->abort(); // Qt's reader deletes the socket once it is disconnected
    }
}

bool ConnectionGate::makeRoom()
{
    QTcpSocket *oldest = nullptr;
    qint64 oldestSince = 0;
    for (auto it = m_states.cbegin(); it != m_states.cend(); ++it) {
        // A connection waiting for its answer is not given up. Among the rest, the one with the
        // earliest start time goes, whether idle, sending or refused.
        if (it->phase == Phase::Busy)
            continue;
        if (!oldest || it->since < oldestSince) {
            oldest = it.key();
            oldestSince = it->since;
        }
    }
    if (!oldest)
        return false;
    m_states.remove(oldest);
    oldest->abort();
    return true;
}
