#pragma once

// Registers the embedded free fonts under the family names the layouts use:
// RobotoRegular, RobotoBold, ArialN and fKozGro.
void registerAppFonts();
// Starts registering the faces on a thread of their own, so that parsing them overlaps the
// rest of the start; registerAppFonts() then waits for it. Call it once the application
// object exists.
void startRegisteringAppFonts();
