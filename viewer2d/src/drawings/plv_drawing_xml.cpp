// PlvDrawing as the ks:DRAWING element: written with its layers, read back
// with the pending geometry that SetPage applies.
#include <cmath>
#include <string>

#include "platform/com/bstr.h"
#include "platform/com/com_guard.h"
#include "platform/xml/dom.h"
#include "platform/xml/fragment_scope.h"
#include "utility/vel_xml_namespace.h"
#include "utility/vel_xml_serializer.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/documents/plv_owner.h"
#include "viewer2d/src/documents/plv_xml_text.h"
#include "viewer2d/src/drawings/plv_creators.h"
#include "viewer2d/src/drawings/plv_drawing.h"
#include "viewer2d/src/drawings/plv_query.h"

namespace plover {

namespace {

// Error codes of the drawing reader.
constexpr HRESULT kPlvDrawingTypeUnsupported = static_cast<HRESULT>(0xC00B02DFL);
constexpr HRESULT kPlvDrawingIdRequired = static_cast<HRESULT>(0xC00B02E0L);
constexpr HRESULT kPlvDrawingSizeRequired = static_cast<HRESULT>(0xC00B02E1L);

// Only these three spellings count. Any other text, such as "1" or an empty string, is neither
// true nor false, so the reader's choice of word test decides the default.
bool PlvIsTrueWord(const std::u16string& t) { return t == u"true" || t == u"True" || t == u"TRUE"; }
bool PlvIsFalseWord(const std::u16string& t) { return t == u"false" || t == u"False" || t == u"FALSE"; }

// Text that cannot be read as a number gives 0, not an error.
float PlvFloat(const std::u16string& text) { return static_cast<float>(PlvReadNumber(text).value_or(0.0)); }

// Above 360 whole turns are dropped; below 0 the angle is brought up past
// zero (-90 gives 270, -360 gives 360).
float PlvAngleInRange(float a) {
  // For example, 800 loses two turns and gives 80, while exactly 360 is left alone. In the next
  // step -450 gains 360 for its whole turn and 360 more, which gives 270.
  if (a > 360) a -= static_cast<float>(std::floor(a / 360.0f) * 360.0f);
  if (a < 0) a = static_cast<float>(std::floor(a / -360.0f) * 360.0f) + a + 360.0f;
  return a;
}

}  // namespace

HRESULT PlvDrawing::GetMSXMLFragment(IUnknown** xmlFragment) {
  if (!xmlFragment) return E_POINTER;
  *xmlFragment = nullptr;
  return ks::Guarded([&] {
    // The geometry attributes are taken from the box, so one is computed when the drawing has none
    // yet.
    if (!box_) ComputeBox();
    const float x0 = box_->MinX(), y0 = box_->MinY();
    const float w = box_->MaxX() - x0, h = box_->MaxY() - y0;
    VelXmlSerializer out(2);
    ks::xml::FragmentScope fragments(out.GetDocument().Get());
    // If the element cannot be started the call still succeeds, with a null fragment, so a caller
    // has to test the pointer as well as the result.
    if (!out.BeginElement(u"ks:DRAWING", kVelXmlNamespaceUri)) return S_OK;
    // The type is written as MULTILAYER whatever TYPE the drawing was read from; its content goes
    // out as layer children.
    out.SetAttribute(u"TYPE", u"MULTILAYER");
    out.SetAttribute(u"LOCK_AR", aspectLocked_ ? u"true" : u"false");
    out.SetAttribute(u"ID", name_.c_str());
    out.SetAttributeDouble(u"X", x0);
    out.SetAttributeDouble(u"Y", y0);
    out.SetAttributeDouble(u"W", w);
    out.SetAttributeDouble(u"H", h);
    out.SetAttributeDouble(u"ANGLE", angle_);
    // The attribute is the reverse of the field: a visible drawing writes HIDDEN as false.
    out.SetAttribute(u"HIDDEN", visible_ ? u"false" : u"true");
    out.SetAttribute(u"LOCK", locked_ ? u"true" : u"false");
    out.SetAttributeDouble(u"CAL", calibration_);
    out.SetAttribute(u"DONEIMPORTPOSITIONING", importPositioned_ ? u"true" : u"false");
    // A layer that gives no fragment, or one that is not an XML node, is left out and the rest are
    // still written.
    for (const ks::ComPtr<IKS_Layer>& layer : list_.Snapshot()) {
      ks::ComPtr<IPlvLayer> working = PlvQuery<IPlvLayer>(layer.Get());
      ks::ComPtr<IUnknown> fragment;
      if (working && SUCCEEDED(working->GetMSXMLFragment(fragment.Put())))
        if (ks::ComPtr<IKsXmlNode> node = PlvQuery<IKsXmlNode>(fragment.Get())) out.AppendNode(node.Get());
    }
    *xmlFragment = out.EndElement().Detach();
    return S_OK;
  });
}

// Children with other names are skipped. The result is false at the first layer that cannot be
// made or read, and also when there is no LAYER child at all, so LoadXML refuses an empty
// multilayer element.
bool PlvDrawing::ReadLayers(IKsXmlNode* element, IPlvContext* ctx) {
  CPlover* control = LiveControl();
  ks::ComPtr<IKsXmlNodeList> children;
  if (FAILED(element->get_childNodes(children.Put())) || !children) return false;
  LONG count = 0;
  children->get_length(&count);
  bool any = false;
  for (LONG i = 0; i < count; ++i) {
    ks::ComPtr<IKsXmlNode> child;
    if (FAILED(children->get_item(i, child.Put())) || !child) continue;
    if (PlvLocalName(child.Get()) != u"LAYER") continue;
    any = true;
    ks::ComPtr<IKS_Layer> layer = control ? PlvCreateLayer(control) : nullptr;
    ks::ComPtr<IPlvLayer> working = PlvQuery<IPlvLayer>(layer.Get());
    if (!working) return false;
    VARIANT_BOOL ok = VARIANT_FALSE;
    // The outcome is judged by ok alone, which starts as false. Only a layer that has been read
    // successfully is added to the collection on the next lines.
    working->LoadXML(child.Get(), ctx, &ok);
    if (ok != VARIANT_TRUE) return false;
    layers_->Add(PlvDispatchVariant(layer.Get()));
    VARIANT_BOOL snapshot = VARIANT_FALSE;
    // One snapshot layer is enough to mark the whole drawing, and later layers do not clear the
    // mark.
    working->IsSnapshot(&snapshot);
    if (snapshot == VARIANT_TRUE) isSnapshot_ = true;
  }
  return any;
}

// A refused element mostly returns S_OK with *res false, after ReportError for a missing ID, an
// unsupported type or a missing size. Callers must therefore check *res, which becomes true only
// once everything has been read.
HRESULT PlvDrawing::LoadXML(IUnknown* node, IPlvContext* ctx, VARIANT_BOOL* res) {
  if (res) *res = VARIANT_FALSE;
  ks::ComPtr<IKsXmlNode> element = PlvQuery<IKsXmlNode>(node);
  if (!element) return E_INVALIDARG;
  if (!res) return E_POINTER;
  CPlover* control = LiveControl();
  if (!Initialised() || !control) return kPlvNotReady;
  return ks::Guarded([&] {
    IKsXmlNode* e = element.Get();
    const std::u16string type = PlvAttributeText(e, u"TYPE"), id = PlvAttributeText(e, u"ID");
    const std::u16string x = PlvAttributeText(e, u"X"), y = PlvAttributeText(e, u"Y");
    const std::u16string lockAr = PlvAttributeText(e, u"LOCK_AR"), w = PlvAttributeText(e, u"W"), h = PlvAttributeText(e, u"H");
    const std::u16string angle = PlvAttributeText(e, u"ANGLE"), hidden = PlvAttributeText(e, u"HIDDEN");
    const std::u16string cal = PlvAttributeText(e, u"CAL"), lock = PlvAttributeText(e, u"LOCK");
    const std::u16string done = PlvAttributeText(e, u"DONEIMPORTPOSITIONING");
    const std::u16string text = PlvNodeText(e);

    // A missing CAL means 1.0, while text that is no number gives 0.0.
    calibration_ = cal.empty() ? 1.0 : PlvReadNumber(cal).value_or(0.0);
    visible_ = !PlvIsTrueWord(hidden);
    if (id.empty()) {
      control->ReportError(kPlvDrawingIdRequired, u"<ks:DRAWING> attribute ID is required");
      return S_OK;
    }
    name_ = id;
    const bool image = type == u"RASTER" || type == u"EMF";
    if (image) {
      // An image drawing names its file in the element's text. With a context that name is first
      // made into a full path; without one it is used as it stands.
      ks::Bstr name{ks::wstring_view(text)}, full;
      if (ctx) ctx->CreateFullPath(name.Get(), full.Out());
      VARIANT_BOOL loaded = VARIANT_FALSE;
      LoadImageW(ctx ? full.Get() : name.Get(), &loaded);
      if (loaded != VARIANT_TRUE) return S_OK;
    } else if (!type.empty() && type != u"MULTILAYER") {
      control->ReportError(kPlvDrawingTypeUnsupported, u"<ks:DRAWING TYPE=\"" + type + u"\"> is not supported");
      return S_OK;
    } else if (!ReadLayers(e, ctx)) {
      return S_OK;
    }
    // This attribute has its own words: lower-case "true" or "yes". Other spellings, including
    // "True", leave the aspect ratio free.
    PreserveAspectRatio(lockAr == u"true" || lockAr == u"yes" ? VARIANT_TRUE : VARIANT_FALSE);
    const std::u16string sizeMessage = u"<ks:DRAWING ID=\"" + name_ + u"\"> dimensions W and H are required";
    // -1 stands for a size that was not given. Only image drawings may go on with it; the others
    // must state both W and H.
    pendingW_ = -1;
    if (!w.empty()) pendingW_ = PlvFloat(w);
    if (w.empty() && !image) {
      control->ReportError(kPlvDrawingSizeRequired, sizeMessage);
      return S_OK;
    }
    pendingH_ = -1;
    if (!h.empty()) pendingH_ = PlvFloat(h);
    if (h.empty() && !image) {
      control->ReportError(kPlvDrawingSizeRequired, sizeMessage);
      return S_OK;
    }
    pendingX_ = x.empty() ? 0 : PlvFloat(x);
    pendingY_ = y.empty() ? 0 : PlvFloat(y);
    // The angle is normalised before it is stored, so a saved -90 waits as 270. A missing angle is
    // 0, like a missing X or Y.
    pendingAngle_ = angle.empty() ? 0 : PlvAngleInRange(PlvFloat(angle));
    locked_ = PlvIsTrueWord(lock);
    // Only an explicit false leaves the import position to be applied by the next Render. A
    // missing attribute counts as done, so such a drawing is not shifted.
    importPositioned_ = !PlvIsFalseWord(done);
    *res = VARIANT_TRUE;
    return S_OK;
  });
}

}  // namespace plover
