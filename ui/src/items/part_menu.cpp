/*
 * Carries out the PART menu on a list of parts, each named by a GUID and an element number.
 * RegisterCommands ties every command id to a handler and, for most, to a function giving its
 * state. Refresh looks up the current part's node and caches its kind, shading mode and display
 * flags; states and toggles read that cache, so it has to run after the parts change and before
 * they are used. Commands that change parts mostly take their direction from the current node or
 * the cache and apply it to the whole list through ForEachNode. A failing call raises VelComError.
 */
#include "ui/src/items/part_menu.h"

#include "platform/com/bstr.h"
#include "ui/ksui_cmdid.h"
#include "ui/src/dialogs/part_properties_dialog.h"
#include "ui/src/dialogs/part_transparency_dialog.h"
#include "ui/src/dialogs/transform/part_transform_dialog.h"
#include "ui/src/helpers/confirmations.h"
#include "ui/src/settings/ksui_settings.h"
#include "utility/vel_com_error.h"
#include "utility/vel_res_string.h"
#include "viewer3d/iks_reference_frame.h"

namespace ksui {

namespace {

// Raises with the IID of IKS_Node even where the failing call was made on the viewer or on a
// picked point.
void CheckPartCall(HRESULT hr) {
  if (FAILED(hr)) throw VelComError(hr, ks::IidOf<IKS_Node>());
}

CommandState PartEnabled() { return CommandState(); }
CommandState PartEnabledWhen(bool enabled) { return CommandState(enabled ? 0 : kCommandDisabled, 0, nullptr); }

// The text goes into a string of its own because the VelResString is a temporary that ends with
// this statement.
ks::wstring ResourceText(UINT id) { return ks::wstring(VelResString(UiResourceModule(), id).Text()); }

ks::wstring FormattedText(UINT id, const ks::wstring& insert) {
  const VelResString pattern(UiResourceModule(), id);
  VelResString text;
  text.FormatPattern(pattern.Text(), {insert.c_str()});
  return ks::wstring(text.Text());
}

// Ids 32844 and 32772 share mode 14, so both entries show as checked while that mode is in force.
constexpr struct {
  LONG id;
  SHORT mode;
} kRenderModes[] = {{CMD_PART_RENDERMODE_WIREFRAME, 2},       {CMD_PART_RENDERMODE_TRIANGLEMESH, 3},
                    {CMD_PART_RENDERMODE_FLATSHADING, 8},     {CMD_PART_RENDERMODE_SMOOTHSHADING, 1},
                    {CMD_PART_RENDERMODE_SMOOTHSHADINGWEDGES, 6}, {CMD_PART_RENDERMODE_HIDDENLINES, 4},
                    {CMD_PART_RENDERMODE_SHINYMETAL, 11},     {32844, 14},
                    {32772, 14},                              {CMD_PART_RENDERMODE_SURFACEANALYSIS, 12}};

// `entity` is passed to the node and also indexes display_, so it must stay within 0 to 3, the
// range Refresh reads.
constexpr struct {
  LONG id;
  LONG entity;
} kDisplayEntities[] = {{CMD_PART_DISPLAY_VERTEXVISIBILITY, 0}, {CMD_PART_DISPLAY_POINTS, 1},
                        {CMD_PART_DISPLAY_WIREFRAME, 2}, {CMD_PART_DISPLAY_SURFACES, 3}};

// The part transform dialog's mode of each transform command.
constexpr struct {
  LONG id;
  int mode;
} kTransformModes[] = {{CMD_PART_TRANSFORM_ROTATE, PartTransformDlg::kRotate},
                       {CMD_PART_TRANSFORM_TRANSLATE, PartTransformDlg::kMove},
                       {279, PartTransformDlg::kMirror},
                       {280, PartTransformDlg::kFrameToFrame},
                       {281, PartTransformDlg::kFreeTransform}};

}  // namespace

PartMenu::PartMenu(IOrbis* viewer, MenuContext* context) : CommandMap(u"PART"), viewer_(viewer), context_(context) {
  RegisterCommands();
}

// The lambdas hold `this` and read the members when they are called, so the states follow the
// latest Refresh and not the moment of registration.
void PartMenu::RegisterCommands() {
  Register(CMD_PART_SHOW, [this] { ShowOrHide(); }, [this] { return ShowState(); });
  Register(CMD_PART_HIDEOTHERPARTS, [this] { HideOthers(); }, [this] { return HideOthersState(); });
  Register(CMD_PART_COLOR_FRONTANDBACK, [this] { ChooseColour(true, true, false); }, PartEnabled);
  Register(CMD_PART_COLOR_FRONT, [this] { ChooseColour(true, false, false); }, PartEnabled);
  Register(CMD_PART_COLOR_BACK, [this] { ChooseColour(false, true, false); }, PartEnabled);
  Register(CMD_PART_COLOR_PROFILE, [this] { ChooseColour(false, false, true); }, [this] {
    VARIANT_BOOL enabled = VARIANT_FALSE;
    CheckPartCall(viewer_->SceneGetXSectionEnabled(&enabled));
    return PartEnabledWhen(enabled == VARIANT_TRUE);
  });
  Register(CMD_PART_TRANSPARENCY, [this] { SetTransparency(); }, PartEnabled);
  for (const auto& render : kRenderModes) {
    // A local copy captured by value: the lambda outlives this pass of the loop.
    const SHORT mode = render.mode;
    Register(render.id, [this, mode] { SetShading(mode); },
             [this, mode] { return CommandState(renderMode_ == mode ? kCommandChecked : 0, 0, nullptr); });
  }
  for (const auto& display : kDisplayEntities) {
    const LONG entity = display.entity;
    Register(display.id, [this, entity] { SwitchDisplay(entity); }, [this, entity] {
      return CommandState(display_[entity] == VARIANT_TRUE ? kCommandChecked : 0, 0, nullptr);
    });
  }
  Register(CMD_PART_FOCUS, [this] { Focus(); }, [this] { return PartEnabledWhen(onePart_); });
  Register(CMD_PART_CROSSSECTION, [this] { SwitchCrossSection(); }, [this] { return CrossSectionState(); });
  for (const auto& transform : kTransformModes) {
    const int mode = transform.mode;
    Register(transform.id, [this, mode] { Transform(mode); }, PartEnabled);
  }
  Register(CMD_PART_PROPERTIES, [this] { ShowProperties(); }, [this] { return PartEnabledWhen(kind_ != kRoot); });
  Register(CMD_PART_CALCULATE_EXTENTS, [this] { MeasureExtents(); }, [this] { return PartEnabledWhen(onePart_); });
  // MeasureMass takes the property type first (1 surface, 0 volume, 2 centre of mass), then the id
  // of the wait message's text.
  Register(CMD_PART_CALCULATE_SURFACE, [this] { MeasureMass(1, 570); }, [this] { return PartEnabledWhen(onePart_); });
  Register(CMD_PART_CALCULATE_VOLUME, [this] { MeasureMass(0, 568); }, [this] { return PartEnabledWhen(onePart_); });
  Register(CMD_PART_CALCULATE_CENTEROFMASS, [this] { MeasureMass(2, 569); },
           [this] { return PartEnabledWhen(onePart_); });
  // Disabled for the root and for elements. Since Refresh sets kElement when any of several parts
  // has an element, one element in the list disables deleting for all of them.
  Register(CMD_PART_DELETE, [this] { Delete(); },
           [this] { return PartEnabledWhen(kind_ != kRoot && kind_ != kElement); });
  // Registered without a handler, only with its state.
  Register(CMD_PART_RENAME, nullptr, [this] { return PartEnabledWhen(kind_ != kRoot); });
  Register(CMD_PART_VIEWBYPICKPOINT, [this] { ViewByPickPoint(); }, nullptr);
}

// Appends without looking for duplicates. The cached node and states still belong to the earlier
// selection until the next Refresh.
void PartMenu::AddPart(ks::wstring_view guid, LONG element, bool makeCurrent) {
  parts_.push_back({ks::wstring(guid), element});
  if (makeCurrent) current_ = parts_.back();
  singlePart_ = false;
}

// Replaces the whole list, where AddPart extends it.
void PartMenu::SetSinglePart(ks::wstring_view guid, LONG element) {
  parts_.clear();
  parts_.push_back({ks::wstring(guid), element});
  current_ = parts_.back();
  singlePart_ = true;
}

// The call may succeed and still give no node, so callers test the result for null.
ks::ComPtr<IKS_Node> PartMenu::NodeOf(const Part& part) const {
  ks::ComPtr<IKS_Node> node;  // a failing lookup raises, unlike the dialogs' ksui::NodeOf
  CheckPartCall(viewer_->SceneGetKSNodeFromID(ks::Bstr(part.guid).Get(), part.element, node.Put()));
  return node;
}

void PartMenu::MarkModified() {
  if (context_) context_->modified = true;
}

// Turns a missing current node into E_POINTER, so callers can use the reference untested. The node
// is the one Refresh found.
IKS_Node& PartMenu::CurrentNode() const {
  if (!currentNode_) throw VelComError(E_POINTER, ks::IidOf<IKS_Node>());
  return *currentNode_.Get();
}

void PartMenu::Refresh() {
  // Everything is reset before the lookup, so an early return leaves no state of the previous
  // part: with onePart_ false, focus and the measuring entries are disabled.
  onePart_ = false;
  kind_ = kUnknown;
  currentNode_.Reset();
  renderMode_ = 0;
  for (VARIANT_BOOL& flag : display_) flag = VARIANT_FALSE;
  const Part* looked = &current_;
  // Element -1 in current_ means that no current part was given; the first listed part then stands
  // in for it.
  if (current_.element == -1) {
    if (parts_.empty()) return;
    looked = &parts_.front();
  }
  currentNode_ = NodeOf(*looked);
  if (!currentNode_) return;
  // With one part, the kind comes from the node's permanent id: an assembly with GUID "0" is the
  // root, any other assembly is kAssembly. Among the rest, element 7 would give kElement and
  // element 0 kInstance.
  if (parts_.size() == 1) {
    onePart_ = true;
    ks::Bstr guid;
    LONG element = 0;
    VARIANT_BOOL assembly = VARIANT_FALSE;
    CheckPartCall(currentNode_->GetPermanentID(guid.Out(), &element));
    CheckPartCall(currentNode_->IsAssembly(&assembly));
    if (assembly == VARIANT_TRUE)
      kind_ = guid.View() == u"0" ? kRoot : kAssembly;
    else
      kind_ = element != 0 ? kElement : kInstance;
  } else {
    // With several parts, the kind is kElement as soon as one has an element number, and otherwise
    // stays kUnknown.
    for (const Part& part : parts_)
      if (part.element != 0) kind_ = kElement;
  }
  // The node's own shading mode, so that the item of the mode in force shows checked.
  SHORT shading = 0;
  CheckPartCall(currentNode_->get_ShadingMode(&shading));
  renderMode_ = shading;
  for (LONG entity = 0; entity < 4; ++entity) CheckPartCall(currentNode_->GetDisplayEntityes(entity, &display_[entity]));
}

// Only ksHidden counts as hidden; any other status reads as visible, so the next switch hides the
// part.
bool PartMenu::CurrentHidden() const {
  KS_VisibilityStatus status = ksVisible;
  CheckPartCall(CurrentNode().GetVisibilityStatus(&status));
  return status == ksHidden;
}

// The direction is decided once, from the current node, before any part changes. A mixed list
// therefore ends up all shown or all hidden.
void PartMenu::ShowOrHide() {
  const VARIANT_BOOL hide = CurrentHidden() ? VARIANT_FALSE : VARIANT_TRUE;
  ForEachNode([&](IKS_Node& node, const Part&) { CheckPartCall(node.Hide(hide)); });
}

void PartMenu::HideOthers() {
  ks::ComPtr<IKS_Node> root;
  CheckPartCall(viewer_->SceneGetRootNode(root.Put()));
  if (!root) throw VelComError(E_POINTER, ks::IidOf<IOrbis>());
  // With the root as the only part there are no others to hide, so the command shows the root
  // instead.
  if (onePart_ && kind_ == kRoot) {
    CheckPartCall(root->Hide(VARIANT_FALSE));
    return;
  }
  // The root is hidden first and the listed parts are shown afterwards; in the opposite order the
  // root's call would come last and override them.
  CheckPartCall(root->Hide(VARIANT_TRUE));
  ForEachNode([](IKS_Node& node, const Part&) { CheckPartCall(node.Hide(VARIANT_FALSE)); });
}

void PartMenu::SetShading(SHORT mode) {
  ForEachNode([mode](IKS_Node& node, const Part&) { CheckPartCall(node.SetShadingMode(mode)); });
  MarkModified();
}

// Flips the flag cached by Refresh and gives the same value to all listed parts. The cache is not
// updated here, so a second call without a Refresh sets the same value again.
void PartMenu::SwitchDisplay(LONG entity) {
  const VARIANT_BOOL show = display_[entity] == VARIANT_TRUE ? VARIANT_FALSE : VARIANT_TRUE;
  ForEachNode([&](IKS_Node& node, const Part&) { CheckPartCall(node.SetDisplayEntityes(entity, show)); });
  MarkModified();
}

void PartMenu::SetTransparency() {
  PartTransparencyDlg dialog(context_, viewer_.Get());
  // The parts have to be set before DoModal, which returns only when the dialog has closed.
  dialog.SetParts(parts_);
  dialog.DoModal();
}

// Shows the first listed part only, whichever part is current.
void PartMenu::ShowProperties() {
  if (parts_.empty()) return;
  ks::ComPtr<IKS_Node> node = NodeOf(parts_.front());
  if (!node) return;
  PartPropertiesDlg dialog(context_);
  dialog.SetNode(node.Get());
  dialog.DoModal();
}

// Uses the instance GetInstance supplies instead of a local dialog. It is shown first, then given
// the parts and the mode.
void PartMenu::Transform(int mode) {
  PartTransformDlg* dialog = PartTransformDlg::GetInstance(context_);
  if (!dialog) return;
  dialog->Show(viewer_.Get());
  dialog->SetParts(parts_);
  dialog->SelectMode(mode);
}

// Passes a changed selection on to a transform dialog that is already open; a null or closed one
// is ignored.
void PartMenu::HandToTransformDialog(PartTransformDlg* dialog) const {
  if (dialog && dialog->IsOpen()) dialog->SetParts(parts_);
}

void PartMenu::Focus() {
  if (parts_.empty()) return;
  if (ks::ComPtr<IKS_Node> node = NodeOf(parts_.front())) CheckPartCall(node->Focus());
}

void PartMenu::SwitchCrossSection() {
  KS_XSectionStatus status = ksMaterialCut;
  CheckPartCall(CurrentNode().GetXSectionStatus(&status));
  // A partly cut part counts as cut, matching the check mark of CrossSectionState: the first
  // choice on it calls SetXSection with false for all listed parts.
  if (status == ksMaterialCut || status == ksPartial)
    ForEachNode([](IKS_Node& node, const Part&) { CheckPartCall(node.SetXSection(VARIANT_FALSE)); });
  else if (status == ksMaterialShown)
    ForEachNode([](IKS_Node& node, const Part&) { CheckPartCall(node.SetXSection(VARIANT_TRUE)); });
  MarkModified();
}

CommandState PartMenu::CrossSectionState() const {
  VARIANT_BOOL enabled = VARIANT_FALSE;
  CheckPartCall(viewer_->SceneGetXSectionEnabled(&enabled));
  KS_XSectionStatus status = ksMaterialShown;
  CheckPartCall(CurrentNode().GetXSectionStatus(&status));
  const bool cut = status == ksMaterialCut || status == ksPartial;
  // With sections switched off in the scene the entry is disabled but keeps its check mark, so the
  // part's own setting stays visible.
  if (enabled == VARIANT_TRUE) return CommandState(cut ? kCommandChecked : 0, 0, nullptr);
  return CommandState(cut ? kCommandChecked | kCommandDisabled : kCommandDisabled, 0, nullptr);
}

void PartMenu::Delete() {
  // One question covers the whole list; declining leaves the parts and the modified flag as they
  // were.
  if (!ConfirmDeleteParts(OwnerWindowOf(context_))) return;
  // The root assembly is never deleted, as the assembly tree never offers it.
  ForEachNode([](IKS_Node& node, const Part& part) {
    if (part.guid != u"0") CheckPartCall(node.Delete());
  });
  MarkModified();
}

void PartMenu::ViewByPickPoint() {
  ks::ComPtr<IUnknown> pickedPoint, pickedNormal;
  CheckPartCall(viewer_->PickGetPoint(pickedPoint.Put()));
  CheckPartCall(viewer_->PickGetNormal(pickedNormal.Put()));
  ks::ComPtr<IKS_Point> point;
  ks::ComPtr<IKS_Vector> normal;
  // The results need no check of their own: a failed query leaves the pointer null, and the test
  // below ends the command unless both point and normal are there.
  if (pickedPoint) pickedPoint->QueryInterface(ks::IidOf<IKS_Point>(), point.PutVoid());
  if (pickedNormal) pickedNormal->QueryInterface(ks::IidOf<IKS_Vector>(), normal.PutVoid());
  if (!point || !normal) return;
  double p[3] = {}, n[3] = {};
  CheckPartCall(point->get_x(&p[0]));
  CheckPartCall(point->get_y(&p[1]));
  CheckPartCall(point->get_z(&p[2]));
  CheckPartCall(normal->get_x(&n[0]));
  CheckPartCall(normal->get_y(&n[1]));
  CheckPartCall(normal->get_z(&n[2]));
  CheckPartCall(viewer_->ViewLookAtPoint(0, p[0], p[1], p[2], n[0], n[1], n[2]));
}

// One part gets a caption with its name, text 86 when hidden and 87 when visible; several get the
// plain texts 84 and 85. It needs a current node and raises E_POINTER without one.
CommandState PartMenu::ShowState() const {
  const bool hidden = CurrentHidden();
  const ks::wstring caption =
      onePart_ ? FormattedText(hidden ? 86 : 87, OnePartName()) : ResourceText(hidden ? 84 : 85);
  return CommandState(kCommandDefault, 0, caption.c_str());
}

// Several parts give text 111 and the root alone gives 107; any other single part has its name put
// into text 110.
CommandState PartMenu::HideOthersState() const {
  ks::wstring caption;
  if (!onePart_)
    caption = ResourceText(111);
  else if (CurrentIsRootName())
    caption = ResourceText(107);
  else
    caption = FormattedText(110, OnePartName());
  return CommandState(0, 0, caption.c_str());
}

// Asks the node itself for its GUID, without using kind_ or testing whether it is an assembly.
bool PartMenu::CurrentIsRootName() const {
  ks::Bstr guid;
  LONG element = 0;
  CheckPartCall(CurrentNode().GetPermanentID(guid.Out(), &element));
  return guid.View() == u"0";
}

ks::wstring PartMenu::OnePartName() const {
  // The root is captioned with resource text 73 instead of the node's own name.
  if (CurrentIsRootName()) return ResourceText(73);
  ks::Bstr name;
  CheckPartCall(CurrentNode().get_Name(name.Out()));
  return ks::wstring(name.View());
}

}  // namespace ksui
