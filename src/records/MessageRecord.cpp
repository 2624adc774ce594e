#include "MessageRecord.h"

#include "net/AnswerReader.h"
#include "records/CourseRecord.h"

#include <utility>

MessageRecord MessageRecord::read(const AnswerRecord &element)
{
    MessageRecord m;
    m.id = element.text("id");
    m.img = element.text("imagem");
    m.nome = element.text("nome");
    m.titulo = element.text("titulo");
    m.corpo = element.text("mensagem");
    m.data = element.text("dt_inclusao");
    return m;
}

void MessageListModel::setRecords(QList<MessageRecord> records)
{
    const bool countChanges = records.size() != m_records.size();
    beginResetModel();
    m_records = std::move(records);
    m_selected = -1;
    endResetModel();
    if (countChanges)
        emit countChanged();
}

void MessageListModel::setSelectedRow(int row)
{
    if (row < -1 || row >= m_records.size() || row == m_selected)
        return;
    const int before = std::exchange(m_selected, row);
    for (const int r : {before, row}) {
        if (r >= 0)
            emit dataChanged(index(r), index(r), {SelectedRole});
    }
}

const MessageRecord *MessageListModel::at(int row) const
{
    return row >= 0 && row < m_records.size() ? &m_records.at(row) : nullptr;
}

int MessageListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_records.size());
}

QVariant MessageListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const MessageRecord &m = m_records.at(index.row());
    switch (role) {
    case IdRole:
        return m.id;
    case ImgRole:
        return m.img;
    case NomeRole:
        return m.nome;
    case TituloRole:
        return m.titulo;
    case CorpoRole:
        return m.corpo;
    case DataRole:
        return m.data;
    case PictureRole:
        return coursePictureUrl(m.img);
    case SelectedRole:
        return index.row() == m_selected;
    default:
        return {};
    }
}

QHash<int, QByteArray> MessageListModel::roleNames() const
{
    return {{IdRole, "id"},           {ImgRole, "img"},          {NomeRole, "nome"},
            {TituloRole, "titulo"},   {CorpoRole, "corpo"},      {DataRole, "data"},
            {PictureRole, "picture"}, {SelectedRole, "selected"}};
}
