/*
 * Shows the drawings of the viewer's first page and their layers as tree nodes, and carries
 * changes both ways between nodes and viewer. The link is the number stored as a node's data: -1
 * for the root, otherwise an id from which the drawing or layer is looked up again when needed, so
 * no interface pointer is kept per node. Drawing and layer ids can coincide, so the kind of a node
 * is told from its place in the tree, not from its number. Viewer events enter through the On...
 * methods and rewrite nodes; box changes and edited captions go out through SetVisible and
 * SetName. Menu commands that a menu does not handle itself end in the map filled by the
 * constructor.
 */
#include "ui/src/trees/drawing_tree_2d.h"

#include <algorithm>

#include "ui/kestraneui_ids.h"
#include "ui/src/helpers/confirmations.h"
#include "ui/src/helpers/plover_lookups.h"
#include "ui/src/helpers/ui_texts.h"
#include "ui/src/items2d/drawing_menu.h"
#include "ui/src/items2d/drawings_root_menu.h"
#include "ui/src/items2d/layer_menu.h"
#include "utility/vel_com_error.h"

namespace ksui {

const CLSID& Ksui2DDrawingTree::ClassId() { return CLSID_Ksui2DDrawingTree; }

Ksui2DDrawingTree::Ksui2DDrawingTree() {
  commands_.AddExecute(kToggleAll, [this] { ToggleAllDrawings(); });
  commands_.AddExecute(kDeleteAll, [this] { DeleteAllDrawings(); });
  commands_.AddExecute(kNothing, [] {});
  commands_.AddExecute(kDeleteSelected, [this] { DeleteSelected(); });
  commands_.AddExecute(kShowOnlyThis, [this] { ShowOnlyThis(); });
}

void Ksui2DDrawingTree::SetUpColumns() {
  ks::ui::TreeControl* tree = Tree();
  if (!tree) return;
  tree->SetAllowEdit(KsuiSettings::GetInstance().AllowNameChanges());
  tree->SetOption(58, 0);
  tree->BeginUpdate();
  AddFixedColumns({{kTextColumn, kColumnWidth}});
  AddRootNode();
  // Comes after the column is added, because Layout returns early while there is none.
  Layout();
  tree->EndUpdate();
}

void Ksui2DDrawingTree::Layout() {
  KsuiTreeHost::Layout();
  ks::ui::TreeControl* tree = Tree();
  if (!tree || tree->Columns().Count() == 0) return;
  RECT area{};
  GetClientRect(ParentWindow(), &area);
  // The column takes the client width less the margin: 200 gives 194, while 4 gives 0 instead of
  // -2.
  if (ks::ui::TreeColumn* column = tree->Columns().Column(0))
    column->SetWidth(std::max(0, static_cast<int>(area.right - area.left) - kColumnMargin));
}

void Ksui2DDrawingTree::AddRootNode() {
  ks::ui::TreeItems& items = *Items();
  root_ = items.AddItem(UiText(kTextRoot));
  items.SetCellHasCheckBox(root_, 0, true);
  items.SetCellState(root_, 0, 1);
  items.SetCellImage(root_, 0, kRootPicture);
  // Set last: while the data is still 0, OnCheckChanged ignores the box changes made above. With
  // -1 already in place they could run ApplyRootCheck.
  SetNodeData(root_, kRootData);
}

void Ksui2DDrawingTree::Fill() {
  AddRootNode();
  // With no drawings collection to read, the tree still ends up with its expanded root.
  if (ks::ComPtr<IPlvDrawings> drawings = FirstPageDrawings(viewer_.Get())) {
    LONG count = 0;
    VelCheck(drawings->get_Count(&count));
    // The collection counts from 1. A drawing that cannot be fetched is passed over and the rest
    // are still listed.
    for (LONG i = 1; i <= count; ++i) {
      ks::ComPtr<IPlvDrawing> drawing;
      if (SUCCEEDED(drawings->get_Item(i, drawing.Put())) && drawing) AddDrawingNode(drawing.Get(), root_);
    }
  }
  Items()->ExpandItem(root_, true);
}

TreeItem Ksui2DDrawingTree::AddDrawingNode(IPlvDrawing* drawing, TreeItem parent) {
  ks::ui::TreeItems& items = *Items();
  VARIANT_BOOL visible = VARIANT_FALSE;
  VelCheck(drawing->GetVisible(&visible));
  ks::Bstr name;
  VelCheck(drawing->GetName(name.Out()));
  const TreeItem node = items.InsertItem(parent, 0, name.View());
  // The box before the data: its own event finds data 0 and changes nothing.
  items.SetCellHasCheckBox(node, 0, true);
  items.SetCellState(node, 0, visible ? 1 : 0);
  items.SetCellToolTip(node, 0, u"...");
  LONG id = 0;
  VelCheck(drawing->GetID(&id));
  // From here on the node answers to its box: OnCheckChanged passes changes on once the data is
  // not 0.
  SetNodeData(node, id);
  items.SetCellImage(node, 0, kDrawingPicture);
  ks::ComPtr<IKS_PaperSpace> space;
  ks::ComPtr<IKS_Layers> layers;
  LONG count = 0;
  // Layers are optional: a failure at any step of this chain leaves the drawing as a plain node. A
  // drawing with one layer gets no child, one with three gets three, since a single layer would
  // add nothing to the drawing's own box.
  if (SUCCEEDED(drawing->QueryInterface(ks::IidOf<IKS_PaperSpace>(), space.PutVoid())) && space &&
      SUCCEEDED(space->get_Layers(layers.Put())) && layers && SUCCEEDED(layers->get_Count(&count)) && count >= 2) {
    for (LONG j = 1; j <= count; ++j) {
      ks::ComPtr<IKS_Layer> layer;
      ks::ComPtr<IPlvLayer> plvLayer;
      if (SUCCEEDED(layers->get_Item(j, layer.Put())) && layer &&
          SUCCEEDED(layer->QueryInterface(ks::IidOf<IPlvLayer>(), plvLayer.PutVoid())) && plvLayer)
        AddLayerNode(plvLayer.Get(), node);
    }
  }
  Reveal(node);
  return node;
}

// The layer is used through two interfaces: name and visibility come from IKS_Layer, the id from
// IPlvLayer. That id is what FindLayerById is given later, so it has to be the one stored.
void Ksui2DDrawingTree::AddLayerNode(IPlvLayer* layer, TreeItem drawingNode) {
  ks::ComPtr<IKS_Layer> named;
  VelCheck(layer->QueryInterface(ks::IidOf<IKS_Layer>(), named.PutVoid()));
  ks::Bstr name;
  VelCheck(named->get_Name(name.Out()));
  ks::ui::TreeItems& items = *Items();
  const TreeItem node = items.InsertItem(drawingNode, 0, name.View());
  VARIANT_BOOL visible = VARIANT_FALSE;
  VelCheck(named->get_Visible(&visible));
  items.SetCellHasCheckBox(node, 0, true);
  items.SetCellState(node, 0, visible ? 1 : 0);
  items.SetCellToolTip(node, 0, u"...");
  LONG id = 0;
  VelCheck(layer->GetID(&id));
  SetNodeData(node, id);
  items.SetCellImage(node, 0, kLayerPicture);
}

void Ksui2DDrawingTree::OnDrawingAdded(LONG id) {
  if (ks::ComPtr<IPlvDrawing> drawing = FindDrawingById(viewer_.Get(), id))
    if (root_) AddDrawingNode(drawing.Get(), root_);
}

void Ksui2DDrawingTree::OnDrawingDeleted(LONG id) {
  // The search is limited to the root's children, so a layer that has the same number as the
  // deleted drawing keeps its node.
  if (const TreeItem node = FindNode(id, NodeScope::kRootChildren)) RemoveItemTree(node);
}

void Ksui2DDrawingTree::RefreshDrawingNode(LONG id) {
  if (id == kRootData) return;
  ks::ComPtr<IPlvDrawing> drawing = FindDrawingById(viewer_.Get(), id);
  if (!drawing) return;
  const TreeItem node = FindNode(id, NodeScope::kRootChildren);
  if (!node) return;
  ks::Bstr name;
  VelCheck(drawing->GetName(name.Out()));
  Items()->SetCellCaption(node, 0, name.View());
  VARIANT_BOOL visible = VARIANT_FALSE;
  VelCheck(drawing->GetVisible(&visible));
  // The state written is the one just read from the drawing, so if the box's event follows, it
  // hands the same value back and changes nothing.
  Items()->SetCellState(node, 0, visible ? 1 : 0);
}

void Ksui2DDrawingTree::RefreshLayerNode(LONG id) {
  ks::ComPtr<IPlvLayer> layer = FindLayerById(viewer_.Get(), id);
  if (!layer) return;
  // Looks below the drawings: with a drawing 7 and a layer 7 in the tree, this finds the layer's
  // node and RefreshDrawingNode the drawing's.
  const TreeItem node = FindNode(id, NodeScope::kBelowRootChildren);
  if (!node) return;
  ks::Bstr name;
  VelCheck(layer->GetName(name.Out()));
  Items()->SetCellCaption(node, 0, name.View());
  VARIANT_BOOL visible = VARIANT_FALSE;
  VelCheck(layer->GetVisible(&visible));
  Items()->SetCellState(node, 0, visible ? 1 : 0);
}

void Ksui2DDrawingTree::SelectDrawingNode(LONG id) {
  // Done before the search, so an id without a node leaves the tree with nothing selected.
  UnselectAll();
  const TreeItem node = FindNode(id, NodeScope::kRootChildren);
  if (!node) return;
  Items()->SelectItem(node, true);
  Items()->EnsureVisible(node);
}

void Ksui2DDrawingTree::OnCheckChanged(TreeItem item, int column) {
  // Data 0 marks a node still being built, whose box must not act on the viewer yet.
  if (bulk_ || !viewer_ || DataOf(item) == 0) return;
  Guarded([&] { ApplyNodeCheck(item, Items()->CellState(item, column) ? VARIANT_TRUE : VARIANT_FALSE, true); });
}

// The root is tested first by its data; the other nodes are told apart by their parent, as their
// ids alone could mean either kind. The refresh flag is not passed on for the root.
void Ksui2DDrawingTree::ApplyNodeCheck(TreeItem item, VARIANT_BOOL state, bool refresh) {
  const LONG id = static_cast<LONG>(DataOf(item));
  if (id == kRootData)
    ApplyRootCheck(state);
  else if (IsDrawingNode(item))
    SetDrawingVisible(id, state, refresh);
  else
    SetLayerVisible(id, state, refresh);
}

// A caller that changes several drawings can pass refresh as false and then has to refresh the
// viewer itself. An id that no longer resolves is ignored.
void Ksui2DDrawingTree::SetDrawingVisible(LONG id, VARIANT_BOOL state, bool refresh) {
  ks::ComPtr<IPlvDrawing> drawing = FindDrawingById(viewer_.Get(), id);
  if (!drawing) return;
  VelCheck(drawing->SetVisible(state));
  if (refresh) RefreshViewer();
}

void Ksui2DDrawingTree::SetLayerVisible(LONG id, VARIANT_BOOL state, bool refresh) {
  ks::ComPtr<IPlvLayer> layer = FindLayerById(viewer_.Get(), id);
  if (!layer) return;
  VelCheck(layer->SetVisible(state));
  if (refresh) RefreshViewer();
}

// A layer's node hands over its own drawing (its parent's), never a
// drawing that happens to carry the layer's number.
void Ksui2DDrawingTree::HandSelectionToViewer() {
  const TreeItem item = FirstSelected();
  if (!item) return;
  const intptr_t data = DataOf(item);
  if (data == kRootData) {
    VelCheck(viewer_->DeselectAll());
  } else {
    const intptr_t drawingId = IsDrawingNode(item) ? data : ParentDataOf(item);
    ks::ComPtr<IPlvDrawing> drawing = FindDrawingById(viewer_.Get(), static_cast<LONG>(drawingId));
    VARIANT_BOOL done = VARIANT_FALSE;
    // With the setting off, the viewer's selection stays as it was and is not cleared; the refresh
    // below still runs.
    if (drawing && KsuiSettings::GetInstance().AllowDrawingSelection()) VelCheck(drawing->Select(VARIANT_TRUE, &done));
  }
  RefreshViewer();
}

void Ksui2DDrawingTree::OnBeforeEdit(TreeItem item, int column, bool& cancel) {
  // Refusal is the default, so each early return leaves the edit cancelled.
  cancel = true;
  if (bulk_ || column != 0) return;
  if (DataOf(item) != 0) cancel = false;
}

void Ksui2DDrawingTree::OnAfterEdit(TreeItem item, int, const ks::wstring& caption) {
  if (bulk_ || caption.empty()) return;
  Guarded([&] {
    const LONG id = static_cast<LONG>(DataOf(item));
    if (id == kRootData) return;
    const ks::Bstr name{ks::wstring_view(caption)};
    if (IsDrawingNode(item)) {
      if (ks::ComPtr<IPlvDrawing> drawing = FindDrawingById(viewer_.Get(), id)) {
        VelCheck(drawing->SetName(name.Get()));
        // Reads the name back, so the node shows what the drawing now reports, which need not be
        // the typed text.
        RefreshDrawingNode(id);
      }
    } else if (ks::ComPtr<IPlvLayer> layer = FindLayerById(viewer_.Get(), id)) {
      VelCheck(layer->SetName(name.Get()));
      RefreshLayerNode(id);
    }
  });
}

void Ksui2DDrawingTree::ShowNodeMenu(TreeItem item) {
  if (RunningMode()) return;
  const LONG id = static_cast<LONG>(DataOf(item));
  if (id == kRootData)
    ShowRootMenu();
  else if (IsDrawingNode(item))
    ShowDrawingMenu(id);
  else
    ShowLayerMenu(id);
}

bool Ksui2DDrawingTree::ShowRootMenu() {
  DrawingsRootMenu menu(&context_, viewer_.Get(), this, root_);
  const int chosen = menu.TrackPopup();
  if (!chosen) return false;
  // The menu gets the command first and the tree's map is tried when the menu declines it. If
  // neither takes it, the method returns false without a refresh.
  if (!menu.Execute(chosen) && !commands_.Execute(chosen)) return false;
  RefreshViewer();
  return true;
}

bool Ksui2DDrawingTree::ShowDrawingMenu(LONG id) {
  if (id == kRootData) return false;
  std::unique_ptr<DrawingMenu> menu =
      CreateDrawingMenu(&context_, viewer_.Get(), FindDrawingById(viewer_.Get(), id).Get());
  if (!menu) return false;
  const int chosen = menu->TrackPopupMenu(OwnerWindow());
  if (!chosen) return false;
  if (!menu->ExecuteCommand(chosen) && !commands_.Execute(chosen)) return false;
  // The command may have deleted the drawing. The refresh therefore goes by id and does nothing
  // when the id no longer resolves.
  RefreshDrawingNode(id);
  RefreshViewer();
  return true;
}

bool Ksui2DDrawingTree::ShowLayerMenu(LONG id) {
  ks::ComPtr<IPlvLayer> layer = FindLayerById(viewer_.Get(), id);
  if (!layer) return false;
  std::unique_ptr<LayerMenu> menu = CreateLayerMenu(&context_, viewer_.Get(), layer.Get());
  if (!menu) return false;
  const int chosen = menu->TrackPopupMenu(OwnerWindow());
  if (!chosen) return false;
  if (!menu->ExecuteCommand(chosen) && !commands_.Execute(chosen)) return false;
  RefreshLayerNode(id);
  RefreshViewer();
  return true;
}

void Ksui2DDrawingTree::ToggleAllDrawings() {
  ks::ui::TreeItems* items = Items();
  if (!items || !root_) return;
  // Changes the root's box alone; the drawings follow through its change event, by way of
  // OnCheckChanged and ApplyRootCheck. State 0 becomes 1, any other state becomes 0.
  items->SetCellState(root_, 0, items->CellState(root_, 0) == 0 ? 1 : 0);
}

void Ksui2DDrawingTree::DeleteAllDrawings() {
  if (!ConfirmDeleteDrawings(OwnerWindow())) return;
  // The ids are copied before the first deletion, because OnDrawingDeleted removes nodes and would
  // disturb a walk over the children.
  std::vector<intptr_t> ids;
  for (TreeItem child : RootChildren()) ids.push_back(DataOf(child));
  for (intptr_t id : ids)
    if (id) DeleteDrawingById(viewer_.Get(), static_cast<LONG>(id));
  RefreshViewer();
}

void Ksui2DDrawingTree::DeleteSelected() {
  const TreeItem item = FirstSelected();
  if (!item) return;
  const LONG id = static_cast<LONG>(DataOf(item));
  if (id == kRootData) return;
  if (IsDrawingNode(item)) {
    // The node is not removed here: that is left to OnDrawingDeleted, when the viewer reports the
    // deletion.
    if (ConfirmDeleteDrawing(OwnerWindow())) DeleteDrawingById(viewer_.Get(), id);
    return;
  }
  // The question comes first; a refusal or a failed deletion leaves the node in place.
  if (!ConfirmDeleteLayer(OwnerWindow()) || !DeleteLayerById(viewer_.Get(), id)) return;
  // The viewer tells nothing of a layer's deletion: the node goes here.
  if (const TreeItem node = FindNode(id, NodeScope::kBelowRootChildren)) RemoveItemTree(node);
  RefreshViewer();
}

void Ksui2DDrawingTree::ShowOnlyThis() {
  ks::ui::TreeItems* items = Items();
  const TreeItem pressed = PressedItem();
  if (!items || !pressed || !viewer_) return;
  const intptr_t data = items->ItemData(pressed);
  const TreeItem parent = items->ItemParent(pressed);
  // Each box set below can make its own viewer refresh through OnCheckChanged; the freeze spans
  // them all.
  VelCheck(viewer_->FreezeRefresh(VARIANT_TRUE));
  Guarded([&] {
    std::vector<TreeItem> siblings;
    for (TreeItem child = items->ItemChild(parent); child; child = items->NextSiblingItem(child))
      siblings.push_back(child);
    // Works for drawings and layers alike, since it stays among the children of one parent: with
    // siblings 4, 7 and 9 and 7 pressed, the boxes become 0, 1 and 0.
    for (TreeItem child : siblings) items->SetCellState(child, 0, items->ItemData(child) == data ? 1 : 0);
  });
  // Pairs with the freeze above and has to be reached on the way out, or the viewer would stay
  // frozen.
  viewer_->FreezeRefresh(VARIANT_FALSE);
}

}  // namespace ksui
