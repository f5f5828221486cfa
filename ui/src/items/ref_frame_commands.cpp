/*
 * Fills two command maps with handlers and state callbacks for reference frames. The map of one
 * frame reads id, active and visible flags once, in its constructor, and its captions and greying
 * work from those copies, so later changes show only in a newly built object. The map of all
 * frames caches just the check state of the tree node, which OnBeforePopup reads again before a
 * popup and ToggleShowAll then inverts.
 */
#include "ui/src/items/ref_frame_commands.h"

#include "ui/ksui_cmdid.h"

#include <vector>

#include "platform/com/bstr.h"
#include "ui/src/dialogs/ref_frame/ref_frame_dialog.h"
#include "ui/src/helpers/confirmations.h"
#include "ui/src/helpers/views_and_frames.h"
#include "ui/src/settings/ksui_settings.h"
#include "utility/vel_com_error.h"
#include "utility/vel_res_string.h"

namespace ksui {

namespace {

constexpr UINT kCommandsWorldName = 62;
constexpr UINT kShowFrame = 86;
constexpr UINT kHideFrame = 87;
constexpr UINT kShowAll = 59;
constexpr UINT kHideAll = 60;
constexpr UINT kNewFrameName = 88;

CommandState GreyedFrameState(bool greyed) { return CommandState(greyed ? kCommandDisabled : 0, 0, nullptr); }

}  // namespace

RefFrameCommands::RefFrameCommands(const MenuContext* context, IOrbis* control, IKS_ReferenceFrame* frame)
    : CommandMap(u"REFFRAME"), context_(context ? *context : MenuContext{}), control_(control), frame_(frame) {
  Register(CMD_REFFRAME_SHOW, nullptr, [this] {
    // The caption names the opposite of the current visibility. The active frame is greyed, so it
    // cannot be hidden from this menu.
    const ks::wstring caption = Caption(visible_ ? kHideFrame : kShowFrame);
    return CommandState(!framesEnabled_ || active_ ? kCommandDisabled : 0, 0, caption.c_str());
  });
  Register(CMD_REFFRAME_ACTIVE, [this] { MakeActive(); }, [this] {
    // Tested before the active flag, so an active frame shows no check mark while frames are not
    // drawn.
    if (!framesEnabled_) return CommandState(kCommandDisabled, 0, nullptr);
    return CommandState(active_ ? kCommandChecked : 0, 0, nullptr);
  });
  Register(CMD_REFFRAME_FOCUS, [this] { Focus(); }, [this] { return GreyedFrameState(!framesEnabled_); });
  // Id 0 is the frame that Caption names from the resources, not from a user id; it can be neither
  // renamed nor deleted here.
  Register(CMD_REFFRAME_RENAME, nullptr, [this] { return GreyedFrameState(frameId_ == 0); });
  Register(CMD_REFFRAME_DELETE, nullptr, [this] { return GreyedFrameState(frameId_ == 0); });
  Register(CMD_REFFRAME_PROPERTIES, [this] { ShowProperties(); }, [this] { return GreyedFrameState(!framesEnabled_); });
  // The callbacks above read these members when they are called, so filling them after the
  // registration is early enough. Without a frame the id stays -1, which keeps it apart from frame
  // 0.
  if (frame_) {
    frame_->get_id(&frameId_);
    frame_->get_Active(&active_);
    frame_->get_Visible(&visible_);
  }
  // A missing control or a failing call leaves framesEnabled_ false. With the limit of 10, display
  // code 9 greys the commands and 10 enables them.
  SHORT display = 0;
  if (control_ && SUCCEEDED(control_->get_ReferenceFrame(&display))) framesEnabled_ = display >= kFramesDrawnFrom;
}

// Frame 0 takes its name from the resources, other frames from their user id. When the user id
// cannot be read, or there is no frame, the pattern is filled with an empty name and no error is
// raised.
ks::wstring RefFrameCommands::Caption(UINT id) const {
  ks::wstring name;
  if (frameId_ == 0) {
    name = VelResString(UiResourceModule(), kCommandsWorldName).Text();
  } else if (frame_) {
    ks::Bstr user;
    if (SUCCEEDED(frame_->get_UserID(user.Out()))) name = ks::wstring(user.View());
  }
  const VelResString pattern(UiResourceModule(), id);
  VelResString text;
  text.FormatPattern(pattern.Text(), {name.c_str()});
  return ks::wstring(text.Text());
}

void RefFrameCommands::MakeActive() {
  if (!frame_) return;
  // Making a frame active also shows it, so a hidden frame does not become active unseen.
  frame_->put_Active(VARIANT_TRUE);
  frame_->put_Visible(VARIANT_TRUE);
}

void RefFrameCommands::Focus() {
  if (!frame_) throw VelComError(E_POINTER, ks::IidOf<IKS_ReferenceFrame>());
  const HRESULT hr = frame_->Focus();
  if (FAILED(hr)) throw VelComError(hr, ks::IidOf<IKS_ReferenceFrame>());
}

void RefFrameCommands::ShowProperties() { RefFrameDlg::GetInstance(&context_)->Show(control_.Get(), frame_.Get()); }

RefFramesCommands::RefFramesCommands(const MenuContext* context, IOrbis* control,
                                     std::shared_ptr<ks::ui::TreeItems> tree, ks::ui::TreeItem node)
    : CommandMap(u"REFFRAMES"),
      context_(context ? *context : MenuContext{}),
      control_(control),
      tree_(std::move(tree)),
      node_(node) {
  // Without a tree, show all and delete all are left to the host.
  Register(CMD_REFFRAMES_SHOW, tree_ ? CommandMaps::Handler([this] { ToggleShowAll(); }) : nullptr, [this] {
    // Any nonzero check state offers hide, and ToggleShowAll sets 0 in just those cases, so
    // caption and action agree.
    const ks::wstring caption(VelResString(UiResourceModule(), nodeCheckState_ != 0 ? kHideAll : kShowAll).Text());
    return CommandState(0, 0, caption.c_str());
  });
  // Two children are the least that make sense: DeleteAll passes over the child with id 0, so a
  // node holding only that one has nothing to delete.
  Register(CMD_REFFRAMES_DELETEALL, tree_ ? CommandMaps::Handler([this] { DeleteAll(); }) : nullptr,
           [this] { return GreyedFrameState(!tree_ || tree_->ChildCount(node_) < 2); });
  Register(CMD_REFFRAMES_NEW, [this] { NewFrame(); }, [this] { return GreyedFrameState(nodeCheckState_ != 1); });
}

void RefFramesCommands::OnBeforePopup() {
  if (tree_) nodeCheckState_ = tree_->CellState(node_, 0);
}

void RefFramesCommands::ToggleShowAll() {
  if (tree_) tree_->SetCellState(node_, 0, nodeCheckState_ == 0 ? 1 : 0);
}

bool RefFramesCommands::ConfirmDeleteAll() const {
  return ConfirmDeleteReferenceFrames(OwnerWindowOf(&context_));
}

void RefFramesCommands::RequireControl() const {
  if (!control_) throw VelComError(E_POINTER, ks::IidOf<IOrbis>());
}

// The control is checked before the question, so nobody confirms a deletion that cannot start. The
// first failing removal raises: frames removed before it stay removed, and the closing refresh is
// not reached.
void RefFramesCommands::DeleteAll() {
  if (!tree_) return;
  RequireControl();
  if (!ConfirmDeleteAll()) return;
  std::vector<LONG> ids;
  // All ids are collected before the first removal, so the walk over the siblings cannot be upset
  // if the tree changes while frames go.
  for (ks::ui::TreeItem child = tree_->ItemChild(node_); child != 0; child = tree_->NextSiblingItem(child))
    ids.push_back(static_cast<LONG>(tree_->ItemData(child)));
  ks::ComPtr<IKS_ReferenceFrames> frames;
  if (SUCCEEDED(control_->get_ReferenceFrames(frames.Put())) && frames) {
    for (LONG id : ids) {
      if (id == 0) continue;
      const HRESULT hr = frames->RemoveByID(id);
      if (FAILED(hr)) throw VelComError(hr, ks::IidOf<IKS_ReferenceFrames>());
    }
  }
  const HRESULT hr = control_->Refresh();
  if (FAILED(hr)) throw VelComError(hr, ks::IidOf<IOrbis>());
}

void RefFramesCommands::NewFrame() {
  RequireControl();
  const ks::wstring base(VelResString(UiResourceModule(), kNewFrameName).Text());
  WCHAR name[256] = {};
  // The limit is one below the size of the zeroed buffer, so even 255 written characters are
  // followed by a terminator.
  UniqueReferenceFrameName(control_.Get(), base.c_str(), name, 255);
  RefFrameDlg::GetInstance(&context_)->ShowNew(control_.Get(), name);
}

}  // namespace ksui
