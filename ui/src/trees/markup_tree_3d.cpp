/*
 * Lists a 3D viewer's markups and, at the editing level, its reference frames, and carries changes
 * both ways. Fill makes a notes group, a dimensions group and a frames group, and the group an
 * item sits under decides how a lookup, click or box change is handled. ViewerEvents brings the
 * viewer's events to the nodes by id; boxes, renames and double clicks go from the nodes to the
 * viewer. While nodes are built or updated, bulk_ keeps their boxes from being sent back. Changes
 * are noted in context_.modified, and TellModified passes them on to the host once the handler is
 * done.
 */
#include "ui/src/trees/markup_tree_3d.h"

#include <cwctype>
#include <memory>

#include "platform/com/bstr.h"
#include "ui/kestraneui_ids.h"
#include "ui/src/dialogs/ref_frame/ref_frame_dialog.h"
#include "ui/src/helpers/flag_scope.h"
#include "ui/src/helpers/markup_access.h"
#include "ui/src/helpers/ui_texts.h"
#include "ui/src/helpers/views_and_frames.h"
#include "ui/src/items/markup3d_menu.h"
#include "ui/src/items/markup_folder_menus.h"
#include "ui/src/items/ref_frame_commands.h"
#include "utility/vel_com_error.h"

namespace ksui {

// Hands the viewer's events to the tree, each under a catch-all, and tells
// the host when one of them changed the scene.
class Ksui3DMarkupTree::ViewerEvents final : public OrbisEventSink {
 public:
  // Only stores the reference, which matters because the tree creates the sink while it is itself
  // still being constructed.
  explicit ViewerEvents(Ksui3DMarkupTree& tree) : tree_(tree) {}
  void OnMarkupComplete(IDispatch* markup) override { Run([&] { tree_.OnMarkupComplete(markup); }); }
  void OnUpdateMarkup(LONG id) override { Run([&] { tree_.OnUpdateMarkup(id); }); }
  void OnMarkupDelete(IDispatch* markup) override { Run([&] { tree_.OnMarkupDelete(markup); }); }
  void OnRClickOnMarkup(LONG id) override { Run([&] { tree_.OnRClickOnMarkup(id); }); }
  void OnRClickOnReferenceFrame(LONG id) override { Run([&] { tree_.OnRClickOnReferenceFrame(id); }); }
  void OnFrameAddedToScene(LONG id) override { Run([&] { tree_.OnFrameAddedToScene(id); }); }
  void OnFrameRemovedFromScene(LONG id) override { Run([&] { tree_.OnFrameRemovedFromScene(id); }); }
  void OnActiveFrameChanged(LONG id, LONG oldId) override { Run([&] { tree_.OnActiveFrameChanged(id, oldId); }); }
  void OnReferenceFrameChanged(LONG id) override { Run([&] { tree_.OnReferenceFrameChanged(id); }); }

