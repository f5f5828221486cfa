// LayerMenu: the menu "LAYER" of one layer of a 2D drawing: show or hide it
// (42935), rename it (42908), choose its colour (32792) and switch the
// colour on or off (32794); 42934 is captioned with the layer's name and
// run by the tree, 42909 is only offered to the host.
//
//   std::unique_ptr<ksui::LayerMenu> menu = ksui::CreateLayerMenu(&context, plover, layer);
//
// The colour dialog starts at the layer's colour with the process's layer
// custom colours and centred on the screen; after it the custom colour is
// switched on, also when the dialog was cancelled.
#pragma once

#include <array>
#include <memory>

#include "platform/com/comptr.h"
#include "ui/src/menus/command_map.h"
#include "viewer2d/iplover.h"
#include "viewer2d/iplv_layer.h"

namespace ksui {

class LayerMenu : public CommandMap {
 public:
  LayerMenu(MenuContext* context, IPlover* viewer, IPlvLayer* layer);
  ~LayerMenu() override;

  virtual int TrackPopupMenu(HWND window);
  virtual bool ExecuteCommand(LONG id);

  // The 16 custom colours of the layer colour dialog, white at start.
  static std::array<COLORREF, 16>& LayerCustomColors();

 private:
  IPlvLayer& Layer() const;
  void SetModified() const {
    if (context_) context_->modified = true;
  }
  ks::wstring Name() const;
  void ChooseColour();

  ks::ComPtr<IPlover> viewer_;
  ks::ComPtr<IPlvLayer> layer_;
  MenuContext* context_;
};

std::unique_ptr<LayerMenu> CreateLayerMenu(MenuContext* context, IPlover* viewer, IPlvLayer* layer);

}  // namespace ksui
