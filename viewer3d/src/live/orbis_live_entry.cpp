// The control's side of the registry of live controls: its key, the
// updates at its maintenance points (size, import, Background text) and
// the lookup of the control that draws its document.
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/live/orbis_live_controls.h"

ks::wstring Orbis::LiveKey(int width, int height) const {
  return orbis3d::LiveControlKey(modelName_, backgroundText_, width, height);
}

void Orbis::UpdateLiveEntry() { orbis3d::LiveControls::Instance().Update(this, LiveKey(width_, height_)); }

ks::ComPtr<Orbis> Orbis::FindLiveControl(int width, int height) const {
  return orbis3d::LiveControls::Instance().Find(LiveKey(width, height));
}
