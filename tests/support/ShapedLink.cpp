/*
 * Listens on a loopback port and relays each connection to the target port as a slower link would,
 * with a delay, a limited rate and, if asked, a cut or freeze after a number of bytes to the
 * client. onReadable() slices what a socket received and stamps each slice with its due time,
 * schedule() arms a timer for the first one, and deliver() writes out what is due. closeIfDone()
 * passes a close on after the last bytes, and release() retires the link. All due times are
 * nanoseconds on one clock shared by the links.
 */
#include "ShapedLink.h"

#include <QHostAddress>
#include <QQueue>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace {

// Bytes are paced in slices this large: the first bytes of a long answer arrive before its
// last, as on a real link, at a timer or two per slice.
constexpr qsizetype kSlice = 4096;

} // namespace

// One way through a link. busyUntilNs never goes back and the delay is fixed for the link, so the
// queue is in order of due time and one timer, set for its head, is enough.
struct ShapedLink::Direction
{
    struct Slice
    {
        qint64 dueNs;
        QByteArray bytes;
    };
    QTcpSocket *from = nullptr;
    QTcpSocket *to = nullptr;
    bool toClient = false;
    QQueue<Slice> queue;
    qint64 busyUntilNs = 0; // when the link has sent everything queued so far
    qint64 passed = 0;      // bytes handed to `to`
    bool fromClosed = false;
    QTimer timer;
};

struct ShapedLink::Link
{
    // Copied from m_shape when the connection is accepted, so a link keeps one shape for life.
    Shape shape;
    QTcpSocket client;
    QTcpSocket server;
    Direction up;   // client to server
    Direction down; // server to client
    bool stalled = false;
};

ShapedLink::ShapedLink(quint16 targetPort, const Shape &shape, QObject *parent)
    : QTcpServer(parent), m_target(targetPort), m_shape(shape)
{
    m_clock.start();
    listen(QHostAddress::LocalHost, 0);
}

ShapedLink::~ShapedLink()
{
    close();
    const QSet<Link *> links = m_links;
    // Emptied and disconnected before the aborts, because abort() can emit disconnected(), whose
    // handler would work on a link about to be deleted.
    m_links.clear();
    for (Link *link : links) {
        link->client.disconnect(this);
        link->server.disconnect(this);
        link->client.abort();
        link->server.abort();
        delete link;
    }
    // Links still waiting for the deferred delete in release(), whose timer dies with this object.
    qDeleteAll(m_released);
}

QString ShapedLink::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(serverPort());
}

QString ShapedLink::rewrite(const QString &address) const
{
    QUrl url(address);
    url.setPort(serverPort());
    return url.toString(QUrl::FullyEncoded);
}

void ShapedLink::resetCounters()
{
    // `passed` in each open link is left alone, so a drop or stall limit keeps counting from that
    // link's start.
    m_accepted = 0;
    m_toClient = 0;
    m_toServer = 0;
}

void ShapedLink::incomingConnection(qintptr handle)
{
    auto *link = new Link;
    link->shape = m_shape;
    if (!link->client.setSocketDescriptor(handle)) {
        delete link;
        return;
    }
    m_links.insert(link);
    ++m_accepted;
    link->up.from = &link->client;
    link->up.to = &link->server;
    link->down.from = &link->server;
    link->down.to = &link->client;
    link->down.toClient = true;
    // The handshake's round trip: the client believes it is connected at once, but its first
    // byte cannot leave before the server's answer to the handshake would have come back.
    link->up.busyUntilNs = now() + 2 * qint64(link->shape.delayMs) * 1000000;
    for (Direction *d : {&link->up, &link->down}) {
        d->timer.setSingleShot(true);
        d->timer.setTimerType(Qt::PreciseTimer);
        connect(&d->timer, &QTimer::timeout, this, [this, link, d] { deliver(link, *d); });
        connect(d->from, &QTcpSocket::readyRead, this, [this, link, d] { onReadable(link, *d); });
        connect(d->from, &QTcpSocket::disconnected, this, [this, link, d] {
            onReadable(link, *d); // whatever came with the close
            d->fromClosed = true;
            closeIfDone(link);
        });
    }
    // A connection that was never made emits no disconnected(), so nothing else would end the link
    // and close the client.
    connect(&link->server, &QTcpSocket::errorOccurred, this,
            [this, link](QAbstractSocket::SocketError error) {
                if (error == QAbstractSocket::ConnectionRefusedError ||
                    error == QAbstractSocket::HostNotFoundError)
                    release(link);
            });
    link->server.connectToHost(QHostAddress::LocalHost, m_target);
    emit connectionAccepted();
}

