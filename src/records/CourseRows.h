#pragma once

#include "net/AnswerReader.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <limits>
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
    // Keeps only the texts, one after another and each distinct text once, in place of the
    // whole answer they were read from (its markup is about a third of a catalogue's bytes):
    // the same texts, less memory. Costs a copy of them, so it is done once the list is shown,
    // not before.
    void compact();
    // The bytes the texts take (the whole answer's until compacted).
    qsizetype textBytes() const { return m_texts.size(); }

private:
    friend CourseRows readCourseRows(const AnswerReader &, const char *, const char *, bool,
                                     const Names &);
    static constexpr quint32 kNoText = std::numeric_limits<quint32>::max();
    QByteArray m_texts;
    std::vector<quint32> m_bounds; // per row and field: where its text starts in m_texts
    int m_fieldCount = 0;
    bool m_compact = false;
};

// Reads every record: a missing element (or one without its valor) throws Unreadable, so
// nothing of a broken answer reaches a list. Without any record the answer is unreadable
// unless emptyIsList; then a missing container is an empty list too.
CourseRows readCourseRows(const AnswerReader &answer, const char *container, const char *record,
                          bool emptyIsList = false,
                          const CourseRows::Names &fields = CourseRows::kCatalogue);
