#include "records/CourseListModel.h"

#include <QTimer>

namespace {

// Long enough for the list's first frames to be drawn before its texts are copied.
constexpr int kCompactDelayMs = 250;
// A list past this many rows gives its answer's bytes back once compacted.
constexpr qsizetype kLongList = 1000;

} // namespace

void CourseListModel::setRows(CourseRows rows)
{
    resetRows(m_rows, std::move(rows), [this] {
        m_opened.clear();
        m_hidden.clear();
    });
    if (m_rows.isEmpty() || m_compactPending)
        return;
    m_compactPending = true;
    QTimer::singleShot(kCompactDelayMs, this, [this] {
        m_compactPending = false;
        m_rows.compact();
        if (m_rows.size() > kLongList)
            releaseFreedMemorySoon();
    });
}

CourseRef CourseListModel::at(int row)
{
    if (row < 0 || row >= rowCount())
        return {};
    // operator[] inserts a null reference on the first opening, which the block below fills; later
    // calls return that same record.
    CourseRef &course = m_opened[row];
    if (!course) {
        course = CourseRef::create();
        course->id = m_rows.text(row, CourseRows::Id);
        course->titulo = m_rows.text(row, CourseRows::Titulo);
        course->descricao = m_rows.text(row, CourseRows::Descricao);
        course->img = m_rows.text(row, CourseRows::Img);
        course->tem_curso = m_rows.text(row, CourseRows::TemCurso);
    }
    return course;
}

int CourseListModel::rowOf(const CourseRef &record) const
{
    for (auto i = m_opened.cbegin(); i != m_opened.cend(); ++i) {
        // Compares pointers, not ids: an equal copy of a record is not found, nor is a null one.
        if (record && i.value() == record)
            return i.key();
    }
    return -1;
}

void CourseListModel::hideButton(int row)
{
    // A row already hidden emits no second dataChanged.
    if (row < 0 || row >= rowCount() || m_hidden.contains(row))
        return;
    m_hidden.insert(row);
    const QModelIndex i = index(row);
    emit dataChanged(i, i, {ButtonVisibleRole});
}

QString CourseListModel::inscrevaseCaption(const QString &temCurso)
{
    // Compared as a number: "1", " 1" and "1.0" all mean enrolled.
    bool ok = false;
    const double value = temCurso.toDouble(&ok);
    return ok && value == 1 ? QStringLiteral("ACESSAR") : QStringLiteral("INSCREVA-SE");
}

QVariant CourseListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const int row = index.row();
    switch (role) {
    case IdRole:
    case TituloRole:
    case DescricaoRole:
    case ImgRole:
    case TemCursoRole:
        // The first five roles follow the order of CourseRows::Field: DescricaoRole - IdRole is 2,
        // which is Descricao. Reordering either enum breaks this.
        return m_rows.text(row, CourseRows::Field(role - IdRole));
    case PictureRole:
        return coursePictureUrl(m_rows.text(row, CourseRows::Img));
    case CaptionRole:
        return inscrevaseCaption(m_rows.text(row, CourseRows::TemCurso));
    case ButtonVisibleRole:
        return buttonVisible(row);
    default:
        return {};
    }
}

QHash<int, QByteArray> CourseListModel::roleNames() const
{
    return {{IdRole, "id"},
            {TituloRole, "titulo"},
            {DescricaoRole, "descricao"},
            {ImgRole, "img"},
            {TemCursoRole, "tem_curso"},
            {PictureRole, "picture"},
            {CaptionRole, "caption"},
            {ButtonVisibleRole, "buttonVisible"}};
}
