/*
 * Turns the held buttons and modifier keys into a view action, with the button choosing the table
 * row and the modifier the column.
 */
#include "viewer3d/views/ox_mouse_action_map.h"

OX_MouseActionMap::OX_MouseActionMap()
    : table{{kOxActionRotate, kOxActionZoom, kOxActionPan, kOxActionTruck},
            {kOxActionPan, kOxActionRotateX, kOxActionRotateY, kOxActionPan},
            {kOxActionMenu, kOxActionMenu, kOxActionMenu, kOxActionMenu},
            {kOxActionZoom, kOxActionTruck, kOxActionRotateZ, kOxActionRotateX}} {}

// Ctrl wins over Shift and Shift over Alt, so Ctrl+Shift uses the Ctrl column.
int OX_MouseActionMap::ModifierIndex() const {
  if (flags & kCtrl) return kModifierCtrl;
  if (flags & kShift) return kModifierShift;
  if (flags & kAlt) return kModifierAlt;
  return kModifierNone;
}

int32_t OX_MouseActionMap::GetAction() const {
  int button;
  if (flags & kLeft) button = kButtonLeft;
  else if (flags & kMiddle) button = kButtonMiddle;
  else if (flags & kRight) button = kButtonRight;
  else return kOxActionNone;
  return table[button][ModifierIndex()];
}
