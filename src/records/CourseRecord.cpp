#include "CourseRecord.h"

void CourseListModel::setRecords(QList<CourseRef> records)
{
    const bool countChanges = records.size() != m_records.size();
    beginResetModel();
    m_records = std::move(records);
    endResetModel();
    if (countChanges)
        emit countChanged();
}

int CourseListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_records.size());
}

QVariant CourseListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const CourseRecord &c = *m_records.at(index.row());
    switch (role) {
    case IdRole:
        return c.id;
    case TituloRole:
        return c.titulo;
    case DescricaoRole:
        return c.descricao;
    case ImgRole:
        return c.img;
    case TemCursoRole:
        return c.tem_curso;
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
            {TemCursoRole, "tem_curso"}};
}
