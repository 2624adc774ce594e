#pragma once

#include <QStringList>

// What `text` reads of each row of a list model, in row order.
template <typename Model, typename Text> QStringList rowTexts(const Model *model, Text text)
{
    QStringList out;
    for (int row = 0; row < model->rowCount(); ++row)
        out << text(row);
    return out;
}
