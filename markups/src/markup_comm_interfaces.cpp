/*
 * Carries the COM interfaces of a markup and turns their calls into work on its fields and its
 * internal methods. Most methods run their work inside ks::Guarded and return what that returns,
 * while a yes or no answer goes out through a VARIANT_BOOL that may be null. Setters usually store
 * the value, then call MarkChanged, then Notify, with Recompute ahead of both where the measured
 * figures are affected. Event sinks pass each event to an Ev method and report its result. A
 * button press is remembered so that the release can tell a click from a drag.
 */
#include "markups/src/markup_comm_interfaces.h"

#include <algorithm>

#include "markups/src/markup_graph.h"
#include "markups/src/markup_units.h"
#include "platform/com/com_guard.h"

namespace ombra {
namespace {

// VARIANT_TRUE is -1, so a plain cast of true, which gives 1, would fail the comparisons with
// VARIANT_TRUE made in this code.
VARIANT_BOOL CommVb(bool b) { return b ? VARIANT_TRUE : VARIANT_FALSE; }

// The flag is optional for the caller. The value has been worked out by the time this runs, so a
// null pointer drops the answer but not the work.
void CommSetRes(VARIANT_BOOL* res, bool b) {
  if (res) *res = CommVb(b);
}

// The caller owns the string it receives and frees it, as is usual for a BSTR output.
HRESULT CommCopyOut(BSTR* out, ks::wstring_view text) {
  if (!out) return E_POINTER;
  return ks::Guarded([&] {
    *out = ks::NewBstr(text);
    return S_OK;
  });
}

}  // namespace

// Each cast picks the base that belongs to the requested interface, because the addresses differ
// under multiple inheritance. The measuring interface is offered only when Measures() says so. On
// false *ppv is untouched, and no reference is added here in either case.
bool KS_MarkupCommInterfaces::FindInterface(REFIID riid, void** ppv) {
  if (riid == ks::IidOf<IKS_Markup>()) *ppv = static_cast<IKS_Markup*>(this);
  else if (riid == ks::IidOf<IKS_Markup2>()) *ppv = static_cast<IKS_Markup2*>(this);
  else if (riid == ks::IidOf<IOX_KSEventSink>()) *ppv = static_cast<IOX_KSEventSink*>(this);
  else if (riid == ks::IidOf<IOX_UserEventSink>()) *ppv = static_cast<IOX_UserEventSink*>(this);
  else if (riid == ks::IidOf<IOX_UserEventSink2>()) *ppv = static_cast<IOX_UserEventSink2*>(this);
  else if (riid == ks::IidOf<IKS_MarkupObj>()) *ppv = static_cast<IKS_MarkupObj*>(this);
  else if (riid == ks::IidOf<IKS_MarkupMeasure>() && Measures()) *ppv = static_cast<IKS_MarkupMeasure*>(this);
  else return false;
  return true;
}

// A given url is set on a miss too, from an empty view, so the caller has a string to free both
// ways.
bool KS_MarkupCommInterfaces::LinkAt(LONG x, LONG y, BSTR* url) {
  const bool hit = HitLabelLink(x, y);
  if (url) *url = ks::NewBstr(hit ? ks::wstring_view(href_) : ks::wstring_view());
  return hit;
}

// Leaves editing whether or not the markup was placed; mouse editing is switched off here only
// when it was not.
bool KS_MarkupCommInterfaces::EndPlacingOnRelease(bool placed) {
  if (!placed) GoMouseEditing(VARIANT_FALSE);
  GoEditing(VARIANT_FALSE);
  return true;
}

// Keeps the press position for OnLButtonUp. The false result reports the press as not handled.
bool KS_MarkupCommInterfaces::EvLButtonDown(LONG x, LONG y) {
  pressX_ = static_cast<int>(x);
  pressY_ = static_cast<int>(y);
  return false;
}

void KS_MarkupCommInterfaces::ShowXTextOnHover() {
  MarkupGraph* graph = Graph();
  // The graph's HoverTips() can switch this off as a whole; a markup with no label has no place to
  // show the text at.
  if (!xtext_ || !label_ || !graph || !graph->HoverTips()) return;
  LONG height = 0;
  if (const ks::ComPtr<IKSGraphics> renderer = Renderer()) renderer->GetViewportHeight(&height);
  // The label's y is subtracted from the viewport height, which turns it to count from the other
  // edge: in a viewport 600 high, 450 becomes 150.
  const GP_Point<double>& at = label_->GetWindowPosition();
  // Whatever is showing goes first, and the graph learns of the new one only after it is up, so
  // the hiding cannot touch it.
  graph->HideXText();
  xtext_->ShowAt(static_cast<int>(at.x) + label_->GetBoxWidth(), static_cast<int>(height - at.y));
  graph->SetShownXText(xtext_);
}

// IKS_Markup

HRESULT KS_MarkupCommInterfaces::xmlMixParse(double t, IKsXmlNode* first, IKsXmlNode* second, VARIANT_BOOL* res) {
  return ks::Guarded([&] {
    CommSetRes(res, MixParse(t, first, second));
    return S_OK;
  });
}

HRESULT KS_MarkupCommInterfaces::SetUserID(BSTR name, LONG* id) {
  return ks::Guarded([&] {
    if (id) *id = id_;
    const ks::wstring newName(ks::BstrView(name));
    // The graph is given both names, so this has to run before userId_ is overwritten.
    if (MarkupGraph* graph = Graph()) graph->UserIdChanged(id_, userId_, newName);
    userId_ = newName;
    MarkChanged();
    return S_OK;
  });
}

HRESULT KS_MarkupCommInterfaces::GetID(LONG* id) {
  if (!id) return E_POINTER;
  *id = id_;
  return S_OK;
}

HRESULT KS_MarkupCommInterfaces::xmlParse(IKsXmlNode* node, VARIANT_BOOL* res) {
  return ks::Guarded([&] {
    // A null node gives false without reaching Parse.
    CommSetRes(res, node && Parse(node));
    return S_OK;
  });
}

HRESULT KS_MarkupCommInterfaces::GetEditing(VARIANT_BOOL* editFlag) {
  CommSetRes(editFlag, editing_);
  return S_OK;
}

HRESULT KS_MarkupCommInterfaces::GetLimits(double* xmin, double* ymin, double* zmin, double* xmax, double* ymax,
                                           double* zmax) {
  if (!xmin || !ymin || !zmin || !xmax || !ymax || !zmax) return E_POINTER;
  return ks::Guarded([&] {
    // The six values are input as well as output: the caller passes in a box, and ExtendLimits
    // works on this copy of it. They must therefore be set before the call. The caller's values
    // are written only after ExtendLimits has returned.
    GP_Point<double> low(*xmin, *ymin, *zmin), high(*xmax, *ymax, *zmax);
    ExtendLimits(low, high);
    *xmin = low.x, *ymin = low.y, *zmin = low.z;
    *xmax = high.x, *ymax = high.y, *zmax = high.z;
    return S_OK;
  });
}

HRESULT KS_MarkupCommInterfaces::Update() {
  return ks::Guarded([&] {
    UpdateMarkup();
    return S_OK;
  });
}

HRESULT KS_MarkupCommInterfaces::GetDeleteFlag(VARIANT_BOOL* df) {
  CommSetRes(df, deleted_);
  return S_OK;
}

// Sets the mark and nothing more; Delete also has the graph act on it. Only VARIANT_TRUE counts as
// true here, so a 1 clears the mark.
HRESULT KS_MarkupCommInterfaces::SetDeletedFlag(VARIANT_BOOL df) {
  deleted_ = df == VARIANT_TRUE;
  return S_OK;
}

HRESULT KS_MarkupCommInterfaces::GoMouseEditing(VARIANT_BOOL on) {
  return ks::Guarded([&] {
    GoMouseEditingTo(on == VARIANT_TRUE);
    return S_OK;
  });
}

HRESULT KS_MarkupCommInterfaces::GoEditing(VARIANT_BOOL on) {
  return ks::Guarded([&] {
    GoEditingTo(on == VARIANT_TRUE);
    return S_OK;
  });
}

HRESULT KS_MarkupCommInterfaces::StopAutocomplete(VARIANT_BOOL* res) {
  return ks::Guarded([&] {
    CommSetRes(res, EndAutocomplete());
    return S_OK;
  });
}

HRESULT KS_MarkupCommInterfaces::StartAutocomplete(VARIANT_BOOL* res) {
  return ks::Guarded([&] {
    CommSetRes(res, BeginAutocomplete());
    return S_OK;
  });
}

HRESULT KS_MarkupCommInterfaces::type(SHORT* type) {
  if (!type) return E_POINTER;
  *type = KindType();
  return S_OK;
}

HRESULT KS_MarkupCommInterfaces::TypeSTR(BSTR* type) { return CommCopyOut(type, KindName()); }

// The outcome of InitMarkup is in retValue alone: S_OK comes back even when it is false, so
// callers have to look at the flag.
HRESULT KS_MarkupCommInterfaces::Init(IUnknown* graph, IUnknown* xv, IUnknown* sg2, VARIANT_BOOL* retValue) {
  return ks::Guarded([&] {
    CommSetRes(retValue, InitMarkup(graph, xv, sg2));
    return S_OK;
  });
}

HRESULT KS_MarkupCommInterfaces::CheckComplete(VARIANT_BOOL* res) {
  return ks::Guarded([&] {
    CommSetRes(res, IsComplete());
    return S_OK;
  });
}

HRESULT KS_MarkupCommInterfaces::Draw(VARIANT_BOOL force, LONG x, LONG y, LONG w, LONG h) {
  return ks::Guarded([&] {
    // With no renderer there is nothing to draw on, and the call still succeeds.
    if (const ks::ComPtr<IKSGraphics> renderer = Renderer()) DrawMarkup(renderer.Get(), force == VARIANT_TRUE, x, y, w, h);
    return S_OK;
  });
}

HRESULT KS_MarkupCommInterfaces::CheckCoordinates(LONG x, LONG y, VARIANT_BOOL* res) {
  return ks::Guarded([&] {
    CommSetRes(res, HitMarkup(x, y));
    return S_OK;
  });
}

HRESULT KS_MarkupCommInterfaces::CheckCoordLink(LONG x, LONG y, BSTR* urlAddr, VARIANT_BOOL* res) {
  return ks::Guarded([&] {
    CommSetRes(res, LinkAt(x, y, urlAddr));
    return S_OK;
  });
}

HRESULT KS_MarkupCommInterfaces::GetPositionLock(VARIANT_BOOL* res) {
  CommSetRes(res, lockPosition_);
  return S_OK;
}

HRESULT KS_MarkupCommInterfaces::GetUserID(BSTR* name) { return CommCopyOut(name, userId_); }

HRESULT KS_MarkupCommInterfaces::GetXMLFragment(BSTR* xmlText) {
  if (!xmlText) return E_POINTER;
  *xmlText = nullptr;
  // S_FALSE also passes the SUCCEEDED test, so a caller has to compare with S_OK to know that text
  // was written.
  return ks::Guarded([&] { return WriteXmlText(xmlText) ? S_OK : S_FALSE; });
}

HRESULT KS_MarkupCommInterfaces::GetStayFront(VARIANT_BOOL* res) {
  CommSetRes(res, StaysFront());
  return S_OK;
}

// IKS_Markup2

HRESULT KS_MarkupCommInterfaces::GetXMLFragment(IUnknown** fragment) {
  if (!fragment) return E_POINTER;
  *fragment = nullptr;
  return ks::Guarded([&] {
    // Detach hands the node's reference over to the caller, who has to release it. Without it the
    // smart pointer would release the node at the end of this block.
    ks::ComPtr<IKsXmlNode> node = WriteElement();
    *fragment = node.Detach();
    return S_OK;
  });
}

HRESULT KS_MarkupCommInterfaces::GetVisible(VARIANT_BOOL* res) {
  CommSetRes(res, visible_);
  return S_OK;
}

HRESULT KS_MarkupCommInterfaces::SetVisible(VARIANT_BOOL res) {
  // A markup that is not editable ignores the change and still answers S_OK. The setters for
  // staying in front, position lock, transparency and font do the same.
  if (!editable_) return S_OK;
  // Any nonzero value shows the markup, while most other setters here accept only VARIANT_TRUE.
  visible_ = res != VARIANT_FALSE;
  MarkChanged();
  // Comes last, so that whatever it sets off already finds the new value and the change mark.
  Notify();
  return S_OK;
}

HRESULT KS_MarkupCommInterfaces::GetStayFront2(VARIANT_BOOL* res) { return GetStayFront(res); }

HRESULT KS_MarkupCommInterfaces::SetStayFront2(VARIANT_BOOL res) {
  if (!editable_) return S_OK;
  ChangeStayFront(res == VARIANT_TRUE);
  Notify();
  return S_OK;
}

HRESULT KS_MarkupCommInterfaces::GetLockPosition(VARIANT_BOOL* res) { return GetPositionLock(res); }

HRESULT KS_MarkupCommInterfaces::SetLockPosition(VARIANT_BOOL res) {
  if (!editable_) return S_OK;
  lockPosition_ = res == VARIANT_TRUE;
  MarkChanged();
  Notify();
  return S_OK;
}

// S_OK does not mean that a link was returned. A caller should set its pointer to null first and
// test it afterwards.
HRESULT KS_MarkupCommInterfaces::GetHREF(BSTR* pVal) {
  if (!pVal) return E_POINTER;
  if (!hasLink_ || href_.empty()) return S_OK;  // the output is left as it was
  return CommCopyOut(pVal, href_);
}

HRESULT KS_MarkupCommInterfaces::SetHREF(BSTR pVal) {
  return ks::Guarded([&] {
    SetHref(ks::BstrView(pVal));
    MarkChanged();
    Notify();
    return S_OK;
  });
}

HRESULT KS_MarkupCommInterfaces::GetTransparency(double* pVal) {
  if (!pVal) return E_POINTER;
  *pVal = 1.0 - opacity_;
  return S_OK;
}

HRESULT KS_MarkupCommInterfaces::SetTransparency(double pVal) {
  if (!editable_) return S_OK;
  // The field holds opacity, the complement: a transparency of 0.25 is kept as 0.75. It is a
  // float, so 0.1 is read back with a small rounding difference.
  opacity_ = static_cast<float>(1.0 - pVal);
  MarkChanged();
  Notify();
  return S_OK;
}

HRESULT KS_MarkupCommInterfaces::SetUnit(LONG unit) {
  return ks::Guarded([&] {
    // The unit has to be in place before Recompute runs, so that the figures are worked out with
    // the new one.
    SetUnitCode(static_cast<int>(unit));
    Recompute();
    MarkChanged();
    Notify();
    return S_OK;
  });
}

HRESULT KS_MarkupCommInterfaces::GetUnit(LONG* unit) {
  if (!unit) return E_POINTER;
  *unit = unit_;
  return S_OK;
}

HRESULT KS_MarkupCommInterfaces::Delete() {
  return ks::Guarded([&] {
    // RemoveDeleted is not told which markup is meant, so the mark must be set before the call. No
    // member is used after it, which matters should the graph let go of this object.
    deleted_ = true;
    if (MarkupGraph* graph = Graph()) graph->RemoveDeleted();
    return S_OK;
  });
}

// The system decides whether daylight saving is in effect at that date.
HRESULT KS_MarkupCommInterfaces::SetCreationDate(int year, int month, int day, int hour, int minutes, int seconds) {
  created_ = VelTime(year, month, day, hour, minutes, seconds, -1);
  return S_OK;
}

HRESULT KS_MarkupCommInterfaces::GetCreationDate(int* year, int* month, int* day, int* hour, int* minutes,
                                                 int* seconds) {
  if (!year || !month || !day || !hour || !minutes || !seconds) return E_POINTER;
  created_.GetLocal(*year, *month, *day, *hour, *minutes, *seconds);
  return S_OK;
}

HRESULT KS_MarkupCommInterfaces::SetLastChangeDate(int year, int month, int day, int hour, int minutes,
                                                   int seconds) {
  changed_ = VelTime(year, month, day, hour, minutes, seconds, -1);
  return S_OK;
}

HRESULT KS_MarkupCommInterfaces::GetLastChangeDate(int* year, int* month, int* day, int* hour, int* minutes,
                                                   int* seconds) {
  if (!year || !month || !day || !hour || !minutes || !seconds) return E_POINTER;
  changed_.GetLocal(*year, *month, *day, *hour, *minutes, *seconds);
  return S_OK;
}

HRESULT KS_MarkupCommInterfaces::GetCreatorName(BSTR* name) { return CommCopyOut(name, creatorName_); }

HRESULT KS_MarkupCommInterfaces::SetCreatorName(BSTR name) {
  return ks::Guarded([&] {
    // Makes a copy, since the BSTR passed in still belongs to the caller.
    creatorName_ = ks::wstring(ks::BstrView(name));
    return S_OK;
  });
}

HRESULT KS_MarkupCommInterfaces::GetChangerName(BSTR* name) { return CommCopyOut(name, changerName_); }

HRESULT KS_MarkupCommInterfaces::SetChangerName(BSTR name) {
  return ks::Guarded([&] {
    changerName_ = ks::wstring(ks::BstrView(name));
    return S_OK;
  });
}

HRESULT KS_MarkupCommInterfaces::SetFont(BSTR face, int size, int red, int green, int blue, int charset,
                                         int pitchandFamily) {
  if (!editable_) return S_OK;
  return ks::Guarded([&] {
    const ks::wstring_view name = ks::BstrView(face).substr(0, 32);
    // The whole field is cleared because only the name's own characters are copied, without a
    // terminator. Writing "Arial" over "Courier New" would otherwise leave "Arialer New". The copy
    // stops at LF_FACESIZE - 1 characters, so at least one zero remains.
    std::fill(std::begin(font_.lfFaceName), std::end(font_.lfFaceName), u'\0');
    std::copy_n(name.data(), std::min<size_t>(name.size(), LF_FACESIZE - 1), font_.lfFaceName);
    // Stored as given, sign included; GDI reads a positive height as the cell height and a
    // negative one as the character height.
    font_.lfHeight = size;
    // Zero lets GDI choose the width that suits the height.
    font_.lfWidth = 0;
    font_.lfCharSet = static_cast<BYTE>(charset);
    font_.lfPitchAndFamily = static_cast<BYTE>(pitchandFamily);
    fontColor_ = GL_Color(red / 255.0f, green / 255.0f, blue / 255.0f);
    // Needs both font_ and fontColor_ filled in, so it follows them.
    ApplyLabelFont();
    MarkChanged();
    Notify();
    return S_OK;
  });
}

HRESULT KS_MarkupCommInterfaces::GetFont(BSTR* face, int* size, int* red, int* green, int* blue, int* charset,
                                         int* pitchandFamily) {
  if (!face || !size || !red || !green || !blue || !charset || !pitchandFamily) return E_POINTER;
  // The label's present colour wins over the stored one, which serves only while there is no
  // label. The conversion to 0..255 cuts off the fraction: 0.5 gives 127.
  const GL_Color text = label_ ? label_->GetTextColor() : fontColor_;
  *size = font_.lfHeight;
  *red = static_cast<int>(text.Red() * 255);
  *green = static_cast<int>(text.Green() * 255);
  *blue = static_cast<int>(text.Blue() * 255);
  *charset = font_.lfCharSet;
  *pitchandFamily = font_.lfPitchAndFamily;
  return CommCopyOut(face, ks::WView(font_.lfFaceName));
}

HRESULT KS_MarkupCommInterfaces::UpdateLastChangeTime() {
  changed_ = VelTime::Now();
  return S_OK;
}

HRESULT KS_MarkupCommInterfaces::ScanGraphicData(VARIANT_BOOL force, LONG x, LONG y, LONG w, LONG h,
                                                 IUnknown* printEngine) {
  return ks::Guarded([&] {
    // As with Draw, a missing renderer means no work and S_OK.
    if (const ks::ComPtr<IKSGraphics> renderer = Renderer())
      ScanMarkup(renderer.Get(), force == VARIANT_TRUE, x, y, w, h, printEngine);
    return S_OK;
  });
}

HRESULT KS_MarkupCommInterfaces::SetReferenceFrame(IDispatch* pRefSys, VARIANT_BOOL* res) {
  return ks::Guarded([&] {
    ks::ComPtr<IKS_ReferenceFrame> frame;
    // An object without this interface leaves the frame null, just as a null pRefSys does, so
    // AttachFrame receives null in both cases and its answer goes to res.
    if (pRefSys) pRefSys->QueryInterface(ks::IidOf<IKS_ReferenceFrame>(), frame.PutVoid());
    CommSetRes(res, AttachFrame(frame.Get()));
    return S_OK;
  });
}

HRESULT KS_MarkupCommInterfaces::UpdateIfRelative() {
  return ks::Guarded([&] {
    RecomputeIfRelative();
    return S_OK;
  });
}

HRESULT KS_MarkupCommInterfaces::SetLabelColor(LONG r, LONG g, LONG b) {
  return ks::Guarded([&] {
    // Channels come in as 0..255 and are kept as 0..1; the division is by a float, so it does not
    // round down to whole numbers.
    ChangeLabelColor(GL_Color(r / 255.0f, g / 255.0f, b / 255.0f));
    return S_OK;
  });
}

HRESULT KS_MarkupCommInterfaces::GetLabelColor(LONG* r, LONG* g, LONG* b) {
  if (!r || !g || !b) return E_POINTER;
  // Asks the label first, as GetFont does for the text colour.
  const GL_Color colour = label_ ? label_->GetFillColor() : labelColor_;
  *r = static_cast<LONG>(colour.Red() * 255);
  *g = static_cast<LONG>(colour.Green() * 255);
  *b = static_cast<LONG>(colour.Blue() * 255);
  return S_OK;
}

HRESULT KS_MarkupCommInterfaces::PickPoint(LONG scrX, LONG scrY, double* x, double* y, double* z,
                                           VARIANT_BOOL* res) {
  if (!x || !y || !z) return E_POINTER;
  return ks::Guarded([&] {
    // Set first, so that a missing renderer reads as nothing picked.
    CommSetRes(res, false);
    if (const ks::ComPtr<IKSGraphics> renderer = Renderer())
      CommSetRes(res, PickMarkupPoint(renderer.Get(), scrX, scrY, *x, *y, *z));
    return S_OK;
  });
}

HRESULT KS_MarkupCommInterfaces::GetType(LONG* type) {
  if (!type) return E_POINTER;
  *type = KindType();
  return S_OK;
}

HRESULT KS_MarkupCommInterfaces::GetEditable(VARIANT_BOOL* res) {
  CommSetRes(res, IsEditable());
  return S_OK;
}

HRESULT KS_MarkupCommInterfaces::SetEditable(VARIANT_BOOL res) {
  // There is no test of editable_ here: with one, a markup that had been made fixed could not be
  // made editable again.
  ChangeEditable(res == VARIANT_TRUE);
  Notify();
  return S_OK;
}

// IOX_KSEventSink

#define OMBRA_SINK_CALL(call)     \
  return ks::Guarded([&] {        \
    CommSetRes(res, call);            \
    return S_OK;                  \
  })

// The sink macro holds the return statement and writes to a parameter that must be called res, so
// it stands alone in each handler. The IDispatch argument is not used.
HRESULT KS_MarkupCommInterfaces::OnRPick(LONG id, IDispatch*, VARIANT_BOOL* res) { OMBRA_SINK_CALL(EvRPick(id)); }
HRESULT KS_MarkupCommInterfaces::OnPick(LONG id, IDispatch*, VARIANT_BOOL* res) { OMBRA_SINK_CALL(EvPick(id)); }
HRESULT KS_MarkupCommInterfaces::OnViewportActiveChanged(LONG id, IDispatch*, VARIANT_BOOL* res) {
  OMBRA_SINK_CALL(EvViewportActiveChanged(id));
}
HRESULT KS_MarkupCommInterfaces::OnUserDefinedCmd(LONG id, IDispatch*, VARIANT_BOOL* res) {
  OMBRA_SINK_CALL(EvUserDefinedCmd(id));
}
HRESULT KS_MarkupCommInterfaces::OnImportModelCompleted(LONG id, IDispatch*, VARIANT_BOOL* res) {
  OMBRA_SINK_CALL(EvImportModelCompleted(id));
}
HRESULT KS_MarkupCommInterfaces::OnControlInitialized(IDispatch*, VARIANT_BOOL* res) {
  OMBRA_SINK_CALL(EvControlInitialized());
}
HRESULT KS_MarkupCommInterfaces::OnMarkupComplete(IDispatch* markup, IDispatch*, VARIANT_BOOL* res) {
  OMBRA_SINK_CALL(EvMarkupComplete(markup));
}
HRESULT KS_MarkupCommInterfaces::OnMarkupDelete(IDispatch* markup, IDispatch*, VARIANT_BOOL* res) {
  OMBRA_SINK_CALL(EvMarkupDelete(markup));
}

// IOX_UserEventSink

HRESULT KS_MarkupCommInterfaces::OnSize(LONG x, LONG y, LONG w, LONG h, VARIANT_BOOL* res) {
  OMBRA_SINK_CALL(EvSize(x, y, w, h));
}
HRESULT KS_MarkupCommInterfaces::OnLButtonDown(LONG x, LONG y, VARIANT_BOOL* res) {
  OMBRA_SINK_CALL(EvLButtonDown(x, y));
}

HRESULT KS_MarkupCommInterfaces::OnLButtonUp(LONG x, LONG y, VARIANT_BOOL* res) {
  return ks::Guarded([&] {
    // Covers the early return below, which reports the event as not handled while the markup is
    // not ready.
    CommSetRes(res, false);
    if (!ready_) return S_OK;
    // A click is a release on the very pixel of the press. Pressed at (100, 80) and released
    // there, a complete markup follows its link; released at (101, 80) it goes on to EvLButtonUp.
    // A markup still being placed is not complete, so its release gets there even without
    // movement.
    const bool click = x == pressX_ && y == pressY_ && IsComplete();
    // A markup with a locked position follows its link when the release hits it, even if the mouse
    // has moved since the press.
    if (click || (lockPosition_ && HitMarkup(x, y))) {
      CommSetRes(res, FollowLink());
      return S_OK;
    }
    CommSetRes(res, EvLButtonUp(x, y));
    return S_OK;
  });
}

HRESULT KS_MarkupCommInterfaces::OnLButtonDblClk(LONG x, LONG y, VARIANT_BOOL* res) {
  OMBRA_SINK_CALL(EvLButtonDblClk(x, y));
}
HRESULT KS_MarkupCommInterfaces::OnRButtonDown(LONG x, LONG y, VARIANT_BOOL* res) {
  OMBRA_SINK_CALL(EvRButtonDown(x, y));
}
HRESULT KS_MarkupCommInterfaces::OnRButtonUp(LONG x, LONG y, VARIANT_BOOL* res) { OMBRA_SINK_CALL(EvRButtonUp(x, y)); }
HRESULT KS_MarkupCommInterfaces::OnMouseMove(LONG x, LONG y, VARIANT_BOOL* res) { OMBRA_SINK_CALL(EvMouseMove(x, y)); }

HRESULT KS_MarkupCommInterfaces::OnMouseMoveRay(double xs, double ys, double zs, double xd, double yd, double zd,
                                                VARIANT_BOOL* res) {
  // The first three numbers are the point the ray starts from, the last three its direction.
  OMBRA_SINK_CALL(EvMouseMoveRay(GP_Point<double>(xs, ys, zs), GP_UnitVector<double>(xd, yd, zd)));
}

HRESULT KS_MarkupCommInterfaces::OnKey(LONG key, VARIANT_BOOL* res) { OMBRA_SINK_CALL(EvKey(key)); }

#undef OMBRA_SINK_CALL

// IOX_UserEventSink2

HRESULT KS_MarkupCommInterfaces::OnMouseNoMove(LONG, LONG, VARIANT_BOOL*) {
  return ks::Guarded([&] {
    ShowXTextOnHover();
    return S_OK;
  });
}

// The middle button and the wheel mean nothing to a markup.
HRESULT KS_MarkupCommInterfaces::OnMButtonDown(LONG, LONG, VARIANT_BOOL*) { return S_OK; }
HRESULT KS_MarkupCommInterfaces::OnMButtonUp(LONG, LONG, VARIANT_BOOL*) { return S_OK; }
HRESULT KS_MarkupCommInterfaces::OnMouseWheel(LONG, LONG, VARIANT_BOOL*) { return S_OK; }

// IKS_MarkupObj

HRESULT KS_MarkupCommInterfaces::get_id(LONG* id) { return GetID(id); }

// IKS_MarkupMeasure

HRESULT KS_MarkupCommInterfaces::SetShowUnit(VARIANT_BOOL flag) {
  return ks::Guarded([&] {
    // Kept as a number; GetShowUnit takes any value but 0 as shown.
    showUnit_ = flag == VARIANT_TRUE ? 1 : 0;
    Recompute();
    MarkChanged();
    Notify();
    return S_OK;
  });
}

HRESULT KS_MarkupCommInterfaces::GetShowUnit(VARIANT_BOOL* flag) {
  CommSetRes(flag, showUnit_ != 0);
  return S_OK;
}

HRESULT KS_MarkupCommInterfaces::SetDecimalPlaces(int dp) {
  return ks::Guarded([&] {
    // Out of range values are moved to the nearest limit and not refused: 9 becomes 6 and -1
    // becomes 0. GetDecimalPlaces tells which value was kept.
    decimals_ = std::clamp(dp, 0, 6);
    Recompute();
    MarkChanged();
    Notify();
    return S_OK;
  });
}

HRESULT KS_MarkupCommInterfaces::GetDecimalPlaces(int* dp) {
  if (!dp) return E_POINTER;
  *dp = decimals_;
  return S_OK;
}

}  // namespace ombra
