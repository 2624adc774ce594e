#include "records/CourseRows.h"

#include <QHashFunctions>

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>

namespace {

// Element names are a few bytes long: compared inline, which a long catalogue does hundreds
// of thousands of times.
bool sameName(const char *a, const char *b)
{
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

// An element name to look for, compared two words at a time against a name that lies in the
// answer's bytes with at least those two words after it (NUL included); any other name (a
// converted body's, a null or text node's empty one) is compared byte by byte.
class ElementName
{
public:
    ElementName() = default;
    explicit ElementName(const char *name) : m_text(name)
    {
        const std::size_t size = std::strlen(name) + 1;
        if (size > kSpan)
            return;
        std::array<char, kSpan> padded{};
        std::array<unsigned char, kSpan> ones{};
        std::memcpy(padded.data(), name, size);
        std::memset(ones.data(), 0xff, size);
        std::memcpy(m_word.data(), padded.data(), kSpan);
        std::memcpy(m_mask.data(), ones.data(), kSpan);
        m_fits = true;
    }

    const char *text() const { return m_text; }

    bool matches(const char *name, std::span<const char> bytes) const
    {
        const auto at = reinterpret_cast<std::uintptr_t>(name);
        const auto first = reinterpret_cast<std::uintptr_t>(bytes.data());
        const auto last = first + bytes.size();
        if (!m_fits || at < first || at > last || last - at < kSpan)
            return sameName(name, m_text);
        std::array<quint64, 2> word;
        std::memcpy(word.data(), name, kSpan);
        return (((word[0] ^ m_word[0]) & m_mask[0]) | ((word[1] ^ m_word[1]) & m_mask[1])) == 0;
    }

private:
    static constexpr std::size_t kSpan = 2 * sizeof(quint64);
    const char *m_text = "";
    std::array<quint64, 2> m_word{};
    std::array<quint64, 2> m_mask{};
    bool m_fits = false;
};

} // namespace

QString CourseRows::text(qsizetype row, Field field) const
{
    const qsizetype at = row * m_fieldCount + field;
    if (row < 0 || field >= m_fieldCount || std::size_t(at) >= m_bounds.size())
        return {};
    return QString::fromUtf8(m_texts.constData() + m_bounds[std::size_t(at)]);
}

void CourseRows::compact()
{
    if (m_compact)
        return;
    m_compact = true;
    const std::size_t count = m_bounds.size();
    // Equal texts are kept once (a course given to several classes repeats its description and
    // picture): each text is looked up, by its hash, among the distinct ones before it. The
    // hash is seeded per process, so no answer can make its texts collide on purpose.
    std::vector<qsizetype> sizes(count);
    std::vector<quint32> first(count); // the text's first occurrence
    std::size_t tableSize = 16;
    while (tableSize < 2 * count)
        tableSize *= 2;
    std::vector<quint32> table(tableSize, kNoText);
    const std::size_t mask = tableSize - 1;
    // Every empty text shares the NUL at 0.
    qsizetype total = 1;
    for (std::size_t i = 0; i < count; ++i) {
        const char *text = m_texts.constData() + m_bounds[i];
        sizes[i] = qsizetype(std::strlen(text));
        first[i] = quint32(i);
        if (sizes[i] == 0)
            continue;
        std::size_t slot = qHash(QByteArrayView(text, sizes[i]), QHashSeed::globalSeed()) & mask;
        for (; table[slot] != kNoText; slot = (slot + 1) & mask) {
            const quint32 other = table[slot];
            if (sizes[other] == sizes[i] && std::memcmp(m_texts.constData() + m_bounds[other], text,
                                                        std::size_t(sizes[i])) == 0)
                break;
        }
        if (table[slot] != kNoText) {
            first[i] = table[slot];
            continue;
        }
        table[slot] = quint32(i);
        total += sizes[i] + 1;
    }
    if (total >= std::numeric_limits<quint32>::max() || total >= m_texts.size())
        return;
    table = {};
    QByteArray texts(total, Qt::Uninitialized);
    char *out = texts.data();
    *out = '\0';
    quint32 at = 1;
    std::vector<quint32> bounds(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (sizes[i] == 0) {
            bounds[i] = 0;
        } else if (first[i] != i) {
            bounds[i] = bounds[first[i]];
        } else {
            std::memcpy(out + at, m_texts.constData() + m_bounds[i], std::size_t(sizes[i]) + 1);
            bounds[i] = at;
            at += quint32(sizes[i]) + 1;
        }
    }
    m_texts = std::move(texts);
    m_bounds = std::move(bounds);
}

CourseRows readCourseRows(const AnswerReader &answer, const char *container, const char *record,
                          bool emptyIsList, const CourseRows::Names &fields)
{
    const auto names = std::span(fields.names).first(std::size_t(fields.count));
    const pugi::xml_node list = answer.root().child(container);
    if (!list) {
        if (emptyIsList)
            return {};
        throw Unreadable();
    }
    // The answer's bytes, which the in-place parse left every text in (NUL-ended). A body that
    // had to be converted to UTF-8 first has its texts in the document: those are copied.
    const QByteArray &bytes = answer.buffer();
    if (bytes.size() >= std::numeric_limits<quint32>::max())
        throw Unreadable();
    const char *const begin = bytes.constData();
    const char *const end = begin + bytes.size();
    const char *const rootName = answer.root().name();
    const bool inPlace = rootName >= begin && rootName < end;
    CourseRows rows;
    rows.m_fieldCount = fields.count;
    if (inPlace)
        rows.m_texts = bytes;
    // The names compared against every element of the list, made once.
    const std::span<const char> inBytes(begin, std::size_t(bytes.size()));
    const ElementName recordName(record);
    const ElementName valorName("valor");
    std::array<ElementName, CourseRows::FieldCount> fieldNames;
    for (std::size_t i = 0; i < names.size(); ++i)
        fieldNames[i] = ElementName(names[i]);
    const auto keys = std::span(fieldNames).first(names.size());
    // The next sibling named as a record: a null node's name is empty and never matches.
    const auto nextRecord = [&](pugi::xml_node node) {
        while (!recordName.matches(node.name(), inBytes)) {
            if (!node)
                return node;
            node = node.next_sibling();
        }
        return node;
    };
    std::vector<quint32> &bounds = rows.m_bounds;
    // A long list grows its bounds a few times, never once per row.
    bounds.reserve(names.size() * 64);
    for (pugi::xml_node r = nextRecord(list.first_child()); r; r = nextRecord(r.next_sibling())) {
        if (bounds.capacity() - bounds.size() < names.size())
            bounds.reserve(bounds.capacity() * 2);
        // Servers send the fields in this order: walk them once, looking a field up by name
        // only where the order differs. Any missing one fails the whole answer.
        pugi::xml_node next = r.first_child();
        for (const ElementName &name : keys) {
            pugi::xml_node element = next;
            if (!name.matches(element.name(), inBytes))
                element = r.child(name.text());
            next = element.next_sibling();
            // Its <valor> comes first, as servers send it; else the full lookup (valorOf),
            // which throws for a missing element or valor.
            const pugi::xml_node valor = element.first_child();
            const char *value =
                valorName.matches(valor.name(), inBytes) ? valor.child_value() : valorOf(element);
            if (!inPlace) {
                bounds.push_back(quint32(rows.m_texts.size()));
                rows.m_texts.append(value, qsizetype(std::strlen(value)) + 1);
                if (rows.m_texts.size() >= std::numeric_limits<quint32>::max())
                    throw Unreadable();
            } else if (value >= begin && value < end) {
                bounds.push_back(quint32(value - begin));
            } else {
                // An empty <valor/>: the NUL every QByteArray ends with.
                bounds.push_back(quint32(bytes.size()));
            }
        }
    }
    if (bounds.empty()) {
        if (!emptyIsList)
            throw Unreadable();
        return {};
    }
    return rows;
}
