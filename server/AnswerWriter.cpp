/*
 * Builds an XML answer by appending straight to one byte buffer. The constructor writes the
 * prolog, opens the root and puts the success and message fields first; the chained calls add to
 * the end, and finish closes the root. Nothing tracks open elements, so the caller must pair each
 * begin with its end, inside out.
 */
#include "AnswerWriter.h"

void appendXmlEscaped(QByteArray &out, QStringView text)
{
    const qsizetype n = text.size();
    const QChar *d = text.data();
    qsizetype start = 0;
    // Copies the run of plain text from start up to upto. Converting whole runs, not single units,
    // keeps surrogate pairs together for toUtf8.
    auto flush = [&](qsizetype upto) {
        if (upto > start)
            out.append(text.sliced(start, upto - start).toUtf8());
    };
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = d[i].unicode();
        const char *rep = nullptr;
        bool drop = false;
        switch (c) {
        case '&':
            rep = "&amp;";
            break;
        case '<':
            rep = "&lt;";
            break;
        case '>':
            rep = "&gt;";
            break;
        case '"':
            rep = "&quot;";
            break;
        case '\'':
            rep = "&apos;";
            break;
        // Listed so the default branch does not drop them with the other control characters.
        case '\t':
        case '\n':
        case '\r':
            break;
        default:
            // A high surrogate stays with the low one after it; anything else XML
            // cannot carry is dropped.
            if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(d[i + 1].unicode()))
                ++i;
            else if (c < 0x20 || c == 0xFFFE || c == 0xFFFF || QChar::isSurrogate(c))
                drop = true;
        }
        // The run before c goes out first, then its replacement. For "a<b" this writes "a", then
        // "&lt;", and start becomes 2, so the last flush writes "b".
        if (rep || drop) {
            flush(i);
            if (rep)
                out.append(rep);
            start = i + 1;
        }
    }
    flush(n);
}

QByteArray xmlEscaped(QStringView text)
{
    QByteArray out;
    out.reserve(text.size() + 16);
    appendXmlEscaped(out, text);
    return out;
}

AnswerWriter::AnswerWriter(int success, const QString &message)
{
    m_out.reserve(1024);
    m_out.append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xml>");
    field("success", success);
    field("message", message);
}

AnswerWriter &AnswerWriter::field(const char *name, const QString &value)
{
    m_out.append('<').append(name).append("><valor>");
    appendXmlEscaped(m_out, value);
    m_out.append("</valor></").append(name).append('>');
    return *this;
}

AnswerWriter &AnswerWriter::field(const char *name, qint64 value)
{
    m_out.append('<').append(name).append("><valor>");
    // Digits and a minus sign need no escaping.
    m_out.append(QByteArray::number(value));
    m_out.append("</valor></").append(name).append('>');
    return *this;
}

AnswerWriter &AnswerWriter::beginList(const char *name)
{
    m_out.append('<').append(name).append('>');
    return *this;
}

AnswerWriter &AnswerWriter::endList(const char *name)
{
    m_out.append("</").append(name).append('>');
    return *this;
}

AnswerWriter &AnswerWriter::beginRecord(const char *name)
{
    return beginList(name);
}

AnswerWriter &AnswerWriter::endRecord(const char *name)
{
    return endList(name);
}

QByteArray AnswerWriter::finish()
{
    m_out.append("</xml>\n");
    // The buffer is moved out, so a writer is finished once and then discarded.
    return std::move(m_out);
}

QByteArray AnswerWriter::refusal(const QString &message)
{
    return AnswerWriter(0, message).finish();
}
