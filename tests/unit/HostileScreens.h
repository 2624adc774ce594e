#pragma once

// The screens of the hostile site table: each kind that talks to the site, each way it sends
// a request, and what it shows for a refusal or a success.

#include "FakeAcademy.h"

#include "navigation/Screen.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

// What a screen does with a refusal (`success` not 1) of the action the case answered.
enum class OnRefusal {
    ShowsMessage, // the answer's message in an alert
    ShowsText,    // a fixed text of its own in an alert (refusalText)
    Nothing,      // the screen stays as it was
    Unreadable,   // it reads the answer's fields anyway: code 1
    EmptyLabel,   // its own empty-list text in a label
};

// One screen kind that talks to the site, and how its request is made.
struct ScreenRow
{
    const char *name;
    QString kind; // pushed over the login screen; the login screen itself is the first
    bool signedIn = true;
    // The screen's data; the case's picture address for screens handed a record.
    std::function<QVariant(const QString &picture)> data = {};
    // Sane answers for what must succeed before the hostile request (scripted per action).
    std::function<void(FakeAcademy &)> prepare = {};
    // Sends the hostile request when it is not sent at creation.
    std::function<void(Screen *)> trigger = {};
    // The actions the hostile answer meets, in order: a chain lists each.
    QStringList actions = {};
    OnRefusal onRefusal = OnRefusal::Nothing;
    const char *emptyLabel = nullptr; // the label of OnRefusal::EmptyLabel
    QString emptyText = {};
    QString refusalText = {}; // the text of OnRefusal::ShowsText
    // Whether the screen's success shows the answer's message (an enrolment, say), or a fixed
    // text of its own.
    bool successShowsMessage = false;
    QString successText = {};
    // The kind on top after a success (the login screen goes on to the home screen).
    QString afterSuccess = {};
    // Whether the screen on top after a success shows pictures named by the answer or data,
    // and texts of the answer other than its message.
    bool showsPictures = true;
    bool showsAnswerTexts = true;
};

// Every screen kind that talks to the site, each way it sends a request: adding a screen is
// one row there.
const QList<ScreenRow> &screenRows();
