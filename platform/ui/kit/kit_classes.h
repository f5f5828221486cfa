// The kit's classes made in-process: a host calls RegisterKitClasses once
// (after CoInitialize, beside AtlAxWinInit) and can then create each of
// them by class id (CoCreateInstance, CLSCTX_ALL) and each control by its
// kit name in an ActiveX host window ("KsTabStrip"; kit_ids.h).
//
//   AtlAxWinInit();
//   ks::ui::kit::RegisterKitClasses();
//   hostWindow->CreateControl(kKsTabStripName, host, nullptr);
//
// Registration is once per process; later calls do nothing. The classes
// stay registered until the process ends.
#pragma once

namespace ks::ui::kit {

void RegisterKitClasses();

}  // namespace ks::ui::kit
