#pragma once

#include "records/CourseRecord.h"

#include <QList>

// The three courses of the featured slideshow, shipped with the app (one row per
// slide, in slide order). A relative picture address is taken on the configured
// site, so the rows follow the server the app talks to.
namespace FeaturedCourses {

int count();
// A new record from row `row` (0-based), or null when the table has no such row.
CourseRef course(int row);

} // namespace FeaturedCourses
