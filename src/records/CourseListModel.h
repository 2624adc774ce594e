#pragma once

#include "records/CourseReading.h"
#include "records/CourseRecord.h"
#include "records/RecordListModel.h"

#include <QHash>
#include <QSet>
#include <QtQml/qqmlregistration.h>

// The rows of every course list (launches, catalogue, search, my courses). The record a row
// opens is made once and kept, so the detail screen writes its fields into the same record
// whenever that row is opened. Rows draw their picture from `picture`, the address the one
// picture rule allows. The launch cards also read their enrol button: its caption and
// whether a successful enrolment hid it.
class CourseListModel : public RecordListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the screens")

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        TituloRole,
        DescricaoRole,
        ImgRole,
        TemCursoRole,
        PictureRole,
        CaptionRole,
        ButtonVisibleRole
    };

    using RecordListModel::RecordListModel;

    // New rows, every button shown.
    void setRows(CourseRows rows);
    void clear() { setRows({}); }
    // The shared record of a row; null outside the list.
    CourseRef at(int row);
    // The row whose record this is; -1 when it is not one of them.
    int rowOf(const CourseRef &record) const;
    QString titulo(int row) const { return m_rows.text(row, CourseRows::Titulo); }

    void hideButton(int row);
    bool buttonVisible(int row) const { return !m_hidden.contains(row); }
    // "ACESSAR" for a course the learner has (tem_curso reads as the number 1).
    static QString inscrevaseCaption(const QString &temCurso);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    qsizetype recordCount() const override { return m_rows.size(); }

    CourseRows m_rows;
    QHash<int, CourseRef> m_opened;
    QSet<int> m_hidden;
    bool m_compactPending = false;
};
