// OX_MouseActionMap: which navigation action each mouse button starts under
// each modifier key, and the buttons and modifiers held now.
//
//   OX_MouseActionMap map;                      // the default table
//   map.flags = OX_MouseActionMap::kLeft | OX_MouseActionMap::kShift;
//   map.GetAction();                            // 2: Shift + left pans
//
// Buttons index the table's rows (0 left, 1 middle, 2 right, 3 wheel),
// modifiers its columns (0 none, 1 Ctrl, 2 Shift, 3 Alt). The lookup takes
// the first pressed button of left, middle, right and the first held
// modifier of Ctrl, Shift, Alt.
#pragma once

#include <cstdint>

// The navigation actions. 8 (truck) has no automation name.
enum OX_MouseAction : int32_t {
  kOxActionNone = -1,
  kOxActionRotate = 0,
  kOxActionZoom = 1,
  kOxActionPan = 2,
  kOxActionRotateX = 3,
  kOxActionRotateY = 4,
  kOxActionRotateZ = 5,
  kOxActionMenu = 6,
  kOxActionEvent = 7,
  kOxActionTruck = 8,
  kOxActionXSection = 9,
};

class OX_MouseActionMap {
 public:
  // Input flag bits.
  static constexpr uint32_t kLeft = 1;
  static constexpr uint32_t kMiddle = 2;
  static constexpr uint32_t kRight = 4;
  static constexpr uint32_t kButtons = kLeft | kMiddle | kRight;
  static constexpr uint32_t kCtrl = 8;
  static constexpr uint32_t kShift = 0x10;
  static constexpr uint32_t kAlt = 0x20;
  static constexpr uint32_t kModifiers = kCtrl | kShift | kAlt;

  static constexpr int kButtonLeft = 0;
  static constexpr int kButtonMiddle = 1;
  static constexpr int kButtonRight = 2;
  static constexpr int kButtonWheel = 3;
  static constexpr int kModifierNone = 0;
  static constexpr int kModifierCtrl = 1;
  static constexpr int kModifierShift = 2;
  static constexpr int kModifierAlt = 3;

  // The default table.
  OX_MouseActionMap();

  // The action of the pressed button under the held modifier; -1 when no
  // button is pressed.
  int32_t GetAction() const;
  // The column of the held modifier (0 when none).
  int ModifierIndex() const;
  int32_t Entry(int button, int modifier) const { return table[button][modifier]; }

  uint32_t flags = 0;
  int32_t table[4][4];
};
