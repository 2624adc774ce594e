/*
 * Turns track elements of a server answer into shared records and serves them to QML as list rows.
 * The fields stay the strings that arrived; the readable count and status are worked out again
 * whenever a view asks data() for them, so nothing derived has to be kept in step. A new list
 * replaces the old one in a single model reset.
 */
#include "TrackRecord.h"

TrackRef readTrack(const AnswerRecord &element)
{
    // The reference is handed out only after all five fields are read, so an exception on the way
    // leaves no half-filled record with the caller.
    auto track = TrackRef::create();
    track->trail_id = element.text("trail_id");
    track->trail_name = element.text("trail_name");
    track->trail_desc = element.text("trail_desc");
    track->num_cursos = element.text("num_cursos");
    track->status = element.text("status");
    return track;
}

void TrackListModel::setRecords(QList<TrackRef> records)
{
    resetRows(m_records, std::move(records));
}

QString TrackListModel::numCursosText(const QString &numCursos)
{
    const QString value = numCursos.trimmed();
    if (value.isEmpty())
        return {};
    // The flag tells a real 0 from a text that is no number, as toLongLong() returns 0 for both:
    // "0" gives "0 cursos", while "dois" gives "Cursos: dois".
    bool ok = false;
    const qlonglong n = value.toLongLong(&ok);
    if (!ok)
        return QStringLiteral("Cursos: ") + value;
    // The comparison uses the parsed number, so " 01 " also reads "1 curso".
    return n == 1 ? QStringLiteral("1 curso") : QStringLiteral("%1 cursos").arg(n);
}

QString TrackListModel::statusText(const QString &status)
{
    const QString value = status.trimmed();
    return value.isEmpty() ? QString() : QStringLiteral("Situação: ") + value;
}

QVariant TrackListModel::data(const QModelIndex &index, int role) const
{
    // Turns away invalid indexes, those of another model and rows past the end before at(), which
    // needs a row in range. The reference is then followed unchecked, so the list must hold no
    // null entries.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const TrackRecord &t = *m_records.at(index.row());
    switch (role) {
    case TrailIdRole:
        return t.trail_id;
    case TrailNameRole:
        return t.trail_name;
    case TrailDescRole:
        return t.trail_desc;
    case NumCursosRole:
        return t.num_cursos;
    case StatusRole:
        return t.status;
    case NumCursosTextRole:
        return numCursosText(t.num_cursos);
    case StatusTextRole:
        return statusText(t.status);
    default:
        return {};
    }
}

QHash<int, QByteArray> TrackListModel::roleNames() const
{
    // QML delegates find the roles by these names, so renaming one here means renaming it in the
    // delegates too.
    return {{TrailIdRole, "trail_id"},     {TrailNameRole, "trail_name"},
            {TrailDescRole, "trail_desc"}, {NumCursosRole, "num_cursos"},
            {StatusRole, "status"},        {NumCursosTextRole, "numCursosText"},
            {StatusTextRole, "statusText"}};
}
