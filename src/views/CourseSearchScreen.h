#pragma once

#include "navigation/Screen.h"
#include "records/CourseRecord.h"
#include "views/CatalogueControl.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

class AnswerReader;
class CourseListModel;

// A screen with a course search box and course rows (the home, the catalogue, the search
// results, my courses): the search text the view edits, and a tap on a row opening that
// course.
class CourseSearchScreen : public Screen
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(
        QString cursoBuscar READ cursoBuscar WRITE setCursoBuscar NOTIFY cursoBuscarChanged FINAL)

public:
    using Screen::Screen;

    QString cursoBuscar() const { return m_cursoBuscar; }
    void setCursoBuscar(const QString &text);

signals:
    void cursoBuscarChanged();

protected:
    // The course on `row` of `list` opens in its detail screen; a row outside the list is
    // ignored.
    void openCourse(CourseListModel &list, int row);
    // The course opens in its detail screen; no course, nothing opens.
    void openCourse(const CourseRef &course);
    // A search's answer: its rows in `list`; refused, an empty list and `notFound` saying
    // what was searched for.
    void showSearchAnswer(const AnswerReader &answer, CourseListModel &list,
                          CatalogueControl &notFound);

    QString m_cursoBuscar;
};
