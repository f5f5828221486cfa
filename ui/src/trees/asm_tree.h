// Ksui3DAsmTree ("Orvane.UI.3DAssemblyTree"): the ActiveX control that
// mirrors the scene of a bound 3D control as a tree (iksui_asm_tree.h).
// The window hosts our tree control through KsuiTreeHost; the control's
// own viewer receiver takes the 3D control's events.
//
//   tree: root "Model" ("0", 0, picture 5), assemblies (5) and part
//   instances (6, expandable) from SceneGetAssemblyTreeStructureXML, or
//   from a walk of the nodes (root "Scene") when the text is empty; a part
//   instance's elements (42, "Surface-N", "Polyline-N", "Pointset-N") are
//   read from its node's GetAssemblyXML when it is first expanded.
//
// A check box hides or shows its node, sets its loaded descendants to the
// same state and refreshes its ancestors from the scene. A change of the
// selection suspends the viewer's drawing and starts timer 1000 (100 ms);
// on it the selection is handed over once: highlighted in the viewer and
// given to an open part transform dialog; drawing resumes on every path.
// The commands of the tree (show, delete, rename, new assembly), the part
// menu, the tool bar's rules and drag and drop are in asm_tree_commands.cpp
// and asm_tree_drag.cpp.
//
// PMI annotations hang below the items of the geometry they name
// (asm_tree_pmi.cpp), found by id through an index of their own.
//
// Items are found by (GUID, element id) through an index kept with the
// items (first in item order, as a walk of the items would find), so that
// refreshing every item is linear. Item data is a pointer to a record the
// control owns (asm_tree_node_data.h), freed when the item goes. When the
// tree or a command changes the scene, OrbisModified is raised once and the
// flag cleared.
#pragma once

#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/com/activex_control.h"
#include "platform/com/comobject.h"
#include "platform/com/stock_properties.h"
#include "ui/iksui_asm_tree.h"
#include "ui/iksui_common_control.h"
#include "ui/src/helpers/orbis_event_sink.h"
#include "ui/src/menus/command_map.h"
#include "ui/src/menus/command_state.h"
#include "ui/src/trees/asm_tree_node_data.h"
#include "ui/src/trees/tree_host.h"
#include "pmi/iks_pmi.h"
#include "viewer3d/iks_node.h"
#include "viewer3d/iorbis.h"

