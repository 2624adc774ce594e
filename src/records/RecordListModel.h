#pragma once

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <utility>

// What every list model of the app shares: one list of rows, `count` for QML, a reset that
// announces a new count only when it changed, and at most one open (selected) row.
class RecordListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged FINAL)

public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const final
    {
        return parent.isValid() ? 0 : int(recordCount());
    }

signals:
    void countChanged();

protected:
    virtual qsizetype recordCount() const = 0;

    // Puts `rows` in place of `mine` in one reset; `inside` clears, within that reset, the
    // state a model keeps beside its rows.
    template <typename Rows, typename Inside> void resetRows(Rows &mine, Rows rows, Inside inside)
    {
        const bool countChanges = rows.size() != mine.size();
        beginResetModel();
        mine = std::move(rows);
        inside();
        endResetModel();
        if (countChanges)
            emit countChanged();
    }
    template <typename Rows> void resetRows(Rows &mine, Rows rows)
    {
        resetRows(mine, std::move(rows), [] {});
    }

    // Opens `row` in place of `selected` (-1 closes all) and tells both rows; a row outside
    // the list is ignored.
    void moveSelection(int &selected, int row, int selectedRole);
};
