/*
 * Lists the editable 2D markups of the viewer's first page under one root item and keeps list and
 * viewer in step both ways. Fill builds the nodes, and a node carries its markup's id as data, the
 * key by which later steps find the markup again. Viewer events come in by id and add, update,
 * select or remove a node; box and selection changes go out through the same id. Deleting is asked
 * of the viewer alone, and the node goes when the viewer reports the deletion. No markup node is
 * made while root_ is 0.
 */
#include "ui/src/trees/markup_tree_2d.h"

#include "platform/base/date_format.h"
#include "platform/com/variant.h"
#include "ui/kestraneui_ids.h"
#include "ui/src/helpers/confirmations.h"
#include "ui/src/helpers/plover_lookups.h"
#include "ui/src/helpers/ui_texts.h"
#include "ui/src/items2d/markup2d_menu.h"
#include "ui/src/items2d/markups_root_menu.h"
#include "viewer2d/iplv_doc_page.h"
#include "viewer2d/iplv_line_markup.h"
#include "viewer2d/iplv_measurement_markup.h"
#include "viewer2d/iplv_shape_markup.h"
#include "viewer2d/iplv_text_markup.h"
#include "utility/vel_com_error.h"

namespace ksui {
namespace {

// Row order is the kind numbering, because LookOf indexes with the kind less one: kind 4 reads row
// 3, {5115, 57}, and kind 27 the last row, {5219, 69}. A row may not be moved or dropped on its
// own.
constexpr Ksui2DMarkupTree::KindLook kLooks[] = {
    {5101, 56}, {5102, 56}, {5103, 56},                                                      // lines
    {5115, 57},                                                                              // text
    {5116, 58}, {5117, 59}, {5118, 60}, {5119, 61}, {5120, 62}, {5121, 64}, {5121, 63},      // shapes
    {5208, 65}, {5207, 65}, {5209, 65}, {5210, 65}, {5211, 65}, {5212, 65}, {5213, 65},      // stamps
    {5214, 65}, {5215, 65},                                                                  //
    {67, 66},   {67, 68},   {67, 67},   {69, 70},   {70, 71},   {70, 71},   {5219, 69},      // measurements
};
// Ties the 27 rows to the highest kind. A kind added without its row stops the build here instead
// of letting LookOf read past the table.
static_assert(std::size(kLooks) == kMarkup2DLastMeasurement);

// The kind interface a markup of the kind is listed through.
const IID& KindInterface(int kind) {
  // The tests climb through the kind ranges and depend on that order: the stamp test alone would
  // also accept lines and text. Shapes and stamps share one interface. Anything higher falls to
  // measurements, so callers check the range of the kind themselves.
  if (kind <= kMarkup2DLastLine) return ks::IidOf<IPlvLineMarkup>();
  if (kind == kMarkup2DText) return ks::IidOf<IPlvTextMarkup>();
  if (kind <= kMarkup2DLastStamp) return ks::IidOf<IPlvShapeMarkup>();
  return ks::IidOf<IPlvMeasurementMarkup>();
}

// The reference that QueryInterface hands out is held by the local pointer and given back on
// return. The object must not be null.
bool HasInterface(IUnknown* object, const IID& iid) {
  ks::ComPtr<IUnknown> kind;
  return SUCCEEDED(object->QueryInterface(iid, kind.PutVoid())) && kind;
}

// The markup's change date as the tree shows it.
ks::wstring ChangeDateText(IPlvMarkup* markup) {
  LONG year = 0, month = 0, day = 0, hour = 0, minutes = 0, seconds = 0;
  VelCheck(markup->GetLastChangeDate(&year, &month, &day, &hour, &minutes, &seconds));
  // The qualification is needed: inside the unnamed namespace the plain name finds the
  // one-argument function above and hides the helper that takes six numbers.
  return ksui::ChangeDateText(year, month, day, hour, minutes, seconds);
}

}  // namespace

Ksui2DMarkupTree::KindLook Ksui2DMarkupTree::LookOf(int kind) {
  // The caption 0 is what AddMarkupNode reads as "no node for this kind"; kind 28, for example,
  // ends here.
  if (kind < kMarkup2DFirstLine || kind > kMarkup2DLastMeasurement) return {0, -1};
  return kLooks[kind - 1];
}

const CLSID& Ksui2DMarkupTree::ClassId() { return CLSID_Ksui2DMarkupTree; }

Ksui2DMarkupTree::Ksui2DMarkupTree() {
  commands_.AddExecute(kToggleAll, [this] { ToggleAllMarkups(); });
  commands_.AddExecute(kDeleteAll, [this] { DeleteAllMarkups(); });
  // An empty action: the command has its entry in the map, but choosing it changes nothing.
  commands_.AddExecute(kCopy, [] {});
  commands_.AddExecute(kDeleteSelected, [this] { DeleteSelectedMarkup(); });
}

void Ksui2DMarkupTree::SetUpColumns() {
  ks::ui::TreeControl* tree = Tree();
  if (!tree) return;
  tree->SetAllowEdit(false);
  tree->SetOption(56, 0);
  tree->SetOption(58, 0);
  tree->SetOption(129, 0xF0F0F0);
  tree->BeginUpdate();
  AddFixedColumns({{kTextKind, kKindWidth}, {kTextAuthor, kAuthorWidth}, {kTextDate, kDateWidth}});
  Layout();
  tree->EndUpdate();
}

// The kinds' captions, read from the UI module once per rebuild.
const ks::wstring& Ksui2DMarkupTree::KindCaption(int kind) {
  // Indexes without a test, so the kind must be 1 to 27; AddMarkupNode has made sure of that
  // through LookOf before it asks. Clear empties the strings, which makes the next filling read
  // them again.
  ks::wstring& caption = kindCaptions_[kind - 1];
  if (caption.empty()) caption = UiText(LookOf(kind).caption);
  return caption;
}

void Ksui2DMarkupTree::Clear() {
  // From here on AddMarkupNode refuses to work, so a markup event arriving during the clearing
  // cannot insert under an item that is going away.
  root_ = 0;
  for (ks::wstring& caption : kindCaptions_) caption.clear();
  Ksui2DTreeControl::Clear();
}

HRESULT Ksui2DMarkupTree::QueryItem(TreeItem, LONG, const VARIANT&, VARIANT* answer) {
  if (!answer) return E_POINTER;
  // VariantInit overwrites the variant without freeing what it held, so the caller must not pass
  // one that still owns a string or an object.
  VariantInit(answer);
  answer->vt = VT_BOOL;
  answer->boolVal = VARIANT_TRUE;
  return S_OK;
}

void Ksui2DMarkupTree::Fill() {
  ks::ui::TreeItems& items = *Items();
  root_ = items.AddItem(UiText(kTextRoot));
  items.SetCellHasCheckBox(root_, 0, true);
  items.SetCellState(root_, 0, 1);
  items.SetCellImage(root_, 0, kRootPicture);
  // Set after the box, so that a check event raised by the lines above finds data 0 and is not
  // taken for a click on the root.
  SetNodeData(root_, kRootData);
  // The root is already in place at this point and stays, alone, when there is no markup
  // collection to read.
  ks::ComPtr<IPlvMarkups> markups = FirstPageMarkups(viewer_.Get());
  if (!markups) return;
  LONG count = 0;
  VelCheck(markups->get_Count(&count));
  // The collection counts from 1. An item that cannot be read is passed over, and the rest are
  // still listed.
  for (LONG i = 1; i <= count; ++i) {
    ks::ComPtr<IPlvMarkup> markup;
    if (FAILED(markups->get_Item(i, markup.Put())) || !markup) continue;
    VARIANT_BOOL editable = VARIANT_FALSE;
    if (SUCCEEDED(markup->GetEditable(&editable)) && editable == VARIANT_TRUE) AddMarkupNode(markup.Get());
  }
}

TreeItem Ksui2DMarkupTree::AddMarkupNode(IPlvMarkup* markup) {
  ks::ui::TreeItems* items = Items();
  if (!items || !root_ || !markup) return 0;
  const int kind = Get2DMarkupKind(markup);
  const KindLook look = LookOf(kind);
  // The caption test comes first because KindInterface gives an answer even for a kind outside the
  // table. The second test keeps out an object that reports a kind but lacks its interface.
  if (!look.caption || !HasInterface(markup, KindInterface(kind))) return 0;
  const TreeItem node = items->InsertItem(root_, 0, KindCaption(kind));
  FillMarkupNodeCells(markup, node);
  items->SetCellToolTip(node, 0, u"...");
  Reveal(node);
  items->SetCellImage(node, 0, look.picture);
  return node;
}

// The box, the changer, the date, then the data: the box's own event finds
// data 0 and leaves the markup as it is.
void Ksui2DMarkupTree::FillMarkupNodeCells(IPlvMarkup* markup, TreeItem node) {
  ks::ui::TreeItems& items = *Items();
  VARIANT_BOOL visible = VARIANT_FALSE;
  VelCheck(markup->GetVisible(&visible));
  items.SetCellHasCheckBox(node, 0, true);
  items.SetCellState(node, 0, visible ? 1 : 0);
  ks::Bstr changer;
  VelCheck(markup->GetChangerName(changer.Out()));
  items.SetCellCaption(node, 1, changer.View());
  items.SetCellCaption(node, 2, ChangeDateText(markup));
  LONG id = 0;
  VelCheck(markup->GetID(&id));
  // On a refresh the id is already there and is not set again. A box event raised above then
  // merely writes back the visibility just read.
  if (DataOf(node) != id) SetNodeData(node, id);
}

void Ksui2DMarkupTree::RefreshMarkupNode(LONG id) {
  ks::ComPtr<IPlvMarkup> markup = FindMarkupById(viewer_.Get(), id);
  const TreeItem node = FindNode(id, NodeScope::kRootChildren);
  // After a delete command from the markup's menu the lookups can come back empty; there is then
  // nothing left to refresh.
  if (!markup || !node) return;
  const int kind = Get2DMarkupKind(markup.Get());
  if (kind < kMarkup2DFirstLine || kind > kMarkup2DLastStamp) return;
  if (HasInterface(markup.Get(), KindInterface(kind))) FillMarkupNodeCells(markup.Get(), node);
}

void Ksui2DMarkupTree::SelectMarkupNode(LONG id, bool reveal) {
  // Cleared before the lookup, so an id without a node leaves nothing selected instead of the
  // earlier choice.
  UnselectAll();
  const TreeItem node = FindNode(id, NodeScope::kRootChildren);
  if (!node) return;
  Items()->SelectItem(node, true);
  if (reveal) Items()->EnsureVisible(node);
}

void Ksui2DMarkupTree::RemoveMarkupNode(LONG id) {
  if (const TreeItem node = FindNode(id, NodeScope::kRootChildren)) Items()->RemoveItem(node);
}

void Ksui2DMarkupTree::OnRClickOnMarkup(LONG id) {
  UnselectAll();
  SelectMarkupNode(id, true);
}

void Ksui2DMarkupTree::OnMarkupCreateComplete(LONG id) {
  if (ks::ComPtr<IPlvMarkup> markup = FindMarkupById(viewer_.Get(), id)) AddMarkupNode(markup.Get());
}

void Ksui2DMarkupTree::OnMarkupDeleted(LONG id) { RemoveMarkupNode(id); }

void Ksui2DMarkupTree::OnUpdateMarkup(LONG id) {
  const TreeItem node = FindNode(id, NodeScope::kRootChildren);
  ks::ComPtr<IPlvMarkup> markup = FindMarkupById(viewer_.Get(), id);
  if (!node || !markup) return;
  VARIANT_BOOL visible = VARIANT_FALSE;
  VelCheck(markup->GetVisible(&visible));
  // Brings only the box up to date; the changer and date cells are rewritten by
  // FillMarkupNodeCells.
  Items()->SetCellState(node, 0, visible == VARIANT_TRUE ? 1 : 0);
  UnselectAll();
}

void Ksui2DMarkupTree::OnMarkupSelectionChange(LONG id) { SelectMarkupNode(id, true); }

void Ksui2DMarkupTree::OnCheckChanged(TreeItem item, int column) {
  // With bulk_ on, a box is being set by code and must not travel to the viewer like a user's
  // click.
  if (bulk_ || !viewer_) return;
  Guarded([&] {
    // A nonzero state has to become VARIANT_TRUE, which is -1 and not 1.
    ApplyNodeCheck(item, Items()->CellState(item, column) ? VARIANT_TRUE : VARIANT_FALSE, true);
  });
}

void Ksui2DMarkupTree::ApplyNodeCheck(TreeItem item, VARIANT_BOOL state, bool refresh) {
  // Three cases: the root's mark goes to all listed markups, 0 is a node still being built and
  // changes nothing, and any other value is a markup id.
  const intptr_t data = DataOf(item);
  if (data == kRootData)
    ApplyRootCheck(state);
  else if (data != 0)
    SetMarkupVisible(static_cast<LONG>(data), state, refresh);
}

void Ksui2DMarkupTree::SetMarkupVisible(LONG id, VARIANT_BOOL state, bool refresh) {
  ks::ComPtr<IPlvMarkup> markup = FindMarkupById(viewer_.Get(), id);
  if (!markup) return;
  VelCheck(markup->SetVisible(state));
  // A caller that changes many markups passes false and redraws once at the end.
  if (refresh) RefreshViewer();
}

void Ksui2DMarkupTree::HandSelectionToViewer() {
  const TreeItem item = FirstSelected();
  if (!item) return;
  const intptr_t data = DataOf(item);
  if (data == kRootData) {
    VelCheck(viewer_->DeselectAll());
  } else if (ks::ComPtr<IPlvMarkup> markup = FindMarkupById(viewer_.Get(), static_cast<LONG>(data))) {
    VARIANT_BOOL done = VARIANT_FALSE;
    // Without the setting the viewer's own selection stays as it was; the redraw below still
    // happens.
    if (KsuiSettings::GetInstance().AllowDrawingSelection()) VelCheck(markup->Select(VARIANT_TRUE, &done));
  }
  RefreshViewer();
}

void Ksui2DMarkupTree::OnBeforeEdit(TreeItem, int, bool& cancel) { cancel = true; }

void Ksui2DMarkupTree::ShowNodeMenu(TreeItem item) {
  if (RunningMode()) return;
  const intptr_t data = DataOf(item);
  if (data == kRootData)
    ShowRootMenu();
  else
    ShowMarkupMenu(static_cast<LONG>(data));
}

void Ksui2DMarkupTree::ShowRootMenu() {
  MarkupsRootMenu menu(&context_, viewer_.Get(), this, root_);
  const int chosen = menu.TrackPopup();
  if (!chosen) return;
  // The menu has the first try and the tree's own map is asked only if the menu did not take the
  // command. If neither did, nothing changed and no redraw follows.
  if (!menu.Execute(chosen) && !commands_.Execute(chosen)) return;
  RefreshViewer();
}

void Ksui2DMarkupTree::ShowMarkupMenu(LONG id) {
  ks::ComPtr<IPlvMarkup> markup = FindMarkupById(viewer_.Get(), id);
  if (!markup) return;
  // The menu gets a plain pointer to the markup. The reference declared before it outlives the
  // menu, even if the chosen command deletes the markup in the viewer.
  std::unique_ptr<Markup2DMenu> menu = Create2DMarkupMenu(&context_, viewer_.Get(), markup.Get());
  if (!menu) return;
  const int chosen = menu->TrackPopupMenu(OwnerWindow());
  if (!chosen) return;
  if (!menu->ExecuteCommand(chosen) && !commands_.Execute(chosen)) return;
  RefreshMarkupNode(id);
  RefreshViewer();
}

void Ksui2DMarkupTree::ToggleAllMarkups() {
  ks::ui::TreeItems* items = Items();
  if (!items || !root_) return;
  // Flipping the root's box is the whole action: its check event reaches OnCheckChanged, which
  // carries the new state to the markups. It therefore needs bulk_ to be off.
  items->SetCellState(root_, 0, items->CellState(root_, 0) == 0 ? 1 : 0);
}

void Ksui2DMarkupTree::DeleteAllMarkups() {
  if (!viewer_ || !ConfirmDeleteMarkups2D(OwnerWindow())) return;
  std::vector<intptr_t> ids;
  // The ids are copied out first, because each deletion can come back through OnMarkupDeleted and
  // remove a node from the very children being walked.
  for (TreeItem child : RootChildren()) ids.push_back(DataOf(child));
  // Each deletion would redraw every markup left: the drawing waits for the last.
  VelCheck(viewer_->FreezeRefresh(VARIANT_TRUE));
  // Guarded keeps a failure inside this function, so the drawing is released below even when a
  // deletion in the middle fails.
  Guarded([&] {
    for (intptr_t id : ids)
      if (id) DeleteMarkupById(viewer_.Get(), static_cast<LONG>(id));
  });
  viewer_->FreezeRefresh(VARIANT_FALSE);
  RefreshViewer();
}

void Ksui2DMarkupTree::DeleteSelectedMarkup() {
  const TreeItem item = FirstSelected();
  if (!item) return;
  const intptr_t id = DataOf(item);
  // The root's data is a mark and not a markup id, so it must not reach the question or the
  // deletion.
  if (id == kRootData) return;
  if (ConfirmDeleteMarkup2D(OwnerWindow())) DeleteMarkupById(viewer_.Get(), static_cast<LONG>(id));
}

}  // namespace ksui
