#pragma once

#include "navigation/Screen.h"
#include "records/CourseRecord.h"

#include <QStringList>
#include <QVariant>

// Stands in for a screen a test does not look into, and remembers the data each
// kind was last built with.
class StandInScreen : public Screen
{
public:
    StandInScreen(const QString &kind, const QVariant &data);

    // The kind builds stand-ins from now on, in place of its real screen.
    static void replace(const QString &kind);
    // Only where no screen of that kind is built in.
    static void ensure(const QString &kind);
    // What the last stand-in of the kind was handed; invalid when none was built.
    static QVariant lastData(const QString &kind);
    static void forget();
    // The course record the stand-in detail screen ("ViewCurso") was last opened with.
    static CourseRef openedCourse();
};

// The texts of the shell's open alerts, oldest first.
QStringList openAlertTexts();
