// The module's creators of layers and drawables.
#include "viewer2d/src/drawings/plv_creators.h"

#include "platform/com/comobject.h"
#include "viewer2d/src/drawables/plv_metafile.h"
#include "viewer2d/src/drawables/plv_orbis_snapshot.h"
#include "viewer2d/src/drawables/plv_raster.h"
#include "viewer2d/src/drawings/plv_drawing.h"
#include "viewer2d/src/drawings/plv_layer.h"
#include "viewer2d/src/plv_owner.h"

namespace plover {

namespace {

template <class T>
ks::ComPtr<T> PlvBound(CPlover* control) {
  ks::ComPtr<T> object = ks::MakeComObject<T>();
  VARIANT_BOOL ok = VARIANT_FALSE;
  object->Init(PlvOwnerVariant(control), &ok);
  return object;
}

}  // namespace

ks::ComPtr<IKS_PaperSpace> PlvCreateDrawing(CPlover* control) {
  ks::ComPtr<PlvDrawing> drawing = ks::MakeComObject<PlvDrawing>();
  VARIANT_BOOL ok = VARIANT_FALSE;
  drawing->Init(PlvOwnerVariant(control), &ok);
  drawing->PreserveAspectRatio(VARIANT_TRUE);
  if (ok != VARIANT_TRUE) return nullptr;
  return ks::ComPtr<IKS_PaperSpace>(static_cast<IKS_PaperSpace*>(drawing.Get()));
}

ks::ComPtr<IKS_Layer> PlvCreateLayer(CPlover* control) {
  ks::ComPtr<PlvLayer> layer = PlvBound<PlvLayer>(control);
  return ks::ComPtr<IKS_Layer>(static_cast<IKS_Layer*>(layer.Get()));
}

ks::ComPtr<IKS_RasterImage> PlvCreateDrawableRaster(CPlover* control) {
  ks::ComPtr<PlvRaster> raster = PlvBound<PlvRaster>(control);
  return ks::ComPtr<IKS_RasterImage>(static_cast<IKS_RasterImage*>(raster.Get()));
}

ks::ComPtr<IKS_RasterImage> PlvCreateDrawableMetafile(CPlover* control) {
  ks::ComPtr<PlvMetafile> metafile = PlvBound<PlvMetafile>(control);
  return ks::ComPtr<IKS_RasterImage>(static_cast<IKS_RasterImage*>(metafile.Get()));
}

ks::ComPtr<IKS_RasterImage> PlvCreateSnapshotDrawable(CPlover* control, const std::u16string& sourceId,
                                                      const std::u16string& viewState) {
  ks::ComPtr<PlvOrbisSnapshot> snapshot = PlvBound<PlvOrbisSnapshot>(control);
  snapshot->SetSourceID(sourceId);
  snapshot->SetSourcePSTATE(viewState);
  return ks::ComPtr<IKS_RasterImage>(static_cast<IKS_RasterImage*>(snapshot.Get()));
}

}  // namespace plover
