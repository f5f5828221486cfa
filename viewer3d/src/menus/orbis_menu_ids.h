// The command ids of the 3D control's menus. The context menus use 110 to
// 620 for their own items, 5000 to 5999 for standard views, 6000 to 9999
// for the installed tools and 10000 upwards for the commands a host adds;
// the ruler menu numbers its items apart (they never meet the context
// menus' dispatch).
#pragma once

namespace orbis3d {

enum OrbisMenuCommand : int {
  kMenuTitle = 0,
  kMenuRotate = 110,
  kMenuZoom = 120,
  kMenuPan = 130,
  kMenuSectionHandler = 135,
  kMenuSaveAsShort = 137,
  kMenuOpenShort = 138,
  kMenuFastDisplay = 140,
  kMenuOptionPanel = 150,
  kMenuAbout = 170,
  kMenuHelpContents = 175,
  kMenuPerspective = 180,
  kMenuIsometric = 190,
  kMenuStandard2D = 195,
  kMenuFront = 200,  // Front, Back, Top, Bottom, Right, Left: 200 to 205 (view kind + 199)
  kMenuLeft = 205,
  kMenuCrossSection = 210,
  kMenuGrid3D = 250,
  kMenuGrid2D = 255,
  kMenuSingleViewport = 300,
  kMenuTwoHorizontal = 310,
  kMenuTwoVertical = 320,
  kMenuFourViews = 330,
  kMenuThreePlusOne = 340,
  kMenuViewportLock = 400,
  kMenuCullFaces = 410,
  kMenuLighting = 420,
  kMenuViewAll = 500,
  kMenuZoomWindow = 510,
  kMenuFocusOnPart = 520,
  kMenuFocusOnPoint = 530,
  kMenuOpen = 600,
  kMenuSaveAs = 610,
  kMenuPrint = 620,
  kMenuFirstStandardView = 5000,
  kMenuLastStandardView = 5999,
  kMenuFirstTool = 6000,
  kMenuLastTool = 9999,
  kMenuFirstUserCommand = 10000,
};

enum OrbisRulerCommand : int {
  kRulerTitle = 100,
  kRulerShow = 300,
  kRulerGrid = 350,
  kRulerLock = 400,
  kRulerTracking = 500,
  kRulerUnits = 600,
  kRulerFirstUnit = 601,  // Millimeters ... Miles: 601 to 610
  kRulerLastUnit = 610,
  kRulerExitMode = 700,
};

}  // namespace orbis3d
