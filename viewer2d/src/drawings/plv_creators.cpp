// The module's creators of layers and drawables.
#include "viewer2d/src/drawings/plv_creators.h"

#include "platform/com/comobject.h"
#include "viewer2d/iplv_markup.h"
#include "viewer2d/src/documents/plv_owner.h"
#include "viewer2d/src/drawables/plv_metafile.h"
#include "viewer2d/src/drawables/plv_orbis_snapshot.h"
#include "viewer2d/src/drawables/plv_raster.h"
#include "viewer2d/src/drawings/plv_drawing.h"
#include "viewer2d/src/drawings/plv_layer.h"
#include "viewer2d/src/markups/plv_line_markup.h"
#include "viewer2d/src/markups/plv_measurement_markup.h"
#include "viewer2d/src/markups/plv_shape_markup.h"
#include "viewer2d/src/markups/plv_text_markup.h"

namespace plover {

namespace {

// Makes a T and binds it by passing the control, wrapped as an owner variant, to its Init. It
// returns the concrete class rather than an interface, so a caller such as
// PlvCreateSnapshotDrawable can still use the class's own setters before it narrows the pointer.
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
  // This only stores a flag, so it works on an unbound drawing too. When binding failed, the
  // return below drops the sole reference and the object goes with it.
  drawing->PreserveAspectRatio(VARIANT_TRUE);
  if (ok != VARIANT_TRUE) return nullptr;
  // PlvDrawing also has an IPlvDrawing face, so the cast picks the one to hand out. The returned
  // pointer takes its own reference before `drawing` lets go.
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

namespace {

// A markup kind: its kind words and how it is made (null until the kind
// joins the module).
struct PlvMarkupKind {
  // Must be written in lower case: PlvSameWord folds the caller's text but not these, so a capital
  // here would never match.
  const char16_t* words[2];
  ks::ComPtr<IPlvMarkup> (*make)();
};

const PlvMarkupKind kPlvMarkupKinds[] = {
    {{u"line", u"linemarkup"}, [] { return ks::ComPtr<IPlvMarkup>(ks::MakeComObject<PlvLineMarkup>().Get()); }},
    {{u"textbox", u"textmarkup"}, [] { return ks::ComPtr<IPlvMarkup>(ks::MakeComObject<PlvTextMarkup>().Get()); }},
    {{u"shape", u"shapemarkup"}, [] { return ks::ComPtr<IPlvMarkup>(ks::MakeComObject<PlvShapeMarkup>().Get()); }},
    {{u"measurement", u"measurementmarkup"},
     [] { return ks::ComPtr<IPlvMarkup>(ks::MakeComObject<PlvMeasurementMarkup>().Get()); }},
};

bool PlvSameWord(ks::wstring_view text, const char16_t* word) {
  const ks::wstring_view w(word);
  // Equal lengths keep text[i] in range below and stop "line" from matching the start of
  // "linemarkup".
  if (text.size() != w.size()) return false;
  for (size_t i = 0; i < w.size(); ++i) {
    // Folds A to Z only, whatever the locale: in "LineMarkup" the L (76) becomes l (108). Other
    // characters must match exactly.
    const char16_t c = text[i] >= u'A' && text[i] <= u'Z' ? static_cast<char16_t>(text[i] + 32) : text[i];
    if (c != w[i]) return false;
  }
  return true;
}

}  // namespace

ks::ComPtr<IDispatch> PlvCreateMarkup(CPlover* control, ks::wstring_view kind) {
  for (const PlvMarkupKind& k : kPlvMarkupKinds) {
    if (!PlvSameWord(kind, k.words[0]) && !PlvSameWord(kind, k.words[1])) continue;
    ks::ComPtr<IPlvMarkup> markup = k.make ? k.make() : nullptr;
    VARIANT_BOOL ok = VARIANT_FALSE;
    // Stricter than PlvBound: both the HRESULT and the flag must report success, or the new markup
    // is released and the caller gets null.
    if (!markup || FAILED(markup->Init(PlvOwnerVariant(control), &ok)) || ok != VARIANT_TRUE) return nullptr;
    ks::ComPtr<IDispatch> face;
    markup->QueryInterface(ks::IidOf<IDispatch>(), face.PutVoid());
    return face;
  }
  return nullptr;
}

}  // namespace plover
