/*
 * Shows the side menu's entries to QML, one role per field; setEntries replaces the whole list at
 * once.
 */
#include "MenuEntry.h"

void MenuListModel::setEntries(const QList<MenuEntry> &entries)
{
    resetRows(m_entries, entries);
}

QVariant MenuListModel::data(const QModelIndex &index, int role) const
{
    // An invalid index gives an empty QVariant, as does an unknown role, and never reaches at().
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const MenuEntry &e = m_entries.at(index.row());
    switch (role) {
    case IdRole:
        return e.id;
    case LabelRole:
        return e.label;
    case IconRole:
        return e.icon;
    case ViewKeyRole:
        return e.viewKey;
    default:
        return {};
    }
}

QHash<int, QByteArray> MenuListModel::roleNames() const
{
    return {{IdRole, "id"}, {LabelRole, "label"}, {IconRole, "icon"}, {ViewKeyRole, "viewKey"}};
}
