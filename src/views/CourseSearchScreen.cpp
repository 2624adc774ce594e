/*
 * Keeps the search text, opens a chosen course's detail screen, and turns a search answer into
 * either list rows or an empty list with a notice quoting the text.
 */
#include "CourseSearchScreen.h"

#include "navigation/ScreenStack.h"
#include "net/AnswerReader.h"
#include "records/CourseListModel.h"
#include "records/CourseReading.h"

void CourseSearchScreen::setCursoBuscar(const QString &text)
{
    // Equal text emits nothing, so a view writing back the value it was just told of starts no
    // loop.
    if (text == m_cursoBuscar)
        return;
    m_cursoBuscar = text;
    emit cursoBuscarChanged();
}

void CourseSearchScreen::openCourse(CourseListModel &list, int row)
{
    openCourse(list.at(row));
}

void CourseSearchScreen::openCourse(const CourseRef &course)
{
    if (course)
        navigator()->push(QStringLiteral("ViewCurso"), QVariant::fromValue(course));
}

void CourseSearchScreen::showSearchAnswer(const AnswerReader &answer, CourseListModel &list,
                                          CatalogueControl &notFound)
{
    if (!answer.success()) {
        list.clear();
        // With "java" as the text the notice reads: Nenhum curso foi encontrado por 'java'.
        notFound.setText(QStringLiteral("Nenhum curso foi encontrado por '") + m_cursoBuscar +
                         QLatin1Char('\''));
        notFound.show();
        clearLastKnown();
        return;
    }
    notFound.hide();
    list.setRows(readCourseRows(answer, "cursos", "curso"));
    // The rows are the server's of now, no longer the kept ones.
    clearLastKnown();
}
