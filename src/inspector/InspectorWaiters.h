#pragma once

#include "Inspector.h"

#include <QJsonObject>
#include <QObject>
#include <functional>

// Requests that answer later, once the app reached a state.
namespace InspectorWaiters {

// Answers once idle() holds on two polls in a row, or with describe()'s state at the deadline.
void whenIdle(QObject *parent, std::function<bool()> idle, std::function<QJsonObject()> describe,
              int timeoutMs, Inspector::Reply done);
// Calls attempt until it answers (an empty object means "not laid out yet"); attempt(true)
// is the last try and must answer.
void whenRowReady(QObject *parent, std::function<QJsonObject(bool last)> attempt,
                  Inspector::Reply done);

} // namespace InspectorWaiters
