#include "records/CourseReading.h"

#include <cstring>
#include <limits>
#include <span>
#include <vector>

QString CourseRows::text(qsizetype row, Field field) const
{
    const qsizetype at = row * m_fieldCount + field;
    if (row < 0 || field >= m_fieldCount || at >= m_bounds.size())
        return {};
    const qsizetype begin = at == 0 ? 0 : m_bounds.at(at - 1);
    return QString::fromUtf8(m_texts.constData() + begin, m_bounds.at(at) - begin);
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
    // First every field of every record (any missing one fails the whole answer), then one
    // copy of their texts.
    std::vector<std::pair<const char *, std::size_t>> values;
    std::size_t total = 0;
    for (pugi::xml_node r = list.child(record); r; r = r.next_sibling(record)) {
        // Servers send the fields in this order: walk them once, looking a field up by name
        // only where the order differs.
        pugi::xml_node next = r.first_child();
        for (const char *name : names) {
            pugi::xml_node element = next;
            if (!element || std::strcmp(element.name(), name) != 0)
                element = r.child(name);
            next = element.next_sibling();
            const char *value = valorOf(element);
            values.emplace_back(value, std::strlen(value));
            total += values.back().second;
        }
    }
    if (values.empty() && !emptyIsList)
        throw Unreadable();
    if (total > std::numeric_limits<quint32>::max())
        throw Unreadable();

    CourseRows rows;
    rows.m_fieldCount = fields.count;
    rows.m_texts = QByteArray(qsizetype(total), Qt::Uninitialized);
    rows.m_bounds.reserve(qsizetype(values.size()));
    char *out = rows.m_texts.data();
    quint32 end = 0;
    for (const auto &[value, length] : values) {
        std::memcpy(out + end, value, length);
        end += quint32(length);
        rows.m_bounds.append(end);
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
