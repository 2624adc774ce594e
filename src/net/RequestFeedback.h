#pragma once

#include <QString>

// What the learner sees of a request besides its answer: the busy overlay and the alerts.
// The shell hands its own in when it is made; without one nothing is shown, so the request
// layer needs no window.
class RequestFeedback
{
public:
    // One flag, not a count: the shell's busy overlay.
    virtual void setWaiting(bool waiting) = 0;
    // A new alert with the text exactly as given.
    virtual void showMessage(const QString &text, const QString &kind) = 0;

protected:
    ~RequestFeedback() = default;
};
