#pragma once

#include <QAbstractListModel>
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

class MenuListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the side menu")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role { IdRole = Qt::UserRole + 1, LabelRole, IconRole, ViewKeyRole };

    using QAbstractListModel::QAbstractListModel;

    void setEntries(const QList<MenuEntry> &entries);
    const QList<MenuEntry> &entries() const { return m_entries; }
    const MenuEntry &at(int row) const { return m_entries.at(row); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    QList<MenuEntry> m_entries;
};
