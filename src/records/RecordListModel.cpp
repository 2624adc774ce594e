/*
 * Moves the one selected row of a list model and announces the selection role for the rows
 * affected.
 */
#include "records/RecordListModel.h"

void RecordListModel::moveSelection(int &selected, int row, int selectedRole)
{
    if (row < -1 || row >= rowCount() || row == selected)
        return;
    // The caller's variable already holds the new row when the signals go out, so a slot that
    // reads it sees the new state. Going from 2 to 5 announces rows 2 and 5; going from 2 to -1
    // announces row 2 alone, since -1 has no index.
    const int before = std::exchange(selected, row);
    for (const int r : {before, row}) {
        if (r >= 0)
            emit dataChanged(index(r), index(r), {selectedRole});
    }
}
