/*
 * Fills a tree with the PMI of the viewer's 3D scene and keeps check boxes, selection and node
 * menus in step with it. Nodes carry a heap-allocated record with their kind and an id or key;
 * indexes lead from an id back to its nodes, and cached COM pointers spare lookups in the scene.
 * User input goes from the record to the scene object, while the Update methods bring scene state
 * back into the cells. The applying_ flag stops those cell writes from echoing into the scene, and
 * busy_ holds back refreshes while many boxes change.
 */
#include "ui/src/trees/annotation_tree.h"

#include "import/sdk3d/sdk3d_interfaces.h"
#include "platform/base/wstr.h"
#include "platform/com/bstr.h"
#include "ui/kestraneui_ids.h"
#include "ui/src/helpers/item_texts.h"
#include "ui/src/helpers/flag_scope.h"
#include "ui/src/helpers/pmi_space.h"
#include "ui/src/helpers/ui_texts.h"
#include "ui/src/items/annotation_menu.h"
#include "utility/vel_com_error.h"

namespace ksui {
namespace {

constexpr WCHAR kPmiToolTip[] = u"...";

ks::wstring DescriptionOf(IKS_Annotation* annotation) {
  ks::Bstr description;
  VelCheck(annotation->GetDescription(description.Out()), ks::IidOf<IKS_Annotation>());
  return ks::wstring(description.View());
}

template <class Pmi>
int VisibleState(Pmi* pmi) {
  VARIANT_BOOL visible = VARIANT_FALSE;
  VelCheck(pmi->get_Visible(&visible), ks::IidOf<Pmi>());
  return visible == VARIANT_TRUE ? 1 : 0;
}

template <class Pmi>
LONG IdOf(Pmi* pmi) {
  LONG id = 0;
  VelCheck(pmi->get_ID(&id), ks::IidOf<Pmi>());
  return id;
}

}  // namespace

// The picture number follows from the position in the table: "Straightness" gives 72, "Position",
// the tenth, 81 and "Total runout" 85. Reordering or inserting names therefore shifts the
// pictures. Other descriptions give -1, which AddNode takes as no picture.
int CharacteristicPicture(ks::wstring_view description) {
  static constexpr ks::wstring_view kNames[] = {
      u"Straightness", u"Flatness",         u"Circularity", u"Cylindricity", u"Profile of a line",
      u"Profile of a surface", u"Angularity", u"Perpendicularity", u"Parallelism", u"Position",
      u"Concentricity", u"Symmetry",        u"Circular runout", u"Total runout"};
  for (size_t i = 0; i < std::size(kNames); ++i)
    if (ks::WCompareNoCase(description, kNames[i]) == 0) return 72 + static_cast<int>(i);
  return -1;
}

const CLSID& Ksui3DAnnotationTree::ClassId() { return CLSID_Ksui3DAnnotationTree; }

// 298 and 137 look at the selection and change nothing: they count as
// handled, so that a host's delete key on the tree deletes no PMI.
Ksui3DAnnotationTree::Ksui3DAnnotationTree() {
  const auto look = [this] { (void)FirstSelected(); };
  commands_.AddExecute(kDeleteMarkup, look);
  commands_.AddExecute(kDeleteFrame, look);
}

HRESULT Ksui3DAnnotationTree::GetSceneNode(LONG* node) {
  if (!node) return E_INVALIDARG;
  *node = static_cast<LONG>(root_);
  return S_OK;
}

void Ksui3DAnnotationTree::SetUpColumns() {
  // The PMI menus' dialogs are owned by the host's main window, not the tree's.
  context_.owner = nullptr;
  ks::ui::TreeControl* tree = Tree();
  tree->SetAllowEdit(false);
  tree->BeginUpdate();
  AddFixedColumns({{kTextName, 200}, {kTextComment, 80}});
  tree->EndUpdate();
  Layout();
}

// The indexes go with the records, so no id leads to a node whose record is gone. Cached captions
// and categories stay, as they hold no items.
void Ksui3DAnnotationTree::FreeRecords() {
  DeleteRecords<PmiNodeData>();
  annotations_.clear();
  planes_.clear();
  geometries_.clear();
  groups_.clear();
  annotationObjects_.clear();
  planeObjects_.clear();
}

void Ksui3DAnnotationTree::Clear() {
  // Zero handles make the next Fill build the root and the planes group again.
  root_ = planesGroup_ = 0;
  KsuiTreeControl::Clear();
  annotationObjects_.clear();
  planeObjects_.clear();
  // Captions are dropped too, so the next fill reads them from the resource module then in use.
  texts_.clear();
  categories_.clear();
  annotations_.clear();
  planes_.clear();
  geometries_.clear();
  groups_.clear();
}

ks::ComPtr<IKS_3DSpace> Ksui3DAnnotationTree::Space() const { return PmiSpaceOf(viewer_.Get()); }

// The item takes over the record, which lives until OnItemRemoved or FreeRecords deletes it. A
// zero parent makes a top-level item, and a negative picture sets no image.
TreeItem Ksui3DAnnotationTree::AddNode(TreeItem parent, ks::wstring_view caption, int state, int picture,
                                       PmiNodeData* record) {
  ks::ui::TreeItems& items = *Items();
  const TreeItem item = parent ? items.InsertItem(parent, 0, caption) : items.AddItem(caption);
  items.SetCellHasCheckBox(item, 0, true);
  items.SetCellState(item, 0, state);
  items.SetCellToolTip(item, 0, kPmiToolTip);
  if (picture >= 0) items.SetCellImage(item, 0, picture);
  // The record last: the box's own event above finds none and does nothing.
  items.SetItemData(item, reinterpret_cast<intptr_t>(record));
  return item;
}

// Goes over the planes twice: first to list them in their own group, then to hang each plane's
// annotations under the geometry the plane belongs to.
void Ksui3DAnnotationTree::Fill() {
  ks::ui::TreeItems& items = *Items();
  if (!root_) {
    root_ = AddNode(0, UiText(kTextRoot), 1, -1, new PmiNodeData(PmiNodeData::kRoot));
    items.EnsureVisible(root_);
    items.ExpandItem(root_, true);
  }
  ks::ComPtr<IKS_3DSpace> space = Space();
  // Without a 3D space only the root stands. Its handle is kept, so a later call goes on from here
  // and does not add a second root.
  if (!space) return;
  if (!planesGroup_) {
    planesGroup_ = AddNode(root_, UiText(kTextPlanes), 1, kPlanesPicture, new PmiNodeData(PmiNodeData::kPlanes));
    items.EnsureVisible(planesGroup_);
    items.ExpandItem(planesGroup_, true);
  }
  ks::ComPtr<IKS_AnnotationPlanes> planes;
  VelCheck(space->get_AnnotationPlanes(planes.Put()), ks::IidOf<IKS_3DSpace>());
  if (!planes) return;
  LONG count = 0;
  VelCheck(planes->get_Count(&count), ks::IidOf<IKS_AnnotationPlanes>());
  const ks::wstring planeLabel = Text(kTextPlane);
  // The scene's collections count from 1, so the loops include count itself. Null entries are
  // skipped.
  for (LONG i = 1; i <= count; ++i) {
    ks::ComPtr<IKS_AnnotationPlane> plane;
    VelCheck(planes->get_Item(i, plane.Put()), ks::IidOf<IKS_AnnotationPlanes>());
    if (!plane) continue;
    const TreeItem item = items.InsertItem(planesGroup_, 0, planeLabel);
    SetPlaneCells(item, plane.Get());
    planeObjects_.emplace(IdOf(plane.Get()), plane);
  }
  items.ExpandItem(planesGroup_, true);
  for (LONG i = 1; i <= count; ++i) {
    ks::ComPtr<IKS_AnnotationPlane> plane;
    VelCheck(planes->get_Item(i, plane.Put()), ks::IidOf<IKS_AnnotationPlanes>());
    if (!plane) continue;
    ks::ComPtr<IKS_Node> node = SceneNodeOf(plane.Get());
    // A plane that leads to no scene node has its annotations placed straight under the root.
    const TreeItem parent = node ? GeometryNode(node.Get()) : root_;
    ks::ComPtr<IKS_Annotations> annotations;
    VelCheck(plane->get_Annotations(annotations.Put()), ks::IidOf<IKS_AnnotationPlane>());
    LONG n = 0;
    if (annotations) VelCheck(annotations->get_Count(&n), ks::IidOf<IKS_Annotations>());
    for (LONG k = 1; k <= n; ++k) {
      ks::ComPtr<IKS_Annotation> annotation;
      VelCheck(annotations->get_Item(k, annotation.Put()), ks::IidOf<IKS_Annotations>());
      if (annotation) AddAnnotation(annotation.Get(), parent);
    }
    items.ExpandItem(parent, true);
  }
}

// Serves new plane items and, through UpdatePlaneNode, existing ones that already carry a record.
void Ksui3DAnnotationTree::SetPlaneCells(TreeItem item, IKS_AnnotationPlane* plane) {
  ks::ui::TreeItems& items = *Items();
  items.SetCellHasCheckBox(item, 0, true);
  {
    // An existing item still has its record here, so without the flag OnCheckChanged would write
    // the state just read back to the plane.
    FlagScope applying(applying_);
    items.SetCellState(item, 0, VisibleState(plane));
  }
  items.SetCellToolTip(item, 0, kPmiToolTip);
  const LONG id = IdOf(plane);
  auto* old = reinterpret_cast<PmiNodeData*>(items.ItemData(item));
  // Takes the item out of planes_ and deletes the old record. Without this the item would be
  // listed twice under its id and the old record would leak.
  if (old) OnItemRemoved(item);
  items.SetItemData(item, reinterpret_cast<intptr_t>(new PmiIdNodeData(PmiNodeData::kPlane, id)));
  planes_[id].push_back(item);
}

// Goes from the plane's private interface to its geometry proxy, and looks up the proxy's GUID and
// element number in the viewer. A missing interface or proxy, or an id the viewer does not find,
// gives null and is no error, as Fill has a place for such planes.
ks::ComPtr<IKS_Node> Ksui3DAnnotationTree::SceneNodeOf(IKS_AnnotationPlane* plane) {
  ks::ComPtr<IKS_Node> node;
  ks::ComPtr<IKS_AnnotationPlanePrivate> own;
  if (FAILED(plane->QueryInterface(ks::IidOf<IKS_AnnotationPlanePrivate>(), own.PutVoid())) || !own) return node;
  ks::ComPtr<IKS_GeoProxy> proxy;
  VelCheck(own->get_GeometryProxy(proxy.Put()), ks::IidOf<IKS_AnnotationPlanePrivate>());
  if (!proxy) return node;
  ks::Bstr guid;
  LONG element = -1;
  VelCheck(proxy->GetSGGeometryID(guid.Out(), &element), ks::IidOf<IKS_GeoProxy>());
  if (FAILED(viewer_->SceneGetKSNodeFromID(guid.Get(), element, node.Put()))) node.Reset();
  return node;
}

TreeItem Ksui3DAnnotationTree::GeometryNode(IKS_Node* node) {
  ks::Bstr guid;
  LONG element = 0;
  VelCheck(node->GetPermanentID(guid.Out(), &element), ks::IidOf<IKS_Node>());
  const ks::wstring key(guid.View());
  // The GUID alone is the key, without the element number, so planes whose nodes report the same
  // GUID share one tree node.
  if (const auto found = geometries_.find(key); found != geometries_.end()) return found->second;
  ks::Bstr name;
  VelCheck(node->get_Name(name.Out()), ks::IidOf<IKS_Node>());
  VARIANT_BOOL hidden = VARIANT_FALSE, assembly = VARIANT_FALSE;
  VelCheck(node->IsHidden(&hidden), ks::IidOf<IKS_Node>());
  VelCheck(node->IsAssembly(&assembly), ks::IidOf<IKS_Node>());
  ks::wstring caption = UiTextWith(kTextGeometry, name.View());
  // The limit applies to the finished caption, so the text around the part's name counts towards
  // the 1023.
  if (caption.size() > 1023) caption.resize(1023);
  const TreeItem item = AddNode(root_, caption, hidden == VARIANT_TRUE ? 0 : 1,
                                assembly == VARIANT_TRUE ? kAssemblyPicture : kPartPicture,
                                new PmiTextNodeData(PmiNodeData::kGeometry, key));
  Items()->ExpandItem(item, true);
  geometries_.emplace(key, item);
  return item;
}

// Parent, kind and caption together form the key. The same type under two parts gives two groups,
// and a category captioned like a type group stays apart from it.
TreeItem Ksui3DAnnotationTree::GroupNode(TreeItem parent, int32_t kind, const ks::wstring& caption) {
  const auto key = std::make_tuple(parent, kind, caption);
  if (const auto found = groups_.find(key); found != groups_.end()) return found->second;
  const TreeItem item = AddNode(parent, caption, 1, -1, new PmiTextNodeData(kind, caption));
  Reveal(item);
  groups_.emplace(key, item);
  return item;
}

// The texts of the UI module are read once a fill.
const ks::wstring& Ksui3DAnnotationTree::Text(UINT id) {
  auto found = texts_.find(id);
  if (found == texts_.end()) found = texts_.emplace(id, UiText(id)).first;
  return found->second;
}

// The caption of a type group: the type's text, or the type name itself.
ks::wstring Ksui3DAnnotationTree::TypeGroupCaption(IKS_Annotation* annotation, BYTE code) {
  // Indexed by type code: 0 to 4 have a text in the UI module, code 1 for example 5216. From 5 on,
  // the name reported by the annotation itself is used.
  static constexpr UINT kTypeTexts[] = {5206, 5216, 40, 39, 5221};
  if (code < std::size(kTypeTexts)) return Text(kTypeTexts[code]);
  ks::Bstr name;
  VelCheck(annotation->GetTypeName(name.Out()), ks::IidOf<IKS_Annotation>());
  return ks::wstring(name.View());
}

void Ksui3DAnnotationTree::AddAnnotation(IKS_Annotation* annotation, TreeItem parent) {
  ks::ui::TreeItems& items = *Items();
  const BYTE code = GetPmiTypeCode(annotation);
  TreeItem group = GroupNode(parent, PmiNodeData::kTypeGroup, TypeGroupCaption(annotation, code));
  // Code 1 gets one more level, so its path is parent, type, category, annotation; other codes
  // hang directly under their type group.
  if (code == 1) {
    // The category follows from the description alone.
    const ks::wstring description = DescriptionOf(annotation);
    auto found = categories_.find(description);
    if (found == categories_.end()) {
      WCHAR category[256] = {};
      GetToleranceCategoryName(annotation, category, std::size(category));
      found = categories_.emplace(description, category).first;
    }
    group = GroupNode(group, PmiNodeData::kCategory, found->second);
  }
  const LONG id = IdOf(annotation);
  // Stored before the checks below, so AnnotationOf also finds annotations that get no node. A
  // repeated id keeps its first pointer.
  annotationObjects_.emplace(id, annotation);
  // The same annotation may be listed by several planes. It can stand under different groups,
  // which is why the index holds a list, but only once within one group.
  if (const auto found = annotations_.find(id); found != annotations_.end())
    for (TreeItem item : found->second)
      if (items.ItemParent(item) == group) return;
  // An unsupported type gets no node of its own; the groups made above for it remain.
  VARIANT_BOOL supported = VARIANT_FALSE;
  VelCheck(annotation->IsTypeSupported(&supported), ks::IidOf<IKS_Annotation>());
  if (supported != VARIANT_TRUE) return;
  const ks::wstring description = DescriptionOf(annotation);
  const TreeItem item = AddNode(group, description, VisibleState(annotation), CharacteristicPicture(description),
                                new PmiIdNodeData(PmiNodeData::kAnnotation, id));
  annotations_[id].push_back(item);
  Reveal(item);
}

// Gives the first item listed for the id, or 0 when there is none. Further nodes of the same
// object are not reported.
TreeItem Ksui3DAnnotationTree::FindById(const IdIndex& index, LONG id) {
  const auto found = index.find(id);
  return found == index.end() || found->second.empty() ? 0 : found->second.front();
}

// The cache filled by AddAnnotation comes first; other ids are searched for in the current space,
// and that result is not cached.
ks::ComPtr<IKS_Annotation> Ksui3DAnnotationTree::AnnotationOf(LONG id) const {
  if (const auto found = annotationObjects_.find(id); found != annotationObjects_.end()) return found->second;
  return AnnotationById(Space().Get(), id);
}

ks::ComPtr<IKS_AnnotationPlane> Ksui3DAnnotationTree::PlaneOf(LONG id) const {
  if (const auto found = planeObjects_.find(id); found != planeObjects_.end()) return found->second;
  return PlaneById(Space().Get(), id);
}

// Null for a missing tree, a zero or stale handle, or an item whose record is not set yet, so
// callers need just one test.
const PmiNodeData* Ksui3DAnnotationTree::NodeData(TreeItem item) const {
  ks::ui::TreeItems* items = Items();
  if (!items || !item || !items->IsItem(item)) return nullptr;
  return reinterpret_cast<const PmiNodeData*>(items->ItemData(item));
}

// Has to run while the item's data can still be read, because the record tells which index lists
// the item. A second call for the same item finds no record and returns.
void Ksui3DAnnotationTree::OnItemRemoved(TreeItem item) {
  ks::ui::TreeItems* items = Items();
  if (!items) return;
  auto* record = reinterpret_cast<PmiNodeData*>(items->ItemData(item));
  if (!record) return;
  const auto forget = [item](IdIndex& index, LONG id) {
    const auto found = index.find(id);
    if (found == index.end()) return;
    std::erase(found->second, item);
    if (found->second.empty()) index.erase(found);
  };
  if (record->pmiKind == PmiNodeData::kAnnotation) forget(annotations_, static_cast<PmiIdNodeData*>(record)->pmiId);
  if (record->pmiKind == PmiNodeData::kPlane) forget(planes_, static_cast<PmiIdNodeData*>(record)->pmiId);
  // An item can vanish between mouse down and mouse up; clearing the handles keeps OnMouseUp from
  // acting on it.
  if (item == oldSelection_) oldSelection_ = 0;
  if (item == mouseDownNode_) mouseDownNode_ = 0;
  // Cleared before the delete, so that nothing can reach the freed record through the item.
  items->SetItemData(item, 0);
  delete record;
}

void Ksui3DAnnotationTree::UpdateAnnotationNode(LONG id) {
  const TreeItem item = FindAnnotationNode(id);
  if (!item) return;
  ks::ComPtr<IKS_Annotation> annotation = AnnotationOf(id);
  if (!annotation) return;
  // Only what changed is written: each write redraws the tree, and a burst
  // of events mostly changes the box alone.
  ks::ui::TreeItems& items = *Items();
  const ks::wstring description = DescriptionOf(annotation.Get());
  if (items.CellCaption(item, 0) != description) items.SetCellCaption(item, 0, description);
  if (!items.CellHasCheckBox(item, 0)) items.SetCellHasCheckBox(item, 0, true);
  {
    // The state comes from the scene, so OnCheckChanged must not send it back there.
    FlagScope applying(applying_);
    items.SetCellState(item, 0, VisibleState(annotation.Get()));
  }
  items.SetCellToolTip(item, 0, kPmiToolTip);
  const int picture = CharacteristicPicture(description);
  if (picture >= 0 && items.CellImage(item, 0) != picture) items.SetCellImage(item, 0, picture);
}

void Ksui3DAnnotationTree::UpdatePlaneNode(LONG id) {
  const TreeItem item = FindPlaneNode(id);
  if (!item) return;
  ks::ComPtr<IKS_AnnotationPlane> plane = PlaneOf(id);
  if (!plane) return;
  Items()->SetCellCaption(item, 0, UiText(kTextPlane));
  SetPlaneCells(item, plane.Get());
}

// With 0 this only clears the selection, which is what a right click on an object without a node
// leads to.
void Ksui3DAnnotationTree::SelectNode(TreeItem item) {
  UnselectAll();
  if (!item) return;
  Items()->SelectItem(item, true);
  Items()->EnsureVisible(item);
}

void Ksui3DAnnotationTree::OnRClickOnAnnotation(LONG id) { SelectNode(FindAnnotationNode(id)); }
void Ksui3DAnnotationTree::OnRClickOnAnnotationPlane(LONG id) { SelectNode(FindPlaneNode(id)); }

// Carries a box change into the scene. Planes and annotations set their own visibility; other
// nodes pass the state to their children, whose check events take it down level by level. Clearing
// a type group with three ticked annotations thus hides three objects but refreshes the viewer
// once.
void Ksui3DAnnotationTree::OnCheckChanged(TreeItem item, int column) {
  if (!viewer_ || applying_) return;
  const PmiNodeData* record = NodeData(item);
  if (!record) return;
  const VARIANT_BOOL value = Items()->CellState(item, column) ? VARIANT_TRUE : VARIANT_FALSE;
  Guarded([&] {
    switch (record->pmiKind) {
      case PmiNodeData::kPlane: {
        ks::ComPtr<IKS_AnnotationPlane> plane = PlaneOf(static_cast<const PmiIdNodeData*>(record)->pmiId);
        if (!plane) return;
        VelCheck(plane->put_Visible(value), ks::IidOf<IKS_AnnotationPlane>());
        if (!busy_) RefreshViewer();
        break;
      }
      case PmiNodeData::kAnnotation: {
        ks::ComPtr<IKS_Annotation> annotation = AnnotationOf(static_cast<const PmiIdNodeData*>(record)->pmiId);
        if (!annotation) return;
        VelCheck(annotation->put_Visible(value), ks::IidOf<IKS_Annotation>());
        if (!busy_) RefreshViewer();
        break;
      }
      default: {
        ks::ui::TreeItems& items = *Items();
        // The children are collected before any box changes, so the walk does not depend on
        // sibling links while events run. IsItem below skips those that have gone meanwhile.
        std::vector<TreeItem> children;
        for (TreeItem child = items.ItemChild(item); child; child = items.NextSiblingItem(child))
          children.push_back(child);
        Tree()->BeginUpdate();
        // Restored to its former value and not to false, because this case nests: a geometry node
        // changed from the root runs inside the root's own pass, which still needs refreshes held
        // back.
        const bool wasBusy = busy_;
        busy_ = true;
        try {
          for (TreeItem child : children)
            if (items.IsItem(child)) items.SetCellState(child, 0, value ? 1 : 0);
          RefreshViewer();
        } catch (...) {
          // The failure path has to undo both steps, or the tree would stay frozen in its update
          // and later single changes would not refresh the viewer.
          busy_ = wasBusy;
          Tree()->EndUpdate();
          throw;
        }
        busy_ = wasBusy;
        Tree()->EndUpdate();
      }
    }
  });
  // The returns above leave only the lambda, so the mark is set even when no scene object was
  // found for the id.
  context_.modified = true;
}

void Ksui3DAnnotationTree::OnSelectionChanged() {
  if (bulk_ || !viewer_) return;
  Guarded([this] {
    // The scene's selection is cleared before the node is examined, so picking a group or nothing
    // leaves no PMI or scene node selected.
    VelCheck(viewer_->SceneDeselectAllPMI(), ks::IidOf<IOrbis>());
    VelCheck(viewer_->SceneDeselectAllNodes(), ks::IidOf<IOrbis>());
    // The cast comes before the kind is known. pmiId may be read only after the next test has
    // narrowed it to planes and annotations, whose records are PmiIdNodeData.
    const auto* record = static_cast<const PmiIdNodeData*>(NodeData(FirstSelected()));
    if (!record || (record->pmiKind != PmiNodeData::kPlane && record->pmiKind != PmiNodeData::kAnnotation)) return;
    ks::ComPtr<IKS_3DSpace> space = Space();
    if (!space) return;
    if (record->pmiKind == PmiNodeData::kPlane) {
      ks::ComPtr<IKS_AnnotationPlane> plane = PlaneOf(record->pmiId);
      if (!plane) return;
      VelCheck(space->SelectAnnotationPlane(plane.Get()), ks::IidOf<IKS_3DSpace>());
    } else {
      ks::ComPtr<IKS_Annotation> annotation = AnnotationOf(record->pmiId);
      if (!annotation) return;
      VelCheck(space->SelectAnnotation(annotation.Get()), ks::IidOf<IKS_3DSpace>());
    }
    RefreshViewer();
  });
}

// --- right clicks and the node menus ------------------------------------------

void Ksui3DAnnotationTree::OnMouseDown(short button, short, long x, long y) {
  // Reset outside Guarded, so a failure inside cannot leave handles from an earlier click.
  oldSelection_ = mouseDownNode_ = 0;
  Guarded([&] {
    // Read before SelectNode changes the selection, as OnMouseUp needs the former item to put it
    // back.
    oldSelection_ = FirstSelected();
    mouseDownNode_ = HitItem(x, y);
    if (button == ks::ui::kTreeButtonRight && mouseDownNode_) SelectNode(mouseDownNode_);
  });
}

// A menu opens only when the right button goes down and up on the same node. Otherwise the press
// counts as abandoned: with B selected, pressing on A and releasing on C selects B again.
void Ksui3DAnnotationTree::OnMouseUp(short button, short, long x, long y) {
  Guarded([&] {
    const TreeItem item = HitItem(x, y);
    if (item != mouseDownNode_) {
      UnselectAll();
      if (oldSelection_ && Items()->IsItem(oldSelection_)) Items()->SelectItem(oldSelection_, true);
    } else if (item && button == ks::ui::kTreeButtonRight) {
      ShowNodeMenu(item);
    }
  });
  oldSelection_ = mouseDownNode_ = 0;
}

// Shows nothing while RunningMode() holds, nor for the root, geometry and group nodes, which have
// no menu. The cast follows the same rule as in OnSelectionChanged: pmiId is read only after the
// kind is tested.
void Ksui3DAnnotationTree::ShowNodeMenu(TreeItem item) {
  if (RunningMode()) return;
  const auto* record = static_cast<const PmiIdNodeData*>(NodeData(item));
  if (!record) return;
  if (record->pmiKind == PmiNodeData::kPlane)
    ShowPlaneMenu(record->pmiId);
  else if (record->pmiKind == PmiNodeData::kAnnotation)
    ShowAnnotationMenu(record->pmiId);
}

void Ksui3DAnnotationTree::ShowAnnotationMenu(LONG id) {
  ks::ComPtr<IKS_Annotation> annotation = AnnotationOf(id);
  if (!annotation) return;
  // Marked as selected and redrawn before the menu opens, so the user sees which annotation the
  // commands will act on.
  VelCheck(annotation->put_DisplayState(PMIDisplaySelected), ks::IidOf<IKS_Annotation>());
  RefreshViewer();
  std::unique_ptr<AnnotationMenu> menu = CreateAnnotationMenu(&context_, viewer_.Get(), annotation.Get());
  if (!menu) return;
  const int chosen = menu->TrackPopupMenu(OwnerWindow());
  if (!chosen) return;
  // The menu gets the command first, and the tree's own table, which holds the two delete ids, is
  // asked only if the menu declines. If neither handles it, node and viewer are left alone.
  if (!menu->Execute(chosen) && !commands_.Execute(chosen)) return;
  // The node is looked up again by id, so this works even if the command has changed the tree.
  UpdateAnnotationNode(id);
  RefreshViewer();
}

// Runs the same steps as ShowAnnotationMenu, but its command object lives on the stack, so there
// is no missing menu to test for.
void Ksui3DAnnotationTree::ShowPlaneMenu(LONG id) {
  ks::ComPtr<IKS_AnnotationPlane> plane = PlaneOf(id);
  if (!plane) return;
  VelCheck(plane->put_DisplayState(PMIDisplaySelected), ks::IidOf<IKS_AnnotationPlane>());
  RefreshViewer();
  AnnotationPlaneCommands menu(&context_, viewer_.Get(), plane.Get());
  const int chosen = menu.TrackPopup();
  if (!chosen) return;
  if (!menu.Execute(chosen) && !commands_.Execute(chosen)) return;
  // This replaces the item's record, so a PmiNodeData pointer taken earlier, such as the one in
  // ShowNodeMenu, must not be used after this call.
  UpdatePlaneNode(id);
  RefreshViewer();
}

}  // namespace ksui
