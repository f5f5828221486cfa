// What the control's event parts (events, reporting, tooltip) ask of it.
#include "renderer/iks_graphics.h"
#include "viewer3d/gl/gl_viewport.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/control/orbis.h"

IDispatch* Orbis::EventControl() { return static_cast<IDispatch*>(static_cast<IOrbis*>(this)); }

void Orbis::ClearPickResults() {
  pickState_.geometry.clear();
  pickState_.highlight.clear();
}

HWND Orbis::MessageBoxOwner() { return ControlWindow() ? ControlWindow() : ContainerWindow(); }

bool Orbis::PointerBusy() {
  // A button or modifier down, a widget drag or zoom window, editing,
  // special-event capture or a picking type: no part names then.
  return input_.buttons != 0 || input_.widgetDrag || input_.manipulatorDrag || input_.bandActive ||
         zoomWindowMode_ || editing_ || specialCapture_ || input_.pickingType != 0;
}

ks::wstring Orbis::PickPartName(int x, int y) {
  if (!renderer_ || !scene_ || !scene_->IsCreated()) return {};
  const OX_Viewport* active = ActiveViewport();
  if (!active) return {};
  int node = -1;
  if (!scene_->PickPartInstance(x, y, active->Record(), node) || node < 0) return {};
  ks::Bstr name;
  if (!scene_->GetNodeName(node, name.Out())) return {};
  return name.Str();
}
