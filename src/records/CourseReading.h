#pragma once

#include "net/AnswerReader.h"
#include "records/CourseRecord.h"

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The catalogue records of a list answer (id_curso, nome, descricao and img of every record
// element under the container, in document order), kept as their UTF-8 texts side by side:
// a catalogue of thousands shows a dozen rows at a time, so a row's strings are made only
// when it is drawn or opened.
class CourseRows
{
public:
    enum Field { Id, Titulo, Descricao, Img, FieldCount };

    qsizetype size() const { return m_bounds.size() / FieldCount; }
    bool isEmpty() const { return m_bounds.isEmpty(); }
    QString text(qsizetype row, Field field) const;

private:
    friend CourseRows readCourseRows(const AnswerReader &, const char *, const char *, bool);
    QByteArray m_texts;
    QList<quint32> m_bounds; // per row and field: where its text ends in m_texts
};

// Reads every record: a missing element (or one without its valor) throws Unreadable, so
// nothing of a broken answer reaches a list. Without any record the answer is unreadable
// unless emptyIsList; then a missing container is an empty list too.
CourseRows readCourseRows(const AnswerReader &answer, const char *container, const char *record,
                          bool emptyIsList = false);

// A field the answer may leave out: nullopt when the element is missing; an element
// without its valor is still unreadable.
std::optional<QString> optionalText(const AnswerReader &answer, const char *field);

// The rows of a catalogue list. The record a row opens is made once and kept, so the detail
// screen writes its fields into the same record whenever that row is opened.
class CourseRowsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the screens")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role { IdRole = Qt::UserRole + 1, TituloRole, DescricaoRole, ImgRole };

    using QAbstractListModel::QAbstractListModel;

    void setRows(CourseRows rows);
    void clear() { setRows({}); }
    // The shared record of a row; null outside the list.
    CourseRef at(int row);
    QString titulo(int row) const { return text(row, CourseRows::Titulo); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    QString text(int row, CourseRows::Field field) const;

    CourseRows m_rows;
    QHash<int, CourseRef> m_opened;
};

// What the catalogue screens decide about one of their controls; the view binds to it.
// Hidden is invisible and taking no room; a control may take room while invisible.
class CatalogueControl : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the screens")
    Q_PROPERTY(bool visible READ visible NOTIFY changed)
    Q_PROPERTY(bool includeInLayout READ includeInLayout NOTIFY changed)
    Q_PROPERTY(bool enabled READ enabled NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)

public:
    explicit CatalogueControl(QObject *parent, bool shown = true);

    bool visible() const { return m_visible; }
    bool includeInLayout() const { return m_includeInLayout; }
    bool enabled() const { return m_enabled; }
    QString text() const { return m_text; }

    void show() { set(true, true, m_enabled); }
    void hide() { set(false, false, m_enabled); }
    void setIncludeInLayout(bool value) { set(m_visible, value, m_enabled); }
    void setEnabled(bool value) { set(m_visible, m_includeInLayout, value); }
    void setText(const QString &text);

signals:
    void changed();

private:
    void set(bool visible, bool includeInLayout, bool enabled);

    bool m_visible;
    bool m_includeInLayout;
    bool m_enabled = true;
    QString m_text;
};
