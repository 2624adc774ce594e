// How the site can turn down an enrolment and the alert each way shows. The launch cards of
// the home screen and the course detail enrol through the same request, so they share rows.
#pragma once

#include "FakeAcademy.h"

#include <QTest>

inline void addEnrolmentFailureRows()
{
    QTest::addColumn<FakeAcademy::Reply>("reply");
    QTest::addColumn<QString>("alert");
    QTest::addRow("refused") << FakeAcademy::Reply{FakeAcademy::answer(
                                    "0", "Você JÁ está inscrito neste curso.")}
                             << "você já está inscrito neste curso.";
    QTest::addRow("unreadable") << FakeAcademy::Reply{FakeAcademy::document(
                                       FakeAcademy::field("success", "1"))}
                                << "erro ao cadastrar curso - erro código 1.";
    QTest::addRow("empty") << FakeAcademy::Reply{QByteArray()}
                           << "erro ao cadastrar curso - erro código 2.";
    QTest::addRow("dropped") << FakeAcademy::dropped() << kConnectionLost;
}
