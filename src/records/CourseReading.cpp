#include "records/CourseReading.h"

#include <cstring>
#include <limits>
#include <span>
#include <vector>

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

// Every accessor of pugixml is a call into the library: a hit costs one (a null node's name
// is empty, so it never matches).
pugi::xml_node nextNamed(pugi::xml_node node, const char *name)
{
    while (!sameName(node.name(), name)) {
        if (!node)
            return node;
        node = node.next_sibling();
    }
    return node;
}

// valorOf for a field whose <valor> comes first, as servers send it; else the full lookup.
const char *fieldValue(pugi::xml_node element)
{
    // A text node's name is empty, and so is a null node's: only the element matches.
    const pugi::xml_node valor = element.first_child();
    if (sameName(valor.name(), "valor"))
        return valor.child_value();
    return valorOf(element);
}

} // namespace

QString CourseRows::text(qsizetype row, Field field) const
{
    const qsizetype at = row * m_fieldCount + field;
    if (row < 0 || field >= m_fieldCount || at >= m_bounds.size())
        return {};
    return QString::fromUtf8(m_texts.constData() + m_bounds.at(at));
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
    const char *const rootName = answer.root().name();
    const bool inPlace = rootName >= begin && rootName < begin + bytes.size();
    CourseRows rows;
    rows.m_fieldCount = fields.count;
    if (inPlace)
        rows.m_texts = bytes;
    for (pugi::xml_node r = nextNamed(list.first_child(), record); r;
         r = nextNamed(r.next_sibling(), record)) {
        // Servers send the fields in this order: walk them once, looking a field up by name
        // only where the order differs. Any missing one fails the whole answer.
        pugi::xml_node next = r.first_child();
        for (const char *name : names) {
            pugi::xml_node element = next;
            if (!sameName(element.name(), name))
                element = r.child(name);
            next = element.next_sibling();
            const char *value = fieldValue(element);
            if (!inPlace) {
                rows.m_bounds.append(quint32(rows.m_texts.size()));
                rows.m_texts.append(value, qsizetype(std::strlen(value)) + 1);
                if (rows.m_texts.size() >= std::numeric_limits<quint32>::max())
                    throw Unreadable();
            } else if (value >= begin && value < begin + bytes.size()) {
                rows.m_bounds.append(quint32(value - begin));
            } else {
                // An empty <valor/>: the NUL every QByteArray ends with.
                rows.m_bounds.append(quint32(bytes.size()));
            }
        }
    }
    if (rows.m_bounds.isEmpty()) {
        if (!emptyIsList)
            throw Unreadable();
        return {};
    }
    return rows;
}

std::optional<QString> optionalText(const AnswerReader &answer, const char *field)
{
    if (!answer.root().child(field))
        return std::nullopt;
    return answer.text(field);
}

CatalogueControl::CatalogueControl(QObject *parent, bool shown)
    : QObject(parent), m_visible(shown), m_includeInLayout(shown)
{}

void CatalogueControl::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit changed();
}

void CatalogueControl::set(bool visible, bool includeInLayout, bool enabled)
{
    if (visible == m_visible && includeInLayout == m_includeInLayout && enabled == m_enabled)
        return;
    m_visible = visible;
    m_includeInLayout = includeInLayout;
    m_enabled = enabled;
    emit changed();
}
