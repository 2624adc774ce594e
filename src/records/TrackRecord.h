#pragma once

#include "net/AnswerReader.h"
#include "records/RecordListModel.h"

#include <QList>
#include <QMetaType>
#include <QSharedPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One learning track as the track list received it; handed unchanged to the track's contents.
struct TrackRecord
{
    QString trail_id;
    QString trail_name;
    QString trail_desc;
    QString num_cursos;
    QString status;
};
using TrackRef = QSharedPointer<TrackRecord>;
Q_DECLARE_METATYPE(TrackRef)

// The five fields of one `trilha` element; a missing one throws Unreadable.
TrackRef readTrack(const AnswerRecord &element);

// The rows of the track list. Besides the fields as received, each row offers the count and
// the status as the item shows them.
class TrackListModel : public RecordListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the screens")

public:
    enum Role {
        TrailIdRole = Qt::UserRole + 1,
        TrailNameRole,
        TrailDescRole,
        NumCursosRole,
        StatusRole,
        NumCursosTextRole,
        StatusTextRole,
    };

    using RecordListModel::RecordListModel;

    void setRecords(QList<TrackRef> records);
    TrackRef at(int row) const { return m_records.value(row); }

    // "1 curso", "4 cursos"; a count that is no whole number is shown as it came.
    static QString numCursosText(const QString &numCursos);
    // "Situação: …", or nothing when the server stated none.
    static QString statusText(const QString &status);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    qsizetype recordCount() const override { return m_records.size(); }

    QList<TrackRef> m_records;
};
