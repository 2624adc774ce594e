#pragma once

#include <QString>
#include <QStringList>

// What the profile save stores must be sound: a real birth date, the names of a profile being
// edited, bounded lengths and no control characters.
namespace ProfileValidation {

// The refusal message for the first field that is not acceptable, or an empty text.
// `values` are trimmed, in kProfileFields order; `editing` is a save of an existing profile.
QString refusal(const QStringList &values, bool editing);

} // namespace ProfileValidation
