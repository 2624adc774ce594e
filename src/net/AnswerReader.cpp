#include "net/AnswerReader.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstring>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Entities and CDATA are kept (server texts carry both); attributes, comments, processing
// instructions and the doctype are never read, so the parser skips their extra work. Text is
// embedded in its element: one node fewer per value, for parsing and for every lookup.
constexpr unsigned kParseFlags =
    pugi::parse_escapes | pugi::parse_cdata | pugi::parse_eol | pugi::parse_embed_pcdata;

// What one answer may cost: every '<' opens at most one element (and the text after it one
// more node), and the parsed document keeps a node for each. The 10,000-course catalogue
// (3.5 MB) has about 180,000; a 16 MiB body of tiny or nested elements would have millions and
// cost hundreds of megabytes.
constexpr qsizetype kMaxMarkup = 500000;

// A body past this size leaves a parsed document worth giving back to the system once read.
constexpr qsizetype kLargeBody = 1024 * 1024;
constexpr int kReleaseDelayMs = 300;

// Counts '<' sixteen bytes at a time (the compiler's vector extension, SSE2 or NEON), four
// blocks per step so that the comparisons do not wait on each other: the plain loop is not
// vectorised and cost more than half the parse of a long catalogue.
qsizetype countMarkup(const char *data, qsizetype size)
{
    // Signed lanes: a comparison gives -1 where equal, in the same vector type.
    using Bytes = signed char __attribute__((vector_size(16)));
    constexpr qsizetype kBlock = sizeof(Bytes);
    constexpr qsizetype kStep = 4 * kBlock;
    qsizetype count = 0;
    qsizetype at = 0;
    Bytes open;
    std::memset(&open, '<', sizeof open);
    const auto matches = [&](qsizetype offset) {
        Bytes chunk;
        std::memcpy(&chunk, data + at + offset, sizeof chunk);
        return chunk == open;
    };
    while (size - at >= kStep) {
        // Each lane counts one per match; at most 127 steps before it would overflow.
        Bytes lanes[4]{};
        const qsizetype steps = std::min<qsizetype>((size - at) / kStep, 127);
        for (qsizetype s = 0; s < steps; ++s, at += kStep) {
            lanes[0] -= matches(0);
            lanes[1] -= matches(kBlock);
            lanes[2] -= matches(2 * kBlock);
            lanes[3] -= matches(3 * kBlock);
        }
        for (const Bytes &l : lanes)
            for (int lane = 0; lane < kBlock; ++lane)
                count += l[lane];
    }
    for (; at < size; ++at)
        count += data[at] == '<';
    return count;
}

QString fieldText(pugi::xml_node parent, const char *field)
{
    return QString::fromUtf8(::valorOf(parent.child(field)));
}

QList<AnswerRecord> recordsOf(pugi::xml_node parent, const char *container, const char *record,
                              auto make)
{
    const pugi::xml_node list = parent.child(container);
    if (!list)
        throw Unreadable();
    QList<AnswerRecord> out;
    for (pugi::xml_node r = list.child(record); r; r = r.next_sibling(record))
        out.append(make(r));
    return out;
}

std::atomic<bool> releasePending{false};

void releaseFreedMemory()
{
    releasePending = false;
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace

void releaseFreedMemorySoon()
{
    if (releasePending.exchange(true))
        return;
    if (QCoreApplication *app = QCoreApplication::instance())
        QTimer::singleShot(kReleaseDelayMs, app, releaseFreedMemory);
    else
        releasePending = false;
}

const char *valorOf(pugi::xml_node element)
{
    if (!element)
        throw Unreadable();
    const pugi::xml_node valor = element.child("valor");
    if (!valor)
        throw Unreadable();
    // The embedded text, else the first text or CDATA child; an empty <valor/> is an empty
    // value, not a missing one.
    return valor.child_value();
}

AnswerReader::AnswerReader(QByteArray body) : m_buffer(std::move(body))
{
    if (m_buffer.isEmpty())
        return;
    // Counted before parsing, so a document over the bound never costs its nodes.
    if (countMarkup(m_buffer.constData(), m_buffer.size()) > kMaxMarkup)
        return;
    // data() copies only a buffer still shared with someone else.
    const pugi::xml_parse_result result = m_doc.load_buffer_inplace(
        m_buffer.data(), size_t(m_buffer.size()), kParseFlags, pugi::encoding_auto);
    if (!result)
        return;
    const pugi::xml_node element = m_doc.document_element();
    if (element && std::strcmp(element.name(), "xml") == 0)
        m_root = element;
}

AnswerReader::~AnswerReader()
{
    // The document of a long list is megabytes of small pages, freed here; the allocator would
    // keep them from the system, so a shown catalogue would hold the memory of its parse.
    // Handing them back costs milliseconds: done once things are quiet, not before the frame
    // that shows the list.
    if (m_buffer.size() > kLargeBody)
        releaseFreedMemorySoon();
}

pugi::xml_node AnswerReader::root() const
{
    if (!m_root)
        throw Unreadable();
    return m_root;
}

QString AnswerReader::text(const char *field) const
{
    return fieldText(root(), field);
}

bool AnswerReader::success() const
{
    message();
    bool ok = false;
    const double value = text("success").trimmed().toDouble(&ok);
    return ok && value == 1.0;
}

QString AnswerReader::message() const
{
    return text("message");
}

QList<AnswerRecord> AnswerReader::records(const char *container, const char *record) const
{
    return recordsOf(root(), container, record, [](pugi::xml_node n) { return AnswerRecord(n); });
}

QString AnswerRecord::text(const char *field) const
{
    return fieldText(m_node, field);
}

QList<AnswerRecord> AnswerRecord::records(const char *container, const char *record) const
{
    return recordsOf(m_node, container, record, [](pugi::xml_node n) { return AnswerRecord(n); });
}
