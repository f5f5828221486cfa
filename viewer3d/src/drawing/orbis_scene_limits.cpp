// The scene's box widened by what is drawn beside the model: the markups,
// the cross-section widget while it is shown, and the PMI annotations.
#include "import/sdk3d/sdk3d_interfaces.h"
#include "viewer3d/src/control/orbis.h"

void Orbis::ExtendSceneLimits(GP_Point<double>& minimum, GP_Point<double>& maximum) {
  double b[6] = {minimum.x, minimum.y, minimum.z, maximum.x, maximum.y, maximum.z};
  if (markupGraph_) markupGraph_->GetLimits(&b[0], &b[1], &b[2], &b[3], &b[4], &b[5]);
  if (SectionWidgetShown()) sectionWidget_->ExtendBounds(b[0], b[1], b[2], b[3], b[4], b[5]);
  if (ks::ComPtr<IKS_3DSpace> space = space_.As<IKS_3DSpace>())
    space->GetPMIBoundingLimits(&b[0], &b[1], &b[2], &b[3], &b[4], &b[5]);
  minimum = GP_Point<double>(b[0], b[1], b[2]);
  maximum = GP_Point<double>(b[3], b[4], b[5]);
}
