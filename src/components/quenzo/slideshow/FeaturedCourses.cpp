/*
 * Reads the featured courses from a JSON resource and hands them out as separate records. The
 * parsed table is shared and constant; course() completes the picture address on its own record,
 * so the site address is looked up at each call and not frozen at the first.
 */
#include "FeaturedCourses.h"

#include "utils/JoomlaUtils.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {

// The rows as compiled in; the configure step has checked their shape.
const QList<CourseRecord> &rows()
{
    // Parsed once, at the first call. If the file cannot be opened or holds no JSON array, the
    // table stays empty for the whole run: count() is 0 and course() gives null.
    static const QList<CourseRecord> table = [] {
        QList<CourseRecord> out;
        QFile file(QStringLiteral(":/featured/featured_courses.json"));
        if (!file.open(QIODevice::ReadOnly))
            return out;
        const QJsonArray array = QJsonDocument::fromJson(file.readAll()).array();
        for (const auto &value : array) {
            const QJsonObject row = value.toObject();
            CourseRecord course;
            // Ids may be written as numbers or as text.
            course.id = row.value(QLatin1String("id")).toVariant().toString();
            course.titulo = row.value(QLatin1String("titulo")).toString();
            course.descricao = row.value(QLatin1String("descricao")).toString();
            course.img = row.value(QLatin1String("img")).toString();
            out.append(course);
        }
        return out;
    }();
    return table;
}

} // namespace

namespace FeaturedCourses {

int count()
{
    return int(rows().size());
}

CourseRef course(int row)
{
    if (row < 0 || row >= count())
        return {};
    auto record = CourseRef::create(rows().at(row));
    if (QUrl(record->img).isRelative()) {
        QString path = record->img;
        // "/img/a.png" becomes "img/a.png", so the slash between site and path has to come from
        // the base address.
        while (path.startsWith(QLatin1Char('/')))
            path.remove(0, 1);
        record->img = JoomlaUtils::joomlaUrlBase() + path;
    }
    return record;
}

} // namespace FeaturedCourses
