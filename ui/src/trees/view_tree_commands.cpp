// The 3D view tree's commands: its own map (new view 156, delete all user
// views 157, delete view 382, edit the name 152), the tool bar (1030 new,
// 1031 delete) and the five node menus:
//   "USERVIEWS" (the user views folder): 156, 157 (enabled with a child);
//   "VIEWITEM" (any view): 368 start view (checked when it is the start
//     view), 149 camera, 738 geometric state, 150 cross-section (each while
//     the view has none), 382 delete, 152 rename;
//   "VIEWCAMERA": 32815 update, 32813 remove; "VIEWGEOSTATE": 32817
//     update, 32814 remove; "VIEWXSECTION": 32819 update, 32815 remove
//     (both while the section is on).
// A chosen command goes to the host, then the menu, then the tree's map;
// a handled one redraws the viewer. No menu opens at level 1 or less or in
// running mode.
#include <memory>

#include "platform/com/bstr.h"
#include "platform/com/late_call.h"
#include "platform/ui/kit/icommand_bars.h"
#include "ui/src/dialogs/view_name_dialog.h"
#include "ui/src/helpers/confirmations.h"
#include "ui/src/helpers/views_and_frames.h"
#include "ui/src/trees/view_tree.h"
#include "utility/vel_com_error.h"

namespace ksui {
namespace {

CommandState Disabled() { return CommandState(kCommandDisabled, 0, nullptr); }
CommandState EnabledWhen(bool enabled) { return enabled ? CommandState() : Disabled(); }

// The caller names the viewer method to ask, so one helper serves ViewHasCamera, ViewHasGeoState
// and ViewHasXSection.
bool ViewerSays(IOrbis* viewer, HRESULT (STDMETHODCALLTYPE IOrbis::*query)(LONG, VARIANT_BOOL*), LONG id) {
  VARIANT_BOOL answer = VARIANT_FALSE;
  VelCheck((viewer->*query)(id, &answer));
  return answer == VARIANT_TRUE;
}

bool XSectionOn(IOrbis* viewer) {
  VARIANT_BOOL on = VARIANT_FALSE;
  VelCheck(viewer->SceneGetXSectionEnabled(&on));
  return on == VARIANT_TRUE;
}

// The base of the menus of one view's node: the view and the viewer.
class ViewNodeMenu : public CommandMap {
 protected:
  // The id is copied, so the menu does not depend on the tree's ViewNodeData, which is deleted
  // with its item.
  ViewNodeMenu(ks::wstring_view name, LONG id, IOrbis* viewer) : CommandMap(name), id_(id), viewer_(viewer) {}
  bool Plane() const { return IsPlaneModeView(viewer_.Get(), id_); }
  // The user view test comes first, so the viewer is asked about plane mode only for user views.
  bool UserNotPlane() const { return IsUserViewId(id_) && !Plane(); }

  LONG id_;
  ks::ComPtr<IOrbis> viewer_;
};

// The items are a plain pointer that the menu does not own, so it must not outlive them;
// ShowNodeMenu builds and drops it within one call.
class UserViewsFolderMenu final : public CommandMap {
 public:
  UserViewsFolderMenu(ks::ui::TreeItems* items, TreeItem folder, IOrbis* viewer)
      : CommandMap(u"USERVIEWS"), items_(items), folder_(folder), viewer_(viewer) {
    // No action is given here: the tree's own map holds the one for this id (RegisterCommands).
    Register(Ksui3DViewTree::kDeleteAllUserViews, nullptr,
             [this] { return EnabledWhen(items_->ChildCount(folder_) > 0); });
  }

