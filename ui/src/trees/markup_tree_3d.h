// Ksui3DMarkupTree ("Orvane.UI.3DMarkupTree"): the ActiveX control listing
// the notes, the measurements and the reference frames of a bound 3D
// control (iksui_markup_tree.h), on the trees' control base.
//
//   "Notes" (text 39, picture 8, data -1)       notes and screen notes
//   "Dimensions" (text 100, picture 10, -2)     the eight measuring kinds
//   "Reference Frames" (text 58, picture 14, -3, only above UI level 1)
//
// A markup node's data is its id, a frame node's the frame's id (the world
// frame, id 0, shows "World"); column 0 carries the box and the caption
// (control characters made blanks), column 1 the last changer, column 2 a
// markup's change date and time in the user's locale. Columns 57, 21, 37 at
// 140, 80, 80. A group's box sets its children's boxes; a markup's box its
// visibility; a frame's box its visibility (the active frame stays shown);
// the frames group's box the control's frame display (21 or 1). Frames are
// renamed in place (style "allownamechanges"); a double click activates and
// focuses a frame; the open frame dialog follows the selection. Right
// clicks open the node's menu (group, markup kind, frame) or, for two or
// more selected nodes, "Markupmultisel"; ExecuteCommand runs the first
// selected node's menu with ExecuteSelFlags_Selection, then the tree's own
// commands (148 toggle the box, 158 copy, 298 and 137 delete, 154 rename).
// Nodes are found through an index by id, per group.
#pragma once

#include "markups/iks_markup.h"
#include "ui/iksui_markup_tree.h"
#include "ui/src/helpers/orbis_event_sink.h"
#include "ui/src/trees/tree_control_base.h"
#include "viewer3d/iks_reference_frame.h"
#include "viewer3d/iorbis.h"

namespace ksui {

class Ksui3DMarkupTree final
    : public KsuiFontTreeControl<Ksui3DMarkupTree, IKsui3DMarkupTree, _IKsui3DMarkupTreeEvents, IOrbis> {
 public:
  static constexpr intptr_t kNotesData = -1, kDimensionsData = -2, kFramesData = -3;
  static constexpr int kNotesPicture = 8, kDimensionsPicture = 10, kFramesPicture = 14, kFramePicture = 51;
  static constexpr UINT kTextNotes = 39, kTextDimensions = 100, kTextFrames = 58, kTextWorld = 62;
  static constexpr UINT kTextName = 57, kTextAuthor = 21, kTextDate = 37;
  static constexpr int kNameWidth = 140, kAuthorWidth = 80, kDateWidth = 80;
  static constexpr LONG kToggleCheck = 148, kCopy = 158, kDelete = 298, kRename = 154, kDeleteFrame = 137;
  // The control's frame display codes the frames group's box puts.
  static constexpr SHORT kFramesShown = 21, kFramesHidden = 1;

  // The group and picture of a markup kind code; {0, -1} for a kind without a node.
  struct KindPlace {
    intptr_t group;
    int picture;
  };
  static KindPlace PlaceOf(int kind);
  static const CLSID& ClassId();

  Ksui3DMarkupTree();
  ~Ksui3DMarkupTree() override;

  // IKsui3DMarkupTree
  HRESULT STDMETHODCALLTYPE ExecuteCommand(CMDID command, ULONG selFlags, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE GetNotesNode(LONG* node) override;
  HRESULT STDMETHODCALLTYPE GetDimensionsNode(LONG* node) override;
  HRESULT STDMETHODCALLTYPE GetReferenceFramesNode(LONG* node) override;

  // Called by the base.
  void SetUpColumns();
  void Fill();
  void AdviseViewer();
  void UnadviseViewer();
  void Clear() override;

  // State, for hosts and tests.
  IOrbis* Viewer() const { return viewer_.Get(); }
  TreeItem NotesGroup() const { return notes_; }
  TreeItem DimensionsGroup() const { return dimensions_; }
  TreeItem FramesGroup() const { return frames_; }
  bool EditingLevel() const { return editingLevel_; }
  TreeItem MarkupNode(LONG id) const;
  TreeItem FrameNode(LONG id) const;

  // The nodes.
  TreeItem AddMarkupNode(IKS_Markup* markup);
  TreeItem AddFrameNode(IKS_ReferenceFrame* frame);
  void UpdateNode(LONG id, bool isFrame);

  // The viewer's events.
  void OnMarkupComplete(IDispatch* markup);
  void OnUpdateMarkup(LONG id);
  void OnMarkupDelete(IDispatch* markup);
  void OnRClickOnMarkup(LONG id);
  void OnRClickOnReferenceFrame(LONG id);
  void OnFrameAddedToScene(LONG id);
  void OnFrameRemovedFromScene(LONG id);
  void OnActiveFrameChanged(LONG id, LONG oldId);
  void OnReferenceFrameChanged(LONG id);

  // The tree's own commands.
  void ToggleCheck();
  void CopySelected();
  void DeleteSelected();
  void RenameSelected();

 private:
  class ViewerEvents;

  void OnMouseDown(short button, short shift, long x, long y) override;
  void OnMouseUp(short button, short shift, long x, long y) override;
  void OnCheckChanged(TreeItem item, int column) override;
  void OnDblClick(short shift, long x, long y) override;
  void OnSelectionChanged() override;
  void OnBeforeEdit(TreeItem item, int column, bool& cancel) override;
  void OnAfterEdit(TreeItem item, int column, const ks::wstring& caption) override;

  TreeItem AddGroup(UINT text, int picture, intptr_t data, bool checked);
  void FillMarkups();
  void FillFrames();
  void SetMarkupColumns(TreeItem node, IKS_Markup* markup);
  void SetFrameColumns(TreeItem node, IKS_ReferenceFrame* frame);
  ks::wstring FrameCaption(IKS_ReferenceFrame* frame) const;
  bool IsMarkupNode(TreeItem item) const;
  bool IsFrameNode(TreeItem item) const;
  void SelectNode(LONG id, bool isFrame, bool reveal);
  void RemoveNode(LONG id, bool isFrame);
  ks::ComPtr<IKS_Markup> MarkupOf(LONG id) const;
  ks::ComPtr<IKS_ReferenceFrame> FrameOf(LONG id) const;
  void ApplyGroupCheck(TreeItem group, int state);
  void SetMarkupVisible(LONG id, VARIANT_BOOL visible);
  void SetFrameVisible(TreeItem node, LONG id, VARIANT_BOOL visible);
  void ShowMenuForClick(TreeItem item, short shift);
  bool ShowNodeMenu(TreeItem item);
  bool RunSelectionCommand(LONG command);
  void RefreshViewer();
  // OrbisModified once the context's flag became set, which is then cleared.
  void TellModified();

  TreeItem notes_ = 0, dimensions_ = 0, frames_ = 0;
  bool editingLevel_ = false;
  TreeItem mouseDownItem_ = 0;
  std::unique_ptr<ViewerEvents> events_;
};

}  // namespace ksui
