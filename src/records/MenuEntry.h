/*
 * Holds the side menu's entry type and the list model that hands entries to QML by role and to C++
 * by row or as a whole list.
 */
#pragma once

#include "records/RecordListModel.h"

#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One entry of the side menu; `id` always equals `viewKey`.
struct MenuEntry
{
    QString id;
    QString label;
    QString icon;
    QString viewKey;
};

class MenuListModel : public RecordListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the side menu")

public:
    enum Role { IdRole = Qt::UserRole + 1, LabelRole, IconRole, ViewKeyRole };

    using RecordListModel::RecordListModel;

    void setEntries(const QList<MenuEntry> &entries);
    // Refers to the model's own list, so its contents change with the next setEntries.
    const QList<MenuEntry> &entries() const { return m_entries; }
    // The row must be inside the list; there is no fallback entry.
    const MenuEntry &at(int row) const { return m_entries.at(row); }

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    qsizetype recordCount() const override { return m_entries.size(); }

    QList<MenuEntry> m_entries;
};
