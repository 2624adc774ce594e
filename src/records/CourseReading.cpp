#include "records/CourseReading.h"

QList<CourseRef> readCourseRecords(const AnswerReader &answer, const char *container,
                                   const char *record, WhenNoRecord none)
{
    QList<AnswerRecord> elements;
    if (none == WhenNoRecord::EmptyList && !answer.root().child(container))
        return {};
    elements = answer.records(container, record);
    if (elements.isEmpty() && none == WhenNoRecord::Unreadable)
        throw Unreadable();
    QList<CourseRef> out;
    out.reserve(elements.size());
    for (const AnswerRecord &e : elements) {
        auto course = CourseRef::create();
        course->id = e.text("id_curso");
        course->titulo = e.text("nome");
        course->descricao = e.text("descricao");
        course->img = e.text("img");
        out.append(std::move(course));
    }
    return out;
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
