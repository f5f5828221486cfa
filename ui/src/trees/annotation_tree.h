// Ksui3DAnnotationTree ("Orvane.UI.3DAnnotationTree"): the ActiveX control
// listing the PMI of a bound 3D control (iksui_annotation_tree.h), in
// columns 57 (200) and 123 (80, left empty):
//
//   root (text 73, kind 1)
//     planes (125, picture 94, kind 2): one node per plane (124, kind 3)
//     a geometry node per scene node a plane's proxy names (5224 with the
//     node's name, picture 5 or 6, kind 4; one per GUID)
//       type groups (5206, 5216, 40, 39, 5221 or the type name; kind 5)
//         annotations (their description, pictures 72..85 by
//         characteristic, kind 7), or for geometric tolerances category
//         groups (118..122, 90; kind 6) holding them
//     type groups of planes that name no scene node
//
// Every node has a check box: a plane's or annotation's shows or hides it;
// any other passes its state to its children (with `busy` set, one redraw
// per group). The selection becomes the viewer's selected PMI; right
// clicks in the view select the node; UpdatePMI and UpdateAnnotationPlane
// re-read a node. A right click on a plane or annotation node shows it
// selected and opens its menu (annotation_menu.h).
//
// Item data is a pointer to a PmiNodeData the tree owns, freed when the
// item goes. The planes and annotations the fill met are kept by id (the
// space's own lookup walks every annotation). Planes and annotations are found by id, geometry nodes by
// GUID and groups by parent and caption through indexes kept with the
// items (first in insertion order, as the tree's walk would find), so a
// burst of viewer events is linear. The tree's own changes of check states
// (a node re-read from the viewer) do not reach the check-box handler.
#pragma once

#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "pmi/iks_pmi.h"
#include "ui/iksui_annotation_tree.h"
#include "ui/src/trees/tree_3d_control.h"
#include "viewer3d/iks_node.h"

struct IKS_3DSpace;

namespace ksui {

struct PmiNodeData {
  static constexpr int32_t kRoot = 1, kPlanes = 2, kPlane = 3, kGeometry = 4, kTypeGroup = 5, kCategory = 6,
                           kAnnotation = 7;
  explicit PmiNodeData(int32_t kind) : pmiKind(kind) {}
  virtual ~PmiNodeData() = default;
  int32_t pmiKind;
};
struct PmiIdNodeData final : PmiNodeData {
  PmiIdNodeData(int32_t kind, LONG id) : PmiNodeData(kind), pmiId(id) {}
  LONG pmiId;
};
struct PmiTextNodeData final : PmiNodeData {
  PmiTextNodeData(int32_t kind, ks::wstring text) : PmiNodeData(kind), pmiText(std::move(text)) {}
  ks::wstring pmiText;
};

// The picture of a geometric characteristic (72 to 85); -1 for another description.
int CharacteristicPicture(ks::wstring_view description);

class Ksui3DAnnotationTree final
    : public Ksui3DTreeControl<Ksui3DAnnotationTree, IKsui3DAnnotationTree, _IKsui3DAnnotationTreeEvents> {
 public:
  static constexpr int kToolbarId = 0;
  static constexpr UINT kTextRoot = 73, kTextPlanes = 125, kTextPlane = 124, kTextGeometry = 5224, kTextName = 57,
                        kTextComment = 123;
  static constexpr int kPlanesPicture = 94, kAssemblyPicture = 5, kPartPicture = 6;
  static constexpr LONG kDeleteMarkup = 298, kDeleteFrame = 137;

  static const CLSID& ClassId();
  Ksui3DAnnotationTree();

  // IKsui3DAnnotationTree
  HRESULT STDMETHODCALLTYPE GetSceneNode(LONG* node) override;

  // Called by the base.
  void SetUpColumns();
  void Fill();
  void FreeRecords();
  void Clear() override;

  // The viewer's events.
  void OnRClickOnAnnotation(LONG id);
  void OnRClickOnAnnotationPlane(LONG id);
  void OnUpdatePMI(LONG id) { UpdateAnnotationNode(id); }
  void OnUpdateAnnotationPlane(LONG id) { UpdatePlaneNode(id); }

  // The first node of the annotation or plane; 0 for none.
  TreeItem FindAnnotationNode(LONG id) const { return FindById(annotations_, id); }
  TreeItem FindPlaneNode(LONG id) const { return FindById(planes_, id); }
  void UpdateAnnotationNode(LONG id);
  void UpdatePlaneNode(LONG id);
  const PmiNodeData* NodeData(TreeItem item) const;
  void ShowNodeMenu(TreeItem item);

  // State, for hosts and tests.
  TreeItem Root() const { return root_; }
  TreeItem PlanesGroup() const { return planesGroup_; }
  bool Busy() const { return busy_; }
  // The viewer's 3D space; null without a viewer or one.
  ks::ComPtr<IKS_3DSpace> Space() const;

 private:
  using IdIndex = std::unordered_map<LONG, std::vector<TreeItem>>;

  void OnMouseDown(short button, short shift, long x, long y) override;
  void OnMouseUp(short button, short shift, long x, long y) override;
  void OnCheckChanged(TreeItem item, int column) override;
  void OnSelectionChanged() override;
  void OnBeforeEdit(TreeItem, int, bool& cancel) override { cancel = true; }
  void OnItemRemoved(TreeItem item) override;

  // A node with a check box of `state` and the tooltip, then its record.
  TreeItem AddNode(TreeItem parent, ks::wstring_view caption, int state, int picture, PmiNodeData* record);
  void SetPlaneCells(TreeItem item, IKS_AnnotationPlane* plane);
  ks::ComPtr<IKS_Node> SceneNodeOf(IKS_AnnotationPlane* plane);
  TreeItem GeometryNode(IKS_Node* node);
  TreeItem GroupNode(TreeItem parent, int32_t kind, const ks::wstring& caption);
  void AddAnnotation(IKS_Annotation* annotation, TreeItem parent);
  const ks::wstring& Text(UINT id);
  ks::wstring TypeGroupCaption(IKS_Annotation* annotation, BYTE code);
  void SelectNode(TreeItem item);
  void ShowAnnotationMenu(LONG id);
  void ShowPlaneMenu(LONG id);
  static TreeItem FindById(const IdIndex& index, LONG id);
  // The space's annotation or plane of the id: the one met by the fill
  // (the first of that id in the space's order), else the space's lookup;
  // null for none.
  ks::ComPtr<IKS_Annotation> AnnotationOf(LONG id) const;
  ks::ComPtr<IKS_AnnotationPlane> PlaneOf(LONG id) const;

  TreeItem root_ = 0;
  TreeItem planesGroup_ = 0;
  bool busy_ = false;
  // Set while the tree writes check states it read from the viewer.
  bool applying_ = false;
  TreeItem oldSelection_ = 0;
  TreeItem mouseDownNode_ = 0;
  IdIndex annotations_;
  IdIndex planes_;
  std::unordered_map<ks::wstring, TreeItem> geometries_;
  std::map<std::tuple<TreeItem, int32_t, ks::wstring>, TreeItem> groups_;
  std::unordered_map<LONG, ks::ComPtr<IKS_Annotation>> annotationObjects_;
  std::unordered_map<LONG, ks::ComPtr<IKS_AnnotationPlane>> planeObjects_;
  std::unordered_map<UINT, ks::wstring> texts_;
  std::unordered_map<ks::wstring, ks::wstring> categories_;
};

}  // namespace ksui
