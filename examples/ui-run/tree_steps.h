// ui-run's steps on one of the library's trees: the 3D assembly tree
// ("Orvane.UI.3DAssemblyTree"), the 3D view tree ("Orvane.UI.PanopticTree"),
// the PMI tree ("Orvane.UI.3DAnnotationTree"), the 2D markup tree
// ("Orvane.UI.2DMarkupTree") or the 2D drawing tree
// ("Orvane.UI.2DDrawingTree"), made by ProgID in a
// pane at the left of the host window and bound to the viewer control with
// SetViewerControl. Rows are named by PATH: the captions
// from the top item joined by "/". Each step acts through mouse and key
// messages posted to the tree control at the row's rectangle, as a person
// would; the host's message loop delivers them.
//
//   ui_run::AsmTree tree(ui_run::TreeKind::kAssembly);
//   if (!tree.Start(host.Window(), 260, height, *host.Control())) return 1;
//   tree.Print();                          // D C I F CAPTION per item, depth first
//   tree.Expand("Model/Sub");  tree.Check("Model/Sub/Left", 0);
//
// Each step prints what went wrong and answers false on a failure.
#pragma once

#include <string>

#include "platform/com/comptr.h"
#include "platform/com/control_site.h"
#include "platform/com/dispatch.h"
#include "ui/iksui_2d_trees.h"
#include "ui/iksui_annotation_tree.h"
#include "ui/iksui_asm_tree.h"
#include "ui/iksui_markup_tree.h"
#include "ui/iksui_view_tree.h"

namespace ui_run {

enum class TreeKind { kAssembly, kMarkups2D, kDrawings, kMarkups3D, kViews, kPmi };

class AsmTree {
 public:
  explicit AsmTree(TreeKind kind);
  ~AsmTree();
  AsmTree(const AsmTree&) = delete;
  AsmTree& operator=(const AsmTree&) = delete;

  bool Start(HWND host, int width, int height, IDispatch& viewer);
  // Every item depth first: "D<TAB>C<TAB>I<TAB>F<TAB>CAPTION" (D the depth
  // from 0, C the check state or "-", I the picture or "-", F the letters
  // of selected s, expanded e, not loaded l, or ".").
  bool Print();
  bool Expand(const std::string& path);
  bool Check(const std::string& path, int state);
  // PATH[;PATH...]: a click on the first, Ctrl clicks on the others.
  bool Select(const std::string& paths);
  bool RightClick(const std::string& path);
  // The rename command on the row (selected alone; on a 2D tree the cell's
  // editor opened as a click on a selected caption does), TEXT typed, Return.
  bool Edit(const std::string& path, const std::string& text);
  // SOURCES=>TARGET: the sources selected, dragged from the first onto the target.
  bool Drag(const std::string& sources, const std::string& target);
  // The tool bar's control ID executed as a click does ("toolbar ID
  // enabled|disabled" first); false without a tool bar or such a control.
  bool Toolbar(long id);
  // "tree-execute ID result true|false hr 0xHHHHHHHH".
  bool Execute(long id, unsigned long flags);
  // "pane 0xID X Y W H rows Y0 R" (the first row's top and the row height).
  void PrintPane() const;
  HWND TreeWindow() const { return treeWindow_; }

 private:
  int FindRow(const std::string& path, bool report);
  // A point of the row where the hit test gives `area`; false when none.
  bool PointOf(int item, unsigned area, POINT& at);
  void Click(UINT down, UINT up, POINT at, WPARAM keys);

  // The tree's event interface (OrbisModified).
  const IID& EventsIid() const;
  TreeKind kind_;
  ks::ComPtr<IKsui3DAsmTree> tree_;
  ks::ComPtr<IKsui2DMarkupTree> markupTree_;
  ks::ComPtr<IKsui2DDrawingTree> drawingTree_;
  ks::ComPtr<IKsui3DMarkupTree> markup3dTree_;
  ks::ComPtr<IKsui3DViewTree> viewTree_;
  ks::ComPtr<IKsui3DAnnotationTree> pmiTree_;
  ks::ComPtr<ks::ControlSite> site_;
  ks::ComPtr<IUnknown> events_;
  DWORD cookie_ = 0;
  HWND treeWindow_ = nullptr;
};

}  // namespace ui_run
