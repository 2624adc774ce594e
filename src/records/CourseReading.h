#pragma once

#include "net/AnswerReader.h"
#include "records/CourseRecord.h"
#include "records/CourseRows.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// A field the answer may leave out: nullopt when the element is missing; an element
// without its valor is still unreadable.
std::optional<QString> optionalText(const AnswerReader &answer, const char *field);
