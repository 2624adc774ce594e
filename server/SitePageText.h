#pragma once

// Helpers of the site's page files.

#include "AcademyDatabase.h"
#include "AnswerWriter.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>

#include <optional>

namespace SitePageText {

inline QString esc(const QString &text)
{
    return QString::fromUtf8(xmlEscaped(text));
}

inline QString msg(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The course's row (columns: a fixed list of this file's), copied so that its statement is
// closed before anything is written; nothing when there is no such course.
inline std::optional<QSqlRecord> courseRow(const QSqlDatabase &db, int courseId,
                                           const char *columns)
{
    QSqlQuery q(db);
    if (!courseId ||
        !execBound(
            q,
            QStringLiteral("SELECT %1 FROM courses WHERE id = ?").arg(QLatin1StringView(columns)),
            {courseId}) ||
        !q.next())
        return std::nullopt;
    QSqlRecord row = q.record();
    q.finish();
    return row;
}

} // namespace SitePageText