void ShapedLink::onReadable(Link *link, Direction &d)
{
    // Read even when stalled: bytes arriving on a frozen link are taken and thrown away.
    const QByteArray data = d.from->readAll();
    if (data.isEmpty() || link->stalled)
        return;
    const qint64 t = now();
    const double rate = link->shape.megabitsPerSecond;
    const qint64 delayNs = qint64(link->shape.delayMs) * 1000000;
    for (qsizetype at = 0; at < data.size(); at += kSlice) {
        const QByteArray slice = data.mid(at, kSlice);
        // A slice starts once the one before it is sent. At 8 Mbit/s, 4096 bytes take 4096 * 8000
        // / 8 ns = 4.096 ms, so 10,000 bytes on an idle link with a 50 ms delay fall due after
        // 54.096, 58.192 and 60 ms. The delay stays out of busyUntilNs, so it costs no throughput.
        // A rate of 0 means no limit.
        const qint64 start = std::max(t, d.busyUntilNs);
        const qint64 sendNs = rate > 0 ? qint64(double(slice.size()) * 8e3 / rate) : 0;
        d.busyUntilNs = start + sendNs;
        d.queue.enqueue({d.busyUntilNs + delayNs, slice});
    }
    schedule(link, d);
}

void ShapedLink::schedule(Link *, Direction &d)
{
    if (d.queue.isEmpty() || d.timer.isActive())
        return;
    const qint64 waitNs = d.queue.head().dueNs - now();
    // Rounded up, as a timer firing early would find nothing due: 1.2 ms becomes 2 ms. An overdue
    // slice gets 0.
    d.timer.start(int(std::max<qint64>(0, (waitNs + 999999) / 1000000)));
}

void ShapedLink::deliver(Link *link, Direction &d)
{
    const qint64 t = now();
    while (!d.queue.isEmpty() && d.queue.head().dueNs <= t && !link->stalled) {
        QByteArray bytes = d.queue.dequeue().bytes;
        const Shape &s = link->shape;
        // Only bytes to the client are limited, a drop wins over a stall, and -1 means no limit.
        const qint64 limit = !d.toClient              ? -1
                             : s.dropAfterBytes >= 0  ? s.dropAfterBytes
                             : s.stallAfterBytes >= 0 ? s.stallAfterBytes
                                                      : -1;
        // With a limit of 5000, the first slice of 4096 passes whole and the second is cut to 904.
        // A limit of 0 acts when the first answer slice falls due, and passes nothing.
        const bool last = limit >= 0 && d.passed + bytes.size() >= limit;
        if (last)
            bytes.truncate(limit - d.passed);
        d.to->write(bytes);
        d.passed += bytes.size();
        if (d.toClient) {
            m_toClient += bytes.size();
            emit deliveredToClient(bytes.size());
        } else {
            m_toServer += bytes.size();
            emit deliveredToServer(bytes.size());
        }
        if (last && s.dropAfterBytes >= 0) {
            // release() aborts the socket, which discards unsent bytes, so they are pushed out
            // first.
            link->client.flush();
            release(link);
            emit dropped();
            return;
        }
        if (last) {
            // Frozen: both ends stay open, nothing more passes either way.
            link->stalled = true;
            link->up.queue.clear();
            link->down.queue.clear();
            emit stalled();
            return;
        }
    }
    schedule(link, d);
    closeIfDone(link);
}

void ShapedLink::closeIfDone(Link *link)
{
    if (!m_links.contains(link) || link->stalled)
        return;
    for (Direction *d : {&link->up, &link->down}) {
        // A side that closed has its close passed on once its last bytes are delivered.
        if (d->fromClosed && d->queue.isEmpty() &&
            d->to->state() == QAbstractSocket::ConnectedState)
            d->to->disconnectFromHost();
    }
    // One finished direction is enough once both sockets are unconnected, since bytes still queued
    // the other way have nowhere to go.
    const bool upDone = link->up.fromClosed && link->up.queue.isEmpty();
    const bool downDone = link->down.fromClosed && link->down.queue.isEmpty();
    if (upDone || downDone) {
        if (link->client.state() == QAbstractSocket::UnconnectedState &&
            link->server.state() == QAbstractSocket::UnconnectedState)
            release(link);
    }
}

void ShapedLink::release(Link *link)
{
    // A second call does nothing. It can happen: disconnectFromHost() in closeIfDone() may emit
    // disconnected() at once, and the nested closeIfDone() releases the link before the outer one
    // goes on.
    if (!m_links.remove(link))
        return;
    link->client.disconnect(this);
    link->server.disconnect(this);
    link->up.timer.stop();
    link->down.timer.stop();
    link->client.abort();
    link->server.abort();
    // We may be inside one of its sockets' signals.
    m_released.append(link);
    // Deleted from the event loop, so callers further up the stack can still touch the link. The
    // first timer to fire takes the whole list, and later ones find it empty.
    QTimer::singleShot(0, this, [this] { qDeleteAll(std::exchange(m_released, {})); });
}
