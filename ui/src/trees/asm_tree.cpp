/*
 * Fills a tree control with the assemblies, part instances and elements of the bound viewer's
 * scene and carries changes both ways between the two. The structure comes from the viewer's XML,
 * or from a walk over its nodes when that text is empty; a part instance gets its content when it
 * is expanded. A scene item carries a heap record of instance GUID and element number, and a
 * sorted index over the same pair lets viewer events find their item. Check boxes and renames act
 * on the scene node at once, while a new selection waits for a timer. updating_ marks changes the
 * tree makes itself, so that its handlers leave them alone.
 */
#include "ui/src/trees/asm_tree.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

#include <libxml/tree.h>

#include "platform/com/bstr.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/sys_colors.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/input_state.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "platform/xml/dom.h"
#include "platform/xml/native.h"
#include "ui/kestraneui_ids.h"
#include "ui/src/dialogs/transform/part_transform_dialog.h"
#include "ui/src/helpers/flag_scope.h"
#include "ui/src/helpers/ui_texts.h"
#include "ui/src/items/part_menu.h"
#include "ui/src/settings/ksui_settings.h"
#include "utility/vel_com_error.h"
#include "utility/vel_error.h"

namespace ksui {
namespace {

// 0 for "false", 1 for "true", 2 (partly checked) for anything else.
int CheckStateOf(const std::string& visible) {
  // The comparison is exact, so an empty text or "True" ends as 2.
  if (visible == "false") return 0;
  if (visible == "true") return 1;
  return 2;
}

// A signed decimal number: leading blanks and a sign allowed, stopping at
// the first other character, 0 when there is none.
LONG ElementIdOf(const std::string& text) {
  const long value = std::strtol(text.c_str(), nullptr, 10);
  // Where long has 64 bits, a larger number is held at the LONG range instead of wrapping:
  // "3000000000" gives 2147483647.
  return static_cast<LONG>(std::clamp<long>(value, INT32_MIN, INT32_MAX));
}

std::string Attribute(xmlNode* node, const char* name) {
  std::string value;
  ks::xml::ReadAttributeText(node, name, value);
  return value;
}

// The text of the element's child element "Name", empty without one.
std::string NameOf(xmlNode* node) {
  // Looks at direct children only and takes the first match, so the name of a nested part is not
  // mistaken for this element's.
  for (xmlNode* child = node->children; child; child = child->next)
    if (child->type == XML_ELEMENT_NODE && ks::xml::NodeNameIs(child, "Name")) return ks::xml::ReadNodeText(child);
  return {};
}

// The document element of the structure text, loaded through the DOM;
// `document` keeps it. Raises for a text that does not load.
xmlNode* LoadStructure(BSTR text, ks::ComPtr<IKsXmlDocument>& document) {
  VelCheck(KsXmlCreateDocument(document.Put()));
  // loadXML reads the text synchronously.
  VARIANT_BOOL loaded = VARIANT_FALSE;
  // The flag is tested apart from the HRESULT, because a text that does not parse need not be
  // reported as a failed call.
  VelCheck(document->loadXML(text, &loaded));
  if (loaded != VARIANT_TRUE) throw VelComError(E_FAIL, ks::IidOf<IKsXmlDocument>());
  // The returned node belongs to the document's own tree, so callers must hold `document` for as
  // long as they walk the nodes.
  xmlNode* root = xmlDocGetRootElement(reinterpret_cast<xmlDoc*>(ks::xml::NativeNode(document.Get())));
  if (!root) throw VelComError(E_FAIL, ks::IidOf<IKsXmlDocument>());
  return root;
}

// Shows the wait cursor while it lives.
class WaitCursor {
 public:
  // SetCursor returns the cursor it replaces; the destructor puts that one back, also when the
  // scope is left by an exception.
  WaitCursor() : previous_(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}
  ~WaitCursor() { SetCursor(previous_); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  HCURSOR previous_;
};

}  // namespace

// The receiver of the bound viewer's events, handing the four the tree
// answers to it.
class Ksui3DAsmTree::ViewerEvents final : public OrbisEventSink {
 public:
  // The tree owns this receiver through viewerEvents_, so the plain reference stays valid for the
  // receiver's whole life.
  explicit ViewerEvents(Ksui3DAsmTree& tree) : tree_(tree) {}
  void OnUpdatePartElement(BSTR guid, LONG element) override { tree_.OnUpdatePartElement(ks::BstrView(guid), element); }
  void OnRClickOnPartElement(BSTR guid, LONG element) override {
    tree_.OnRClickOnPartElement(ks::BstrView(guid), element);
  }
  void OnKSNodeRemoved(BSTR guid, LONG element) override { tree_.OnKSNodeRemoved(ks::BstrView(guid), element); }
  void OnRClickOnAnnotation(LONG id) override { tree_.OnRClickOnAnnotation(id); }

