// The assembly tree's commands: the part menu on the selection (right
// click, DoMultiSelectContextMenu, ExecuteCommand), the tree's own commands
// (show or hide, delete, rename, new assembly) and the tool bar's rules.
#include "platform/com/bstr.h"
#include "platform/com/late_call.h"
#include "platform/ui/kit/icommand_bars.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/input_state.h"
#include "ui/ksui_cmdid.h"
#include "ui/src/helpers/confirmations.h"
#include "ui/src/helpers/ui_texts.h"
#include "ui/src/items/part_menu.h"
#include "ui/src/settings/ksui_settings.h"
#include "ui/src/trees/asm_tree.h"
#include "utility/vel_com_error.h"

namespace ksui {
namespace {

bool RunningMode() {
  // Starts as false, so a getter that fails without writing leaves it false. Only VARIANT_TRUE
  // counts as running, not any nonzero value.
  VARIANT_BOOL running = VARIANT_FALSE;
  KsuiSettings::GetInstance().get_RunningMode(&running);
  return running == VARIANT_TRUE;
}

// The measure a calculation control runs on the part menu; 0 for another id.
LONG CalculationOf(int id) {
  // The 0 for other ids doubles as false in RunToolbarCommand, which then goes on to its own test
  // for kCommandNewAssembly.
  switch (id) {
    case Ksui3DAsmTree::kToolExtents: return CMD_PART_CALCULATE_EXTENTS;
    case Ksui3DAsmTree::kToolVolume: return CMD_PART_CALCULATE_VOLUME;
    case Ksui3DAsmTree::kToolSurface: return CMD_PART_CALCULATE_SURFACE;
    case Ksui3DAsmTree::kToolCentre: return CMD_PART_CALCULATE_CENTEROFMASS;
    default: return 0;
  }
}

}  // namespace

// Ties the ids to the methods that ShowPartMenu and ExecuteCommand reach through RunTreeCommand
// once the part menu has not handled an id.
void Ksui3DAsmTree::RegisterCommands() {
  commands_.Register(CMD_PART_SHOW, [this] { ToggleShowSelected(); }, nullptr);
  commands_.Register(CMD_PART_DELETE, [this] { DeleteSelected(); }, nullptr);
  commands_.Register(CMD_PART_RENAME, [this] { RenameSelected(); }, nullptr);
  commands_.Register(kCommandNewAssembly, [this] { NewAssembly(); }, nullptr);
}

bool Ksui3DAsmTree::RunTreeCommand(LONG id) { return commands_.Execute(id); }

// Fills the menu with the selected scene items and returns how many went in. Items without a scene
// record, or whose first cell is not selectable, are left out, so the count can be lower than the
// selection's; at 0 the callers show and run nothing.
int Ksui3DAsmTree::FillPartsFromSelection(PartMenu& menu) {
  int count = 0;
  // Stands in when there is no current item: the pair ("0", -1) does not match the root's ("0",
  // 0), so the root is not flagged as current by accident.
  ks::wstring referenceGuid = u"0";
  LONG referenceElement = -1;
  if (SceneNodeData* current = SceneData(current_)) {
    referenceGuid = current->instanceGuid;
    referenceElement = current->elementId;
  }
  menu.ClearParts();
  ks::ui::TreeItems& items = *Tree()->Items();
  ForEachSelectedItem([&](TreeItem item) {
    SceneNodeData* data = SceneData(item);
    if (!data || !items.CellSelectable(item, 0)) return;
    // The current part is matched by its id pair, not by its item, so two selected items with the
    // same GUID and element id are both flagged.
    menu.AddPart(data->instanceGuid, data->elementId,
                 data->elementId == referenceElement && data->instanceGuid == referenceGuid);
    ++count;
  });
  return count;
}

// Needs no selection: the root goes in as the one current part, provided the first top item has a
// scene record.
int Ksui3DAsmTree::FillPartsWithRoot(PartMenu& menu) {
  menu.ClearParts();
  if (!SceneData(FirstTopItem())) return 0;
  menu.AddPart(u"0", 0, true);
  return 1;
}

bool Ksui3DAsmTree::ShowPartMenu(PartMenu& menu) {
  if (RunningMode() || menu.Parts().empty()) return false;
  // 0 means that nothing was chosen. Callers clear the selection on a true result, so a dismissed
  // menu has to return false to keep it.
  const int chosen = menu.TrackPopup();
  if (!chosen) return false;
  // The part menu gets the id first; the tree's own command runs only if the menu declines it.
  const bool handled = menu.Execute(chosen) || RunTreeCommand(chosen);
  if (handled && viewer_) VelCheck(viewer_->Refresh(), ks::IidOf<IOrbis>());
  return handled;
}

void Ksui3DAsmTree::OnMouseUp(short button, short shift, long x, long y) {
  try {
    ks::ui::TreeControl* tree = Tree();
    const ks::ui::TreeHit hit = tree ? tree->HitTest(x, y) : ks::ui::TreeHit{};
    // A release counts only on the item held in mouseDown_, so pressing on one item and letting go
    // over another does nothing here.
    if (hit.item && hit.item == mouseDown_) {
      // Every bit of kTreeHitCheckBox has to be set, whereas any expander bit is enough below. A
      // click on either part leaves current_ as it was.
      const bool onBox = (hit.area & ks::ui::kTreeHitCheckBox) == ks::ui::kTreeHitCheckBox;
      if (!onBox && !(hit.area & ks::ui::kTreeHitExpander)) current_ = hit.item;
      if (button == ks::ui::kTreeButtonRight && !RunningMode()) {
        SuspendViewerDrawing(true);
        ks::ui::TreeItems& items = *tree->Items();
        // With A and B selected, a right click on A keeps both for the menu; on C it leaves only
        // C, or A, B and C when Ctrl is held.
        if (!items.IsSelected(hit.item)) {
          if (!(shift & ks::ui::kTreeShiftCtrl)) {
            updating_ = true;
            UnselectAll();
            updating_ = false;
            if (viewer_) viewer_->Refresh();
          }
          items.SelectItem(hit.item, true);
        }
        PartMenu menu(viewer_.Get(), &context_);
        // Drawing has to resume before the menu opens, since ShowPartMenu does not return until
        // the menu closes.
        SuspendViewerDrawing(false);
        if (FillPartsFromSelection(menu) > 0 && ShowPartMenu(menu)) {
          UnselectAll();
          if (viewer_) viewer_->Refresh();
        }
      }
    }
  } catch (...) {
    // The failure may have come between setting and clearing updating_ or while drawing was
    // suspended, so both are undone here.
    updating_ = false;
    SuspendViewerDrawing(false);
  }
  // Cleared on every path, so that a later release without its own press matches no item.
  mouseDown_ = 0;
  TellModified();
}

// Shows the same menu as a right click, but takes the selection and current item as they stand. A
// failure is swallowed and the result is S_OK either way.
HRESULT Ksui3DAsmTree::DoMultiSelectContextMenu() {
  try {
    PartMenu menu(viewer_.Get(), &context_);
    if (FillPartsFromSelection(menu) > 0 && ShowPartMenu(menu)) {
      UnselectAll();
      if (viewer_) viewer_->Refresh();
    }
  } catch (...) {
  }
  TellModified();
  return S_OK;
}

HRESULT Ksui3DAsmTree::ExecuteCommand(CMDID command, ULONG selFlags, VARIANT_BOOL* result) {
  if (!result || command == 0) return E_INVALIDARG;
  *result = VARIANT_FALSE;
  bool handled = false;
  try {
    // With both flags the selection is tried first and the root only if that did not handle the
    // command. An exception in the first attempt skips the second, because one try block covers
    // both.
    if (selFlags & ExecuteSelFlags_Selection) {
      PartMenu menu(viewer_.Get(), &context_);
      if (FillPartsFromSelection(menu) > 0) {
        menu.Refresh();  // the commands act on the current node it finds
        handled = menu.Execute(command);
      }
    }
    if (!handled && (selFlags & ExecuteSelFlags_Root)) {
      PartMenu menu(viewer_.Get(), &context_);
      if (FillPartsWithRoot(menu) > 0) {
        menu.Refresh();
        handled = menu.Execute(command);
      }
      // The tree's own commands are reached only with the root flag, yet those such as
      // CMD_PART_SHOW still act on the selected items.
      if (!handled) handled = RunTreeCommand(command);
    }
    if (handled && viewer_) VelCheck(viewer_->Refresh(), ks::IidOf<IOrbis>());
  } catch (...) {
    // what ran stays; the result says whether it was handled
  }
  // Runs after a failure too, since a command may have changed the scene before it threw.
  TellModified();
  *result = handled ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

void Ksui3DAsmTree::ToggleShowSelected() {
  const HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  ks::ui::TreeItems& items = *Tree()->Items();
  // The current item decides for the whole selection, so a mixed one ends up uniform: with the
  // current item at 1 and others at 0 and 1, all go to 0. Without a current item all are set to 1.
  const int state = current_ ? items.CellState(current_, 0) : 0;
  ForEachSelectedItem([&](TreeItem item) { items.SetCellState(item, 0, state != 0 ? 0 : 1); });
  if (viewer_) viewer_->Refresh();
  SetCursor(previous);
}

void Ksui3DAsmTree::DeleteSelected() {
  if (!ConfirmDeleteParts(context_.owner)) return;
  try {
    ForEachSelectedItem([&](TreeItem item) {
      // Deleting a parent also removes the items below it, so a selected child may be gone by the
      // time its turn comes.
      if (Tree()->Items()->IsItem(item)) DeleteItem(item);
    });
  } catch (...) {
    // the loop ends at the first failure
  }
  // Also reached when the loop stopped early, as the deletions before the failure stay.
  MarkModified();
  current_ = 0;
  if (viewer_) viewer_->Refresh();
}

void Ksui3DAsmTree::DeleteItem(TreeItem item) {
  current_ = 0;
  SceneNodeData* data = SceneData(item);
  if (!data) return;
  ks::ui::TreeItems& items = *Tree()->Items();
  // The root itself is never deleted, only its children. They are collected first because each
  // deletion changes the sibling chain being walked.
  if (data->instanceGuid == u"0") {
    std::vector<TreeItem> children;
    for (TreeItem child = items.ItemChild(item); child; child = items.NextSiblingItem(child)) children.push_back(child);
    for (TreeItem child : children)
      if (items.IsItem(child)) DeleteItem(child);
    return;
  }
  ks::ComPtr<IKS_Node> node = NodeOf(*data);
  if (!node) return;
  // The record behind data may be freed during this call if the viewer reports the removal, so
  // data must not be read after it.
  VelCheck(node->Delete(), ks::IidOf<IKS_Node>());
  // The control may have told of the removal already.
  if (items.IsItem(item)) RemoveItemTree(item);
}

void Ksui3DAsmTree::RenameSelected() {
  ks::ui::TreeItems& items = *Tree()->Items();
  // This only opens the editor on each caption; the new text arrives later through OnAfterEdit.
  ForEachSelectedItem([&](TreeItem item) { items.Edit(item, 0); });
}

void Ksui3DAsmTree::NewAssembly() {
  // Kept in a local because current_ can change while the new item is added and selected.
  const TreeItem parent = current_;
  SceneNodeData* data = SceneData(parent);
  if (!data || !IsAssemblyItem(parent)) return;
  ks::ComPtr<IKS_Node> node = NodeOf(*data);
  ks::ComPtr<IDispatch> made;
  VelCheck(node->CreateChild(made.Put()), ks::IidOf<IKS_Node>());
  ks::ComPtr<IKS_Node> child;
  if (made) made->QueryInterface(ks::IidOf<IKS_Node>(), child.PutVoid());
  if (!child) return;
  const ks::wstring name = MakeUniqueName(parent, UiText(kTextNewAssembly));
  VelCheck(child->SetName(ks::Bstr(name).Get()), ks::IidOf<IKS_Node>());
  ks::Bstr guid;
  LONG element = 0;
  VelCheck(child->GetPermanentID(guid.Out(), &element), ks::IidOf<IKS_Node>());
  // "0" is the root's GUID, so a child that reports it gets no item of its own.
  if (guid.View() != u"0") {
    updating_ = true;  // the new items' states are the scene's
    try {
      AddNodeSubtree(*child.Get(), parent, true);
    } catch (...) {
      updating_ = false;
      throw;
    }
    updating_ = false;
    // RenameSelected works on the selection, so the new item has to be selected before its caption
    // can be opened for editing.
    SelectItemById(guid.View(), element, true);
    RenameSelected();
  }
  MarkModified();
}

void Ksui3DAsmTree::RunToolbarCommand(int id) {
  try {
    if (const LONG calculation = CalculationOf(id)) {
      PartMenu menu(viewer_.Get(), &context_);
      if (FillPartsFromSelection(menu) > 0) {
        menu.Refresh();
        menu.Execute(calculation);
      }
    } else if (id == kCommandNewAssembly) {
      NewAssembly();
    }
  } catch (...) {
  }
  TellModified();
}

namespace {

// The id of a tool bar control, 0 when it cannot be read.
int ControlIdOf(IDispatch* control) {
  ks::Variant id;
  // An id of any type other than VT_I4 counts as unreadable.
  if (FAILED(ks::LateInvoke(control, kControlId, DISPATCH_PROPERTYGET, {}, &id)) || id.vt != VT_I4) return 0;
  return id.lVal;
}

}  // namespace

void Ksui3DAsmTree::OnToolbarExecute(IDispatch* control) { RunToolbarCommand(ControlIdOf(control)); }

void Ksui3DAsmTree::OnToolbarUpdate(IDispatch* control) {
  const int id = ControlIdOf(control);
  // A control whose id cannot be read keeps its enabled state.
  if (id) ks::LateInvoke(control, kControlEnabled, DISPATCH_PROPERTYPUT, {ks::Variant(ToolbarEnabled(id))}, nullptr);
}

bool Ksui3DAsmTree::ToolbarEnabled(int id) {
  // In running mode every control is disabled, including ids that the default case would enable.
  if (RunningMode()) return false;
  try {
    switch (id) {
      case kToolExtents:
      case kToolVolume:
      case kToolCentre:
        // Two separate conditions: something selected must be shown, and the current item, which
        // need not be the shown one, must be an assembly or a part instance.
        return SelectedCount() > 0 && AnySelectedShown() && (IsAssemblyItem(current_) || IsPartInstanceItem(current_));
      case kToolSurface: {
        if (SelectedCount() == 0 || !AnySelectedShown()) return false;
        SceneNodeData* data = SceneData(current_);
        ks::ComPtr<IKS_Node> node = data ? NodeOf(*data) : nullptr;
        KS_NodeType type{};
        // Goes by the node's type rather than the kind of item: types 0 to 2 enable the control,
        // while 3, a missing node or a failed call disables it.
        return node && SUCCEEDED(node->get_NodeType(&type)) && static_cast<int>(type) >= 0 &&
               static_cast<int>(type) <= 2;
      }
      case kCommandNewAssembly:
        return SelectedCount() == 1 && IsAssemblyItem(current_);
      default:
        return true;
    }
  } catch (...) {
    return false;
  }
}

}  // namespace ksui