namespace ksui {

class PartMenu;

class Ksui3DAsmTree final
    : public ks::ComObject<Ksui3DAsmTree, ks::Dual<IKsui3DAsmTree>, ks::Dual<IKsuiCommonControl>, ks::ActiveXControl>,
      public KsuiTreeHost {
 public:
  static constexpr bool kApartmentThreaded = true;
  static constexpr DWORD kMiscStatus = 131473;
  static constexpr UINT_PTR kHandOverTimer = 1000;
  static constexpr UINT kHandOverDelay = 100;
  static constexpr int kTreeControlId = 1;
  static constexpr int kToolbarId = 1002;
  // Pictures of the node strip.
  static constexpr int kAssemblyPicture = 5, kInstancePicture = 6, kElementPicture = 42;
  // Texts of the UI module.
  static constexpr UINT kTextNodesRoot = 19, kTextColumn = 57, kTextRoot = 73, kTextNewAssembly = 97;
  // The tree's own commands and the tool bar's controls.
  static constexpr LONG kCommandNewAssembly = 1040;
  static constexpr int kToolExtents = 1034, kToolVolume = 1035, kToolSurface = 1036, kToolCentre = 1037;
  static constexpr const WCHAR* kDragFormat = u"KSUI_OXASMTREE_HITEM";

  Ksui3DAsmTree();
  ~Ksui3DAsmTree() override;

  // IKsui3DAsmTree
  HRESULT STDMETHODCALLTYPE put_BackColor(OLE_COLOR colour) override;
  HRESULT STDMETHODCALLTYPE get_BackColor(OLE_COLOR* colour) override;
  HRESULT STDMETHODCALLTYPE put_BackStyle(LONG style) override;
  HRESULT STDMETHODCALLTYPE get_BackStyle(LONG* style) override;
  HRESULT STDMETHODCALLTYPE put_BorderColor(OLE_COLOR colour) override;
  HRESULT STDMETHODCALLTYPE get_BorderColor(OLE_COLOR* colour) override;
  HRESULT STDMETHODCALLTYPE put_BorderStyle(LONG style) override;
  HRESULT STDMETHODCALLTYPE get_BorderStyle(LONG* style) override;
  HRESULT STDMETHODCALLTYPE put_BorderWidth(LONG width) override;
  HRESULT STDMETHODCALLTYPE get_BorderWidth(LONG* width) override;
  HRESULT STDMETHODCALLTYPE putref_Font(IFontDisp* font) override;
  HRESULT STDMETHODCALLTYPE put_Font(IFontDisp* font) override;
  HRESULT STDMETHODCALLTYPE get_Font(IFontDisp** font) override;
  HRESULT STDMETHODCALLTYPE get_hWnd(LONG_PTR* window) override;
  HRESULT STDMETHODCALLTYPE put_BorderVisible(VARIANT_BOOL visible) override;
  HRESULT STDMETHODCALLTYPE get_BorderVisible(VARIANT_BOOL* visible) override;
  HRESULT STDMETHODCALLTYPE put_Appearance(SHORT appearance) override;
  HRESULT STDMETHODCALLTYPE get_Appearance(SHORT* appearance) override;
  HRESULT STDMETHODCALLTYPE SetViewerControl(IUnknown* orbis) override;
  HRESULT STDMETHODCALLTYPE GetNodes(IKsuiTreeNodes** nodes) override;
  HRESULT STDMETHODCALLTYPE ExecuteCommand(CMDID command, ULONG selFlags, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE DoMultiSelectContextMenu() override;

  // IKsuiCommonControl
  HRESULT STDMETHODCALLTYPE SetViewer(IUnknown* view) override { return SetViewerControl(view); }
  // The tree follows the viewer through its events: there is nothing to update.
  HRESULT STDMETHODCALLTYPE UpdateControl() override { return S_OK; }

  // The operations the commands and drags use.
  // The first item of (guid, element); element -1: the first element item of the instance.
  TreeItem FindItem(ks::wstring_view guid, LONG element) const;
  void SelectItemById(ks::wstring_view guid, LONG element, bool ensureVisible);
  void RefreshItem(ks::wstring_view guid, LONG element, bool all);
  void RefreshAllItems();
  bool IsAssemblyItem(TreeItem item);
  bool IsPartInstanceItem(TreeItem item);
  bool AnySelectedShown();
  void HandOverSelection();
  // The root walk of the viewer's nodes (used when the structure is empty).
  void RebuildFromNodes();

  // The PMI annotations (asm_tree_pmi.cpp). A filter's GUID names the part
  // instance whose elements were just loaded; empty: whole instances.
  void AttachAnnotations(ks::wstring_view filter);
  void AttachAnnotation(IKS_Annotation* annotation, ks::wstring_view filter);
  void AddAnnotationItem(IKS_Annotation* annotation, TreeItem parent);
  // The first item of the annotation; 0 for none.
  TreeItem FindAnnotationItem(LONG id) const;
  void SelectAnnotationItem(LONG id, bool ensureVisible);

  // The tree's commands and menus (asm_tree_commands.cpp).
  int FillPartsFromSelection(PartMenu& menu);
  int FillPartsWithRoot(PartMenu& menu);
  bool ShowPartMenu(PartMenu& menu);
  void ToggleShowSelected();
  void DeleteSelected();
  void DeleteItem(TreeItem item);
  void RenameSelected();
  void NewAssembly();
  // The command of a tool bar control's id.
  void RunToolbarCommand(int id);
  // The tool bar's update rule for a control's id.
  bool ToolbarEnabled(int id);

  // State, for hosts and tests.
  IOrbis* Orbis() const { return viewer_.Get(); }
  TreeItem CurrentItem() const { return current_; }
  bool PendingSelection() const { return pending_; }
  bool Updating() const { return updating_; }
  const MenuContext& Context() const { return context_; }
  SceneNodeData* SceneData(TreeItem item) const;
  // The receiver of the bound viewer's events (as the viewer calls it).
  OrbisEventSink& ViewerReceiver();
  // The node of a scene item ("0": the root node), null when there is none.
  ks::ComPtr<IKS_Node> NodeOf(const SceneNodeData& data) const;

 protected:
  const CLSID& ControlClassId() const override;
  const IID& ControlEventsIid() const override { return ks::IidOf<_IKsui3DAsmTreeEvents>(); }
  DWORD MiscStatus() const override { return kMiscStatus; }
  std::span<const ks::PersistedProperty> PersistedProperties() const override {
    return ks::kPersistedStockProperties;
  }
  bool ProcessWindowMessage(HWND window, UINT message, WPARAM w, LPARAM l, LRESULT* result) override;
  HRESULT OnDraw(ks::DrawInfo& info) override;

 private:
  class ViewerEvents;
  // One GUID's items as (element id, item) pairs in ascending order: an
  // instance has few, and a flat list costs one allocation, not one a pair.
  using ElementItems = std::vector<std::pair<LONG, TreeItem>>;

  void SetUp(HWND window);
  void TearDown();
  void Rebuild() override;
  void Layout() override;
  // Frees every item's record and forgets the index.
  void FreeNodeData();
  void AddXmlChildren(TreeItem parent, const ks::wstring& guid, void* firstChild);
  TreeItem AddSceneItem(TreeItem parent, ks::wstring_view caption, int state, int image, ks::wstring guid,
                        LONG element);
  // The node walk: an item for `node` below `parent` (0: the root item).
  void AddNodeSubtree(IKS_Node& node, TreeItem parent, bool elements);
  void Attach(ks::ui::TreeItems& items, TreeItem item, SceneNodeData* record);
  // Adds the item under its record's (GUID, element id).
  void Index(TreeItem item, const SceneNodeData& record);
  void Forget(TreeItem item, const SceneNodeData& record);
  void SuspendViewerDrawing(bool suspend);
  // OrbisModified once the flag became set, which is then cleared.
  void TellModified();
  void MarkModified();
  // Every item below `item` (each parent before its children), collected first.
  std::vector<TreeItem> Descendants(TreeItem item);
  TreeItem FirstTopItem();

  // The tree control's events.
  void OnMouseDown(short button, short shift, long x, long y) override;
  void OnMouseUp(short button, short shift, long x, long y) override;
  void OnSelectionChanged() override;
  void OnCheckChanged(TreeItem item, int column) override;
  void OnBeforeEdit(TreeItem item, int column, bool& cancel) override;
  void OnAfterEdit(TreeItem item, int column, const ks::wstring& caption) override;
  void OnItemRemoved(TreeItem item) override;
  void OnExpandItem(TreeItem item) override;
  void OnStartDrag(ks::ui::TreeDragData& data, long& allowedEffects) override;
  void OnDragOver(ks::ui::TreeDragData& data, long& effect, short button, short shift, long x, long y,
                  short state) override;
  void OnDrop(ks::ui::TreeDragData& data, long& effect, short button, short shift, long x, long y) override;
  void OnToolbarExecute(IDispatch* control) override;
  void OnToolbarUpdate(IDispatch* control) override;

  // The viewer's events.
  void OnUpdatePartElement(ks::wstring_view guid, LONG element);
  void OnRClickOnPartElement(ks::wstring_view guid, LONG element);
  void OnKSNodeRemoved(ks::wstring_view guid, LONG element);
  void OnRClickOnAnnotation(LONG id);
  void SelectAnnotationInViewer(LONG id);

  void RegisterCommands();
  bool RunTreeCommand(LONG id);
  // The drag data of this control's own items, in order; another control's gives none.
  std::vector<TreeItem> DraggedItems(const ks::ui::TreeDragData& data);

  ks::ConnectionPoint& events_;
  ks::StockProperties stock_;
  ks::ComPtr<IOrbis> viewer_;
  std::unique_ptr<ViewerEvents> viewerEvents_;
  TreeItem current_ = 0;
  TreeItem mouseDown_ = 0;
  bool pending_ = false;
  bool updating_ = false;
  MenuContext context_;
  TreeCommandMap commands_;
  std::unordered_map<ks::wstring, ElementItems> index_;
  std::unordered_map<LONG, std::vector<TreeItem>> annotationItems_;
};

}  // namespace ksui
