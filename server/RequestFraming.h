#pragma once

#include <QByteArray>
#include <QString>

// Where requests start and end in what one client sends, read the way Qt's
// HTTP reader reads them: blank lines before a request line are skipped, a
// head starts with a request line and ends with an empty line (LF or CRLF),
// and a body is as long as its Content-Length. Heads beyond maxHeaderBytes
// and bodies beyond maxBodyBytes, or of unknown length, are refused.
class RequestFraming
{
public:
    enum class Event { None, Started, Completed, Refused };
    struct Refusal
    {
        int status = 0;
        const char *reason = "";
        QString text;
    };

    RequestFraming(qsizetype maxHeaderBytes, qsizetype maxBodyBytes)
        : m_maxHeaderBytes(maxHeaderBytes), m_maxBodyBytes(maxBodyBytes)
    {}

    // Takes bytes up to the next event; bytes keeps what follows it. None: all was taken.
    Event feed(QByteArrayView &bytes);
    const Refusal &refusal() const { return m_refusal; }
    // Between the first byte of a request and its end.
    bool inRequest() const { return m_phase != Phase::Between; }
    // What is held of the request in progress.
    qsizetype headSize() const { return m_head.size(); }

private:
    enum class Phase { Between, Head, Body };

    Event refuse(int status, const char *reason, const QString &text);
    Event headEnded();

    qsizetype m_maxHeaderBytes;
    qsizetype m_maxBodyBytes;
    Phase m_phase = Phase::Between;
    QByteArray m_head;
    qsizetype m_lineStart = 0;  // where the head's current line starts
    bool m_requestLine = false; // the head's first line has been read
    qint64 m_bodyLeft = 0;
    Refusal m_refusal;
};
