// The commands of the 3D control's reference frames: RefFrameCommands, one
// frame's menu "REFFRAME" (show 148, make active 136, focus 140, rename 154,
// delete 137, properties 142), and RefFramesCommands, the menu "REFFRAMES"
// of all frames (show all 133, delete all 134, new 138). The reference-frame
// items bind them; the 3D markup tree builds them for its frame nodes and
// hands the all-frames commands its tree and the frames' node.
//
//   RefFrameCommands commands(&context, control, frame);   // frame read once, here
//   commands.MakeActive();  commands.Focus();
//   RefFramesCommands all(&context, control, items, framesNode);
//   all.Execute(CMD_REFFRAMES_NEW);                          // the dialog on a new frame
//
// Show, rename and delete of one frame have states only: the host (or the
// tree) carries them out. Without a tree, show all and delete all are not
// handled, so that the host can act on them.
#pragma once

#include <memory>

#include "platform/com/comptr.h"
#include "platform/ui/tree_control.h"
#include "ui/src/menus/command_map.h"
#include "viewer3d/iks_reference_frame.h"
#include "viewer3d/iorbis.h"

namespace ksui {

// The control's ReferenceFrame display codes from which frame axes are drawn.
inline constexpr SHORT kFramesDrawnFrom = 10;

class RefFrameCommands final : public CommandMap {
 public:
  RefFrameCommands(const MenuContext* context, IOrbis* control, IKS_ReferenceFrame* frame);

  void MakeActive();
  void Focus();
  void ShowProperties();

  LONG FrameId() const { return frameId_; }

 private:
  // Text `id` with the frame's name for %1.
  ks::wstring Caption(UINT id) const;

  MenuContext context_;
  ks::ComPtr<IOrbis> control_;
  ks::ComPtr<IKS_ReferenceFrame> frame_;
  LONG frameId_ = -1;
  VARIANT_BOOL active_ = VARIANT_FALSE;
  VARIANT_BOOL visible_ = VARIANT_FALSE;
  bool framesEnabled_ = false;
};

class RefFramesCommands final : public CommandMap {
 public:
  RefFramesCommands(const MenuContext* context, IOrbis* control, std::shared_ptr<ks::ui::TreeItems> tree,
                    ks::ui::TreeItem node);

  void OnBeforePopup() override;
  void ToggleShowAll();
  void DeleteAll();
  void NewFrame();

 private:
  bool ConfirmDeleteAll() const;
  void RequireControl() const;

  MenuContext context_;
  ks::ComPtr<IOrbis> control_;
  std::shared_ptr<ks::ui::TreeItems> tree_;
  ks::ui::TreeItem node_ = 0;
  int nodeCheckState_ = 0;
};

}  // namespace ksui
