/*
 * Wraps late-bound calls on the 3D control in typed methods. The constructor obtains the control's
 * IDispatch; each method then packs its arguments into VARIANTs, sends them through CallOrbis with
 * a fixed dispid, and unpacks the result by querying for the interface it needs. A missing link, a
 * failed call or a result of the wrong type becomes false or a null pointer, so callers see no
 * HRESULT.
 */
#include "markups/src/orbis_link.h"

#include "platform/com/variant.h"
#include "viewer3d/iorbis.h"

namespace ombra {
namespace {

// The calls go out by number, with no lookup by name, so these values must match the control's
// dispids; the compiler can't notice a mismatch.
constexpr DISPID kPickingTypeId = 500;
constexpr DISPID kPickGetPointId = 501;
constexpr DISPID kPickGetNodeId = 502;
constexpr DISPID kPickGetEdgeId = 504;
constexpr DISPID kPickGetAttachedEdgeId = 505;
constexpr DISPID kSceneGetNodeId = 207;
constexpr DISPID kSceneIntersectWithRayId = 3103;
constexpr DISPID kReferenceFramesId = 3000;
constexpr DISPID kKSGraphicsId = OrbisNumberedDispId(261);
constexpr DISPID kMarkupDecimalPlacesId = OrbisNumberedDispId(262);
constexpr DISPID kMarkupFontPropertiesId = OrbisNumberedDispId(264);
constexpr DISPID kMarkupFontColorId = OrbisNumberedDispId(265);
constexpr DISPID kMarkupLabelColorId = OrbisNumberedDispId(266);
constexpr DISPID kBackgroundBottomColorId = OrbisNumberedDispId(267);

// Invokes id with args given first to last (they travel last first).
HRESULT CallOrbis(IDispatch* orbis, DISPID id, WORD flags, VARIANT* args, UINT count, VARIANT* result) {
  // The copies are shallow: strings, objects and by-reference targets stay the caller's, and
  // outputs land directly in the caller's variables. Eight slots are the limit; the longest call
  // here uses five.
  VARIANT reversed[8];
  if (count > 8) return E_INVALIDARG;
  // Invoke expects the last argument first: with three arguments, args[2] goes to reversed[0] and
  // args[0] to reversed[2].
  for (UINT i = 0; i < count; ++i) reversed[i] = args[count - 1 - i];
  DISPPARAMS params{};
  params.rgvarg = count ? reversed : nullptr;
  params.cArgs = count;
  UINT argErr = 0;
  return orbis->Invoke(id, IID_NULL, 0, flags, &params, result, nullptr, &argErr);
}

// The VARIANT only points at the float, which must outlive the call that fills it.
VARIANT FloatRef(float* f) {
  VARIANT v{};
  v.vt = VT_R4 | VT_BYREF;
  v.pfltVal = f;
  return v;
}

VARIANT LongRef(LONG* l) {
  VARIANT v{};
  v.vt = VT_I4 | VT_BYREF;
  v.plVal = l;
  return v;
}

}  // namespace

// IOrbis is requested only to prove that the object is the control; the pointer is held as
// IUnknown and used for nothing but the next query. If either query fails, orbis_ stays null and
// the methods report failure.
OrbisLink::OrbisLink(IUnknown* control) {
  if (!control) return;
  ks::ComPtr<IUnknown> orbis;
  if (FAILED(control->QueryInterface(IID_IOrbis, orbis.PutVoid())) || !orbis) return;
  orbis->QueryInterface(ks::IidOf<IDispatch>(), orbis_.PutVoid());
}

ks::ComPtr<IKSGraphics> OrbisLink::Graphics() const {
  ks::ComPtr<IKSGraphics> graphics;
  if (!orbis_) return graphics;
  ks::Variant result;
  if (FAILED(CallOrbis(orbis_.Get(), kKSGraphicsId, DISPATCH_PROPERTYGET, nullptr, 0, &result))) return graphics;
  // An object may come back as VT_DISPATCH or VT_UNKNOWN, and both are accepted. Any other type
  // counts as no object. QueryInterface gives the returned pointer a reference of its own,
  // independent of the result.
  IUnknown* unknown = result.vt == VT_DISPATCH ? result.pdispVal : result.vt == VT_UNKNOWN ? result.punkVal : nullptr;
  if (unknown) unknown->QueryInterface(IID_IKSGraphics, graphics.PutVoid());
  return graphics;
}

bool OrbisLink::Colour(DISPID id, GL_Color& colour) const {
  if (!orbis_) return false;
  // The components are received in locals, so the caller's colour changes only when the call
  // succeeds.
  float rgb[3] = {0, 0, 0};
  VARIANT args[3] = {FloatRef(&rgb[0]), FloatRef(&rgb[1]), FloatRef(&rgb[2])};
  if (FAILED(CallOrbis(orbis_.Get(), id, DISPATCH_METHOD, args, 3, nullptr))) return false;
  colour = GL_Color(rgb[0], rgb[1], rgb[2]);
  return true;
}

bool OrbisLink::BackgroundBottomColor(GL_Color& colour) const { return Colour(kBackgroundBottomColorId, colour); }
bool OrbisLink::MarkupFontColor(GL_Color& colour) const { return Colour(kMarkupFontColorId, colour); }
bool OrbisLink::MarkupLabelColor(GL_Color& colour) const { return Colour(kMarkupLabelColorId, colour); }

bool OrbisLink::MarkupFontProperties(ks::wstring& face, LONG& height, bool& bold, bool& italic) const {
  if (!orbis_) return false;
  BSTR faceOut = nullptr;
  LONG h = 0, b = 0, i = 0;
  // The order face, height, bold, italic is the order in which the control receives them; the two
  // flags come back as LONGs, where any nonzero value means true.
  VARIANT args[4]{};
  args[0].vt = VT_BSTR | VT_BYREF;
  args[0].pbstrVal = &faceOut;
  args[1] = LongRef(&h);
  args[2] = LongRef(&b);
  args[3] = LongRef(&i);
  const HRESULT hr = CallOrbis(orbis_.Get(), kMarkupFontPropertiesId, DISPATCH_METHOD, args, 4, nullptr);
  // The string is taken over before hr is tested, so it is freed even if the call fails after
  // setting it.
  const ks::Bstr owned = ks::Bstr::Attach(faceOut);
  if (FAILED(hr)) return false;
  face = owned.Str();
  height = h;
  bold = b != 0;
  italic = i != 0;
  return true;
}

bool OrbisLink::MarkupDecimalPlaces(LONG& places) const {
  if (!orbis_) return false;
  ks::Variant result;
  // The number may arrive in another type, such as VT_I2; it is converted in place to VT_I4 so
  // that lVal is the member to read.
  if (FAILED(CallOrbis(orbis_.Get(), kMarkupDecimalPlacesId, DISPATCH_PROPERTYGET, nullptr, 0, &result)) ||
      FAILED(VariantChangeType(&result, &result, 0, VT_I4)))
    return false;
  places = result.lVal;
  return true;
}

bool OrbisLink::PickingType(const char16_t* name) const {
  if (!orbis_) return false;
  // The VARIANT borrows this string, so it has to live until the call returns.
  ks::Bstr text(name);
  VARIANT arg{};
  arg.vt = VT_BSTR;
  arg.bstrVal = text.Get();
  return SUCCEEDED(CallOrbis(orbis_.Get(), kPickingTypeId, DISPATCH_METHOD, &arg, 1, nullptr));
}

// The coordinates count only when this returns true, since they are fetched one after another and
// a later one can fail.
bool OrbisLink::PickGetPoint(double& x, double& y, double& z) const {
  if (!orbis_) return false;
  ks::Variant result;
  if (FAILED(CallOrbis(orbis_.Get(), kPickGetPointId, DISPATCH_METHOD, nullptr, 0, &result))) return false;
  IUnknown* unknown = result.vt == VT_DISPATCH ? result.pdispVal : result.vt == VT_UNKNOWN ? result.punkVal : nullptr;
  ks::ComPtr<IKS_Point> point;
  if (!unknown || FAILED(unknown->QueryInterface(ks::IidOf<IKS_Point>(), point.PutVoid())) || !point) return false;
  return SUCCEEDED(point->get_x(&x)) && SUCCEEDED(point->get_y(&y)) && SUCCEEDED(point->get_z(&z));
}

namespace {

ks::ComPtr<IKS_Node> NodeOfResult(const VARIANT& result) {
  ks::ComPtr<IKS_Node> node;
  IUnknown* unknown = result.vt == VT_DISPATCH ? result.pdispVal : result.vt == VT_UNKNOWN ? result.punkVal : nullptr;
  if (unknown) unknown->QueryInterface(ks::IidOf<IKS_Node>(), node.PutVoid());
  return node;
}

}  // namespace

ks::ComPtr<IKS_Node> OrbisLink::PickGetNode() const {
  if (!orbis_) return nullptr;
  ks::Variant result;
  if (FAILED(CallOrbis(orbis_.Get(), kPickGetNodeId, DISPATCH_METHOD, nullptr, 0, &result))) return nullptr;
  return NodeOfResult(result);
}

ks::ComPtr<IKS_FreeEdge> OrbisLink::PickGetEdge() const { return Edge(kPickGetEdgeId); }
ks::ComPtr<IKS_FreeEdge> OrbisLink::PickGetAttachedEdge() const { return Edge(kPickGetAttachedEdgeId); }

// Both edge picks differ only in their dispid and share this path; null covers a failed call as
// well as a result that is no free edge.
ks::ComPtr<IKS_FreeEdge> OrbisLink::Edge(DISPID id) const {
  ks::ComPtr<IKS_FreeEdge> edge;
  if (!orbis_) return edge;
  ks::Variant result;
  if (FAILED(CallOrbis(orbis_.Get(), id, DISPATCH_METHOD, nullptr, 0, &result))) return edge;
  IUnknown* unknown = result.vt == VT_DISPATCH ? result.pdispVal : result.vt == VT_UNKNOWN ? result.punkVal : nullptr;
  if (unknown) unknown->QueryInterface(ks::IidOf<IKS_FreeEdge>(), edge.PutVoid());
  return edge;
}

ks::ComPtr<IKS_Node> OrbisLink::SceneGetNode(BSTR path) const {
  if (!orbis_) return nullptr;
  VARIANT arg{};
  arg.vt = VT_BSTR;
  // The path is lent for the call and remains the caller's to free.
  arg.bstrVal = path;
  ks::Variant result;
  if (FAILED(CallOrbis(orbis_.Get(), kSceneGetNodeId, DISPATCH_METHOD, &arg, 1, &result))) return nullptr;
  return NodeOfResult(result);
}

// Sends five arguments: the start, the direction, and three by-reference slots that receive the
// hit point, the normal and the node. The normal is received only to be released.
bool OrbisLink::SceneIntersectWithRay(IKS_Point* start, IKS_Vector* direction, GP_Point<double>& hit,
                                      ks::ComPtr<IKS_Node>& node) const {
  if (!orbis_ || !start || !direction) return false;
  IUnknown* outs[3] = {nullptr, nullptr, nullptr};
  VARIANT args[5] = {};
  args[0].vt = VT_DISPATCH;
  args[0].pdispVal = start;
  args[1].vt = VT_DISPATCH;
  args[1].pdispVal = direction;
  for (int k = 0; k < 3; ++k) {
    args[2 + k].vt = VT_BYREF | VT_UNKNOWN;
    args[2 + k].ppunkVal = &outs[k];
  }
  ks::Variant result;
  const HRESULT hr = CallOrbis(orbis_.Get(), kSceneIntersectWithRayId, DISPATCH_METHOD, args, 5, &result);
  ks::ComPtr<IUnknown> point, normal, found;
  // Attach takes over the references without adding any. Doing this before the result is tested
  // releases them on a miss or failure too.
  point.Attach(outs[0]);
  normal.Attach(outs[1]);
  found.Attach(outs[2]);
  // A hit needs both a successful call and a true VT_BOOL result; success alone can still be a
  // miss.
  const bool picked = SUCCEEDED(hr) && result.vt == VT_BOOL && result.boolVal != VARIANT_FALSE;
  if (!picked) return false;
  ks::ComPtr<IKS_Point> p;
  if (point) point->QueryInterface(ks::IidOf<IKS_Point>(), p.PutVoid());
  if (!p) return false;
  p->get_x(&hit.x), p->get_y(&hit.y), p->get_z(&hit.z);
  // The old node is dropped first, so a hit whose object is no scene node returns true with a null
  // node. Callers must check node separately.
  node = nullptr;
  if (found) found->QueryInterface(ks::IidOf<IKS_Node>(), node.PutVoid());
  return true;
}

// Works in two steps: the property returns the collection of frames, then the name is looked up in
// it. Null comes back if either step yields nothing.
ks::ComPtr<IKS_ReferenceFrame> OrbisLink::ReferenceFrame(BSTR name) const {
  ks::ComPtr<IKS_ReferenceFrame> frame;
  if (!orbis_) return frame;
  ks::Variant result;
  if (FAILED(CallOrbis(orbis_.Get(), kReferenceFramesId, DISPATCH_PROPERTYGET, nullptr, 0, &result))) return frame;
  IUnknown* unknown = result.vt == VT_DISPATCH ? result.pdispVal : result.vt == VT_UNKNOWN ? result.punkVal : nullptr;
  ks::ComPtr<IKS_ReferenceFrames> frames;
  if (!unknown || FAILED(unknown->QueryInterface(ks::IidOf<IKS_ReferenceFrames>(), frames.PutVoid())) || !frames)
    return frame;
  frames->GetFromUserID(name, &frame);
  return frame;
}

}  // namespace ombra
