// DrawingMenu: the menu "DRAWING" of one drawing of the 2D control: show or
// hide it (42874), show it alone (42877), the four z-order moves, copy its
// picture (42875), paste a picture as a new drawing (42887), fit it to the
// page (42910), refresh a 3D-view snapshot (42883), rename (42880) and
// delete it after a question (42876); 42906 is only offered to the host.
//
//   std::unique_ptr<ksui::DrawingMenu> menu = ksui::CreateDrawingMenu(&context, plover, drawing);
//   if (const int chosen = menu->TrackPopupMenu(window)) menu->ExecuteCommand(chosen);
//
// Built without a drawing (a tree node that names none) it shows and hides
// every drawing of the first page; its other commands raise E_POINTER.
// Commands that change the document set the context's `modified`.
#pragma once

#include <memory>

#include "platform/com/comptr.h"
#include "ui/src/menus/command_map.h"
#include "viewer2d/iplover.h"
#include "viewer2d/iplv_drawing.h"

namespace ksui {

class DrawingMenu : public CommandMap {
 public:
  DrawingMenu(MenuContext* context, IPlover* viewer, IPlvDrawing* drawing);
  ~DrawingMenu() override;

  virtual int TrackPopupMenu(HWND window);
  virtual bool ExecuteCommand(LONG id);
  // Registers the state of 42883 (the snapshot refresh) before the states are applied.
  void OnBeforePopup() override;

 private:
  IPlvDrawing& Drawing() const;
  void SetModified() const {
    if (context_) context_->modified = true;
  }
  void ToggleVisible();
  void ShowOnly();
  void FitToPage();
  void RefreshSnapshot();
  void Rename();
  void Delete();
  CommandState VisibleState() const;
  CommandState ShowOnlyState() const;

  ks::ComPtr<IPlover> viewer_;
  ks::ComPtr<IPlvDrawing> drawing_;
  MenuContext* context_;
};

std::unique_ptr<DrawingMenu> CreateDrawingMenu(MenuContext* context, IPlover* viewer, IPlvDrawing* drawing);

}  // namespace ksui
