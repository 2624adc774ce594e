#include "records/CourseReading.h"

#include <array>
#include <cstring>
#include <limits>
#include <vector>

namespace {

constexpr std::array<const char *, CourseRows::FieldCount> kFieldNames = {"id_curso", "nome",
                                                                          "descricao", "img"};

// The value of one field, as AnswerReader reads it: the element and its valor must exist; an
// empty <valor/> is an empty value.
const char *valorOf(pugi::xml_node element)
{
    if (!element)
        throw Unreadable();
    const pugi::xml_node valor = element.child("valor");
    if (!valor)
        throw Unreadable();
    return valor.text().get();
}

} // namespace

QString CourseRows::text(qsizetype row, Field field) const
{
    const qsizetype at = row * FieldCount + field;
    if (row < 0 || at >= m_bounds.size())
        return {};
    const qsizetype begin = at == 0 ? 0 : m_bounds.at(at - 1);
    return QString::fromUtf8(m_texts.constData() + begin, m_bounds.at(at) - begin);
}

CourseRows readCourseRows(const AnswerReader &answer, const char *container, const char *record,
                          bool emptyIsList)
{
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
        for (const char *name : kFieldNames) {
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

void CourseRowsModel::setRows(CourseRows rows)
{
    const bool countChanges = rows.size() != m_rows.size();
    beginResetModel();
    m_rows = std::move(rows);
    m_opened.clear();
    endResetModel();
    if (countChanges)
        emit countChanged();
}

CourseRef CourseRowsModel::at(int row)
{
    if (row < 0 || row >= rowCount())
        return {};
    CourseRef &course = m_opened[row];
    if (!course) {
        course = CourseRef::create();
        course->id = text(row, CourseRows::Id);
        course->titulo = text(row, CourseRows::Titulo);
        course->descricao = text(row, CourseRows::Descricao);
        course->img = text(row, CourseRows::Img);
    }
    return course;
}

QString CourseRowsModel::text(int row, CourseRows::Field field) const
{
    return m_rows.text(row, field);
}

int CourseRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant CourseRowsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role < IdRole || role > ImgRole)
        return {};
    return text(index.row(), CourseRows::Field(role - IdRole));
}

QHash<int, QByteArray> CourseRowsModel::roleNames() const
{
    return {{IdRole, "id"}, {TituloRole, "titulo"}, {DescricaoRole, "descricao"}, {ImgRole, "img"}};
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
