// The module's own creators of document objects, bound to a control: what
// the layer reader and the drawing call, and what the control's factory
// members (CreateLayer, CreateDrawableRaster, ...) hand out.
//
//   ks::ComPtr<IKS_Layer> layer = plover::PlvCreateLayer(control);   // Init'ed
//   ks::ComPtr<IKS_RasterImage> raster = plover::PlvCreateDrawableRaster(control);
//
// Each answers null only when the object cannot be made; an Init that
// fails is not checked (the object is still handed out).
#pragma once

#include <string>

#include "import/sdkapp/iks_2d_model.h"
#include "platform/base/wstr.h"
#include "platform/com/comptr.h"

namespace plover {

class CPlover;

// A bound empty drawing that keeps its aspect ratio; null when binding fails.
ks::ComPtr<IKS_PaperSpace> PlvCreateDrawing(CPlover* control);
ks::ComPtr<IKS_Layer> PlvCreateLayer(CPlover* control);
ks::ComPtr<IKS_RasterImage> PlvCreateDrawableRaster(CPlover* control);
ks::ComPtr<IKS_RasterImage> PlvCreateDrawableMetafile(CPlover* control);
// A bound markup of a kind named by one of its kind words ("line",
// "LineMarkup", ... ignoring case) as IDispatch; null for an unknown word
// and for a kind the module does not carry yet.
ks::ComPtr<IDispatch> PlvCreateMarkup(CPlover* control, ks::wstring_view kind);
// A bound snapshot drawable carrying a source id (GUID text; one that is
// no GUID leaves the drawable's id null) and the name of its hidden view.
ks::ComPtr<IKS_RasterImage> PlvCreateSnapshotDrawable(CPlover* control, const std::u16string& sourceId,
                                                      const std::u16string& viewState);

}  // namespace plover
