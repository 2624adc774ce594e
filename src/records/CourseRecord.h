#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QMetaType>
#include <QSharedPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One course as the lists hand it to the course detail screen. Shared: the
// detail screen writes the access fields into the caller's record.
struct CourseRecord
{
    QString id;
    QString titulo;
    QString descricao;
    QString img;
    QString tem_curso; // launches only: "1" when the learner is enrolled
    QString acessar_curso;
    QString acessar_curso_url;
    QString acessar_avaliacao;
};
using CourseRef = QSharedPointer<CourseRecord>;
Q_DECLARE_METATYPE(CourseRef)

// The rows of a course list; each row keeps its shared record.
class CourseListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the screens")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role { IdRole = Qt::UserRole + 1, TituloRole, DescricaoRole, ImgRole, TemCursoRole };

    using QAbstractListModel::QAbstractListModel;

    void setRecords(QList<CourseRef> records);
    void clear() { setRecords({}); }
    const QList<CourseRef> &records() const { return m_records; }
    CourseRef at(int row) const { return m_records.value(row); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    QList<CourseRef> m_records;
};
