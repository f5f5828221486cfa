/*
 * Turns the numbered events of a viewer control into notifications of the component. Connect
 * registers this object at the control's connection point for the interface EventsIid picks, and
 * the control then calls Invoke with an event id. Invoke looks the id up in the 3D or 2D rule
 * table, and Apply carries out the rule through the host's component, turning the first argument
 * into text where the rule needs it. While connected, the receiver holds the connection point and
 * the point holds the receiver, so Disconnect has to be called to part them.
 */
#include "components/mdoc/src/md_viewer_events.h"

#include <span>
#include <string>

#include "app/iks_app_private.h"
#include "components/mdoc/src/md_comp_host.h"
#include "components/mdoc/src/md_member_call.h"
#include "components/mdoc/src/mdoc_component.h"
#include "platform/com/bstr.h"
#include "viewer2d/iplover.h"
#include "viewer3d/iorbis.h"

namespace mdoc {
namespace {

// What an event becomes.
enum class Effect {
  kNone,            // connected, answered, nothing sent
  kItemPick,
  kItemActivate,
  kItemAdd,
  kItemDelete,
  kItemChange,
  kItemSelect,
  kDocumentLoaded,  // the host's UID
  kRClick,          // RClickAction(name, the first argument's id or empty)
  kMouseAction,     // MouseAction(name, the first argument's id or empty)
  kMouseText,       // MouseAction(the first argument as it came, empty)
  kMouseMode,       // MouseAction(the mode's name, empty)
};

// One table row: which event, what to send and with which arguments. The item effects alone read
// kind, and kRClick and kMouseAction alone read name, so other rows leave them 0 and null.
struct EventRule {
  DISPID id;
  Effect effect;
  int kind;             // the item kind, for the item effects
  const WCHAR* name;    // the menu or action name
  // When false, the item text is empty whatever the event carries.
  bool itemArgument;    // the first argument is the item id
};

// An id must appear once per table, since Invoke stops at the first match. The kNone rows matter
// too: without them Invoke would answer DISP_E_MEMBERNOTFOUND for those events instead of S_OK.
constexpr EventRule kOrbisRules[] = {
    {kOrbisEventPick, Effect::kItemPick, kItemPart, nullptr, true},
    {kOrbisEventViewportActiveChanged, Effect::kItemActivate, kItemViewport, nullptr, true},
    {kOrbisEventImportModelCompleted, Effect::kDocumentLoaded, 0, nullptr, false},
    {kOrbisEventRClickOnPart, Effect::kRClick, 0, u"RIGHT_MOUSE_ON_PART", true},
    {kOrbisEventRClickOnMarkup, Effect::kRClick, 0, u"RIGHT_MOUSE_ON_MARKUP", true},
    {kOrbisEventRClickOnReferenceFrame, Effect::kRClick, 0, u"RIGHT_MOUSE_ON_FRAME", true},
    {kOrbisEventRClickOnXSection, Effect::kRClick, 0, u"RIGHT_MOUSE_ON_XSECTION", false},
    {kOrbisEventRClickOnRuler, Effect::kRClick, 0, u"RIGHT_MOUSE_ON_RULER", false},
    {kOrbisEventActiveFrameChanged, Effect::kItemActivate, kItemFrameActive, nullptr, true},
    {kOrbisEventFrameRemovedFromScene, Effect::kItemDelete, kItemFrameRemoved, nullptr, true},
    {kOrbisEventUpdatePart, Effect::kItemChange, kItemPart, nullptr, true},
    {kOrbisEventUpdateMarkup, Effect::kItemChange, kItemMarkup3D, nullptr, true},
    {kOrbisEventControlInitialized, Effect::kNone, 0, nullptr, false},
    {kOrbisEventMarkupComplete, Effect::kNone, 0, nullptr, false},
    {kOrbisEventMarkupDelete, Effect::kNone, 0, nullptr, false},
    {kOrbisEventMouseAction, Effect::kNone, 0, nullptr, false},
    {kOrbisEventError, Effect::kNone, 0, nullptr, false},
    {kOrbisEventMessage, Effect::kNone, 0, nullptr, false},
    {kOrbisEventBeforeNavigate, Effect::kNone, 0, nullptr, false},
    {kOrbisEventNavigateComplete, Effect::kNone, 0, nullptr, false},
    {kOrbisEventRClick, Effect::kNone, 0, nullptr, false},
};

// Several events may share an effect: editing, renaming and updating a drawing all become an item
// change of kind 4. The pick row passes no id, so its notification carries an empty item.
constexpr EventRule kPloverRules[] = {
    {kPloverEventDocumentLoadComplete, Effect::kDocumentLoaded, 0, nullptr, false},
    {kPloverEventMarkupCreateComplete, Effect::kItemAdd, kItemMarkup2D, nullptr, true},
    {kPloverEventSelectionModeChanged, Effect::kMouseMode, 0, nullptr, false},
    {kPloverEventMarkupEditingComplete, Effect::kItemChange, kItemMarkup2D, nullptr, true},
    {kPloverEventMarkupSelectionChange, Effect::kItemSelect, kItemMarkup2D, nullptr, true},
    {kPloverEventDoubleClickOnMarkup, Effect::kMouseAction, 0, u"DBL_CLICK_ON_MARKUP", true},
    {kPloverEventRClickOnMarkup, Effect::kRClick, 0, u"RIGHT_MOUSE_ON_2DMARKUP", true},
    {kPloverEventMarkupDeleted, Effect::kItemDelete, kItemMarkup2D, nullptr, true},
    {kPloverEventDrawingAdded, Effect::kItemAdd, kItemDrawing, nullptr, true},
    {kPloverEventDrawingSelectionChange, Effect::kItemSelect, kItemDrawing, nullptr, true},
    {kPloverEventRClickOnDrawing, Effect::kRClick, 0, u"RIGHT_MOUSE_ON_DRAWING", true},
    {kPloverEventDoubleClickOnDrawing, Effect::kMouseAction, 0, u"DBL_CLICK_ON_DRAWING", true},
    {kPloverEventDrawingEditingComplete, Effect::kItemChange, kItemDrawing, nullptr, true},
    {kPloverEventDrawingDeleted, Effect::kItemDelete, kItemDrawing, nullptr, true},
    {kPloverEventMouseAction, Effect::kMouseText, 0, nullptr, false},
    {kPloverEventRClick, Effect::kRClick, 0, u"RIGHT_MOUSE_BUTTON_UP", false},
    {kPloverEventPick, Effect::kItemPick, kItemPart, nullptr, false},
    {kPloverEventLayerDeleted, Effect::kItemDelete, kItemLayer, nullptr, true},
    {kPloverEventDrawingRenamed, Effect::kItemChange, kItemDrawing, nullptr, true},
    {kPloverEventLayerRenamed, Effect::kItemChange, kItemLayer, nullptr, true},
    {kPloverEventLayerEditingComplete, Effect::kItemChange, kItemLayer, nullptr, true},
    {kPloverEventUpdateDrawing, Effect::kItemChange, kItemDrawing, nullptr, true},
    {kPloverEventUpdateMarkup, Effect::kItemChange, kItemMarkup2D, nullptr, true},
    {kPloverEventError, Effect::kNone, 0, nullptr, false},
    {kPloverEventWarning, Effect::kNone, 0, nullptr, false},
    {kPloverEventOnBeforeNavigate, Effect::kNone, 0, nullptr, false},
};

// The event's first declared argument (rgvarg holds them last first).
const VARIANT* FirstArgument(const DISPPARAMS* params) {
  if (!params || params->cArgs == 0) return nullptr;
  // With three arguments the first declared one is rgvarg[2]. The zero test above keeps cArgs - 1
  // from wrapping.
  return &params->rgvarg[params->cArgs - 1];
}

// An id argument as its decimal text; empty when it is not a number.
ks::wstring IdText(const VARIANT* argument) {
  if (!argument) return {};
  ks::Variant number;
  // The conversion goes into a local variant, so the sender's argument stays unchanged. The number
  // 42 and the text "42" both give "42".
  if (FAILED(VariantChangeType(&number, argument, 0, VT_I4))) return {};
  return ks::ToUtf16(std::to_string(number.lVal));
}

ks::wstring PlainText(const VARIANT* argument) {
  if (!argument) return {};
  ks::Variant text;
  // A null BSTR is a valid empty string, so bstrVal is tested even after a successful conversion.
  if (FAILED(VariantChangeType(&text, argument, 0, VT_BSTR)) || !text.bstrVal) return {};
  return ks::wstring(ks::BstrView(text.bstrVal));
}

const WCHAR* ModeName(const VARIANT* argument) {
  ks::Variant number;
  // A missing or unconvertible mode ends like an unlisted number, as UNKNOWN_MODE, so the mouse
  // action is still sent.
  if (!argument || FAILED(VariantChangeType(&number, argument, 0, VT_I4))) return u"UNKNOWN_MODE";
  switch (number.lVal) {
    case 0: return u"MOVE_MODE";
    case 1: return u"SELECTION_MODE";
    case 2: return u"MARKUP_MODE";
    default: return u"UNKNOWN_MODE";
  }
}

void Apply(const EventRule& rule, const DISPPARAMS* params, KS_MDCompHost& host) {
  KS_MDocComponent* component = host.GetParentComponent();
  // Without a component the event is dropped, and Invoke still answers S_OK.
  if (!component) return;
  const VARIANT* first = FirstArgument(params);
  // Kept in a local through the whole switch, because the calls below receive a pointer into it.
  const ks::wstring item = rule.itemArgument ? IdText(first) : ks::wstring();
  switch (rule.effect) {
    case Effect::kNone: return;
    case Effect::kItemPick: component->FireItemPick(rule.kind, item.c_str()); return;
    case Effect::kItemActivate: component->FireItemActivate(rule.kind, item.c_str()); return;
    case Effect::kItemAdd: component->FireItemAdd(rule.kind, item.c_str()); return;
    case Effect::kItemDelete: component->FireItemDelete(rule.kind, item.c_str()); return;
    case Effect::kItemChange: component->FireItemChange(rule.kind, item.c_str()); return;
    case Effect::kItemSelect: component->FireItemSelect(rule.kind, item.c_str()); return;
    // The UID comes from the host; the event's own arguments are not read.
    case Effect::kDocumentLoaded: component->FireDocumentLoaded(GuidText(host.GetUID()).c_str()); return;
    case Effect::kRClick: component->FireRClickAction(rule.name, item.c_str()); return;
    case Effect::kMouseAction: component->FireMouseAction(rule.name, item.c_str()); return;
    case Effect::kMouseText: component->FireMouseAction(PlainText(first).c_str(), u""); return;
    case Effect::kMouseMode: component->FireMouseAction(ModeName(first), u""); return;
  }
}

}  // namespace

const IID& ViewerEventReceiver::EventsIid() const {
  // Static, because the function returns a reference that must stay valid after it ends.
  static constexpr IID orbis = ks::IidOf<_IOrbisEvents>();
  static constexpr IID plover = ks::IidOf<_IPloverEvents>();
  return m_threeD ? orbis : plover;
}

bool ViewerEventReceiver::Connect(IUnknown* control) {
  // An earlier connection goes first, so the receiver is registered at one point at a time and
  // Connect may be repeated for another control. A Connect that fails therefore leaves it
  // disconnected.
  Disconnect();
  if (!control) return false;
  ks::ComPtr<IConnectionPointContainer> points;
  ks::ComPtr<IConnectionPoint> point;
  if (FAILED(control->QueryInterface(IID_IConnectionPointContainer, points.PutVoid())) || !points ||
      FAILED(points->FindConnectionPoint(EventsIid(), point.Put())) || !point)
    return false;
  DWORD cookie = 0;
  // By the COM contract the point takes its own reference to the sink and may query it for the
  // event interface, which QueryOtherInterface answers. The members are set only after success, so
  // IsConnected and Disconnect never see a half-made connection.
  if (FAILED(point->Advise(static_cast<IDispatch*>(this), &cookie))) return false;
  m_point = point;
  m_cookie = cookie;
  return true;
}

void ViewerEventReceiver::Disconnect() {
  if (!m_point) return;
  // Moved to a local first: a Disconnect that comes back in during Unadvise finds m_point empty,
  // and the point stays referenced until the call returns.
  ks::ComPtr<IConnectionPoint> point = std::move(m_point);
  // This drops the point's reference to the receiver. The caller must hold one of its own, since
  // m_cookie is written afterwards.
  point->Unadvise(m_cookie);
  m_cookie = 0;
}

HRESULT ViewerEventReceiver::QueryOtherInterface(REFIID riid, void** ppv) {
  // Only the event interface of the receiver's own viewer kind is accepted. Its events arrive
  // through IDispatch::Invoke, so the IDispatch pointer serves for it.
  if (riid != EventsIid()) return E_NOINTERFACE;
  *ppv = static_cast<IDispatch*>(this);
  AddRef();
  return S_OK;
}

HRESULT ViewerEventReceiver::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT ViewerEventReceiver::GetTypeInfo(UINT, LCID, ITypeInfo**) { return E_NOTIMPL; }

// Events are told apart by number alone, so no name is resolved.
HRESULT ViewerEventReceiver::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return DISP_E_UNKNOWNNAME; }

HRESULT ViewerEventReceiver::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                    UINT*) {
  // The id is searched only in the table of this viewer kind; the other table is never a fallback.
  const std::span<const EventRule> rules = m_threeD ? std::span<const EventRule>(kOrbisRules)
                                                    : std::span<const EventRule>(kPloverRules);
  for (const EventRule& rule : rules) {
    if (rule.id != id) continue;
    // m_host is a plain pointer that does not keep the host alive, so the receiver must be
    // disconnected before the host goes.
    if (m_host) Apply(rule, params, *m_host);
    return S_OK;
  }
  return DISP_E_MEMBERNOTFOUND;
}

}  // namespace mdoc
