// ui-run's listings of a 3D control's PMI and views:
//   --pmi    a line per annotation plane "plane ID VISIBLE" and, after each,
//            per annotation "annotation ID PLANE VISIBLE STATE<TAB>TYPE<TAB>
//            DESCRIPTION" (STATE the display state: 0 normal ... 4 selected)
//   --views  a line per view of the control's walk "view ID START PLANE CAMERA
//            GEO XSECTION<TAB>NAME" (each flag 1 or 0)
//
//   ui_run::ListPmi(*control);   ui_run::ListViews(*control);
//
// Each prints a one-line reason and answers false when the control gives
// no PMI space or is no 3D control.
#pragma once

#include "platform/com/dispatch.h"

namespace ui_run {

bool ListPmi(IDispatch& control);
bool ListViews(IDispatch& control);

}  // namespace ui_run
