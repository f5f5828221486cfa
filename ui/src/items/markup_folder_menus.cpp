/*
 * Runs the commands of the markup tree's two folders and of a mixed selection of markups and
 * frames. Both folders share one class: a constant row gives each its command ids, captions and
 * clipboard format, and the constructor binds them to the methods. The folder's check state,
 * cached in folderChecked_, decides both the caption of the show-or-hide entry and the direction
 * of the switch. The selection menu works through its keys in the order they were added and
 * refreshes the control as it goes.
 */
#include "ui/src/items/markup_folder_menus.h"

#include "markups/iks_markup.h"
#include "platform/ui/clipboard.h"
#include "ui/ksui_cmdid.h"
#include "ui/src/helpers/confirmations.h"
#include "ui/src/helpers/markup_access.h"
#include "ui/src/helpers/markup_clipboard.h"
#include "ui/src/helpers/ui_texts.h"
#include "ui/src/helpers/views_and_frames.h"
#include "utility/vel_com_error.h"
#include "viewer3d/iks_reference_frame.h"

namespace ksui {

namespace {

// One row per folder; `format` is the name of the clipboard format, turned into its number
// wherever it is needed.
struct FolderEntries {
  const char16_t* menuName;
  LONG showAll, paste, deleteAll;
  UINT showCaption, hideCaption;
  const WCHAR* format;
};

constexpr FolderEntries kDimensionEntries{u"DIMENSIONS", 374, 300, 375, 48, 49, kDimensionMarkupFormat};
constexpr FolderEntries kNoteEntries{u"NOTES", 371, 299, 372, 51, 52, kNoteMarkupFormat};

// The reference is to a constant with static storage, so the constructor's lambdas may keep it
// after the constructor has returned.
const FolderEntries& EntriesOf(MarkupFolder folder) {
  return folder == MarkupFolder::kDimensions ? kDimensionEntries : kNoteEntries;
}

void CheckControlCall(HRESULT hr) { VelCheck(hr, ks::IidOf<IOrbis>()); }

}  // namespace

// --- the folders ----------------------------------------------------------------------

MarkupFolderMenu::MarkupFolderMenu(MarkupFolder folder, MenuContext* context, IOrbis* control,
                                   std::shared_ptr<ks::ui::TreeItems> items, ks::ui::TreeItem node)
    : CommandMap(EntriesOf(folder).menuName),
      folder_(folder),
      context_(context),
      contextCopy_(context ? *context : MenuContext{}),
      control_(control),
      items_(std::move(items)),
      node_(node) {
  const FolderEntries& entries = EntriesOf(folder);
  Register(entries.showAll, [this] { ToggleShowAll(); }, [this, &entries] {
    return CommandState(0, 0, UiText(folderChecked_ != 0 ? entries.hideCaption : entries.showCaption).c_str());
  });
  // Registering a name that is already registered gives the same number again, so this test and
  // Paste agree on the format.
  Register(entries.paste, [this] { Paste(); }, [&entries] {
    return CommandState(IsClipboardFormatAvailable(RegisterClipboardFormatW(entries.format)) ? 0 : kCommandDisabled,
                        0, nullptr);
  });
  Register(entries.deleteAll, [this] { DeleteAll(); }, [this] {
    return CommandState(items_ && items_->ItemChild(node_) != 0 ? 0 : kCommandDisabled, 0, nullptr);
  });
  // Read here as well as before a popup, so that a command executed without a popup still switches
  // from the folder's real state.
  ReadFolderState();
}

void MarkupFolderMenu::ReadFolderState() {
  if (items_) folderChecked_ = items_->CellState(node_, 0);
}

// Works from the cached state: 0 becomes 1, and any other value becomes 0. The cache itself is
// left alone until the next ReadFolderState.
void MarkupFolderMenu::ToggleShowAll() {
  if (items_) items_->SetCellState(node_, 0, folderChecked_ != 0 ? 0 : 1);
}

void MarkupFolderMenu::Paste() {
  // The dimensions folder pastes into the tree's own context, the notes
  // folder into the copy it took.
  MenuContext* target = folder_ == MarkupFolder::kDimensions ? context_ : &contextCopy_;
  Paste3DMarkupFromClipboard(target, control_.Get(), RegisterClipboardFormatW(EntriesOf(folder_).format));
}

void MarkupFolderMenu::DeleteAll() {
  if (!control_) throw VelComError(E_POINTER, ks::IidOf<IOrbis>());
  const HWND owner = OwnerWindowOf(folder_ == MarkupFolder::kDimensions ? context_ : &contextCopy_);
  const bool yes = folder_ == MarkupFolder::kDimensions ? ConfirmDeleteDimensions(owner) : ConfirmDeleteNotes(owner);
  if (!yes) return;
  // The ids are collected before the first deletion, so the walk from sibling to sibling does not
  // depend on what deleting does to the tree.
  std::vector<LONG> ids;
  if (items_)
    for (ks::ui::TreeItem child = items_->ItemChild(node_); child != 0; child = items_->NextSiblingItem(child))
      ids.push_back(static_cast<LONG>(items_->ItemData(child)));
  for (LONG id : ids) {
    // An item whose data is 0 names no markup to delete.
    if (id == 0) continue;
    LONG result = 0;
    CheckControlCall(control_->SceneDeleteMarkup(id, &result));
  }
  CheckControlCall(control_->Refresh());
}

// --- a selection ----------------------------------------------------------------------

MarkupMultiSelMenu::MarkupMultiSelMenu(MenuContext* context, IOrbis* control)
    : CommandMap(u"Markupmultisel"), context_(context), control_(control) {
  Register(CMD_2DMARKUP_SHOW, [this] { ToggleVisibility(); }, nullptr);
  // The question belongs to the command alone: Delete called directly removes the selection
  // without asking.
  Register(CMD_2DMARKUP_DELETE, [this] {
    if (ConfirmDeleteMarkups(OwnerWindowOf(context_))) Delete();
  }, [] { return CommandState(); });
}

// Dereferences control_ untested, so callers must have checked it first, as ToggleVisibility and
// Delete do.
void MarkupMultiSelMenu::Refresh() { CheckControlCall(control_->Refresh()); }

// Flips each key by its own state instead of giving all one state: with one markup shown and one
// hidden, the two swap. A key added twice is flipped twice and ends as it began.
void MarkupMultiSelMenu::ToggleVisibility() {
  if (!control_) throw VelComError(E_POINTER, ks::IidOf<IOrbis>());
  for (const Key& key : keys_) {
    if (key.frame) {
      ks::ComPtr<IKS_ReferenceFrame> frame;
      // A frame that cannot be found is skipped, and so is a markup without IKS_Markup2 below; a
      // failing SceneGetMarkup raises and ends the loop.
      if (!GetReferenceFrameById(control_.Get(), key.id, frame.Put())) continue;
      VARIANT_BOOL visible = VARIANT_FALSE;
      VelCheck(frame->get_Visible(&visible), ks::IidOf<IKS_ReferenceFrame>());
      VelCheck(frame->put_Visible(visible ? VARIANT_FALSE : VARIANT_TRUE), ks::IidOf<IKS_ReferenceFrame>());
    } else {
      ks::ComPtr<IUnknown> found;
      CheckControlCall(control_->SceneGetMarkup(key.id, found.Put()));
      ks::ComPtr<IKS_Markup2> markup;
      if (!found || FAILED(found->QueryInterface(ks::IidOf<IKS_Markup2>(), markup.PutVoid())) || !markup) continue;
      VARIANT_BOOL visible = VARIANT_FALSE;
      VelCheck(markup->GetVisible(&visible), ks::IidOf<IKS_Markup2>());
      VelCheck(markup->SetVisible(visible ? VARIANT_FALSE : VARIANT_TRUE), ks::IidOf<IKS_Markup2>());
    }
    if (context_) context_->modified = true;
    Refresh();
  }
  Refresh();
}

void MarkupMultiSelMenu::Delete() {
  if (!control_) throw VelComError(E_POINTER, ks::IidOf<IOrbis>());
  for (const Key& key : keys_) {
    if (key.frame) {
      ks::ComPtr<IKS_ReferenceFrames> frames;
      if (SUCCEEDED(control_->get_ReferenceFrames(frames.Put())) && frames) {
        // Whether the frame is active has to be read before RemoveByID, while it can still be
        // looked up by its id.
        bool wasActive = false;
        ks::ComPtr<IKS_ReferenceFrame> frame;
        if (GetReferenceFrameById(control_.Get(), key.id, frame.Put())) {
          VARIANT_BOOL active = VARIANT_FALSE;
          // The result is not checked: a frame whose state cannot be read counts as inactive.
          frame->get_Active(&active);
          wasActive = active == VARIANT_TRUE;
        }
        VelCheck(frames->RemoveByID(key.id), ks::IidOf<IKS_ReferenceFrames>());
        ks::ComPtr<IKS_ReferenceFrame> world;
        // Removing the active frame hands the active role to the frame with id 0, if there is one.
        if (wasActive && GetReferenceFrameById(control_.Get(), 0, world.Put()))
          VelCheck(world->put_Active(VARIANT_TRUE), ks::IidOf<IKS_ReferenceFrame>());
      }
    } else if (key.id != 0) {
      LONG result = 0;
      CheckControlCall(control_->SceneDeleteMarkup(key.id, &result));
    }
    if (context_) context_->modified = true;
    Refresh();
  }
  Refresh();
}

}  // namespace ksui
