/*
 * Fills a tree with the views of a bound viewer and keeps it in step with the viewer's events and
 * the user's clicks. Fill creates the three folders, then walks the viewer's views and sorts them
 * under the user or the plane folder. AddNode gives each node a heap record and enters its handle
 * in index_, through which the events find nodes again; OnItemRemoved undoes both. A selection
 * leads to ActivateView, and an edited caption goes to the viewer or the stored standard names
 * before the tree's cell is set.
 */
#include "ui/src/trees/view_tree.h"

#include "platform/com/bstr.h"
#include "ui/kestraneui_ids.h"
#include "ui/src/helpers/std_view_names.h"
#include "ui/src/helpers/ui_texts.h"
#include "ui/src/helpers/views_and_frames.h"
#include "utility/vel_com_error.h"

namespace ksui {
namespace {

// The type is at once the id for ViewApply, the key for GetStdViewName and the id in the node's
// record.
struct StandardView {
  LONG type;
  int picture;
};
// In the order they are listed.
constexpr StandardView kStandardViews[] = {{20, 17}, {21, 17}, {22, 18}, {23, 19}, {24, 20},
                                           {25, 21}, {26, 22}, {10, 25}, {9, 23}};

constexpr WCHAR kViewToolTip[] = u"...";

// "<short date> <time>" in the user's locale.
ks::wstring ChangeTimeText(IOrbis* viewer, LONG id) {
  INT year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  INT changed = 0;
  VelCheck(viewer->ViewGetChangeTime(id, &year, &month, &day, &hour, &minute, &second, &changed));
  return ksui::ChangeDateText(year, month, day, hour, minute, second);
}

}  // namespace

const CLSID& Ksui3DViewTree::ClassId() { return CLSID_Ksui3DViewTree; }

Ksui3DViewTree::Ksui3DViewTree() { RegisterCommands(); }

void Ksui3DViewTree::SetUpColumns() {
  KsuiSettings& settings = KsuiSettings::GetInstance();
  if (ToolbarWindow() && !settings.ShowViewsToolbar()) ShowWindow(ToolbarWindow(), SW_HIDE);
  ks::ui::TreeControl* tree = Tree();
  tree->SetAllowEdit(settings.AllowNameChanges());
  tree->SetOption(50, 0);
  tree->BeginUpdate();
  // The order fixes the column numbers used elsewhere: 0 the name, 1 the changer, 2 the change
  // date.
  AddFixedColumns({{kTextName, 170}, {kTextChanger, 80}, {kTextDate, 50}});
  tree->EndUpdate();
  Layout();
}

void Ksui3DViewTree::FreeRecords() {
  DeleteRecords<ViewNodeData>();
  // The index holds handles of items whose records are now gone, so it is emptied with them.
  index_.clear();
}

void Ksui3DViewTree::Clear() {
  KsuiTreeControl::Clear();
  // Emptied so that the next fill reads the captions anew through UiText.
  for (ks::wstring& text : contentTexts_) text.clear();
  standardFolder_ = userFolder_ = planeFolder_ = xsectionItem_ = 0;
}

// A parent of 0 makes a root item. A child gets its record with the insertion; AddItem is given
// only a caption, so a root's record is attached after it. Handles with the same key keep their
// insertion order, which FindViewItem relies on.
TreeItem Ksui3DViewTree::AddNode(TreeItem parent, ks::wstring_view caption, int32_t kind, int32_t id, int picture) {
  ks::ui::TreeItems& items = *Items();
  auto* record = new ViewNodeData{kind, id};
  const TreeItem item = parent ? items.InsertItem(parent, reinterpret_cast<intptr_t>(record), caption)
                               : items.AddItem(caption);
  if (!parent) items.SetItemData(item, reinterpret_cast<intptr_t>(record));
  index_[KeyOf(kind, id)].push_back(item);
  items.SetCellImage(item, 0, picture);
  items.SetCellToolTip(item, 0, kViewToolTip);
  return item;
}

void Ksui3DViewTree::Fill() {
  ks::ui::TreeItems& items = *Items();
  standardFolder_ = AddNode(0, UiText(kTextStandard), ViewNodeData::kStandardFolder, 0, kFolderPicture);
  AddStandardViews();
  items.ExpandItem(standardFolder_, true);
  // Both folders must exist before the walk: with a handle of 0, AddNode would put the views at
  // the root.
  userFolder_ = AddNode(0, UiText(kTextUser), ViewNodeData::kUserFolder, 0, kFolderPicture);
  planeFolder_ = AddNode(0, UiText(kTextPlane), ViewNodeData::kPlaneFolder, 0, kFolderPicture);
  LONG id = -1;
  VelCheck(viewer_->ViewGetFirst(&id));
  // The walk ends at the first negative id; id starts at -1, so a viewer that sets none never
  // enters the loop.
  while (id >= 0) {
    if (!IsStartView(viewer_.Get(), id)) {
      if (IsPlaneModeView(viewer_.Get(), id))
        AddPlaneView(id);
      else
        AddUserView(id);
    }
    VelCheck(viewer_->ViewGetNext(&id));
  }
  items.ExpandItem(userFolder_, true);
  items.ExpandItem(planeFolder_, true);
  VARIANT_BOOL on = VARIANT_FALSE;
  VelCheck(viewer_->SceneGetXSectionEnabled(&on));
  // Must come after AddStandardViews, which sets xsectionItem_; without that item the call does
  // nothing.
  SetXSectionState(on == VARIANT_TRUE);
}

void Ksui3DViewTree::AddStandardViews() {
  for (const StandardView& view : kStandardViews) {
    const TreeItem item =
        AddNode(standardFolder_, GetStdViewName(view.type), ViewNodeData::kView, view.type, view.picture);
    if (view.type == kXSectionView) xsectionItem_ = item;
  }
}

void Ksui3DViewTree::AddUserView(LONG id) {
  ks::ui::TreeItems& items = *Items();
  ks::Bstr name;
  VelCheck(viewer_->ViewGetName(id, name.Out()));
  const TreeItem item = AddNode(userFolder_, name.View(), ViewNodeData::kView, id, kUserViewPicture);
  ks::Bstr changer;
  INT changed = 0;
  VelCheck(viewer_->ViewGetChanger(id, changer.Out(), &changed));
  items.SetCellCaption(item, 1, changer.View());
  items.SetCellToolTip(item, 1, kViewToolTip);
  items.SetCellCaption(item, 2, ChangeTimeText(viewer_.Get(), id));
  items.SetCellToolTip(item, 2, kViewToolTip);
  // These three look up the view's node in index_, so it must have been added before.
  AddContentNode(ViewNodeData::kCamera, id);
  AddContentNode(ViewNodeData::kGeoState, id);
  AddContentNode(ViewNodeData::kXSection, id);
  Reveal(item);
}

void Ksui3DViewTree::AddPlaneView(LONG id) {
  ks::Bstr name;
  VelCheck(viewer_->ViewGetName(id, name.Out()));
  Reveal(AddNode(planeFolder_, name.View(), ViewNodeData::kView, id, kPlaneViewPicture));
}

// Serves both the fill and the viewer's events, so it asks the viewer itself whether the part is
// there, and adds nothing when the view has no node, as with the start view.
void Ksui3DViewTree::AddContentNode(int32_t kind, LONG id) {
  if (!viewer_ || !Items()) return;
  VARIANT_BOOL has = VARIANT_FALSE;
  UINT text = kTextCamera;
  int picture = 90;
  if (kind == ViewNodeData::kCamera) {
    VelCheck(viewer_->ViewHasCamera(id, &has));
  } else if (kind == ViewNodeData::kGeoState) {
    VelCheck(viewer_->ViewHasGeoState(id, &has));
    text = kTextGeoState;
    picture = 91;
  } else {
    VelCheck(viewer_->ViewHasXSection(id, &has));
    text = kTextXSection;
    picture = 92;
  }
  if (has != VARIANT_TRUE) return;
  const TreeItem view = FindViewItem(ViewNodeData::kView, id);
  if (!view) return;
  // Kinds 5, 6 and 7 map to slots 0, 1 and 2; a further kind would need a larger array.
  ks::wstring& caption = contentTexts_[kind - ViewNodeData::kCamera];
  if (caption.empty()) caption = UiText(text);  // read once a fill
  AddNode(view, caption, kind, id, picture);
}

void Ksui3DViewTree::RemoveNode(int32_t kind, LONG id) {
  if (const TreeItem item = FindViewItem(kind, id)) Items()->RemoveItem(item);
}

void Ksui3DViewTree::OnViewRemoved(LONG id) {
  // A user view can have content nodes below it, so the whole branch goes.
  if (const TreeItem item = FindViewItem(ViewNodeData::kView, id)) RemoveItemTree(item);
}

// Takes back what AddNode set up. An item without a record is left alone, so a second call for the
// same item does nothing.
void Ksui3DViewTree::OnItemRemoved(TreeItem item) {
  ks::ui::TreeItems* items = Items();
  if (!items) return;
  auto* record = reinterpret_cast<ViewNodeData*>(items->ItemData(item));
  if (!record) return;
  const auto found = index_.find(KeyOf(record->kind, record->id));
  if (found != index_.end()) {
    std::erase(found->second, item);
    // An emptied list is erased, so index_ does not grow with views that come and go.
    if (found->second.empty()) index_.erase(found);
  }
  if (item == xsectionItem_) xsectionItem_ = 0;
  if (item == mouseDownItem_) mouseDownItem_ = 0;
  if (item == mouseDownSelection_) mouseDownSelection_ = 0;
  // Zeroed before the delete, so that GetNodeData gives null rather than a pointer to freed
  // memory.
  items->SetItemData(item, 0);
  delete record;
}

// Gives null for 0 and for a handle that is no item. The record goes with its item, so the pointer
// holds only until the item is removed.
const ViewNodeData* Ksui3DViewTree::GetNodeData(TreeItem item) const {
  ks::ui::TreeItems* items = Items();
  if (!items || !item || !items->IsItem(item)) return nullptr;
  return reinterpret_cast<const ViewNodeData*>(items->ItemData(item));
}

TreeItem Ksui3DViewTree::FindViewItem(int32_t kind, int32_t id) const {
  // The key packs both numbers, so a view and its camera, which share an id, stay apart: kind 4
  // with id 20 is 0x400000014.
  const auto found = index_.find(KeyOf(kind, id));
  return found == index_.end() || found->second.empty() ? 0 : found->second.front();
}

void Ksui3DViewTree::SetXSectionState(bool on) {
  ks::ui::TreeItems* items = Items();
  if (!items || !xsectionItem_) return;
  items->SetCellImage(xsectionItem_, 0, on ? kXSectionOnPicture : kXSectionOffPicture);
  items->SetItemEnabled(xsectionItem_, on);
}

void Ksui3DViewTree::OnMouseAction(ks::wstring_view text) {
  if (text == u"XSECTION_ENABLED" || text == u"XSECTION_ON")
    SetXSectionState(true);
  else if (text == u"XSECTION_DISABLED" || text == u"XSECTION_OFF")
    SetXSectionState(false);
}

void Ksui3DViewTree::OnSelectionChanged() {
  if (bulk_ || !viewer_) return;
  Guarded([this] {
    const ViewNodeData* record = GetNodeData(FirstSelected());
    if (record && record->kind == ViewNodeData::kView) ActivateView(record->id);
  });
}

// Applies the view, then picks the left button's operation by id: 20 gives ROTATE and lifts the
// viewport lock, 10 and 21 to 26 give PAN, and 9 gives XSECTION but does nothing at all while the
// section is off.
void Ksui3DViewTree::ActivateView(LONG id) {
  if (!viewer_) return;
  const auto setMouse = [this](const WCHAR* operation) {
    VARIANT_BOOL done = VARIANT_FALSE;
    VelCheck(viewer_->SetMouseFunction(ks::Bstr(u"LEFT").Get(), ks::Bstr(u"NONE").Get(), ks::Bstr(operation).Get(),
                                       &done));
  };
  LONG applied = -1;
  if (id == kXSectionView) {
    VARIANT_BOOL on = VARIANT_FALSE;
    VelCheck(viewer_->SceneGetXSectionEnabled(&on));
    if (on != VARIANT_TRUE) return;
    VelCheck(viewer_->ViewApply(id, -1, &applied));
    setMouse(u"XSECTION");
  } else if (id == kHomeView) {
    VelCheck(viewer_->ViewApply(id, -1, &applied));
    setMouse(u"ROTATE");
    VelCheck(viewer_->put_ViewportLock(VARIANT_FALSE));
  } else if (id == 10 || (id >= 21 && id <= 26)) {
    VelCheck(viewer_->ViewApply(id, -1, &applied));
    setMouse(u"PAN");
  } else {
    VelCheck(viewer_->ViewApply(id, -1, &applied));
    // The id the viewer reports back decides, not the one asked for; if it is no user view, the
    // mouse function stays as it was.
    if (IsUserViewId(applied)) setMouse(u"ROTATE");
  }
}

void Ksui3DViewTree::OnBeforeEdit(TreeItem item, int column, bool& cancel) {
  // Refused first, so that each early way out, an exception included, leaves the edit cancelled.
  cancel = true;
  if (bulk_ || column != 0 || !viewer_) return;
  Guarded([&] {
    const ViewNodeData* record = GetNodeData(item);
    // A view with an id from 1 up passes unless it is a plane view; OnAfterEdit then tells user
    // views from standard ones.
    if (record && record->kind == ViewNodeData::kView && record->id >= 1 && !IsPlaneModeView(viewer_.Get(), record->id))
      cancel = false;
  });
}

void Ksui3DViewTree::OnAfterEdit(TreeItem item, int column, const ks::wstring& caption) {
  if (bulk_ || caption.empty() || !viewer_ || column != 0) return;
  Guarded([&] {
    const ViewNodeData* record = GetNodeData(item);
    const LONG id = record && record->kind == ViewNodeData::kView ? record->id : 0;
    if (IsUserViewId(id) && !IsPlaneModeView(viewer_.Get(), id)) {
      LONG renamed = -1;
      VelCheck(viewer_->ViewSetName(id, ks::Bstr(caption).Get(), &renamed));
      // The cell changes only when the viewer answers with the same id; renamed starts at -1, so
      // no answer counts as a refusal.
      if (renamed == id) Items()->SetCellCaption(item, 0, caption);
    } else if (IsStandardViewId(id)) {
      if (StoreStdViewName(id, caption.c_str())) Items()->SetCellCaption(item, 0, caption);
    }
  });
}

void Ksui3DViewTree::OnMouseDown(short, short, long x, long y) {
  Guarded([&] {
    mouseDownSelection_ = FirstSelected();
    mouseDownItem_ = HitItem(x, y);
  });
}

// The menu's commands read the pressed item (DeleteView), so it is
// forgotten only once the menu has run.
void Ksui3DViewTree::OnMouseUp(short button, short, long x, long y) {
  Guarded([&] {
    const TreeItem item = HitItem(x, y);
    // The menu needs the right button pressed and released on one item. Two misses compare equal
    // as 0, hence the separate test of item.
    if (item == mouseDownItem_ && item && button == ks::ui::kTreeButtonRight) ShowNodeMenu(item);
  });
  mouseDownSelection_ = mouseDownItem_ = 0;
}

}  // namespace ksui
