// What the 3D viewer's command bar knows of its controls by id: how the
// Update of each control is answered, which popups of the tool bar work as
// split buttons (their face runs the command held in their parameter) and
// the command each shows first, and the units list.
//
//   switch (ksviewer::UpdateKindOf(1022)) { case UpdateKind::kDirectLocked: ... }
//   if (ksviewer::MovesItsFace(1080)) ...        // a choice from the drop-down becomes the face
//
// Kinds: A direct and disabled in task mode, B direct, C a split button,
// D a split button disabled in task mode, E the units list; any other id
// is left as the bar shows it.
#pragma once

namespace ksviewer {

enum class UpdateKind { kNone, kDirectLocked, kDirect, kSplit, kSplitLocked, kUnits };

UpdateKind UpdateKindOf(int id);

struct SplitButton {
  int popup;
  int firstFace;
};
// The nine split buttons in the order their faces are first set.
extern const SplitButton kSplitButtons[9];
bool IsSplitButton(int id);
// The split buttons whose face follows the command chosen from them: all
// but the cross section's (1079), which stays on 1032.
bool MovesItsFace(int id);

inline constexpr int kUnitsList = 1189;
inline constexpr int kFirstScaleCommand = 5001;

}  // namespace ksviewer
