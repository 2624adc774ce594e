#pragma once

// Registers the embedded free fonts under the family names the layouts use:
// RobotoRegular, RobotoBold, ArialN and fKozGro.
void registerAppFonts();
// The families no first screen needs.
void registerLaterAppFonts();
