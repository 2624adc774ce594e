#pragma once

#include "records/CourseRecord.h"

#include <QString>

// The text handed to the content viewer: an address, "||", and the kind. Course and
// assessment addresses carry the signed-in learner, encoded as the protocol encodes values.
QString courseDescriptor(const CourseRecord &course);
QString assessmentDescriptor(const CourseRecord &course);
// What they append for the site: "&user=" and the user name, "&passw=" and the hash.
QString learnerSuffix();
