#pragma once

#include "net/AnswerReader.h"
#include "records/CourseRecord.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <optional>
#include <vector>

// The course records of a list answer (the fields of every record element under the
// container, in document order), kept as their UTF-8 texts: a catalogue of thousands shows a
// dozen rows at a time, so a row's strings are made only when it is drawn or opened. The texts
// stay where the in-place parse left them, each ended by a NUL, in the answer's own bytes.
class CourseRows
{
public:
    // Every list has the first four; the launches add tem_curso.
    enum Field { Id, Titulo, Descricao, Img, TemCurso, FieldCount };
    // The element names of one list's record fields, in the order servers send them.
    struct Names
    {
        std::array<const char *, FieldCount> names;
        int count;
    };
    static constexpr Names kCatalogue{{"id_curso", "nome", "descricao", "img", nullptr}, 4};
    static constexpr Names kLaunches{{"id", "nome", "descricao", "img", "tem_curso"}, 5};

    qsizetype size() const { return m_fieldCount ? qsizetype(m_bounds.size()) / m_fieldCount : 0; }
    bool isEmpty() const { return m_bounds.empty(); }
    // Empty outside the rows and for a field the list does not have.
    QString text(qsizetype row, Field field) const;

private:
    friend CourseRows readCourseRows(const AnswerReader &, const char *, const char *, bool,
                                     const Names &);
    QByteArray m_texts;
    std::vector<quint32> m_bounds; // per row and field: where its text starts in m_texts
    int m_fieldCount = 0;
};

// Reads every record: a missing element (or one without its valor) throws Unreadable, so
// nothing of a broken answer reaches a list. Without any record the answer is unreadable
// unless emptyIsList; then a missing container is an empty list too.
CourseRows readCourseRows(const AnswerReader &answer, const char *container, const char *record,
                          bool emptyIsList = false,
                          const CourseRows::Names &fields = CourseRows::kCatalogue);

// A field the answer may leave out: nullopt when the element is missing; an element
// without its valor is still unreadable.
std::optional<QString> optionalText(const AnswerReader &answer, const char *field);

// What the catalogue screens decide about one of their controls; the view binds to it.
// Hidden is invisible and taking no room; a control may take room while invisible.
class CatalogueControl : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the screens")
    Q_PROPERTY(bool visible READ visible NOTIFY changed)
    Q_PROPERTY(bool includeInLayout READ includeInLayout NOTIFY changed)
    Q_PROPERTY(bool enabled READ enabled NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)

public:
    explicit CatalogueControl(QObject *parent, bool shown = true);

    bool visible() const { return m_visible; }
    bool includeInLayout() const { return m_includeInLayout; }
    bool enabled() const { return m_enabled; }
    QString text() const { return m_text; }

    void show() { set(true, true, m_enabled); }
    void hide() { set(false, false, m_enabled); }
    void setIncludeInLayout(bool value) { set(m_visible, value, m_enabled); }
    void setEnabled(bool value) { set(m_visible, m_includeInLayout, value); }
    void setText(const QString &text);

signals:
    void changed();

private:
    void set(bool visible, bool includeInLayout, bool enabled);

    bool m_visible;
    bool m_includeInLayout;
    bool m_enabled = true;
    QString m_text;
};
