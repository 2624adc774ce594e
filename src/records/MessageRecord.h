#pragma once

#include "records/RecordListModel.h"

#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AnswerRecord;

// One message the academy sent to the learner, as the answer gave it.
struct MessageRecord
{
    QString id;
    QString img; // address of the sender's picture
    QString nome;
    QString titulo;
    QString corpo;
    QString data; // the date the message was posted, as text

    // From one `mensagem` element; a missing field throws Unreadable.
    static MessageRecord read(const AnswerRecord &element);
};

// The rows of the messages list.
class MessageListModel : public RecordListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the messages screen")

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        ImgRole,
        NomeRole,
        TituloRole,
        CorpoRole,
        DataRole,
        PictureRole,  // the address the picture loads from: empty when img is not a web address
        SelectedRole, // the list's one open message
    };

    using RecordListModel::RecordListModel;

    // New rows, none open.
    void setRecords(QList<MessageRecord> records);
    int selectedRow() const { return m_selected; }
    // Opens that row, closing the one open before; -1 closes all.
    void setSelectedRow(int row);
    const QList<MessageRecord> &records() const { return m_records; }
    // Null outside the list.
    const MessageRecord *at(int row) const;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    qsizetype recordCount() const override { return m_records.size(); }

    QList<MessageRecord> m_records;
    int m_selected = -1;
};
