// The table of the view commands: command id to the function that makes
// the command's object. The component builds it once, as its window is
// made; an id without a row is unknown (running it only ends the running
// command). Rows are added here as their commands are built.
//
//   std::map<int, KS3_ViewCommandCreator> table;
//   ksviewer::AddViewCommandRows(table);
//   KS3_ViewCommand* focus = table.at(1021)(component, 1021);   // KS3_VC_FocusAll
#pragma once

#include <map>

#include "components/viewer3d/src/component/ks3_viewer_component.h"

namespace ksviewer {

void AddViewCommandRows(std::map<int, KS3_ViewCommandCreator>& table);

}  // namespace ksviewer