 private:
  ks::ui::TreeItems* items_;
  TreeItem folder_;
  ks::ComPtr<IOrbis> viewer_;
};

// Opens on standard, user and plane views alike, and leaves it to the state callbacks to sort out
// what applies. Apart from renaming, its commands need a user view that is not a plane view.
class ViewItemMenu final : public ViewNodeMenu {
 public:
  ViewItemMenu(LONG id, IOrbis* viewer) : ViewNodeMenu(u"VIEWITEM", id, viewer) {
    Register(368, [this] { ToggleStartView(); }, [this] { return StartViewState(); });
    // This and the next two commands capture a part for the first time; once it exists, the menu
    // of its own node updates it.
    Register(149, [this] {
               INT changed = 0;
               VelCheck(viewer_->ViewUpdateCamera(id_, -1, &changed));
             },
             [this] { return CaptureState(&IOrbis::ViewHasCamera, false); });
    Register(738, [this] {
               VARIANT_BOOL done = VARIANT_FALSE;
               VelCheck(viewer_->ViewCaptureGeoState(id_, nullptr, &done));
             },
             [this] { return CaptureState(&IOrbis::ViewHasGeoState, false); });
    Register(150, [this] {
               VARIANT_BOOL done = VARIANT_FALSE;
               VelCheck(viewer_->ViewCaptureXSection(id_, &done));
             },
             [this] { return CaptureState(&IOrbis::ViewHasXSection, true); });
    Register(Ksui3DViewTree::kDeleteView, nullptr, [this] { return EnabledWhen(UserNotPlane()); });
    // Renaming also takes standard views, whose new names OnAfterEdit stores through
    // StoreStdViewName.
    Register(Ksui3DViewTree::kEditName, nullptr,
             [this] { return EnabledWhen((IsUserViewId(id_) || IsStandardViewId(id_)) && !Plane()); });
  }

