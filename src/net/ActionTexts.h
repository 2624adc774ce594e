#pragma once

#include <QString>

// Shown for every transport failure, whatever the action.
inline const QString kConnectionFailureText =
    QStringLiteral("ocorreu uma falha na conexão.\npor favor, verifique seu acesso à internet.");

// The action's sentence for error code 1 (unreadable answer) or 2 (empty answer).
QString actionErrorText(const QString &action, int code);

// Lower-cases by the device's locale and opens a new alert dialog with the text, through the
// installed feedback.
void showAlertMessageToUser(const QString &text,
                            const QString &kind = QStringLiteral("Information"));

// Passes the busy overlay's flag on to the installed feedback (the shell's overlay).
void managePopupProcessandoVisibility(bool visible);
