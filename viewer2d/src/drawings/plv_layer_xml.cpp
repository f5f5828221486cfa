// PlvLayer as the ks:LAYER element of a saved document: written from the
// drawables and the fractions, read back into a new drawable.
#include <cstdio>

#include "platform/com/bstr.h"
#include "platform/com/com_guard.h"
#include "utility/vel_xml_namespace.h"
#include "utility/vel_xml_serializer.h"
#include "viewer2d/src/control/plover_module.h"
#include "viewer2d/src/documents/plv_xml_text.h"
#include "viewer2d/src/drawings/plv_creators.h"
#include "viewer2d/src/drawings/plv_layer.h"
#include "viewer2d/src/drawings/plv_query.h"

namespace plover {

namespace {

// "%f" of a non-empty text; a text that is no number reads as 0.
float PlvFraction(const std::u16string& text, float otherwise) {
  // Attributes missing from the element arrive here as empty text, so `otherwise` lets LoadXML
  // keep the value the layer already has.
  if (text.empty()) return otherwise;
  return static_cast<float>(PlvReadNumber(text).value_or(0.0));
}

bool PlvIsFalseText(const std::u16string& text) {
  if (text.size() != 5) return false;
  static constexpr char16_t kFalse[] = u"false";
  // Setting bit 0x20 folds an ASCII capital to its small letter: 'F' (0x46) becomes 0x66, 'f', so
  // "FALSE" and "False" match as well. The length test above keeps the index inside both texts.
  for (size_t i = 0; i < 5; ++i)
    if ((text[i] | 0x20) != kFalse[i]) return false;
  return true;
}

}  // namespace

// A layer without drawables gives S_OK with a null fragment, and so does a serializer that cannot
// begin the element; callers have to test the pointer, not only the code.
HRESULT PlvLayer::GetMSXMLFragment(IUnknown** xmlFragment) {
  if (!xmlFragment) return E_POINTER;
  *xmlFragment = nullptr;
  const std::vector<ks::ComPtr<IKS_Drawable>> all = list_.Snapshot();
  if (all.empty()) return S_OK;
  return ks::Guarded([&] {
    EnsureBox();
    VelXmlSerializer out(3);
    if (!out.BeginElement(u"ks:LAYER", kVelXmlNamespaceUri)) return S_OK;
    out.SetAttribute(u"ID", name_.c_str());
    out.SetAttribute(u"VISIBLE", visible_ ? u"true" : u"false");
    const char16_t* type = u"EMF";
    ks::ComPtr<IPlvOrbisSnapshot> snapshot;
    // RASTER and SNAPSHOT describe a layer of exactly one drawable; a layer of two rasters is
    // still written as EMF. DrawableForType compares these same words on the way back, so both
    // places must change together.
    if (all.size() == 1) {
      if (PlvQuery<IPlvRaster>(all.front().Get())) {
        // The pointer kept here also decides further down whether SID and PSTATE are written.
        type = u"RASTER";
      } else if ((snapshot = PlvQuery<IPlvOrbisSnapshot>(all.front().Get()))) {
        type = u"SNAPSHOT";
      }
    }
    out.SetAttribute(u"TYPE", type);
    if (snapshot) {
      ks::Bstr sid, pstate;
      snapshot->GetSourceID(sid.Out());
      snapshot->GetSourcePSTATE(pstate.Out());
      out.SetAttributeBstr(u"SID", sid.Get());
      out.SetAttributeBstr(u"PSTATE", pstate.Get());
    }
    out.SetAttributeDouble(u"W", w_);
    out.SetAttributeDouble(u"H", h_);
    out.SetAttributeDouble(u"X", x_);
    out.SetAttributeDouble(u"Y", y_);
    out.SetNodeText(imageFile_.c_str());
    // Written only while a custom colour is in use, because LoadXML turns the colour on for any
    // non-empty CUSTOMCOLOR, even "0", which is black.
    if (useCustomColor_) {
      ULONG colorref = 0;
      get_CustomColor(&colorref);
      out.SetAttributeULong(u"CUSTOMCOLOR", colorref);
    }
    // Detach passes this reference on to the caller, who has to release it.
    ks::ComPtr<IKsXmlNode> node = out.EndElement();
    *xmlFragment = node.Detach();
    return S_OK;
  });
}

// A TYPE that is missing or not one of the three words gives null, which LoadXML answers with S_OK
// and a false result.
ks::ComPtr<IKS_RasterImage> PlvLayer::DrawableForType(const std::u16string& type, IKsXmlNode* element) {
  CPlover* control = control_ ? FindLiveControl(control_) : nullptr;
  if (type == u"RASTER") return PlvCreateDrawableRaster(control);
  if (type == u"EMF") return PlvCreateDrawableMetafile(control);
  if (type == u"SNAPSHOT")
    return PlvCreateSnapshotDrawable(control, PlvAttributeText(element, u"SID"), PlvAttributeText(element, u"PSTATE"));
  return nullptr;
}

// Bad arguments give an error code, while an unknown type or an image that does not load gives
// S_OK with *res false. The members are assigned only after the image has loaded, so those two
// outcomes leave the layer as it was.
HRESULT PlvLayer::LoadXML(IUnknown* node, IPlvContext* ctx, VARIANT_BOOL* res) {
  ks::ComPtr<IKsXmlNode> element = PlvQuery<IKsXmlNode>(node);
  if (!element) return E_INVALIDARG;
  if (!res) return E_POINTER;
  *res = VARIANT_FALSE;
  return ks::Guarded([&] {
    const std::u16string id = PlvAttributeText(element.Get(), u"ID"), type = PlvAttributeText(element.Get(), u"TYPE");
    const std::u16string w = PlvAttributeText(element.Get(), u"W"), h = PlvAttributeText(element.Get(), u"H");
    const std::u16string x = PlvAttributeText(element.Get(), u"X"), y = PlvAttributeText(element.Get(), u"Y");
    const std::u16string visible = PlvAttributeText(element.Get(), u"VISIBLE");
    const std::u16string color = PlvAttributeText(element.Get(), u"CUSTOMCOLOR");
    const std::u16string file = PlvNodeText(element.Get());

    ks::ComPtr<IKS_RasterImage> drawable = DrawableForType(type, element.Get());
    if (!drawable) return S_OK;
    VARIANT_BOOL loaded = VARIANT_FALSE;
    ks::Bstr fileText{ks::wstring_view(file)};
    ks::ComPtr<IStorage> storage;
    if (ctx) ctx->GetStorageContext(storage.Put());
    // A storage offered by the context takes precedence, and the node text then names an entry in
    // it; otherwise the context turns the text into a full path.
    if (storage) {
      drawable->LoadImageFromStorage(storage.Get(), fileText.Get(), &loaded);
    } else {
      // Without a context the name is taken as it stands.
      ks::Bstr full;
      if (ctx) ctx->CreateFullPath(fileText.Get(), full.Out());
      drawable->LoadImage(ctx ? full.Get() : fileText.Get(), &loaded);
    }
    if (loaded != VARIANT_TRUE) return S_OK;

    // Only the word "false" hides the layer: a missing attribute, "0" or "no" leaves it visible.
    visible_ = visible.empty() || !PlvIsFalseText(visible);
    w_ = PlvFraction(w, w_);
    h_ = PlvFraction(h, h_);
    // One zero side replaces both: W "0.5" with H "0" becomes 0.1 by 0.1, and so does a W that is
    // no number.
    if (w_ == 0 || h_ == 0) w_ = h_ = 0.1f;
    x_ = PlvFraction(x, x_);
    y_ = PlvFraction(y, y_);
    name_ = id;
    imageFile_ = file;
    if (drawables_) drawables_->Add(PlvDispatchVariant(drawable.Get()));
    if (!color.empty()) {
      const ULONG value = static_cast<ULONG>(static_cast<long>(PlvReadNumber(color).value_or(0.0)));
      useCustomColor_ = true;
      // A COLORREF has red in its low byte where ARGB has blue, so the outer bytes change places:
      // 0x000000FF, red, becomes 0xFFFF0000. Alpha is set to opaque. The metafiles below are given
      // the COLORREF itself, not this value.
      customColor_ = 0xFF000000u | ((value & 0xFF) << 16) | (value & 0xFF00) | ((value >> 16) & 0xFF);
      ForEachMetafile([&](IPlvMetafile* m) {
        m->put_UseCustomColor(VARIANT_TRUE);
        m->put_CustomColor(value);
      });
    }
    *res = VARIANT_TRUE;
    return S_OK;
  });
}

}  // namespace plover
