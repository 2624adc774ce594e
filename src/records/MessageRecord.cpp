/*
 * Reads messages from answer elements and lists them for QML with at most one row open. The open
 * row is kept in the model as a number, not in the record, so it is reset together with the rows.
 */
#include "MessageRecord.h"

#include "net/AnswerReader.h"
#include "records/CourseRecord.h"

MessageRecord MessageRecord::read(const AnswerRecord &element)
{
    MessageRecord m;
    // Element names differ from the members here: imagem fills img, mensagem fills corpo and
    // dt_inclusao fills data.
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
    // A row number kept from the old list would open an unrelated message in the new one.
    resetRows(m_records, std::move(records), [this] { m_selected = -1; });
}

void MessageListModel::setSelectedRow(int row)
{
    moveSelection(m_selected, row, SelectedRole);
}

const MessageRecord *MessageListModel::at(int row) const
{
    // The pointer leads into the model's own list, so do not keep it across setRecords.
    return row >= 0 && row < m_records.size() ? &m_records.at(row) : nullptr;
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
        // Computed from m_selected; with -1 no row matches.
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
