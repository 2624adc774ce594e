#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

// A phone link on loopback, paced by the proxy itself (no kernel shaping needed): a TCP proxy
// in front of a local server where every byte waits a fixed delay each way and each direction
// carries no more than a given rate. A new connection costs the round trip of its handshake
// before its first byte leaves, as it does on a real link. A connection can also be cut or
// frozen after a number of bytes toward the client.
class ShapedLink : public QTcpServer
{
    Q_OBJECT
public:
    struct Shape
    {
        int delayMs = 0;              // one way
        double megabitsPerSecond = 0; // each direction; 0 or less: no cap
        qint64 dropAfterBytes = -1;   // toward the client: reset once this many have passed
        qint64 stallAfterBytes = -1;  // toward the client: nothing more passes, the link stays up
    };
    static Shape fourG() { return {75, 10.0}; }
    static Shape threeG() { return {150, 1.5}; }

    // Forwards to 127.0.0.1:targetPort; listens on a free loopback port.
    ShapedLink(quint16 targetPort, const Shape &shape, QObject *parent = nullptr);
    ~ShapedLink() override;

    // The shape of connections accepted from now on.
    void setShape(const Shape &shape) { m_shape = shape; }
    Shape shape() const { return m_shape; }

    // "http://127.0.0.1:PORT/" of the proxy.
    QString baseUrl() const;
    // The same address with its port replaced by the proxy's.
    QString rewrite(const QString &address) const;

    int acceptedConnections() const { return m_accepted; }
    int openConnections() const { return int(m_links.size()); }
    qint64 bytesToClient() const { return m_toClient; }
    qint64 bytesToServer() const { return m_toServer; }
    void resetCounters();

signals:
    void connectionAccepted();
    // Bytes handed to the receiving side, after their delay.
    void deliveredToClient(qint64 bytes);
    void deliveredToServer(qint64 bytes);
    // Cut after dropAfterBytes, or frozen after stallAfterBytes.
    void dropped();
    void stalled();

protected:
    void incomingConnection(qintptr handle) override;

private:
    struct Direction;
    struct Link;
    void onReadable(Link *link, Direction &d);
    void schedule(Link *link, Direction &d);
    void deliver(Link *link, Direction &d);
    void closeIfDone(Link *link);
    void release(Link *link);
    qint64 now() const { return m_clock.nsecsElapsed(); }

    quint16 m_target;
    Shape m_shape;
    QElapsedTimer m_clock;
    QSet<Link *> m_links;
    QList<Link *> m_released; // deleted once out of their signals
    int m_accepted = 0;
    qint64 m_toClient = 0;
    qint64 m_toServer = 0;
};
