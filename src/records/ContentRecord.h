#pragma once

#include "net/AnswerReader.h"
#include "records/CourseRecord.h"
#include "records/RecordListModel.h"

#include <QList>
#include <QMetaType>
#include <QSharedPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One content of a learning track. A course's id, titulo, descricao and img sit in the course
// record it derives from, so the very record opens the course detail screen, which writes the
// access fields into it; an assessment keeps those fields there too.
struct ContentRecord : CourseRecord
{
    enum Kind { Other = -1, Course = 0, Video = 1, Assessment = 2 };

    QString content_id;
    QString content_type;
    QString description;
    QString name;
    QString status;
    QString url; // videos: the absolute address of the video page

    // content_type read as a number.
    Kind kind() const;
};
using ContentRef = QSharedPointer<ContentRecord>;
Q_DECLARE_METATYPE(ContentRef)

// The common fields of one `conteudoTrilha` element, then those of its kind; a missing one
// throws Unreadable.
ContentRef readContent(const AnswerRecord &element);

// The rows of a track's contents; each row keeps its shared record.
class ContentListModel : public RecordListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the screens")

public:
    enum Role {
        ContentIdRole = Qt::UserRole + 1,
        ContentTypeRole,
        DescriptionRole,
        NameRole,
        StatusRole,
        KindRole,
        KindTextRole,
        TituloRole,
        IdRole,
        UrlRole,
    };

    using RecordListModel::RecordListModel;

    void setRecords(QList<ContentRef> records);
    ContentRef at(int row) const { return m_records.value(row); }

    // What the item calls its kind: "Curso", "Vídeo", "Avaliação", "Conteúdo".
    static QString kindText(ContentRecord::Kind kind);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    qsizetype recordCount() const override { return m_records.size(); }

    QList<ContentRef> m_records;
};
