// The units of GDI+ sizes and pages.
#pragma once

namespace Gdiplus {

enum Unit { UnitWorld = 0, UnitDisplay = 1, UnitPixel = 2, UnitPoint = 3, UnitInch = 4, UnitDocument = 5,
            UnitMillimeter = 6 };

}  // namespace Gdiplus
