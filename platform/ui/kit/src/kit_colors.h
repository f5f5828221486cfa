// The kit's colour table, one per process, and the tab strips that paint
// with it: setting the face entry (15) repaints every strip of the kit.
#pragma once

#include "platform/base/types.h"
#include "platform/com/ole_control.h"
#include "platform/ui/window_types.h"

namespace ks::ui::kit {

constexpr int kKitColorCount = 32;
constexpr int kKitFaceColor = 15;

// False for an index outside the table.
bool KitColor(int index, OLE_COLOR& colour);
bool SetKitColor(int index, OLE_COLOR colour);

// A strip of the kit paints its face with entry 15 while it is known.
void AddKitStrip(HWND strip);
void RemoveKitStrip(HWND strip);

}  // namespace ks::ui::kit
