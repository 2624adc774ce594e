/*
 * Splits a client's byte stream into requests without keeping their bodies. feed() is a state
 * machine over three phases, between requests, in a head and in a body; it shortens the caller's
 * view by what it consumed and reports one event at a time, so it is called again with the rest.
 * headEnded() reads the finished head and picks the next phase from the body length. Refused is
 * final for the object: the phase and the line position are not reset after it.
 */
#include "RequestFraming.h"

#include <QList>

namespace {

// The value of a header in a request head, or a null array.
QByteArray headerOf(const QByteArray &head, QByteArrayView name)
{
    const QList<QByteArray> lines = head.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.first(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.sliced(colon + 1).trimmed();
    }
    return {};
}

// Qt's reader skips these before a request line.
bool isBlank(char c)
{
    return c == '\r' || c == '\n' || c == ' ' || c == '\t' || c == '\v';
}

// The request line as Qt's reader takes it: METHOD SP target SP HTTP/x.y.
bool isRequestLine(QByteArrayView line)
{
    // "GET /a HTTP/1.1" gives i = 4 at the target and j = 7 at the protocol, which must be eight
    // characters starting with "HTTP/"; the version digits are not checked. A line that starts
    // with a space fails at once.
    qsizetype i = line.indexOf(' ');
    if (i <= 0)
        return false;
    while (i < line.size() && line[i] == ' ')
        ++i;
    qsizetype j = line.indexOf(' ', i);
    if (j < 0)
        return false;
    while (j < line.size() && line[j] == ' ')
        ++j;
    if (j >= line.size())
        return false;
    const qsizetype end = line.indexOf(' ', j);
    const QByteArrayView protocol = end < 0 ? line.sliced(j) : line.sliced(j, end - j);
    return protocol.size() == 8 && protocol.startsWith("HTTP/");
}

} // namespace

RequestFraming::Event RequestFraming::feed(QByteArrayView &bytes)
{
    switch (m_phase) {
    case Phase::Between: {
        qsizetype skip = 0;
        while (skip < bytes.size() && isBlank(bytes[skip]))
            ++skip;
        bytes = bytes.sliced(skip);
        if (bytes.isEmpty())
            return Event::None; // blank lines start nothing
        // The first byte of the request is not consumed here: Started is reported first, and the
        // next call reads the head from that byte.
        m_phase = Phase::Head;
        m_head.clear();
        m_lineStart = 0;
        m_requestLine = false;
        return Event::Started;
    }
    case Phase::Head: {
        const qsizetype before = m_head.size();
        // Takes at most one byte more than the limit, enough to show that the head is too long
        // while bounding what is held. With a limit of 100 and 90 held, 11 of 50 new bytes are
        // taken.
        const qsizetype take = qMin<qsizetype>(bytes.size(), m_maxHeaderBytes + 1 - before);
        m_head.append(bytes.first(take));
        // Only the new bytes are scanned; an empty line ends the head.
        qsizetype end = -1;
        for (qsizetype nl = m_head.indexOf('\n', before); nl >= 0;
             nl = m_head.indexOf('\n', nl + 1)) {
            QByteArrayView line = QByteArrayView(m_head).sliced(m_lineStart, nl - m_lineStart);
            if (line.endsWith('\r'))
                line.chop(1);
            m_lineStart = nl + 1;
            if (!m_requestLine) {
                if (!isRequestLine(line))
                    return refuse(400, "no-request-line", QStringLiteral("Requisição inválida."));
                m_requestLine = true;
            } else if (line.isEmpty()) {
                end = nl + 1;
                break;
            }
        }
        if (end < 0) {
            bytes = bytes.sliced(take);
            if (m_head.size() <= m_maxHeaderBytes)
                return Event::None;
            // The limit was passed either inside the request line, so the address is to blame, or
            // after it, among the headers.
            return m_requestLine
                       ? refuse(431, "headers-too-large",
                                QStringLiteral("Cabeçalhos muito grandes."))
                       : refuse(414, "uri-too-long", QStringLiteral("Endereço muito longo."));
        }
        // Gives back what follows the head: with 30 bytes held before and the head ending at 40,
        // ten of the new bytes are used and the rest belongs to the body or the next request.
        bytes = bytes.sliced(end - before);
        m_head.truncate(end);
        return headEnded();
    }
    case Phase::Body: {
        // Body bytes are counted, not stored: with 10 left and 25 at hand, 15 stay in the view for
        // the next request.
        const qint64 take = qMin<qint64>(bytes.size(), m_bodyLeft);
        m_bodyLeft -= take;
        bytes = bytes.sliced(take);
        if (m_bodyLeft > 0)
            return Event::None;
        m_phase = Phase::Between;
        return Event::Completed;
    }
    }
    return Event::None;
}

RequestFraming::Event RequestFraming::headEnded()
{
    // Without a stated length the end of the body, and so the start of the next request, could not
    // be found by counting.
    if (!headerOf(m_head, "transfer-encoding").isNull())
        return refuse(413, "body-of-unknown-length",
                      QStringLiteral("Requisição com corpo não aceita."));
    const QByteArray length = headerOf(m_head, "content-length");
    bool ok = true;
    // A missing Content-Length means no body, and ok keeps its initial true; text that is no
    // number clears it and is refused.
    const qint64 n = length.isNull() ? 0 : length.toLongLong(&ok);
    if (!ok || n < 0 || n > m_maxBodyBytes)
        return refuse(413, "body-too-large", QStringLiteral("Corpo da requisição muito grande."));
    m_head.clear();
    m_bodyLeft = n;
    if (n > 0) {
        m_phase = Phase::Body;
        return Event::None;
    }
    m_phase = Phase::Between;
    return Event::Completed;
}

RequestFraming::Event RequestFraming::refuse(int status, const char *reason, const QString &text)
{
    m_refusal = {status, reason, text};
    m_head.clear();
    return Event::Refused;
}
