// The 3D markup tree's folder and multi-selection menus: the dimensions
// folder ("DIMENSIONS": show or hide all 374, paste 300, delete all 375),
// the notes folder ("NOTES": 371, 299, 372) and a selection of markups and
// reference frames ("Markupmultisel": show or hide 32776, delete 298).
//
//   ksui::MarkupFolderMenu dims(ksui::MarkupFolder::kDimensions, &context, control, items, folderNode);
//   int chosen = dims.TrackPopup();  if (chosen && dims.Execute(chosen)) control->Refresh();
//   ksui::MarkupMultiSelMenu selection(&context, control);
//   selection.AddMarkup(12);  selection.AddFrame(3);  selection.Execute(CMD_2DMARKUP_DELETE);
//
// A folder reads its check state at creation and before each popup; show
// or hide all sets the folder's check state, and the tree shows or hides
// the children. Delete all asks once, collects the children's markup ids
// and deletes them through the control. A selection keeps markups and
// frames apart by kind, whatever their ids. Failing control calls raise
// VelComError with the interface's IID.
#pragma once

#include <memory>
#include <vector>

#include "platform/com/comptr.h"
#include "platform/ui/tree_control.h"
#include "ui/src/menus/command_map.h"
#include "viewer3d/iorbis.h"

namespace ksui {

enum class MarkupFolder { kDimensions, kNotes };

class MarkupFolderMenu final : public CommandMap {
 public:
  MarkupFolderMenu(MarkupFolder folder, MenuContext* context, IOrbis* control,
                   std::shared_ptr<ks::ui::TreeItems> items, ks::ui::TreeItem node);

  void OnBeforePopup() override { ReadFolderState(); }

  void ToggleShowAll();
  void Paste();
  void DeleteAll();

 private:
  void ReadFolderState();

  MarkupFolder folder_;
  MenuContext* context_ = nullptr;
  MenuContext contextCopy_;
  ks::ComPtr<IOrbis> control_;
  std::shared_ptr<ks::ui::TreeItems> items_;
  ks::ui::TreeItem node_ = 0;
  int folderChecked_ = 0;
};

class MarkupMultiSelMenu final : public CommandMap {
 public:
  MarkupMultiSelMenu(MenuContext* context, IOrbis* control);

  void AddMarkup(LONG id) { keys_.push_back({false, id}); }
  void AddFrame(LONG id) { keys_.push_back({true, id}); }
  size_t Count() const { return keys_.size(); }

  void ToggleVisibility();
  void Delete();

 private:
  struct Key {
    bool frame;
    LONG id;
  };
  void Refresh();

  MenuContext* context_ = nullptr;
  ks::ComPtr<IOrbis> control_;
  std::vector<Key> keys_;
};

}  // namespace ksui
