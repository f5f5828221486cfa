// PartMenu: the command handler of the part context menu, "PART": shows and
// hides parts, colours them (colour dialog), sets their transparency
// (transparency dialog), render and display modes and cross-section,
// focuses, deletes, opens the properties dialog, looks at the picked point
// and measures (extents, surface, volume, centre of mass, as markups) on a
// list of parts of the 3D control, each
// named by its instance GUID text and element id (0: the whole instance or
// assembly). Its owner makes one per operation:
//
//   ksui::MenuContext context;              // the owner's; commands set `modified`
//   ksui::PartMenu menu(control, &context);
//   menu.SetSinglePart(u"{...}", 0);        // or AddPart, once a part
//   int chosen = menu.TrackPopup();         // refreshes the states first
//   if (chosen) menu.Execute(chosen);       // the host first
//
// Every loop skips a pair that no longer names a node; delete skips the root
// assembly ("0"). The render-mode items show the current node's own shading
// mode checked. Commands that need the current node (show, cross-section)
// fail with E_POINTER until a refresh found one. Failing control calls raise
// VelComError. The colour dialog starts at the current part's colour, which
// joins the process's 16 custom colours. The transform commands open the
// process's part transform dialog on the listed parts in their mode.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "platform/com/comptr.h"
#include "ui/src/items/part_ref.h"
#include "ui/src/menus/command_map.h"
#include "viewer3d/iks_node.h"
#include "viewer3d/iorbis.h"

namespace ksui {

class PartTransformDlg;

class PartMenu : public CommandMap {
 public:
  using Part = PartRef;
  // Selection kinds of the refresh.
  enum Kind : LONG { kUnknown = 0, kRoot = 1, kAssembly = 2, kInstance = 3, kElement = 4 };

  PartMenu(IOrbis* viewer, MenuContext* context);

  void AddPart(ks::wstring_view guid, LONG element, bool makeCurrent);
  void SetSinglePart(ks::wstring_view guid, LONG element);
  // Empties the list and clears the single-part flag.
  void ClearParts() {
    parts_.clear();
    singlePart_ = false;
  }
  // Gives an open transform dialog the listed parts (the tree's selection);
  // a closed one, or none, is left alone.
  void HandToTransformDialog(PartTransformDlg* dialog) const;
  // Recomputes the selection kind, current node, render mode and display
  // flags; runs before a popup's states are read.
  void Refresh();
  void OnBeforePopup() override { Refresh(); }

  const std::vector<Part>& Parts() const { return parts_; }
  bool SinglePart() const { return singlePart_; }
  bool OnePart() const { return onePart_; }
  Kind SelectionKind() const { return kind_; }
  LONG RenderMode() const { return renderMode_; }
  // The colour last chosen in the colour dialog (white until then).
  COLORREF Colour() const { return colour_; }
  // The colour dialog's custom colours, shared by every part menu of the
  // process; free entries are white.
  static std::array<COLORREF, 16>& CustomColours();

 private:
  void RegisterCommands();
  // The node of a pair, null when it names none.
  ks::ComPtr<IKS_Node> NodeOf(const Part& part) const;
  // Runs `call(node, pair)` for every listed pair that names a node, in order.
  template <class Call>
  void ForEachNode(Call&& call) const {
    for (const Part& part : parts_)
      if (ks::ComPtr<IKS_Node> node = NodeOf(part)) call(*node.Get(), part);
  }
  void MarkModified();
  IKS_Node& CurrentNode() const;

  void ShowOrHide();
  void HideOthers();
  void SetShading(SHORT mode);
  void SwitchDisplay(LONG entity);
  // The colour routine: the dialog, then the switched colours of every part.
  void ChooseColour(bool exterior, bool interior, bool profile);
  // Adds a colour the custom colours lack: into the first free entry, else the last.
  static void KeepAsCustomColour(COLORREF colour);
  void SetTransparency();
  void ShowProperties();
  void Focus();
  // The transform dialog shown on the listed parts in a mode of its list.
  void Transform(int mode);
  void SwitchCrossSection();
  void Delete();
  void ViewByPickPoint();
  void MeasureExtents();
  void MeasureMass(LONG propertyType, UINT waitText);

  CommandState ShowState() const;
  CommandState HideOthersState() const;
  CommandState CrossSectionState() const;
  // The name of the one listed part as its captions show it.
  ks::wstring OnePartName() const;
  bool CurrentHidden() const;
  bool CurrentIsRootName() const;

  ks::ComPtr<IOrbis> viewer_;
  std::vector<Part> parts_;
  Part current_{u"0", 0};
  bool singlePart_ = false;
  bool onePart_ = false;
  Kind kind_ = kUnknown;
  ks::ComPtr<IKS_Node> currentNode_;
  LONG renderMode_ = 0;
  COLORREF colour_ = 0xFFFFFF;
  VARIANT_BOOL display_[4] = {VARIANT_FALSE, VARIANT_FALSE, VARIANT_FALSE, VARIANT_FALSE};
  MenuContext* context_;
};

}  // namespace ksui
