/*
 * Turns the bytes of a client socket into JSON requests and writes each reply back as one line.
 * Incoming data gathers in a buffer; next() cuts off the first full line and hands it to
 * Inspector::handle(), whose reply callback writes the answer and queues another next(). Lines
 * that are blank or not JSON objects are dealt with on the spot and never reach the inspector.
 */
#include "InspectorConnection.h"

#include "Inspector.h"
#include "InspectorItems.h"

#include <QJsonDocument>
#include <QPointer>
#include <QTcpSocket>

using namespace Qt::StringLiterals;
using InspectorItems::fail;

namespace {

constexpr qsizetype kMaxLineBytes = 1024 * 1024;

// One client connection: requests are answered strictly in order, one at a time,
// so a slow one (waitIdle) holds back the next as a script would expect.
class Connection : public QObject
{
public:
    // The socket is the parent, so its deletion after a disconnect takes this object with it.
    Connection(Inspector *inspector, QTcpSocket *socket)
        : QObject(socket), m_inspector(inspector), m_socket(socket)
    {
        connect(socket, &QTcpSocket::readyRead, this, &Connection::readMore);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

private:
    void readMore()
    {
        m_buffer += m_socket->readAll();
        // The limit applies only while no line end has arrived; several complete requests together
        // may exceed it.
        if (m_buffer.size() > kMaxLineBytes && !m_buffer.contains('\n')) {
            write(fail(u"request line too long"_s));
            m_socket->disconnectFromHost();
            return;
        }
        next();
    }

    void next()
    {
        // Data arriving during a request just stays in the buffer until the reply queues next()
        // again.
        if (m_running)
            return;
        const qsizetype end = m_buffer.indexOf('\n');
        if (end < 0)
            return;
        const QByteArray line = m_buffer.left(end).trimmed();
        m_buffer.remove(0, end + 1);
        if (line.isEmpty()) {
            next();
            return;
        }
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
        if (!doc.isObject()) {
            write(fail(u"not a JSON object: "_s + error.errorString()));
            next();
            return;
        }
        const QJsonObject request = doc.object();
        const QJsonValue id = request.value(u"id"_s);
        m_running = true;
        // A reply can come after the client has left and this object is deleted; it is then
        // dropped.
        QPointer<Connection> self(this);
        m_inspector->handle(request, [self, id](QJsonObject reply) {
            if (!self)
                return;
            // The client's id is echoed unchanged, and left out if none was sent.
            if (!id.isUndefined())
                reply.insert(u"id"_s, id);
            self->write(reply);
            self->m_running = false;
            // Later, so that a synchronous reply does not recurse.
            QMetaObject::invokeMethod(
                self,
                [self] {
                    if (self)
                        self->next();
                },
                Qt::QueuedConnection);
        });
    }

    void write(const QJsonObject &reply)
    {
        m_socket->write(QJsonDocument(reply).toJson(QJsonDocument::Compact) + '\n');
        m_socket->flush();
    }

    Inspector *m_inspector;
    QTcpSocket *m_socket;
    QByteArray m_buffer;
    bool m_running = false;
};

} // namespace

void serveInspectorClient(Inspector *inspector, QTcpSocket *socket)
{
    new Connection(inspector, socket);
}