 private:
  template <class Step>
  void Run(Step&& step) {
    Guarded(step);
    // Stands outside the guard, so the host also hears of a change made before a handler failed.
    tree_.TellModified();
  }
  Ksui3DMarkupTree& tree_;
};

namespace {

// The kinds' captions have their control characters shown as blanks.
ks::wstring NodeCaption(ks::wstring text) {
  // Works on the by-value copy, one blank for each control character: a carriage return and line
  // feed between two words become two blanks, and the length stays the same.
  for (char16_t& c : text)
    if (std::iswcntrl(static_cast<wint_t>(c))) c = u' ';
  return text;
}

ks::wstring MarkupCaption(IKS_Markup* markup) {
  ks::wstring text;
  GetMarkupText(markup, text);
  return NodeCaption(std::move(text));
}

ks::ComPtr<IKS_Markup> AsMarkup(IUnknown* object) {
  ks::ComPtr<IKS_Markup> markup;
  // A null object, or one that is not a markup, gives a null pointer, which the callers test
  // before use.
  if (object) object->QueryInterface(ks::IidOf<IKS_Markup>(), markup.PutVoid());
  return markup;
}

LONG IdOf(IKS_Markup* markup) {
  LONG id = 0;
  VelCheck(markup->GetID(&id), ks::IidOf<IKS_Markup>());
  return id;
}

}  // namespace

// Gives the group and picture of a markup kind. Kinds 1 and 4 are notes, and 9 and 12 share
// picture 36. Kinds 10 and 11 fall to the default, whose group 0 matches neither group, so
// AddMarkupNode makes no node and UpdateNode leaves.
Ksui3DMarkupTree::KindPlace Ksui3DMarkupTree::PlaceOf(int kind) {
  switch (kind) {
    case 1: return {kNotesData, 49};
    case 4: return {kNotesData, 27};
    case 2: return {kDimensionsData, 37};
    case 3: return {kDimensionsData, 28};
    case 5: return {kDimensionsData, 47};
    case 6: return {kDimensionsData, 34};
    case 7: return {kDimensionsData, 40};
    case 8: return {kDimensionsData, 50};
    case 9:
    case 12: return {kDimensionsData, 36};
    default: return {0, -1};
  }
}

const CLSID& Ksui3DMarkupTree::ClassId() { return CLSID_Ksui3DMarkupTree; }

Ksui3DMarkupTree::Ksui3DMarkupTree() : events_(std::make_unique<ViewerEvents>(*this)) {
  // Decides whether the tree deals with reference frames at all: level 1 gives no frames group,
  // level 2 does.
  editingLevel_ = KsuiSettings::GetInstance().GetLevel() > 1;
  commands_.AddExecute(kToggleCheck, [this] { ToggleCheck(); });
  commands_.AddExecute(kCopy, [this] { CopySelected(); });
  commands_.AddExecute(kDelete, [this] { DeleteSelected(); });
  commands_.AddExecute(kRename, [this] { RenameSelected(); });
  // Frames and markups have separate delete commands but share one action, which works on the
  // selection.
  commands_.AddExecute(kDeleteFrame, [this] { DeleteSelected(); });
}

// The sink refers to this tree, so it is cut off from the viewer before the members are destroyed.
// The body stands here because ViewerEvents has to be a complete type where its owner is
// destroyed.
Ksui3DMarkupTree::~Ksui3DMarkupTree() { events_->Unadvise(); }

void Ksui3DMarkupTree::AdviseViewer() { events_->Advise(viewer_.Get()); }
void Ksui3DMarkupTree::UnadviseViewer() { events_->Unadvise(); }

// --- the interface ------------------------------------------------------------------

HRESULT Ksui3DMarkupTree::GetNotesNode(LONG* node) {
  // Only a null pointer is an error. While the tree is not filled the answer is 0 with S_OK, so
  // the caller has to test the handle itself.
  if (!node) return E_INVALIDARG;
  *node = static_cast<LONG>(notes_);
  return S_OK;
}

HRESULT Ksui3DMarkupTree::GetDimensionsNode(LONG* node) {
  if (!node) return E_INVALIDARG;
  *node = static_cast<LONG>(dimensions_);
  return S_OK;
}

HRESULT Ksui3DMarkupTree::GetReferenceFramesNode(LONG* node) {
  // The handle is also 0 in a filled tree below the editing level, since Fill then makes no frames
  // group.
  if (!node) return E_INVALIDARG;
  *node = static_cast<LONG>(frames_);
  return S_OK;
}

// --- filling ------------------------------------------------------------------------

void Ksui3DMarkupTree::SetUpColumns() {
  ks::ui::TreeControl* tree = Tree();
  if (!tree) return;
  tree->SetOption(41, 0);
  // The setting opens editing in general; OnBeforeEdit then narrows it to the names of frames.
  tree->SetAllowEdit(KsuiSettings::GetInstance().AllowNameChanges());
  tree->BeginUpdate();
  AddFixedColumns({{kTextName, kNameWidth}, {kTextAuthor, kAuthorWidth}, {kTextDate, kDateWidth}});
  Layout();
  tree->EndUpdate();
}

void Ksui3DMarkupTree::Clear() {
  KsuiTreeControl::Clear();
  // The handles would otherwise name items that are gone. At 0 the lookups find nothing and the
  // insertions refuse to work.
  notes_ = dimensions_ = frames_ = 0;
}

void Ksui3DMarkupTree::Fill() {
  // OnCheckChanged and OnSelectionChanged return at once while this is on, so setting the boxes of
  // the new nodes does not write to the viewer.
  FlagScope bulk(bulk_);
  FillMarkups();
  if (editingLevel_) FillFrames();
}

// Makes a top-level item with a box. The caller stores the handle that comes back, and it must do
// so before adding children, because they are placed by that handle.
TreeItem Ksui3DMarkupTree::AddGroup(UINT text, int picture, intptr_t data, bool checked) {
  ks::ui::TreeItems& items = *Items();
  const TreeItem group = items.AddItem(UiText(text));
  items.SetCellHasCheckBox(group, 0, true);
  items.SetCellState(group, 0, checked ? 1 : 0);
  items.SetCellImage(group, 0, picture);
  SetNodeData(group, data);
  return group;
}

void Ksui3DMarkupTree::FillMarkups() {
  notes_ = AddGroup(kTextNotes, kNotesPicture, kNotesData, true);
  dimensions_ = AddGroup(kTextDimensions, kDimensionsPicture, kDimensionsData, true);
  ks::ComPtr<IUnknown> next;
  VelCheck(viewer_->SceneGetFirstMarkup(next.Put()), ks::IidOf<IOrbis>());
  while (next) {
    if (ks::ComPtr<IKS_Markup> markup = AsMarkup(next.Get())) {
      ks::ComPtr<IKS_Markup2> markup2;
      // Starts as true, so a markup without the second interface, which cannot be asked, is still
      // listed.
      VARIANT_BOOL editable = VARIANT_TRUE;
      if (SUCCEEDED(markup->QueryInterface(ks::IidOf<IKS_Markup2>(), markup2.PutVoid())) && markup2)
        markup2->GetEditable(&editable);
      if (editable != VARIANT_FALSE) AddMarkupNode(markup.Get());
    }
    // Emptied before the next call, so the loop also ends if the viewer reports the end by leaving
    // the pointer unwritten.
    next.Reset();
    VelCheck(viewer_->SceneGetNextMarkup(next.Put()), ks::IidOf<IOrbis>());
  }
  // Opened after the loop, when the groups have their children.
  Items()->ExpandItem(notes_, true);
  Items()->ExpandItem(dimensions_, true);
}

void Ksui3DMarkupTree::FillFrames() {
  SHORT display = 0;
  VelCheck(viewer_->get_ReferenceFrame(&display), ks::IidOf<IOrbis>());
  // The box follows the viewer's display value: 10 gives a checked box, 9 an unchecked one.
  frames_ = AddGroup(kTextFrames, kFramesPicture, kFramesData, display >= 10);
  ks::ComPtr<IKS_ReferenceFrames> frames;
  VelCheck(viewer_->get_ReferenceFrames(frames.Put()), ks::IidOf<IOrbis>());
  LONG count = 0;
  // Without a collection the count stays 0, the loop does not run, and the null pointer is not
  // used.
  if (frames) VelCheck(frames->get_Count(&count), ks::IidOf<IKS_ReferenceFrames>());
  for (LONG i = 1; i <= count; ++i) {
    ks::ComPtr<IKS_ReferenceFrame> frame;
    VelCheck(frames->get_Item(i, frame.Put()), ks::IidOf<IKS_ReferenceFrames>());
    VARIANT_BOOL inScene = VARIANT_FALSE;
    // A frame that is not in the scene gets no node now; OnFrameAddedToScene adds it when it
    // enters.
    if (frame && SUCCEEDED(frame->get_InScene(&inScene)) && inScene == VARIANT_TRUE) AddFrameNode(frame.Get());
  }
  Items()->ExpandItem(frames_, true);
}

TreeItem Ksui3DMarkupTree::AddMarkupNode(IKS_Markup* markup) {
  ks::ui::TreeItems* items = Items();
  if (!items || !markup) return 0;
  const KindPlace place = PlaceOf(MarkupKind(markup));
  // Turns the group's mark into its current handle. A kind without a place and a group not yet
  // made both end as 0, and no node follows.
  const TreeItem group = place.group == kNotesData ? notes_ : place.group == kDimensionsData ? dimensions_ : 0;
  if (!group) return 0;
  const LONG id = IdOf(markup);
  // A markup already listed is left alone, so a completion event for one that Fill has met does
  // not make a second node.
  if (FindIndexed(id, group)) return 0;
  FlagScope bulk(bulk_);
  const TreeItem node = items->InsertItem(group, 0, MarkupCaption(markup));
  SetMarkupColumns(node, markup);
  SetNodeData(node, id);
  items->SetCellToolTip(node, 0, u"...");
  Reveal(node);
  items->SetCellImage(node, 0, place.picture);
  return node;
}

// The box, the changer and the date (a new node's data, set after them,
// is 0 while its box's own event runs, which then changes nothing).
void Ksui3DMarkupTree::SetMarkupColumns(TreeItem node, IKS_Markup* markup) {
  ks::ui::TreeItems& items = *Items();
  ks::ComPtr<IKS_Markup2> markup2;
  // Visibility, changer and date come only from the second interface. A markup without it gets no
  // box here and empty cells.
  if (SUCCEEDED(markup->QueryInterface(ks::IidOf<IKS_Markup2>(), markup2.PutVoid())) && markup2) {
    VARIANT_BOOL visible = VARIANT_FALSE;
    VelCheck(markup2->GetVisible(&visible), ks::IidOf<IKS_Markup2>());
    items.SetCellHasCheckBox(node, 0, true);
    items.SetCellState(node, 0, visible ? 1 : 0);
    ks::Bstr changer;
    VelCheck(markup2->GetChangerName(changer.Out()), ks::IidOf<IKS_Markup2>());
    items.SetCellCaption(node, 1, changer.View());
    int year = 0, month = 0, day = 0, hour = 0, minutes = 0, seconds = 0;
    VelCheck(markup2->GetLastChangeDate(&year, &month, &day, &hour, &minutes, &seconds), ks::IidOf<IKS_Markup2>());
    items.SetCellCaption(node, 2, ChangeDateText(year, month, day, hour, minutes, seconds));
  } else {
    items.SetCellCaption(node, 1, u"");
    items.SetCellCaption(node, 2, u"");
  }
}

ks::wstring Ksui3DMarkupTree::FrameCaption(IKS_ReferenceFrame* frame) const {
  LONG id = 0;
  VelCheck(frame->get_id(&id), ks::IidOf<IKS_ReferenceFrame>());
  // Id 0 is the world frame, whose caption is a UI text; the other frames show their user-given
  // name.
  if (id == 0) return UiText(kTextWorld);
  ks::Bstr name;
  VelCheck(frame->get_UserID(name.Out()), ks::IidOf<IKS_ReferenceFrame>());
  return ks::wstring(name.View());
}

// Does not look for an existing node: FillFrames starts from a new group, and OnFrameAddedToScene
// asks FrameNode first. The node's id is set by SetFrameColumns.
TreeItem Ksui3DMarkupTree::AddFrameNode(IKS_ReferenceFrame* frame) {
  ks::ui::TreeItems* items = Items();
  if (!items || !frames_ || !frame) return 0;
  FlagScope bulk(bulk_);
  const TreeItem node = items->InsertItem(frames_, 0, FrameCaption(frame));
  SetFrameColumns(node, frame);
  Reveal(node);
  return node;
}

// The active frame's node is marked (its caption bold); its box is checked
// while the frame is shown or active.
void Ksui3DMarkupTree::SetFrameColumns(TreeItem node, IKS_ReferenceFrame* frame) {
  ks::ui::TreeItems& items = *Items();
  items.SetCellHasCheckBox(node, 0, true);
  LONG id = 0;
  if (frame) {
    VARIANT_BOOL active = VARIANT_FALSE, visible = VARIANT_FALSE;
    VelCheck(frame->get_Active(&active), ks::IidOf<IKS_ReferenceFrame>());
    VelCheck(frame->get_Visible(&visible), ks::IidOf<IKS_ReferenceFrame>());
    // The bold caption is more than decoration: SetFrameVisible reads it back to tell whether the
    // frame is active.
    items.SetCellBold(node, 0, active == VARIANT_TRUE);
    items.SetCellState(node, 0, active == VARIANT_TRUE || visible == VARIANT_TRUE ? 1 : 0);
    ks::Bstr changer;
    VelCheck(frame->GetChangerName(changer.Out()), ks::IidOf<IKS_ReferenceFrame>());
    items.SetCellCaption(node, 1, changer.View());
    VelCheck(frame->get_id(&id), ks::IidOf<IKS_ReferenceFrame>());
  } else {
    items.SetCellState(node, 0, 0);
    items.SetCellCaption(node, 1, u"");
  }
  items.SetCellImage(node, 0, kFramePicture);
  items.SetCellCaption(node, 2, u"");
  // The second test is for the world frame. A new node's data already reads 0, equal to that
  // frame's id 0, so comparing the data alone would skip SetNodeData and FindIndexed would not
  // find the node.
  if (frame && (DataOf(node) != id || !FindIndexed(id, frames_))) SetNodeData(node, id);
  items.SetCellToolTip(node, 0, u"...");
}

void Ksui3DMarkupTree::UpdateNode(LONG id, bool isFrame) {
  ks::ui::TreeItems* items = Items();
  if (!items || !viewer_) return;
  // The boxes set below repeat what the viewer already has, so their events are silenced.
  FlagScope bulk(bulk_);
  Guarded([&] {
    if (isFrame) {
      // The returns in here leave only the guarded step. Below the editing level there are no
      // frame nodes, and an unknown id ends without a change.
      const TreeItem node = editingLevel_ ? FrameNode(id) : 0;
      ks::ComPtr<IKS_ReferenceFrame> frame = node ? FrameOf(id) : nullptr;
      if (!frame) return;
      items->SetCellCaption(node, 0, FrameCaption(frame.Get()));
      SetFrameColumns(node, frame.Get());
      return;
    }
    const TreeItem node = MarkupNode(id);
    ks::ComPtr<IKS_Markup> markup = node ? MarkupOf(id) : nullptr;
    if (!markup || PlaceOf(MarkupKind(markup.Get())).group == 0) return;
    items->SetCellCaption(node, 0, MarkupCaption(markup.Get()));
    SetMarkupColumns(node, markup.Get());
  });
}

// --- lookups ------------------------------------------------------------------------

TreeItem Ksui3DMarkupTree::MarkupNode(LONG id) const {
  // Each search is bounded by a group, so a frame with the same number is not mistaken for a
  // markup. A group that is 0 is not searched.
  if (const TreeItem node = notes_ ? FindIndexed(id, notes_) : 0) return node;
  return dimensions_ ? FindIndexed(id, dimensions_) : 0;
}

TreeItem Ksui3DMarkupTree::FrameNode(LONG id) const { return frames_ ? FindIndexed(id, frames_) : 0; }

bool Ksui3DMarkupTree::IsMarkupNode(TreeItem item) const {
  const TreeItem parent = ParentOf(item);
  // The test for a parent comes first because a missing parent and an unfilled group are both 0
  // and would otherwise compare as equal.
  return parent && (parent == notes_ || parent == dimensions_);
}

bool Ksui3DMarkupTree::IsFrameNode(TreeItem item) const { return frames_ && ParentOf(item) == frames_; }

ks::ComPtr<IKS_Markup> Ksui3DMarkupTree::MarkupOf(LONG id) const {
  if (!viewer_) return nullptr;
  ks::ComPtr<IUnknown> found;
  // An id the viewer does not know gives null, not an error, so callers only test the pointer.
  if (FAILED(viewer_->SceneGetMarkup(id, found.Put()))) return nullptr;
  return AsMarkup(found.Get());
}

ks::ComPtr<IKS_ReferenceFrame> Ksui3DMarkupTree::FrameOf(LONG id) const {
  ks::ComPtr<IKS_ReferenceFrame> frame;
  if (!viewer_ || !GetReferenceFrameById(viewer_.Get(), id, frame.Put())) return nullptr;
  return frame;
}

void Ksui3DMarkupTree::SelectNode(LONG id, bool isFrame, bool reveal) {
  // The old selection goes even when the id has no node.
  UnselectAll();
  const TreeItem node = isFrame ? FrameNode(id) : MarkupNode(id);
  if (!node) return;
  Items()->SelectItem(node, true);
  if (reveal) Items()->EnsureVisible(node);
}

void Ksui3DMarkupTree::RemoveNode(LONG id, bool isFrame) {
  if (const TreeItem node = isFrame ? FrameNode(id) : MarkupNode(id)) Items()->RemoveItem(node);
}

// --- the viewer's events ------------------------------------------------------------

void Ksui3DMarkupTree::OnMarkupComplete(IDispatch* markup) {
  if (ks::ComPtr<IKS_Markup> made = AsMarkup(markup)) AddMarkupNode(made.Get());
}

void Ksui3DMarkupTree::OnUpdateMarkup(LONG id) {
  UpdateNode(id, false);
  // Comes after the update and leaves nothing selected, whether or not the markup had a node.
  UnselectAll();
}

void Ksui3DMarkupTree::OnMarkupDelete(IDispatch* markup) {
  if (ks::ComPtr<IKS_Markup> gone = AsMarkup(markup)) RemoveNode(IdOf(gone.Get()), false);
}

void Ksui3DMarkupTree::OnRClickOnMarkup(LONG id) { SelectNode(id, false, true); }

void Ksui3DMarkupTree::OnRClickOnReferenceFrame(LONG id) { SelectNode(id, true, true); }

void Ksui3DMarkupTree::OnFrameAddedToScene(LONG id) {
  ks::ComPtr<IKS_ReferenceFrames> frames;
  VelCheck(viewer_->get_ReferenceFrames(frames.Put()), ks::IidOf<IOrbis>());
  ks::ComPtr<IKS_ReferenceFrame> frame;
  // The result is not looked at because the pointer test below covers a failed lookup.
  if (frames) frames->GetFromID(id, frame.Put());
  VARIANT_BOOL inScene = VARIANT_FALSE;
  // The frame must still be in the scene and not yet listed. Below the editing level FrameNode
  // gives 0 as well, and AddFrameNode then refuses because there is no frames group.
  if (frame && SUCCEEDED(frame->get_InScene(&inScene)) && inScene == VARIANT_TRUE && !FrameNode(id))
    AddFrameNode(frame.Get());
}

void Ksui3DMarkupTree::OnFrameRemovedFromScene(LONG id) {
  RemoveNode(id, true);
  // The selection falls back to the world frame, id 0, without scrolling to it.
  SelectNode(0, true, false);
  context_.modified = true;
}

void Ksui3DMarkupTree::OnActiveFrameChanged(LONG id, LONG oldId) {
  // Both nodes change: going from frame 3 to frame 5, node 3 loses its bold caption and has its
  // box read again, and node 5 becomes bold and checked.
  UpdateNode(oldId, true);
  UpdateNode(id, true);
  context_.modified = true;
}

void Ksui3DMarkupTree::OnReferenceFrameChanged(LONG id) {
  UpdateNode(id, true);
  context_.modified = true;
}

// --- check boxes, renaming, clicks --------------------------------------------------

void Ksui3DMarkupTree::OnCheckChanged(TreeItem item, int column) {
  // Only column 0 has boxes. Events raised while bulk_ is on come from the tree's own filling and
  // updating.
  if (bulk_ || !viewer_ || column != 0) return;
  Guarded([&] {
    const int state = Items()->CellState(item, 0);
    const VARIANT_BOOL visible = state ? VARIANT_TRUE : VARIANT_FALSE;
    const intptr_t data = DataOf(item);
    if (item == frames_) {
      // The frame nodes keep their own boxes and are only enabled or disabled along with the
      // group.
      for (TreeItem child : ChildrenOf(frames_)) Items()->SetItemEnabled(child, visible == VARIANT_TRUE);
      VelCheck(viewer_->put_ReferenceFrame(visible ? kFramesShown : kFramesHidden), ks::IidOf<IOrbis>());
      // With the frames hidden, an open frame dialog is closed through its own cancel path.
      if (!visible)
        if (RefFrameDlg* dialog = RefFrameDlg::Existing(); dialog && dialog->IsOpen()) dialog->OnCancel();
    } else if (item == notes_ || item == dimensions_) {
      ApplyGroupCheck(item, state);
    } else if (IsMarkupNode(item)) {
      SetMarkupVisible(static_cast<LONG>(data), visible);
    } else if (IsFrameNode(item) && editingLevel_) {
      SetFrameVisible(item, static_cast<LONG>(data), visible);
    }
  });
  // Runs after the guarded step, so a change made before a failure is still reported.
  TellModified();
}

// Each child's box comes back as its own check event, which shows or hides its markup.
void Ksui3DMarkupTree::ApplyGroupCheck(TreeItem group, int state) {
  // Relies on bulk_ being off: otherwise OnCheckChanged would drop the children's events, and the
  // boxes would change while the markups kept their visibility.
  for (TreeItem child : ChildrenOf(group)) Items()->SetCellState(child, 0, state);
}

void Ksui3DMarkupTree::SetMarkupVisible(LONG id, VARIANT_BOOL visible) {
  ks::ComPtr<IKS_Markup> markup = MarkupOf(id);
  ks::ComPtr<IKS_Markup2> markup2;
  // A markup without the second interface has no visibility to set and is left as it is.
  if (!markup || FAILED(markup->QueryInterface(ks::IidOf<IKS_Markup2>(), markup2.PutVoid())) || !markup2) return;
  VelCheck(markup2->SetVisible(visible), ks::IidOf<IKS_Markup2>());
  context_.modified = true;
  RefreshViewer();
}

void Ksui3DMarkupTree::SetFrameVisible(TreeItem node, LONG id, VARIANT_BOOL visible) {
  ks::ComPtr<IKS_ReferenceFrame> frame = FrameOf(id);
  if (!frame) return;
  VelCheck(frame->put_Visible(visible), ks::IidOf<IKS_ReferenceFrame>());
  context_.modified = true;
  RefreshViewer();
  // The active frame cannot be hidden: its box comes back at once, and the
  // frame with it (the box's own event may not reach here while this one runs).
  if (!visible && Items()->CellBold(node, 0)) {
    // Reached when the user unchecks the active frame. Both the box and the frame are set back
    // here, because the box alone might not bring the frame back.
    Items()->SetCellState(node, 0, 1);
    VelCheck(frame->put_Visible(VARIANT_TRUE), ks::IidOf<IKS_ReferenceFrame>());
  }
}

void Ksui3DMarkupTree::OnBeforeEdit(TreeItem, int column, bool& cancel) {
  const TreeItem selected = FirstSelected();
  // Only a frame's name may be edited, and not the world frame's, whose data is 0 and whose
  // caption is a UI text. The test looks at the selected item.
  cancel = column != 0 || bulk_ || !IsFrameNode(selected) || DataOf(selected) == 0;
}

void Ksui3DMarkupTree::OnAfterEdit(TreeItem item, int column, const ks::wstring& caption) {
  if (column != 0 || caption.empty() || !editingLevel_) return;
  Guarded([&] {
    const TreeItem selected = FirstSelected();
    if (!IsFrameNode(selected) || DataOf(selected) == 0) return;
    ks::ComPtr<IKS_ReferenceFrame> frame = FrameOf(static_cast<LONG>(DataOf(selected)));
    // The viewer takes the name first, and the cell follows only if it was accepted. The temporary
    // string lives until the call has returned.
    if (!frame || FAILED(frame->put_UserID(ks::Bstr(caption).Get()))) return;
    Items()->SetCellCaption(item, 0, caption);
  });
}

void Ksui3DMarkupTree::OnDblClick(short, long x, long y) {
  Guarded([&] {
    const TreeItem item = HitItem(x, y);
    if (!editingLevel_ || !IsFrameNode(item) || !Items()->ItemEnabled(frames_)) return;
    ks::ComPtr<IKS_ReferenceFrame> frame = FrameOf(static_cast<LONG>(DataOf(item)));
    if (!frame) return;
    // The commands get the tree's context, the same one whose modified flag TellModified reads
    // below.
    RefFrameCommands commands(&context_, viewer_.Get(), frame.Get());
    commands.MakeActive();
    commands.Focus();
  });
  TellModified();
}

void Ksui3DMarkupTree::OnSelectionChanged() {
  if (bulk_ || !editingLevel_) return;
  Guarded([&] {
    const TreeItem selected = FirstSelected();
    RefFrameDlg* dialog = RefFrameDlg::Existing();
    // A dialog that is already open follows the selection to another frame; selecting a frame does
    // not open one.
    if (!IsFrameNode(selected) || !dialog || !dialog->IsOpen()) return;
    if (ks::ComPtr<IKS_ReferenceFrame> frame = FrameOf(static_cast<LONG>(DataOf(selected))))
      dialog->Show(viewer_.Get(), frame.Get());
  });
}

void Ksui3DMarkupTree::OnMouseDown(short, short, long x, long y) {
  // Remembered so that OnMouseUp can tell a click on one item from a press on one and a release on
  // another.
  Guarded([&] { mouseDownItem_ = HitItem(x, y); });
}

void Ksui3DMarkupTree::OnMouseUp(short button, short shift, long x, long y) {
  Guarded([&] {
    const TreeItem item = HitItem(x, y);
    // The menu needs the right button and the same item at press and release; a release on empty
    // ground has item 0 and ends here.
    if (!item || item != mouseDownItem_ || button != ks::ui::kTreeButtonRight) return;
    ShowMenuForClick(item, shift);
  });
  // Forgotten outside the guard, so a menu that failed does not leave an old item behind for the
  // next release.
  mouseDownItem_ = 0;
  TellModified();
}

void Ksui3DMarkupTree::RefreshViewer() {
  if (viewer_) VelCheck(viewer_->Refresh(), ks::IidOf<IOrbis>());
}

void Ksui3DMarkupTree::TellModified() {
  if (!context_.modified) return;
  // Cleared before the host is told, so a handler that calls back into the tree does not set off
  // the same report again. Several changes within one step give one event, and a step without a
  // change gives none.
  context_.modified = false;
  FireEvent(kMarkupTreeOrbisModified);
}

}  // namespace ksui
