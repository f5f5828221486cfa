/*
 * Answers a markup's calls from fields that the host fills in directly, and logs the editing and
 * capture requests as text. A capture call stores the sink that later input is meant for, and a
 * pick getter hands out what the last pick left in the fields. Scene queries go on to the kernel,
 * and the GUID that comes back is wrapped in a new node object. Finding nothing is not an error:
 * the answer is S_OK with a null or false result, so callers must test the result as well as the
 * HRESULT. Objects are handed out with a reference that the caller releases.
 */
#include "markups/host/src/host_control.h"

#include <cmath>

#include "markups/host/src/host_node.h"
#include "markups/iks_markup.h"
#include "platform/com/com_guard.h"

namespace ombra {
namespace {

// "id 3" for a markup, "null" for none.
std::string MarkupText(IUnknown* markup) {
  // An object that does not offer IKS_Markup still gives a line, "id 0", because the id starts at
  // 0.
  if (!markup) return "null";
  ks::ComPtr<IKS_Markup> mk;
  LONG id = 0;
  if (SUCCEEDED(markup->QueryInterface(ks::IidOf<IKS_Markup>(), mk.PutVoid())) && mk) mk->GetID(&id);
  return "id " + std::to_string(id);
}

// Tests for nonzero rather than for VARIANT_TRUE (-1), so a caller's 1 is logged as "true" too.
std::string Flag(VARIANT_BOOL b) { return b ? "true" : "false"; }

// Does no null check of its own; each caller tests the three pointers first.
void Floats(const GL_Color& c, float* r, float* g, float* b) {
  *r = c.Red();
  *g = c.Green();
  *b = c.Blue();
}

}  // namespace

// The collection exists from the start, so get_ReferenceFrames has one to give before a frame is
// added.
HostControl::HostControl() : frames(ks::MakeComObject<HostReferenceFrames>()) {}

HRESULT HostControl::JumpBrowserOn(BSTR name, VARIANT* flags) {
  // Flags that are missing or not a VT_I4 are logged as -1, which looks the same as a real -1.
  Record("JumpBrowserOn(" + ks::ToUtf8(ks::BstrView(name)) + ", " +
         std::to_string(flags && flags->vt == VT_I4 ? flags->lVal : -1) + ")");
  return S_OK;
}

HRESULT HostControl::GoInEditing(VARIANT_BOOL flag) {
  Record("GoInEditing(" + Flag(flag) + ")");
  return S_OK;
}

HRESULT HostControl::GetUnitMultiplier(double* um) {
  if (!um) return E_POINTER;
  *um = unitMultiplier;
  return S_OK;
}

// Both pointers are cleared before the new sink is asked, so null ends the capture. A sink that
// offers just one of the two interfaces leaves the other pointer null, and events cannot reach the
// earlier sink through it.
HRESULT HostControl::CaptureUserEvents(IUnknown* sink) {
  Record(std::string("CaptureUserEvents(") + (sink ? "sink" : "null") + ")");
  userSink = nullptr;
  userSink2 = nullptr;
  if (sink) {
    sink->QueryInterface(ks::IidOf<IOX_UserEventSink>(), userSink.PutVoid());
    sink->QueryInterface(ks::IidOf<IOX_UserEventSink2>(), userSink2.PutVoid());
  }
  return S_OK;
}

// Independent of CaptureUserEvents: setting or ending one capture leaves the other as it was.
HRESULT HostControl::CaptureKSEvents(IUnknown* sink) {
  Record(std::string("CaptureKSEvents(") + (sink ? "sink" : "null") + ")");
  ksSink = nullptr;
  if (sink) sink->QueryInterface(ks::IidOf<IOX_KSEventSink>(), ksSink.PutVoid());
  return S_OK;
}

// The flag is logged and not stored, so it has no effect on the other calls.
HRESULT HostControl::CaptureSpecialEvents(VARIANT_BOOL flag) {
  Record("CaptureSpecialEvents(" + Flag(flag) + ")");
  return S_OK;
}

// The host's window sits at the screen's origin.
HRESULT HostControl::GetScreenCoordinates(LONG x, LONG y, LONG* sx, LONG* sy) {
  if (!sx || !sy) return E_POINTER;
  *sx = x;
  *sy = y;
  return S_OK;
}

HRESULT HostControl::GetWinHandle(HWND* handle) {
  if (!handle) return E_POINTER;
  *handle = window;
  return S_OK;
}

// Draws nothing itself; a new frame appears when the host renders one.
HRESULT HostControl::Redraw() {
  Record("Redraw()");
  return S_OK;
}

HRESULT HostControl::MarkupComplete(IUnknown* markup) {
  Record("MarkupComplete(" + MarkupText(markup) + ")");
  return S_OK;
}

HRESULT HostControl::MarkupDelete(IUnknown* markup) {
  Record("MarkupDelete(" + MarkupText(markup) + ")");
  return S_OK;
}

HRESULT HostControl::SaveBackVport(LONG option) {
  Record("SaveBackVport(" + std::to_string(option) + ")");
  return S_OK;
}

// Three fixed colours as red, green and blue from 0 to 1. All nine pointers are required, and none
// is written when one is null.
HRESULT HostControl::GetMkColors(double* r0, double* g0, double* b0, double* r1, double* g1, double* b1, double* r2,
                                 double* g2, double* b2) {
  if (!r0 || !g0 || !b0 || !r1 || !g1 || !b1 || !r2 || !g2 || !b2) return E_POINTER;
  *r0 = 0.1, *g0 = 0.4, *b0 = 0.4, *r1 = 0.2, *g1 = 0.3, *b1 = 0.6, *r2 = 0.3, *g2 = 0.1, *b2 = 0.3;
  return S_OK;
}

HRESULT HostControl::StopMarkupEditing() {
  Record("StopMarkupEditing()");
  return S_OK;
}

HRESULT HostControl::AbortMarkupEditing() {
  Record("AbortMarkupEditing()");
  return S_OK;
}

HRESULT HostControl::MarkupUpdated(LONG id) {
  Record("MarkupUpdated(" + std::to_string(id) + ")");
  return S_OK;
}

// Goes to a list of its own and not to the call log, so the last entry is the type asked for most
// recently.
HRESULT HostControl::PickingType(BSTR name) {
  pickingTypes.emplace_back(ks::BstrView(name));
  return S_OK;
}

HRESULT HostControl::PickGetPoint(IUnknown** point) {
  if (!point) return E_POINTER;
  *point = nullptr;
  if (!hasPick) return S_OK;
  // A new object is made for each call, so callers do not share one. The query below takes the
  // reference that outlives p.
  ks::ComPtr<HostPoint> p = ks::MakeComObject<HostPoint>();
  if (!p) return E_OUTOFMEMORY;
  p->set(lastPick.x, lastPick.y, lastPick.z);
  return p->QueryInterface(ks::IidOf<IUnknown>(), reinterpret_cast<void**>(point));
}

HRESULT HostControl::get_ReferenceFrames(IKS_ReferenceFrames** value) {
  if (!value) return E_POINTER;
  return frames.CopyTo(value);
}

HRESULT HostControl::get_KSGraphics(IDispatch** value) {
  if (!value) return E_POINTER;
  *value = nullptr;
  // A renderer without IDispatch gives the same answer as no renderer: null with S_OK.
  if (renderer) renderer->QueryInterface(ks::IidOf<IDispatch>(), reinterpret_cast<void**>(value));
  return S_OK;
}

HRESULT HostControl::get_MarkupDecimalPlaces(LONG* value) {
  if (!value) return E_POINTER;
  *value = decimals;
  return S_OK;
}

// The face is a newly allocated string that the caller must free with SysFreeString.
HRESULT HostControl::GetMarkupFontProperties(BSTR* face, LONG* height, LONG* bold, LONG* italics) {
  if (!face || !height || !bold || !italics) return E_POINTER;
  return ks::Guarded([&] {
    *face = ks::NewBstr(u"DejaVu Sans");
    *height = -13;
    *bold = 0;
    *italics = 0;
    return S_OK;
  });
}

// Read from the field at each call, as are the label and background colours, so a change by the
// host shows at the next call.
HRESULT HostControl::GetMarkupFontColor(float* r, float* g, float* b) {
  if (!r || !g || !b) return E_POINTER;
  Floats(fontColor, r, g, b);
  return S_OK;
}

HRESULT HostControl::GetMarkupLabelColor(float* r, float* g, float* b) {
  if (!r || !g || !b) return E_POINTER;
  Floats(labelColor, r, g, b);
  return S_OK;
}

HRESULT HostControl::GetBackgroundBottomColor(float* r, float* g, float* b) {
  if (!r || !g || !b) return E_POINTER;
  Floats(background, r, g, b);
  return S_OK;
}

HRESULT HostControl::PickGetNode(IUnknown** node) {
  if (!node) return E_POINTER;
  *node = nullptr;
  if (!scene || pickedNode.empty()) return S_OK;
  // Built from the stored GUID at each call, for element 0. Detach passes the reference to the
  // caller, so it is not released here.
  ks::ComPtr<IKS_Node> made = HostNode::Make(scene.Get(), pickedNode, 0);
  *node = made.Detach();
  return S_OK;
}

namespace {

// Shared by the two edge getters. The query adds the caller's reference, and the host's own
// pointer stays set, so the same edge can be asked for again.
HRESULT HandOutEdge(IKS_FreeEdge* edge, IUnknown** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (edge) edge->QueryInterface(ks::IidOf<IUnknown>(), reinterpret_cast<void**>(out));
  return S_OK;
}

}  // namespace

HRESULT HostControl::PickGetEdge(IUnknown** edge) { return HandOutEdge(currentEdge.Get(), edge); }
HRESULT HostControl::PickGetAttachedEdge(IUnknown** edge) { return HandOutEdge(attachedEdge.Get(), edge); }

// A path the kernel resolves gives a node; any other path none (S_OK).
HRESULT HostControl::SceneGetNode(BSTR path, IKS_Node** node) {
  if (!node) return E_POINTER;
  *node = nullptr;
  if (!scene) return S_OK;
  ks::Bstr guid;
  int err = 0;
  // The path counts as resolved only if the call succeeds, err comes back as exactly 1 and a GUID
  // is given. As err starts at 0, a call that leaves it untouched counts as not found.
  if (FAILED(scene->GetNodeGUIDFromPath(path, guid.Out(), &err)) || err != 1 || !guid.Get()) return S_OK;
  *node = HostNode::Make(scene.Get(), std::u16string(ks::BstrView(guid.Get())), 0).Detach();
  return S_OK;
}

// The start, direction and picked pointers are required, while point, normal and node may each be
// null when not wanted. Those three are written on a hit only, so read them after picked has come
// back true.
HRESULT HostControl::SceneIntersectWithRay(IKS_Point* start, IKS_Vector* direction, IKS_Point** point,
                                           IKS_Vector** normal, IKS_Node** node, VARIANT_BOOL* picked) {
  if (!start || !direction || !picked) return E_POINTER;
  *picked = VARIANT_FALSE;
  if (!scene) return S_OK;
  double s[3], d[3];
  start->get_x(&s[0]), start->get_y(&s[1]), start->get_z(&s[2]);
  direction->get_x(&d[0]), direction->get_y(&d[1]), direction->get_z(&d[2]);
  const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  // Written as a negated test so that a NaN length is turned away along with zero, before the
  // division below.
  if (!(length > 0)) return S_OK;
  float from[3], toward[3], hit[3] = {}, n[3] = {};
  // The direction is scaled to length 1 and then narrowed to float for the kernel: (0, 0, -4) has
  // length 4 and becomes (0, 0, -1).
  for (int k = 0; k < 3; ++k) from[k] = float(s[k]), toward[k] = float(d[k] / length);
  VARIANT_BOOL found = VARIANT_FALSE;
  ks::Bstr guid;
  int element = 0, err = 0;
  if (FAILED(scene->IntersectRay(from, toward, &found, hit, n, guid.Out(), &element, &err)) || !found) return S_OK;
  *picked = VARIANT_TRUE;
  if (point) {
    ks::ComPtr<HostPoint> p = ks::MakeComObject<HostPoint>();
    p->set(hit[0], hit[1], hit[2]);
    *point = p.Detach();
  }
  if (normal) {
    ks::ComPtr<HostVector> v = ks::MakeComObject<HostVector>();
    v->set(n[0], n[1], n[2]);
    *normal = v.Detach();
  }
  // Unlike a point pick, the hit element goes into the node, so the node stands for that element
  // of the part.
  if (node && guid.Get())
    *node = HostNode::Make(scene.Get(), std::u16string(ks::BstrView(guid.Get())), element).Detach();
  return S_OK;
}

HRESULT HostControl::SceneGetKSNodeFromID(BSTR guid, LONG elementId, IKS_Node** node) {
  if (!node) return E_POINTER;
  *node = nullptr;
  if (!scene || !guid || !*guid) return S_OK;
  // The internal id only proves that the kernel knows the pair: it starts at -1, and a negative
  // value means unknown. The node itself is made from the caller's GUID and element.
  LONG internal = -1;
  if (FAILED(scene->GetInternalIdFromGuid(guid, elementId, &internal)) || internal < 0) return S_OK;
  *node = HostNode::Make(scene.Get(), std::u16string(ks::BstrView(guid)), elementId).Detach();
  return S_OK;
}

}  // namespace ombra