 private:
  // Enabled only while the part can be captured and is not there yet. For a user view with nothing
  // captured while the section is off, 149 and 738 are enabled and 150 is disabled, since only 150
  // passes needsSection as true.
  CommandState CaptureState(HRESULT (STDMETHODCALLTYPE IOrbis::*has)(LONG, VARIANT_BOOL*), bool needsSection) const {
    if (!UserNotPlane() || ViewerSays(viewer_.Get(), has, id_)) return Disabled();
    return EnabledWhen(!needsSection || XSectionOn(viewer_.Get()));
  }
  CommandState StartViewState() const {
    if (!UserNotPlane()) return Disabled();
    LONG start = -1;
    VelCheck(viewer_->ViewGetStart(&start));
    return start == id_ ? CommandState(kCommandChecked, 0, nullptr) : CommandState();
  }
  // The start view again becomes the document's own "Panoptic40 Start View".
  void ToggleStartView() {
    LONG start = -1;
    LONG set = -1;
    VelCheck(viewer_->ViewGetStart(&start));
    if (start == id_) {
      const LONG own = GetStartView(viewer_.Get());
      // With -1 there is no own start view to go back to, so id_ stays the start view.
      if (own != -1) VelCheck(viewer_->ViewSetAsStart(own, &set));
    } else {
      VelCheck(viewer_->ViewSetAsStart(id_, &set));
    }
  }
};

// AddContentNode adds a camera node only when the viewer says the view has a camera, so these
// commands carry no state callback of their own.
class ViewCameraMenu final : public ViewNodeMenu {
 public:
  ViewCameraMenu(LONG id, IOrbis* viewer) : ViewNodeMenu(u"VIEWCAMERA", id, viewer) {
    Register(32815, [this] {
               INT changed = 0;
               VelCheck(viewer_->ViewUpdateCamera(id_, -1, &changed));
             },
             nullptr);
    Register(32813, [this] {
               INT changed = 0;
               // The tree is not touched here; OnViewCameraRemoved takes the node out when the
               // viewer reports the removal.
               VelCheck(viewer_->ViewRemoveCamera(id_, &changed));
             },
             nullptr);
  }
};

class ViewGeoStateMenu final : public ViewNodeMenu {
 public:
  ViewGeoStateMenu(LONG id, IOrbis* viewer) : ViewNodeMenu(u"VIEWGEOSTATE", id, viewer) {
    Register(32817, [this] {
               VARIANT_BOOL done = VARIANT_FALSE;
               // Updating is capturing again, with the same call ViewItemMenu makes for the first
               // capture.
               VelCheck(viewer_->ViewCaptureGeoState(id_, nullptr, &done));
             },
             nullptr);
    Register(32814, [this] {
               VARIANT_BOOL done = VARIANT_FALSE;
               VelCheck(viewer_->ViewRemoveGeoState(id_, &done));
             },
             nullptr);
  }
};

class ViewXSectionMenu final : public ViewNodeMenu {
 public:
  ViewXSectionMenu(LONG id, IOrbis* viewer) : ViewNodeMenu(u"VIEWXSECTION", id, viewer) {
    Register(32819, [this] {
               VARIANT_BOOL done = VARIANT_FALSE;
               VelCheck(viewer_->ViewCaptureXSection(id_, &done));
             },
             [this] { return EnabledWhen(XSectionOn(viewer_.Get())); });
    // The id 32815 removes here but updates in ViewCameraMenu. The two do not clash because each
    // popup has a map of its own and the tree's map does not hold this id.
    Register(32815, [this] {
               VARIANT_BOOL done = VARIANT_FALSE;
               VelCheck(viewer_->ViewRemoveXSection(id_, &done));
             },
             [this] { return EnabledWhen(XSectionOn(viewer_.Get())); });
  }
};

// The id of a tool bar control, 0 when it cannot be read.
int ViewToolbarControlId(IDispatch* control) {
  ks::Variant id;
  // Only a VT_I4 answer counts. The 0 given otherwise matches neither tool id, so
  // RunToolbarCommand then does nothing.
  if (FAILED(ks::LateInvoke(control, kControlId, DISPATCH_PROPERTYGET, {}, &id)) || id.vt != VT_I4) return 0;
  return id.lVal;
}

}  // namespace

// Called from the constructor. UserViewsFolderMenu and ViewItemMenu register 157, 382 and 152
// without an action, so the entries here carry them out.
void Ksui3DViewTree::RegisterCommands() {
  commands_.AddExecute(kNewView, [this] { NewView(); });
  commands_.AddExecute(kDeleteAllUserViews, [this] { DeleteAllUserViews(); });
  commands_.AddExecute(kDeleteView, [this] { DeleteView(); });
  commands_.AddExecute(kEditName, [this] { EditSelectedName(); });
}

// Picks the command map by the node's kind, shows it as a popup and runs what was chosen. The
// record is read only before the popup opens, so it may go away while the menu is up.
void Ksui3DViewTree::ShowNodeMenu(TreeItem item) {
  KsuiSettings& settings = KsuiSettings::GetInstance();
  if (settings.GetLevel() <= 1 || RunningMode() || !viewer_) return;
  const ViewNodeData* record = GetNodeData(item);
  if (!record) return;
  std::unique_ptr<CommandMap> menu;
  switch (record->kind) {
    case ViewNodeData::kUserFolder:
      menu = std::make_unique<UserViewsFolderMenu>(Items(), item, viewer_.Get());
      break;
    case ViewNodeData::kView:
      menu = std::make_unique<ViewItemMenu>(record->id, viewer_.Get());
      break;
    case ViewNodeData::kCamera:
      menu = std::make_unique<ViewCameraMenu>(record->id, viewer_.Get());
      break;
    case ViewNodeData::kGeoState:
      menu = std::make_unique<ViewGeoStateMenu>(record->id, viewer_.Get());
      break;
    case ViewNodeData::kXSection:
      menu = std::make_unique<ViewXSectionMenu>(record->id, viewer_.Get());
      break;
    // The standard and the plane folder have no menu.
    default:
      return;
  }
  const int chosen = menu->TrackPopup();
  if (!chosen) return;
  // The order matters: 149 is carried out by the menu's own map, while 382 has no action there and
  // goes on to DeleteView in the tree's map. An id that neither handles skips the redraw.
  if (!menu->Execute(chosen) && !commands_.Execute(chosen)) return;
  RefreshViewer();
}

// Gives the new view's id, or a negative number when there is no viewer or none was made. The view
// is created before the dialog opens, so an answer other than OK still returns its id, but sets no
// name, creator or changer and does not call UpdateTreeViews.
LONG Ksui3DViewTree::NewView() {
  if (!viewer_) return -1;
  LONG id = -1;
  VelCheck(viewer_->NewView(&id));
  if (id < 0) return id;
  ViewNameDlg dialog(&context_);
  if (dialog.DoModal() != IDOK) return id;
  WCHAR name[ViewNameDlg::kNameLength] = {};
  dialog.GetName(name, ViewNameDlg::kNameLength);
  LONG result = -1;
  // The buffer starts zeroed; an empty name leaves the view the one it was created with.
  if (name[0]) VelCheck(viewer_->ViewSetName(id, ks::Bstr(name).Get(), &result));
  const ks::Bstr user(KsuiSettings::GetInstance().GetUserName());
  INT changed = 0;
  VelCheck(viewer_->ViewSetCreator(id, user.Get(), &changed));
  // AddUserView shows the changer in column 1, so it is set for a new view too.
  VelCheck(viewer_->ViewSetChanger(id, user.Get(), &changed));
  if (dialog.GetSetAsStart()) VelCheck(viewer_->ViewSetAsStart(id, &result));
  // Comes last, so that a rebuild through OnUpdateTreeViews reads the final name and changer.
  VelCheck(viewer_->UpdateTreeViews());
  return id;
}

void Ksui3DViewTree::DeleteView() {
  if (!viewer_) return;
  LONG result = -1;
  // From the node menu the pressed item is still set and its view comes first. From the tool bar
  // it is normally 0 again after OnMouseUp, GetNodeData gives null, and the selected view is
  // taken.
  const ViewNodeData* pressed = GetNodeData(mouseDownItem_);
  if (pressed && pressed->kind == ViewNodeData::kView) {
    // Copied before the deletion: when the view's node is removed, OnItemRemoved deletes the
    // record that pressed points to.
    const LONG id = pressed->id;
    if (ConfirmDeleteView(OwnerWindow(), viewer_.Get(), id)) {
      VelCheck(viewer_->ViewDelete(id, &result));
      // The result starts at -1, so only an answer of 0 or more counts as deleted and ends the
      // command here.
      if (result >= 0) return;
    }
  }
  const ViewNodeData* selected = GetNodeData(FirstSelected());
  if (!selected || selected->kind != ViewNodeData::kView) return;
  const LONG id = selected->id;
  if (ConfirmDeleteView(OwnerWindow(), viewer_.Get(), id)) VelCheck(viewer_->ViewDelete(id, &result));
}

void Ksui3DViewTree::DeleteAllUserViews() {
  if (!viewer_ || !ConfirmDeleteViews(OwnerWindow())) return;
  // The ids are taken first: each deletion removes its node through ViewRemoved.
  std::vector<LONG> ids;
  ks::ui::TreeItems& items = *Items();
  // Visits only the direct children of the user folder, so content nodes below a view are passed
  // over and plane views, which hang under their own folder, are kept.
  for (TreeItem child = userFolder_ ? items.ItemChild(userFolder_) : 0; child; child = items.NextSiblingItem(child))
    if (const ViewNodeData* record = GetNodeData(child); record && record->kind == ViewNodeData::kView)
      ids.push_back(record->id);
  for (LONG id : ids) {
    LONG result = -1;
    VelCheck(viewer_->ViewDelete(id, &result));
  }
  RefreshViewer();
}

void Ksui3DViewTree::EditSelectedName() {
  // Only starts the edit: OnBeforeEdit can still refuse it, and OnAfterEdit stores the new name.
  if (const TreeItem item = FirstSelected()) Items()->Edit(item, 0);
}

// The rule is the one ViewItemMenu applies to 382, a user view that is not a plane view, but taken
// from the selection instead of the pressed item.
bool Ksui3DViewTree::GetDeleteViewState() {
  const ViewNodeData* record = GetNodeData(FirstSelected());
  if (!viewer_ || !record || record->kind != ViewNodeData::kView || !IsUserViewId(record->id)) return false;
  return !IsPlaneModeView(viewer_.Get(), record->id);
}

void Ksui3DViewTree::RunToolbarCommand(int id) {
  if (id == kToolNewView)
    NewView();
  else if (id == kToolDeleteView)
    DeleteView();
}

// Running mode disables both tools; outside it only the delete tool depends on the selection.
bool Ksui3DViewTree::ToolbarEnabled(int id) {
  if (RunningMode()) return false;
  if (id != kToolDeleteView) return true;
  // An exception from asking the viewer ends here as a disabled tool, since OnToolbarUpdate does
  // not run inside Guarded.
  try {
    return GetDeleteViewState();
  } catch (...) {
    return false;
  }
}

void Ksui3DViewTree::OnToolbarExecute(IDispatch* control) {
  Guarded([&] { RunToolbarCommand(ViewToolbarControlId(control)); });
}

void Ksui3DViewTree::OnToolbarUpdate(IDispatch* control) {
  const int id = ViewToolbarControlId(control);
  // A control whose id cannot be read keeps its state, as 0 would otherwise count as an enabled
  // tool.
  if (id) ks::LateInvoke(control, kControlEnabled, DISPATCH_PROPERTYPUT, {ks::Variant(ToolbarEnabled(id))}, nullptr);
}

}  // namespace ksui