 private:
  Ksui3DAsmTree& tree_;
};

// The host base is given the address of updating_, so base and tree work with one and the same
// flag.
Ksui3DAsmTree::Ksui3DAsmTree()
    : KsuiTreeHost(kTreeControlId, kToolbarId, &updating_),
      events_(AddConnectionPoint(ks::IidOf<_IKsui3DAsmTreeEvents>())),
      viewerEvents_(std::make_unique<ViewerEvents>(*this)) {
  RegisterCommands();
}

// WM_DESTROY normally has torn the tree down already; this covers a window that still exists.
// Unadvise is called again below because TearDown is skipped without a live window, and it comes
// before the viewer reference is dropped.
Ksui3DAsmTree::~Ksui3DAsmTree() {
  if (HWND window = ControlWindow(); window && IsWindow(window)) {
    KillTimer(window, kHandOverTimer);
    TearDown();
  }
  DestroyDialogSingletons();
  viewerEvents_->Unadvise();
  viewer_.Reset();
}

const CLSID& Ksui3DAsmTree::ControlClassId() const { return CLSID_Ksui3DAsmTree; }

OrbisEventSink& Ksui3DAsmTree::ViewerReceiver() { return *viewerEvents_; }

// --- stock properties -------------------------------------------------------

HRESULT Ksui3DAsmTree::put_BackColor(OLE_COLOR colour) {
  // The put methods here, other than the font's, pass their assignment as a callable together with
  // the DISPID, leaving the surrounding work to PutStockProperty. The getters read stock_
  // directly.
  return PutStockProperty(DISPID_BACKCOLOR, [&] { stock_.backColor = colour; });
}
HRESULT Ksui3DAsmTree::get_BackColor(OLE_COLOR* colour) {
  if (!colour) return E_POINTER;
  *colour = stock_.backColor;
  return S_OK;
}
HRESULT Ksui3DAsmTree::put_BackStyle(LONG style) {
  return PutStockProperty(DISPID_BACKSTYLE, [&] { stock_.backStyle = style; });
}
HRESULT Ksui3DAsmTree::get_BackStyle(LONG* style) {
  if (!style) return E_POINTER;
  *style = stock_.backStyle;
  return S_OK;
}
HRESULT Ksui3DAsmTree::put_BorderColor(OLE_COLOR colour) {
  return PutStockProperty(DISPID_BORDERCOLOR, [&] { stock_.borderColor = colour; });
}
HRESULT Ksui3DAsmTree::get_BorderColor(OLE_COLOR* colour) {
  if (!colour) return E_POINTER;
  *colour = stock_.borderColor;
  return S_OK;
}
HRESULT Ksui3DAsmTree::put_BorderStyle(LONG style) {
  return PutStockProperty(DISPID_BORDERSTYLE, [&] { stock_.borderStyle = style; });
}
HRESULT Ksui3DAsmTree::get_BorderStyle(LONG* style) {
  if (!style) return E_POINTER;
  *style = stock_.borderStyle;
  return S_OK;
}
HRESULT Ksui3DAsmTree::put_BorderWidth(LONG width) {
  return PutStockProperty(DISPID_BORDERWIDTH, [&] { stock_.borderWidth = width; });
}
HRESULT Ksui3DAsmTree::get_BorderWidth(LONG* width) {
  if (!width) return E_POINTER;
  *width = stock_.borderWidth;
  return S_OK;
}
// The flag is all that separates the two setters: true for assignment by reference, false for
// assignment by value.
HRESULT Ksui3DAsmTree::putref_Font(IFontDisp* font) { return PutStockFont(font, true, stock_.font); }
HRESULT Ksui3DAsmTree::put_Font(IFontDisp* font) { return PutStockFont(font, false, stock_.font); }
// The temporary ComPtr adds a reference and Detach passes it on, so the caller has to release the
// font. Without a font the caller gets null.
HRESULT Ksui3DAsmTree::get_Font(IFontDisp** font) {
  if (!font) return E_POINTER;
  *font = ks::ComPtr<IFontDisp>(stock_.font).Detach();
  return S_OK;
}
HRESULT Ksui3DAsmTree::get_hWnd(LONG_PTR* window) {
  if (!window) return E_POINTER;
  *window = reinterpret_cast<LONG_PTR>(ControlWindow());
  return S_OK;
}
HRESULT Ksui3DAsmTree::put_BorderVisible(VARIANT_BOOL visible) {
  return PutStockProperty(DISPID_BORDERVISIBLE, [&] { stock_.borderVisible = visible; });
}
HRESULT Ksui3DAsmTree::get_BorderVisible(VARIANT_BOOL* visible) {
  if (!visible) return E_POINTER;
  *visible = stock_.borderVisible;
  return S_OK;
}
HRESULT Ksui3DAsmTree::put_Appearance(SHORT appearance) {
  return PutStockProperty(DISPID_APPEARANCE, [&] { stock_.appearance = appearance; });
}
HRESULT Ksui3DAsmTree::get_Appearance(SHORT* appearance) {
  if (!appearance) return E_POINTER;
  *appearance = stock_.appearance;
  return S_OK;
}

// --- binding ----------------------------------------------------------------

HRESULT Ksui3DAsmTree::SetViewerControl(IUnknown* orbis) {
  // The old viewer is disconnected before anything else, so none of its events can arrive while
  // the binding changes.
  viewerEvents_->Unadvise();
  ks::ComPtr<IOrbis> viewer;
  if (orbis) {
    const HRESULT hr = orbis->QueryInterface(ks::IidOf<IOrbis>(), viewer.PutVoid());
    // An object that is simply no IOrbis is not an error: viewer stays null and the call ends like
    // one with a null argument, released and S_OK.
    if (FAILED(hr) && hr != E_NOINTERFACE) return hr;
  }
  viewer_ = viewer;
  if (!viewer_) {
    ReleaseViewer();
    return S_OK;
  }
  viewerEvents_->Advise(viewer_.Get());
  // Exceptions must not leave a COM method, so they are turned into an HRESULT here, keeping the
  // code of a VelComError.
  try {
    KsuiTreeHost::SetViewer(viewer_.Get());
  } catch (const VelComError& e) {
    return e.Error();
  } catch (...) {
    return E_FAIL;
  }
  return S_OK;
}

HRESULT Ksui3DAsmTree::GetNodes(IKsuiTreeNodes** nodes) {
  if (!nodes) return E_INVALIDARG;
  // The collection is made on demand when SetUp has not created it yet. The caller receives a
  // reference of its own.
  if (!Nodes()) CreateNodesObject();
  *nodes = ks::ComPtr<IKsuiTreeNodes>(Nodes()).Detach();
  return S_OK;
}

// --- window -----------------------------------------------------------------

bool Ksui3DAsmTree::ProcessWindowMessage(HWND window, UINT message, WPARAM w, LPARAM, LRESULT* result) {
  switch (message) {
    case WM_CREATE:
      SetUp(window);
      *result = 0;
      return true;
    case WM_SIZE:
      Layout();
      *result = 0;
      return true;
    case WM_TIMER:
      // False leaves the timers of others to the default handling.
      if (w != kHandOverTimer) return false;
      // A window timer repeats until it is killed; killing it first makes the hand-over happen
      // once per SetTimer.
      KillTimer(window, kHandOverTimer);
      // A node removal may have handed the selection over in the meantime, which clears pending_
      // and leaves nothing to do.
      if (pending_) HandOverSelection();
      *result = 0;
      return true;
    // A result of 1 tells Windows the background is done, which avoids a flash before OnDraw and
    // the tree control paint.
    case WM_ERASEBKGND:
      *result = 1;
      return true;
    case WM_DESTROY:
      KillTimer(window, kHandOverTimer);
      TearDown();
      // False lets the base class handle the destruction as well.
      return false;
    default:
      return false;
  }
}

// The tree control covers the window; only what it leaves is filled.
HRESULT Ksui3DAsmTree::OnDraw(ks::DrawInfo& info) {
  const RECT area{info.bounds->left, info.bounds->top, info.bounds->right, info.bounds->bottom};
  // The brush belongs to the system and must not be deleted.
  FillRect(info.dc, &area, GetSysColorBrush(COLOR_WINDOW));
  return S_OK;
}

void Ksui3DAsmTree::SetUp(HWND window) {
  context_.owner = window;
  try {
    Create(window);
  } catch (const VelError&) {
    return;  // no tree control: the window stays empty
  }
  ks::ui::TreeControl* tree = Tree();
  KsuiSettings& settings = KsuiSettings::GetInstance();
  // The toolbar is hidden rather than left out, so its window exists whatever the setting says.
  if (ToolbarWindow() && !settings.ShowAssemblyToolbar()) ShowWindow(ToolbarWindow(), SW_HIDE);
  tree->SetOption(41, 0);
  // Captions can be edited only at a level above 1; below that neither the option nor the edit
  // mode is touched.
  if (settings.GetLevel() > 1) {
    tree->SetOption(82, settings.AllowNameChanges() ? 1 : 0);
    tree->SetAllowEdit(true);
  }
  tree->BeginUpdate();
  const int column = tree->Columns().Add(UiText(kTextColumn));
  tree->Columns().Column(column)->SetAllowSizing(false);
  // This width is provisional: the Layout call below fits the column to the client area.
  tree->Columns().Column(column)->SetWidth(230);
  tree->EndUpdate();
  Layout();
  CreateNodesObject();
}

void Ksui3DAsmTree::TearDown() {
  // Order matters: first no more viewer events, then the records, which can be reached only
  // through the items, and last the tree control that holds those items.
  viewerEvents_->Unadvise();
  FreeNodeData();
  Destroy();
}

void Ksui3DAsmTree::Layout() {
  KsuiTreeHost::Layout();
  ks::ui::TreeControl* tree = Tree();
  HWND window = ControlWindow();
  // Layout can run before the control or its column exists, for instance on a WM_SIZE after Create
  // failed.
  if (!tree || !window || !tree->Columns().Count()) return;
  RECT area{};
  GetClientRect(window, &area);
  // A client width of 300 gives a column of 294; a width of 4 gives 0 instead of -2.
  tree->Columns().Column(0)->SetWidth(std::max(0, static_cast<int>(area.right - area.left) - 6));
}

// --- records and the index --------------------------------------------------

SceneNodeData* Ksui3DAsmTree::SceneData(TreeItem item) const {
  // Null for item 0 and without a tree control. Callers also take null to mean that the item
  // stands for no scene node, as with annotations.
  ks::ui::TreeControl* tree = Tree();
  return tree && item ? SceneDataOf(tree->Items()->ItemData(item)) : nullptr;
}

// From here on the item owns the record through its item data; OnItemRemoved or FreeNodeData
// deletes it.
void Ksui3DAsmTree::Attach(ks::ui::TreeItems& items, TreeItem item, SceneNodeData* record) {
  items.SetItemData(item, reinterpret_cast<intptr_t>(record));
  Index(item, *record);
}

// The list of a GUID is kept sorted by element number, then by item handle, which the binary
// searches in Forget and FindItem rely on. With (0,5) and (3,9) present, (3,12) is appended and
// (1,13) goes between the two; a pair already there is not added again.
void Ksui3DAsmTree::Index(TreeItem item, const SceneNodeData& record) {
  ElementItems& items = index_[record.instanceGuid];
  const std::pair<LONG, TreeItem> entry{record.elementId, item};
  // Handles rise, so a new item is nearly always the last of its list.
  if (items.empty() || items.back() < entry) items.push_back(entry);
  else if (auto at = std::lower_bound(items.begin(), items.end(), entry); at == items.end() || *at != entry)
    items.insert(at, entry);
}

// Must be called while the record still has the GUID and element number it was indexed under,
// since both make up the key. An unknown pair is ignored.
void Ksui3DAsmTree::Forget(TreeItem item, const SceneNodeData& record) {
  auto guid = index_.find(record.instanceGuid);
  if (guid == index_.end()) return;
  ElementItems& items = guid->second;
  const std::pair<LONG, TreeItem> entry{record.elementId, item};
  auto at = std::lower_bound(items.begin(), items.end(), entry);
  if (at == items.end() || *at != entry) return;
  items.erase(at);
  // An emptied list goes too, so the index does not keep GUIDs that have no items left.
  if (items.empty()) index_.erase(guid);
}

void Ksui3DAsmTree::FreeNodeData() {
  ks::ui::TreeControl* tree = Tree();
  // The indexes are emptied even without a tree control, as their handles mean nothing then.
  index_.clear();
  annotationItems_.clear();
  if (!tree) return;
  ks::ui::TreeItems& items = *tree->Items();
  for (int i = 0, count = items.ItemCount(); i < count; ++i) {
    const TreeItem item = items.ItemByIndex(i);
    delete NodeDataOf(items.ItemData(item));
    // The cleared item data keeps a later removal from deleting the record twice: OnItemRemoved
    // returns at a null record, and so a rebuild does not count as a modification either.
    items.SetItemData(item, 0);
  }
}

// Handles rise in insertion order, so the smallest handle of a key is the
// first item a walk of the items in order meets.
TreeItem Ksui3DAsmTree::FindItem(ks::wstring_view guid, LONG element) const {
  auto found = index_.find(ks::wstring(guid));
  if (found == index_.end()) return 0;
  const ElementItems& items = found->second;
  // The search for {element, 0} lands on the smallest handle of that element. With (0,4), (2,7),
  // (2,9), element 2 gives item 7, while element 1 also lands on (2,7), whose number differs, and
  // gives 0.
  if (element != -1) {
    auto at = std::lower_bound(items.begin(), items.end(), std::pair<LONG, TreeItem>{element, 0});
    return at == items.end() || at->first != element ? 0 : at->second;
  }
  // An element of -1 stands for any element of the instance but not the instance itself, whose
  // number is 0. The list is sorted by number first, so the smallest handle has to be sought
  // through all of it.
  TreeItem first = 0;
  for (const auto& [id, item] : items)
    if (id != 0 && (!first || item < first)) first = item;
  return first;
}

// Null without a viewer, and callers test for null even with one. A failed call raises, so callers
// need a try block or must let the exception pass.
ks::ComPtr<IKS_Node> Ksui3DAsmTree::NodeOf(const SceneNodeData& data) const {
  ks::ComPtr<IKS_Node> node;
  if (!viewer_) return node;
  // "0" is not a GUID but the mark that Rebuild and AddNodeSubtree put on the root item's record.
  if (data.instanceGuid == u"0")
    VelCheck(viewer_->SceneGetRootNode(node.Put()), ks::IidOf<IOrbis>());
  else
    VelCheck(viewer_->SceneGetKSNodeFromID(ks::Bstr(data.instanceGuid).Get(), data.elementId, node.Put()),
             ks::IidOf<IOrbis>());
  return node;
}

TreeItem Ksui3DAsmTree::FirstTopItem() {
  ks::ui::TreeControl* tree = Tree();
  return tree ? tree->Items()->ItemChild(0) : 0;
}

// Lists parents before their children, without the item itself. Only items already in the tree are
// found, not the content of an instance that was never expanded.
std::vector<TreeItem> Ksui3DAsmTree::Descendants(TreeItem item) {
  std::vector<TreeItem> all;
  ks::ui::TreeItems& items = *Tree()->Items();
  // A lambda cannot name itself, so it receives itself as `self` to recurse.
  const auto walk = [&](auto&& self, TreeItem parent) -> void {
    for (TreeItem child = items.ItemChild(parent); child; child = items.NextSiblingItem(child)) {
      all.push_back(child);
      self(self, child);
    }
  };
  // Item 0 must give an empty list; the walk would take it for the top level and return the whole
  // tree.
  if (item) walk(walk, item);
  return all;
}

// --- building ---------------------------------------------------------------

TreeItem Ksui3DAsmTree::AddSceneItem(TreeItem parent, ks::wstring_view caption, int state, int image, ks::wstring guid,
                                     LONG element) {
  ks::ui::TreeItems& items = *Tree()->Items();
  // A parent of 0 puts the item at the top level.
  const TreeItem item = parent ? items.InsertItem(parent, 0, caption) : items.AddItem(caption);
  items.SetCellHasCheckBox(item, 0, true);
  // Rebuild and OnExpandItem hold updating_ meanwhile, so this state is not taken for a click by
  // the user and sent back to the scene.
  items.SetCellState(item, 0, state);
  items.SetCellToolTip(item, 0, u"...");
  Attach(items, item, new SceneNodeData(std::move(guid), element));
  items.SetCellImage(item, 0, image);
  // Shows an expander although nothing is below the item yet; OnExpandItem fills it in on opening.
  if (image == kInstancePicture) items.SetItemHasChildren(item, true);
  return item;
}

void Ksui3DAsmTree::Rebuild() {
  ks::ui::TreeControl* tree = Tree();
  if (!tree) return;
  ks::ui::TreeItems& items = *tree->Items();
  const FlagScope updating(updating_);
  tree->BeginUpdate();
  // Ends the update on each way out, raised errors included. Being declared after `updating`, it
  // is destroyed first, so EndUpdate still runs under the flag.
  struct Bracket {
    ks::ui::TreeControl* tree;
    ~Bracket() { tree->EndUpdate(); }
  } bracket{tree};
  FreeNodeData();
  items.RemoveAllItems();
  // Without a viewer the tree has been emptied by now and stays so.
  if (!viewer_) return;
  const TreeItem root = items.AddItem(UiText(kTextRoot));
  items.SetCellHasCheckBox(root, 0, true);
  ks::Bstr structure;
  VelCheck(viewer_->SceneGetAssemblyTreeStructureXML(structure.Out()), ks::IidOf<IOrbis>());
  if (structure.Length() == 0) {
    // AddNodeSubtree adds a root of its own, so this one has to go. It has no record yet, so its
    // removal marks nothing as modified.
    items.RemoveItem(root);
    ks::ComPtr<IKS_Node> top;
    VelCheck(viewer_->SceneGetRootNode(top.Put()), ks::IidOf<IOrbis>());
    if (top) AddNodeSubtree(*top.Get(), 0, false);
    Layout();
    return;
  }
  // Lives to the end of the method because `element` and the nodes below it point into it.
  ks::ComPtr<IKsXmlDocument> document;
  xmlNode* element = LoadStructure(structure.Get(), document);
  items.SetCellState(root, 0, CheckStateOf(Attribute(element, "Visible")));
  // The document element is shown by this root item, so only its children are walked below.
  Attach(items, root, new SceneNodeData(u"0", 0));
  items.SetCellImage(root, 0, kAssemblyPicture);
  AddXmlChildren(root, u"0", element->children);
  AttachAnnotations(u"");
  items.ExpandItem(root, true);  // the assemblies and parts of the scene show
  Layout();
}

void Ksui3DAsmTree::RebuildFromNodes() {
  ks::ui::TreeControl* tree = Tree();
  // Unlike Rebuild, this leaves the present items alone when there is no viewer.
  if (!tree || !viewer_) return;
  const FlagScope updating(updating_);
  tree->BeginUpdate();
  struct Bracket {
    ks::ui::TreeControl* tree;
    ~Bracket() { tree->EndUpdate(); }
  } bracket{tree};
  FreeNodeData();
  tree->Items()->RemoveAllItems();
  ks::ComPtr<IKS_Node> top;
  VelCheck(viewer_->SceneGetRootNode(top.Put()), ks::IidOf<IOrbis>());
  if (top) AddNodeSubtree(*top.Get(), 0, false);
  Layout();
}

// The GUID handed down is copied only where a node brings its own (an
// instance's is its record's): the texts and names below share it.
void Ksui3DAsmTree::AddXmlChildren(TreeItem parent, const ks::wstring& guid, void* firstChild) {
  ks::ui::TreeItems& items = *Tree()->Items();
  for (xmlNode* node = static_cast<xmlNode*>(firstChild); node; node = node->next) {
    TreeItem childParent = 0;  // other nodes' children would go to the top level
    ks::wstring ownGuid;
    const ks::wstring* childGuid = &guid;
    if (node->type == XML_ELEMENT_NODE) {
      const bool assembly = ks::xml::NodeNameIs(node, "VantreAssy");
      if (assembly || ks::xml::NodeNameIs(node, "VantrePartInstance")) {
        // Assemblies and part instances are recorded with element number 0, which is how they are
        // told from elements later on.
        childParent = AddSceneItem(parent, ks::ToUtf16(NameOf(node)), CheckStateOf(Attribute(node, "Visible")),
                                   assembly ? kAssemblyPicture : kInstancePicture,
                                   ks::ToUtf16(Attribute(node, "GUID")), 0);
        // Points into the heap record the item owns, which stays in place during the recursion
        // below.
        if (const SceneNodeData* record = SceneDataOf(items.ItemData(childParent))) childGuid = &record->instanceGuid;
      } else if (ks::xml::NodeNameIs(node, "VantreBasicElement")) {
        const std::string type = Attribute(node, "type");
        const std::string id = Attribute(node, "ElementID");
        // TRIMESH with ElementID 7 is shown as "Surface-7". Whatever is neither TRIMESH nor
        // POLYLINE is named as a point set.
        const char* prefix = type == "TRIMESH" ? "Surface-" : type == "POLYLINE" ? "Polyline-" : "Pointset-";
        // The record takes the GUID handed down, not the element's own, so that the instance GUID
        // and the element number together find the item.
        childParent = AddSceneItem(parent, ks::ToUtf16(prefix + id), CheckStateOf(Attribute(node, "Visible")),
                                   kElementPicture, guid, ElementIdOf(id));
        ownGuid = ks::ToUtf16(Attribute(node, "GUID"));
        // ownGuid lives until the end of this pass of the loop, which is long enough for the
        // recursion that uses it.
        childGuid = &ownGuid;
      } else if (ks::xml::NodeNameIs(node, "VantrePart")) {
        // A part gets no item of its own and passes the instance's GUID on unchanged.
        childParent = parent;  // the elements hang below the part instance
      }
    }
    if (node->children) AddXmlChildren(childParent, *childGuid, node->children);
  }
}

void Ksui3DAsmTree::AddNodeSubtree(IKS_Node& node, TreeItem parent, bool elements) {
  ks::ui::TreeItems& items = *Tree()->Items();
  VARIANT_BOOL hidden = VARIANT_FALSE;
  VelCheck(node.IsHidden(&hidden), ks::IidOf<IKS_Node>());
  // Only shown or hidden is known here, so this path never sets the partly checked state 2.
  const int state = hidden == VARIANT_TRUE ? 0 : 1;
  LONG element = 0;
  TreeItem item = 0;
  // Only the call for the top node has parent 0; it gets a fixed caption and the "0" record in
  // place of the node's own name and ID.
  if (parent) {
    ks::Bstr name, guid;
    VelCheck(node.get_Name(name.Out()), ks::IidOf<IKS_Node>());
    item = items.InsertItem(parent, 0, name.View());
    VelCheck(node.GetPermanentID(guid.Out(), &element), ks::IidOf<IKS_Node>());
    Attach(items, item, new SceneNodeData(guid.Str(), element));
  } else {
    item = items.AddItem(UiText(kTextNodesRoot));
    Attach(items, item, new SceneNodeData(u"0", 0));
  }
  items.SetCellHasCheckBox(item, 0, true);
  items.SetCellState(item, 0, state);
  items.SetCellToolTip(item, 0, u"...");
  VARIANT_BOOL assembly = VARIANT_FALSE;
  VelCheck(node.IsAssembly(&assembly), ks::IidOf<IKS_Node>());
  // `elements` affects nothing but this picture; child nodes are added whatever its value.
  items.SetCellImage(item, 0,
                     assembly == VARIANT_TRUE ? kAssemblyPicture
                     : elements && element != 0 ? kElementPicture
                                                : kInstancePicture);
  LONG count = 0;
  VelCheck(node.get_ChildrenCount(&count), ks::IidOf<IKS_Node>());
  // Child positions count from 1 up to and including count.
  for (LONG i = 1; i <= count; ++i) {
    ks::ComPtr<IDispatch> child;
    VelCheck(node.get_ChildItem(i, child.Put()), ks::IidOf<IKS_Node>());
    ks::ComPtr<IKS_Node> childNode;
    // The result needs no check: a child that is no IKS_Node leaves childNode null and is skipped
    // with its subtree.
    if (child) child->QueryInterface(ks::IidOf<IKS_Node>(), childNode.PutVoid());
    if (childNode) AddNodeSubtree(*childNode.Get(), item, elements);
  }
  items.ExpandItem(item, true);
}

// Does nothing for items that are not part instances or that already have scene items below them,
// so it can be called repeatedly, as OnRClickOnPartElement does.
void Ksui3DAsmTree::OnExpandItem(TreeItem item) {
  WaitCursor wait;
  const FlagScope updating(updating_);  // the new items' states are the scene's
  try {
    ks::ui::TreeItems& items = *Tree()->Items();
    SceneNodeData* data = SceneData(item);
    if (items.CellImage(item, 0) != kInstancePicture || !data) return;
    // Annotations of the whole instance may stand below it already.
    for (TreeItem child = items.ItemChild(item); child; child = items.NextSiblingItem(child))
      if (SceneData(child)) return;
    ks::ComPtr<IKS_Node> node = NodeOf(*data);
    if (!node) return;
    ks::Bstr xml;
    LONG children = 0;
    VelCheck(node->GetAssemblyXML(xml.Out()), ks::IidOf<IKS_Node>());
    VelCheck(node->get_ChildrenCount(&children), ks::IidOf<IKS_Node>());
    if (children > 0 && xml.Length() > 0) {
      ks::ComPtr<IKsXmlDocument> document;
      xmlNode* element = LoadStructure(xml.Get(), document);
      const ks::wstring guid = data->instanceGuid;
      AddXmlChildren(item, guid, element->children);
      AttachAnnotations(guid);
    } else {
      // Takes away the expander AddSceneItem promised, since there is nothing to show.
      items.SetItemHasChildren(item, false);
    }
  } catch (...) {
    // the item keeps what was added
  }
}

// --- refreshing -------------------------------------------------------------

void Ksui3DAsmTree::RefreshItem(ks::wstring_view guid, LONG element, bool all) {
  const TreeItem item = FindItem(guid, element);
  if (!item || !viewer_) return;
  // A temporary record serves as the key here; it is not attached to the item or indexed.
  ks::ComPtr<IKS_Node> node = NodeOf(SceneNodeData(ks::wstring(guid), element));
  if (!node) return;
  const FlagScope updating(updating_);  // the states shown are the scene's
  ks::ui::TreeItems& items = *Tree()->Items();
  // The root keeps its fixed caption and does not take the scene node's name.
  if (guid == u"0") {
    items.SetCellCaption(item, 0, UiText(kTextRoot));
  } else {
    ks::Bstr name;
    VelCheck(node->get_Name(name.Out()), ks::IidOf<IKS_Node>());
    items.SetCellCaption(item, 0, name.View());
  }
  // RefreshAllItems calls back with `all` false, which ends the recursion; the root is among its
  // items and gets its state there.
  if (guid == u"0" && all) {
    RefreshAllItems();
    return;
  }
  KS_VisibilityStatus status{};
  VelCheck(node->GetVisibilityStatus(&status), ks::IidOf<IKS_Node>());
  // Status 0 becomes checked (1), 1 unchecked (0) and 2 partly checked (2). Any other status
  // leaves the box as it is.
  switch (static_cast<int>(status)) {
    case 0: items.SetCellState(item, 0, 1); break;
    case 1: items.SetCellState(item, 0, 0); break;
    case 2: items.SetCellState(item, 0, 2); break;
    default: break;
  }
}

void Ksui3DAsmTree::RefreshAllItems() {
  ks::ui::TreeControl* tree = Tree();
  if (!tree) return;
  ks::ui::TreeItems& items = *tree->Items();
  tree->BeginUpdate();
  struct Bracket {
    ks::ui::TreeControl* tree;
    ~Bracket() { tree->EndUpdate(); }
  } bracket{tree};
  // The count is taken once, which holds because RefreshItem changes captions and states but
  // neither adds nor removes items.
  for (int i = 0, count = items.ItemCount(); i < count; ++i)
    if (SceneNodeData* data = SceneDataOf(items.ItemData(items.ItemByIndex(i))))
      RefreshItem(ks::wstring(data->instanceGuid), data->elementId, false);
}

// --- queries ----------------------------------------------------------------

bool Ksui3DAsmTree::IsAssemblyItem(TreeItem item) {
  SceneNodeData* data = SceneData(item);
  if (!data || data->elementId != 0) return false;
  ks::ComPtr<IKS_Node> node = NodeOf(*data);
  // Preset to the opposite of the answer sought, so a call that leaves it untouched yields false;
  // IsPartInstanceItem presets TRUE for the same reason. A missing node or failed call thus makes
  // an item neither of the two.
  VARIANT_BOOL assembly = VARIANT_FALSE;
  return node && SUCCEEDED(node->IsAssembly(&assembly)) && assembly == VARIANT_TRUE;
}

bool Ksui3DAsmTree::IsPartInstanceItem(TreeItem item) {
  SceneNodeData* data = SceneData(item);
  if (!data || data->elementId != 0) return false;
  ks::ComPtr<IKS_Node> node = NodeOf(*data);
  VARIANT_BOOL assembly = VARIANT_TRUE;
  return node && SUCCEEDED(node->IsAssembly(&assembly)) && assembly == VARIANT_FALSE;
}

bool Ksui3DAsmTree::AnySelectedShown() {
  bool shown = false;
  ForEachSelectedItem([&](TreeItem item) {
    SceneNodeData* data = SceneData(item);
    if (shown || !data) return;
    ks::ComPtr<IKS_Node> node = NodeOf(*data);
    KS_VisibilityStatus status{};
    // A partly visible node (status 2) counts as shown; only status 1 does not. After the first
    // hit the remaining items are passed over without asking the viewer.
    if (node && SUCCEEDED(node->GetVisibilityStatus(&status)) && static_cast<int>(status) != 1) shown = true;
  });
  return shown;
}

// --- selection --------------------------------------------------------------

void Ksui3DAsmTree::SelectItemById(ks::wstring_view guid, LONG element, bool ensureVisible) {
  // A failed search sets current_ to 0, which OnRClickOnPartElement uses to see that nothing was
  // selected.
  current_ = FindItem(guid, element);
  if (!current_) return;
  ks::ui::TreeItems& items = *Tree()->Items();
  items.SelectItem(current_, true);
  if (ensureVisible) items.EnsureVisible(current_);
}

void Ksui3DAsmTree::SuspendViewerDrawing(bool suspend) {
  if (viewer_) viewer_->put_SuspendDrawing(suspend ? VARIANT_TRUE : VARIANT_FALSE);
}

// Setting a timer that is already running restarts it, so a burst of changes ends in one hand-over
// after the last of them. Drawing stays suspended until HandOverSelection resumes it.
void Ksui3DAsmTree::OnSelectionChanged() {
  if (updating_) return;
  SuspendViewerDrawing(true);
  pending_ = true;
  if (HWND window = ControlWindow()) SetTimer(window, kHandOverTimer, kHandOverDelay, nullptr);
}

// Drawing resumes whatever failed on the way.
void Ksui3DAsmTree::HandOverSelection() {
  if (!viewer_) {
    pending_ = false;
    return;
  }
  try {
    ks::ComPtr<IKS_Node> root;
    VelCheck(viewer_->SceneGetRootNode(root.Put()), ks::IidOf<IOrbis>());
    // The old highlight is taken off at the root before the selected nodes are lit, so the
    // selection replaces it instead of adding to it.
    if (root) VelCheck(root->Hilight(VARIANT_FALSE), ks::IidOf<IKS_Node>());
    ForEachSelectedItem([&](TreeItem item) {
      TreeNodeData* record = NodeDataOf(Tree()->Items()->ItemData(item));
      // Annotations go to the viewer by their id, scene items by highlighting their node.
      if (record && record->kind == TreeNodeData::kAnnotation)
        SelectAnnotationInViewer(static_cast<AnnotationNodeData*>(record)->annotationId);
      if (SceneNodeData* data = SceneData(item))
        if (ks::ComPtr<IKS_Node> node = NodeOf(*data)) VelCheck(node->Hilight(VARIANT_TRUE), ks::IidOf<IKS_Node>());
    });
    PartMenu parts(viewer_.Get(), &context_);
    // The transform dialog is fetched only when the selection yields at least one part.
    if (FillPartsFromSelection(parts) > 0) parts.HandToTransformDialog(PartTransformDlg::GetInstance(&context_));
  } catch (...) {
    // the hand-over ends here
  }
  SuspendViewerDrawing(false);
  pending_ = false;
  RefreshToolbarStates();  // the calculations follow the selection
}

// --- the tree control's events ----------------------------------------------

void Ksui3DAsmTree::OnMouseDown(short, short, long x, long y) {
  mouseDown_ = 0;
  ks::ui::TreeControl* tree = Tree();
  if (!tree) return;
  const ks::ui::TreeHit hit = tree->HitTest(x, y);
  mouseDown_ = hit.item;
  // All bits of the check-box mask must be set here, while a single bit is enough for the
  // expander. Clicks on either leave current_ where it was.
  const bool onBox = (hit.area & ks::ui::kTreeHitCheckBox) == ks::ui::kTreeHitCheckBox;
  if (!onBox && !(hit.area & ks::ui::kTreeHitExpander)) current_ = hit.item;
}

void Ksui3DAsmTree::OnCheckChanged(TreeItem item, int column) {
  // Ignores states the tree writes itself; without this each refresh would show or hide nodes in
  // the scene.
  if (updating_ || !viewer_) return;
  SceneNodeData* data = SceneData(item);
  if (!data) return;
  try {
    ks::ComPtr<IKS_Node> node = NodeOf(*data);
    if (!node) return;
    ks::ui::TreeControl* tree = Tree();
    ks::ui::TreeItems& items = *tree->Items();
    const int state = items.CellState(item, column);
    updating_ = true;
    // Clears the flag when an error is raised too. Setting false is right because the method is
    // left at the top if the flag was already set.
    struct Clear {
      bool& flag;
      ~Clear() { flag = false; }
    } clear{updating_};
    // State 0 hides the node and 1 shows it; with 2 the node's visibility is not changed.
    if (state == 0) VelCheck(node->Hide(VARIANT_TRUE), ks::IidOf<IKS_Node>());
    if (state == 1) VelCheck(node->Hide(VARIANT_FALSE), ks::IidOf<IKS_Node>());
    VelCheck(viewer_->Refresh(), ks::IidOf<IOrbis>());
    tree->BeginUpdate();
    struct Bracket {
      ks::ui::TreeControl* tree;
      ~Bracket() { tree->EndUpdate(); }
    } bracket{tree};
    // Only loaded items need this; those added later by an expansion read their state from the
    // scene.
    if (state == 0 || state == 1)
      for (TreeItem child : Descendants(item)) items.SetCellState(child, 0, state);
    // The states above are read back from the viewer and not worked out here: when one of two
    // children is hidden, the parent shows whatever status its node then reports.
    for (TreeItem up = items.ItemParent(item); up; up = items.ItemParent(up))
      if (SceneNodeData* above = SceneData(up)) RefreshItem(ks::wstring(above->instanceGuid), above->elementId, false);
    MarkModified();
  } catch (...) {
    // the tree stays as far as it got
  }
  // Runs after the try block, when updating_ is cleared and the tree's update has ended, so the
  // host's handler meets a finished tree.
  TellModified();
}

void Ksui3DAsmTree::OnBeforeEdit(TreeItem item, int column, bool& cancel) {
  // Only the first column of scene items can be edited, and not while the tree is changing itself.
  cancel = updating_ || column != 0 || !SceneData(item);
}

void Ksui3DAsmTree::OnAfterEdit(TreeItem item, int, const ks::wstring& caption) {
  SceneNodeData* data = SceneData(item);
  // An empty caption is not sent to the scene as a name.
  if (updating_ || caption.empty() || !data) return;
  try {
    ks::ComPtr<IKS_Node> node = NodeOf(*data);
    if (!node) return;
    VelCheck(node->SetName(ks::Bstr(caption).Get()), ks::IidOf<IKS_Node>());
    MarkModified();
    // Reads the name back, so the item shows what the node now holds; the root returns to its
    // fixed caption.
    RefreshItem(ks::wstring(data->instanceGuid), data->elementId, false);
  } catch (...) {
  }
  TellModified();
}

void Ksui3DAsmTree::OnItemRemoved(TreeItem item) {
  ks::ui::TreeItems& items = *Tree()->Items();
  TreeNodeData* record = NodeDataOf(items.ItemData(item));
  // Stands before the record check because an item without a record can be the current one as
  // well.
  if (item == current_) current_ = 0;
  if (!record) return;
  if (record->kind == TreeNodeData::kScene) Forget(item, *static_cast<SceneNodeData*>(record));
  if (record->kind == TreeNodeData::kAnnotation) {
    const auto found = annotationItems_.find(static_cast<AnnotationNodeData*>(record)->annotationId);
    if (found != annotationItems_.end()) std::erase(found->second, item);
  }
  // Cleared before the delete, so the item at no time points to a freed record.
  items.SetItemData(item, 0);
  delete record;
  // Only sets the flag, as this runs for single items; OnKSNodeRemoved tells the host once when
  // the whole subtree is gone.
  MarkModified();
}

// --- the viewer's events ----------------------------------------------------

void Ksui3DAsmTree::OnUpdatePartElement(ks::wstring_view guid, LONG element) {
  // Drops events raised by the tree's own changes, such as hiding a node in OnCheckChanged, which
  // updates the items itself.
  if (updating_) return;
  try {
    RefreshItem(guid, element, true);
  } catch (...) {
  }
}

void Ksui3DAsmTree::OnRClickOnPartElement(ks::wstring_view guid, LONG element) {
  try {
    // GetKeyState is negative while the key is down. Without Ctrl the old selection is replaced,
    // with Ctrl the item joins it.
    if (GetKeyState(VK_CONTROL) >= 0) {
      // Keeps OnSelectionChanged from starting a hand-over for the emptied selection.
      updating_ = true;
      UnselectAll();
      updating_ = false;
    }
    SuspendViewerDrawing(true);
    // Element items exist only once their instance has been filled, so this has to come before the
    // search for the element.
    if (element > 0)
      if (TreeItem instance = FindItem(guid, 0)) OnExpandItem(instance);
    SelectItemById(guid, element, true);
    if (!current_) SuspendViewerDrawing(false);  // nothing selected: no hand-over follows
  } catch (...) {
    // The flag was set by hand above, so an error in UnselectAll would otherwise leave it set and
    // mute the handlers.
    updating_ = false;
    SuspendViewerDrawing(false);
  }
}

void Ksui3DAsmTree::OnKSNodeRemoved(ks::wstring_view guid, LONG element) {
  current_ = 0;
  if (TreeItem item = FindItem(guid, element)) RemoveItemTree(item);
  // Called directly rather than through the timer, so the viewer stops showing a selection that
  // includes the removed node. It clears pending_, which makes a timer still running harmless.
  HandOverSelection();
  TellModified();
}

// --- modified ---------------------------------------------------------------

void Ksui3DAsmTree::MarkModified() { context_.modified = true; }

void Ksui3DAsmTree::TellModified() {
  if (!context_.modified) return;
  // Cleared before the event is fired, so a handler that calls back into the tree does not cause
  // the same change to be reported twice.
  context_.modified = false;
  events_.FireDispatch(kAsmTreeOrbisModified);
}

}  // namespace ksui
