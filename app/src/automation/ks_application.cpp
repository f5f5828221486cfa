/*
 * Serves script calls by finding the KS3_App they concern and acting on its frame window, its
 * command verbs, its command bars or its document component. App() is the gate: the bound
 * application, or for an object never bound the running one, looked up anew at each call. Document
 * members go through Forward, which invokes a component member by name and caches the component
 * with its dispids until the application's component generation changes. That cache is unlocked
 * but allows nested calls, so a replaced target lives until the outermost call ends. Unbind cuts
 * the object off, from the running application too.
 */
#include "app/src/automation/ks_application.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "app/src/commandbars/ks_command_bars.h"
#include "app/src/frame/ks3_frame_window.h"
#include "app/src/shell/ks3_app.h"
#include "platform/com/bstr.h"
#include "platform/com/com_guard.h"
#include "platform/com/variant.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"
#include "utility/ui/vel_app.h"

namespace kestrane {
namespace {

constexpr WCHAR kBuild[] = u"1347";
constexpr WCHAR kVersion[] = u"10";
// The counter is raised before an id is tried, so the first id that can be handed out is 101, not
// 100.
constexpr LONG kFirstUniqueId = 100;
constexpr LONG kLastUniqueId = 30000;
constexpr size_t kMostTitle = 260;

// Ids handed to scripts for their controls, process-wide; never given back.
LONG g_uniqueId = kFirstUniqueId;

// The caller owns the new string and frees it with SysFreeString.
HRESULT NewText(const WCHAR* text, BSTR* out) {
  if (!out) return E_INVALIDARG;
  *out = SysAllocString(text);
  return *out ? S_OK : E_OUTOFMEMORY;
}

// The accessor forms of a property's name name the property.
ks::wstring_view MemberName(ks::wstring_view name) {
  // "get_Visible" gives "Visible", while a bare "get_" stays as it is because something must
  // follow the prefix. The order of the prefixes doesn't matter: "putref_" doesn't begin with
  // "put_".
  for (ks::wstring_view prefix : {ks::wstring_view(u"get_"), ks::wstring_view(u"put_"), ks::wstring_view(u"putref_")})
    if (name.size() > prefix.size() && name.substr(0, prefix.size()) == prefix) return name.substr(prefix.size());
  return name;
}

// The file-name part of a path, at most 260 characters.
ks::wstring TitleOf(ks::wstring_view path) {
  // Either separator counts, so "C:\docs/a.txt" gives "a.txt"; a path without one is its own
  // title.
  const size_t slash = path.find_last_of(u"\\/");
  ks::wstring title(slash == ks::wstring_view::npos ? path : path.substr(slash + 1));
  if (title.size() > kMostTitle) title.resize(kMostTitle);
  return title;
}

}  // namespace

// During a forwarded call the target may be the very object being invoked, so its reference moves
// to m_retiredTargets instead of being dropped. With no call under way it is released here.
void KSApplication::RetireForwardTarget() const {
  if (m_forwardDepth > 0 && m_forwardTarget) m_retiredTargets.push_back(std::move(m_forwardTarget));
  m_forwardTarget = nullptr;
}

// The dispids go with the target they were asked of. The sinks are let go last, when m_unbound is
// already set: a sink that calls back while being released gets no application from App().
void KSApplication::Unbind() {
  m_app = nullptr;
  RetireForwardTarget();
  m_forwardIds.clear();
  m_unbound = true;
  m_events.Clear();
}

KS3_App* KSApplication::App() const {
  // A null m_app has two meanings: after Unbind it is the answer, while in an object never bound
  // it leads on to the running application. The result isn't stored, so such an object follows
  // whichever application is running at the time of the call.
  if (m_app || m_unbound) return m_app;
  auto* running = dynamic_cast<KS3_App*>(VelApp::GetApp());
  return running && !running->Terminated() ? running : nullptr;
}

HWND KSApplication::Frame() const {
  KS3_App* app = App();
  return app && app->GetFrameWindow() ? app->GetFrameWindow()->GetHwnd() : nullptr;
}

HRESULT KSApplication::GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) {
  // Without a first name there is nothing to strip, and the base class judges the arguments.
  if (!names || count == 0 || !names[0]) return ks::Dual<IKSApplication>::GetIDsOfNames(riid, names, count, locale, ids);
  const ks::wstring member(MemberName(ks::WView(names[0])));
  // Just the first name is a member; the rest name its parameters and pass unchanged. The array is
  // copied so that the caller's isn't written to, and the member string must outlive the lookup
  // because asked[0] points into it.
  std::vector<LPOLESTR> asked(names, names + count);
  asked[0] = const_cast<LPOLESTR>(member.c_str());
  return ks::Dual<IKSApplication>::GetIDsOfNames(riid, asked.data(), count, locale, ids);
}

HRESULT KSApplication::EnumConnectionPoints(IEnumConnectionPoints** points) {
  if (points) *points = nullptr;
  return E_NOTIMPL;
}

HRESULT KSApplication::FindConnectionPoint(REFIID riid, IConnectionPoint** point) {
  if (!point) return E_POINTER;
  *point = nullptr;
  if (riid != DIID__IKSApplicationEvents) return CONNECT_E_NOCONNECTION;
  // One made by a client is attached to the running application: its
  // sinks hear that application's events, fired by its own object.
  if (!m_app && !m_unbound)
    if (KS3_App* running = App())
      if (IDispatch* own = running->GetApplicationDispatch(); own && own != static_cast<IKSApplication*>(this)) {
        // The comparison with this object above keeps the call from being passed to itself
        // endlessly. The caller's reference is then on the other object's point, and this object's
        // m_events stays out of it.
        ks::ComPtr<IConnectionPointContainer> points;
        if (FAILED(own->QueryInterface(ks::IidOf<IConnectionPointContainer>(), points.PutVoid())) || !points)
          return CONNECT_E_NOCONNECTION;
        return points->FindConnectionPoint(riid, point);
      }
  *point = &m_events;
  // The point shares this object's count, so a client holding just the point keeps the whole
  // object alive.
  m_events.AddRef();
  return S_OK;
}

HRESULT KSApplication::get_Visible(VARIANT_BOOL* visible) {
  if (!visible) return E_INVALIDARG;
  // Without a frame the caller gets both VARIANT_FALSE and E_FAIL.
  HWND frame = Frame();
  *visible = frame && IsWindowVisible(frame) ? VARIANT_TRUE : VARIANT_FALSE;
  return frame ? S_OK : E_FAIL;
}

HRESULT KSApplication::put_Visible(VARIANT_BOOL visible) {
  HWND frame = Frame();
  if (!frame) return E_FAIL;
  ShowWindow(frame, visible != VARIANT_FALSE ? SW_SHOW : SW_HIDE);
  InvalidateRect(frame, nullptr, TRUE);
  UpdateWindow(frame);
  return S_OK;
}

HRESULT KSApplication::get_Components(IKSComponents** components) {
  if (!components) return E_INVALIDARG;
  *components = nullptr;
  KS3_App* app = App();
  if (!app) return E_FAIL;
  // An application without a component list answers S_OK with a null pointer; E_FAIL is kept for
  // having no application.
  if (IDispatch* list = app->GetComponents()) list->QueryInterface(IID_IKSComponents, reinterpret_cast<void**>(components));
  return S_OK;
}

HRESULT KSApplication::get_Build(BSTR* build) { return NewText(kBuild, build); }
HRESULT KSApplication::get_Version(BSTR* version) { return NewText(kVersion, version); }

bool KSApplication::FrameRect(RECT& rect) const {
  HWND frame = Frame();
  if (!frame || !GetWindowRect(frame, &rect)) return false;
  // The RECT is mapped as two points, its corners, because MoveWindow takes a child window's
  // position in its parent's client area. With that area's origin at screen (10, 20), a frame at
  // (110, 70) reads as (100, 50), and writing those values back leaves it in place.
  if (HWND parent = GetParent(frame)) MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
  return true;
}

// A null pointer keeps the present value. For a frame from 100 to 900 across, put_left(50) gives x
// = 50 and w = 900 - 100 = 800: the frame moves and keeps its width.
HRESULT KSApplication::PlaceFrame(const LONG* left, const LONG* top, const LONG* width, const LONG* height) {
  RECT rect{};
  if (!FrameRect(rect)) return E_FAIL;
  const LONG x = left ? *left : rect.left, y = top ? *top : rect.top;
  const LONG w = width ? *width : rect.right - rect.left, h = height ? *height : rect.bottom - rect.top;
  // The :: is needed, as the class's own two-argument MoveWindow hides the Windows function.
  return ::MoveWindow(Frame(), x, y, w, h, TRUE) ? S_OK : E_FAIL;
}

HRESULT KSApplication::get_left(LONG* left) {
  RECT rect{};
  if (!left) return E_INVALIDARG;
  if (!FrameRect(rect)) return E_FAIL;
  *left = rect.left;
  return S_OK;
}
HRESULT KSApplication::put_left(LONG left) { return PlaceFrame(&left, nullptr, nullptr, nullptr); }
HRESULT KSApplication::get_top(LONG* top) {
  RECT rect{};
  if (!top) return E_INVALIDARG;
  if (!FrameRect(rect)) return E_FAIL;
  *top = rect.top;
  return S_OK;
}
HRESULT KSApplication::put_top(LONG top) { return PlaceFrame(nullptr, &top, nullptr, nullptr); }
HRESULT KSApplication::get_Width(LONG* width) {
  RECT rect{};
  if (!width) return E_INVALIDARG;
  if (!FrameRect(rect)) return E_FAIL;
  *width = rect.right - rect.left;
  return S_OK;
}
HRESULT KSApplication::put_Width(LONG width) { return PlaceFrame(nullptr, nullptr, &width, nullptr); }
HRESULT KSApplication::get_Height(LONG* height) {
  RECT rect{};
  if (!height) return E_INVALIDARG;
  if (!FrameRect(rect)) return E_FAIL;
  *height = rect.bottom - rect.top;
  return S_OK;
}
HRESULT KSApplication::put_Height(LONG height) { return PlaceFrame(nullptr, nullptr, nullptr, &height); }

HRESULT KSApplication::DoCommand(BSTR command, BSTR parameters, VARIANT_BOOL async, VARIANT_BOOL* result) {
  if (!command || !result) return E_INVALIDARG;
  *result = VARIANT_FALSE;
  KS3_App* app = App();
  if (!app) return E_FAIL;
  try {
    ks::Bstr empty(u"");
    // An asynchronous command reports VARIANT_TRUE whatever Perform returns, and a synchronous one
    // reports Perform's answer. An exception gives VARIANT_FALSE in both cases, and the HRESULT
    // stays S_OK, so scripts must look at the result.
    const bool done = app->Perform(command, parameters ? parameters : empty.Get(), async != VARIANT_FALSE);
    *result = async != VARIANT_FALSE || done ? VARIANT_TRUE : VARIANT_FALSE;
  } catch (...) {
    *result = VARIANT_FALSE;
  }
  return S_OK;
}

HRESULT KSApplication::StopCommand(VARIANT_BOOL* result) {
  if (!result) return E_INVALIDARG;
  *result = VARIANT_FALSE;
  KS3_App* app = App();
  if (!app) return E_FAIL;
  try {
    ks::Bstr verb(u"Stop");
    if (app->ExecuteVerb(verb.Get(), nullptr, ks::Variant::Missing(), ks::Variant::Missing(), ks::Variant::Missing()))
      *result = VARIANT_TRUE;
  } catch (...) {
  }
  // Unlike DoCommand, a stop that didn't run, or that threw, is an E_FAIL as well as a
  // VARIANT_FALSE.
  return *result ? S_OK : E_FAIL;
}

// Shared by Open and OpenEx, which differ in the verb and in whether flags are passed; null flags
// become a missing argument. A verb that doesn't run is S_OK with VARIANT_FALSE, while an
// exception is E_FAIL.
HRESULT KSApplication::OpenWith(const WCHAR* verb, BSTR fileName, BSTR fileType, const VARIANT* flags,
                                VARIANT_BOOL* result) {
  if (!fileName || !fileType || !result) return E_INVALIDARG;
  *result = VARIANT_FALSE;
  KS3_App* app = App();
  if (!app) return E_FAIL;
  try {
    // The file type, if not empty, serves as the title; otherwise the title is the file-name part
    // of the path. An empty fileType is therefore fine, but a null one was refused above.
    const ks::wstring title = SysStringLen(fileType) ? ks::wstring(ks::BstrView(fileType)) : TitleOf(ks::BstrView(fileName));
    ks::Bstr name(verb);
    const ks::Variant path(ks::wstring_view(ks::BstrView(fileName)));
    const ks::Variant titleArg{ks::wstring_view(title)};
    const bool ran = app->ExecuteVerb(name.Get(), nullptr, path, titleArg, flags ? *flags : ks::Variant::Missing());
    *result = ran ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  } catch (...) {
    return E_FAIL;
  }
}

HRESULT KSApplication::Open(BSTR fileName, BSTR fileType, VARIANT_BOOL* result) {
  return OpenWith(u"Open", fileName, fileType, nullptr, result);
}

HRESULT KSApplication::OpenEx(BSTR fileName, BSTR fileType, KSOpenFlags flags, VARIANT_BOOL* result) {
  // A VT_INT owns nothing, so it needs no VariantClear, and it outlives the call that borrows its
  // address.
  VARIANT asInt{};
  asInt.vt = VT_INT;
  asInt.intVal = static_cast<int>(flags);
  return OpenWith(u"OpenEx", fileName, fileType, &asInt, result);
}

HRESULT KSApplication::Quit(VARIANT_BOOL) {
  HWND frame = Frame();
  if (!frame) return E_FAIL;
  // Posting lets the script's call return before the frame handles the close. If the post fails,
  // the message is sent and handled before the return. S_OK means that the close was requested,
  // not that the frame closed, and the saveChanges argument has no effect.
  if (!PostMessageW(frame, WM_CLOSE, 0, 0)) SendMessageW(frame, WM_CLOSE, 0, 0);
  return S_OK;
}

HRESULT KSApplication::DoCommand2(BSTR command, VARIANT parameter, VARIANT* result) {
  if (!command || !result) return E_INVALIDARG;
  KS3_App* app = App();
  if (!app) return E_FAIL;
  try {
    // An exception is swallowed so that none crosses the COM boundary; the HRESULT is S_OK even
    // then.
    app->Perform2(command, parameter, result);
  } catch (...) {
  }
  return S_OK;
}

HRESULT KSApplication::get_ActiveComponent(IDispatch** component) {
  if (!component) return E_INVALIDARG;
  KS3_App* app = App();
  *component = app ? app->GetActiveComponentDispatch() : nullptr;
  // E_FAIL covers both no application and no active component.
  return *component ? S_OK : E_FAIL;
}

// Gets the document component, finds the member's dispid, and invokes it with copied arguments.
// More than two arguments are refused because the copies go into a fixed array of two. No
// exception leaves the method: each failure is a plain false.
bool KSApplication::Forward(const WCHAR* member, std::initializer_list<VARIANT> args, VARIANT* result) const {
  KS3_App* app = App();
  if (!app || args.size() > 2) return false;
  try {
    // The component is asked for its dispatch face, and a member's dispid
    // looked up, once while the components stay: a script walking the
    // documents forwards the same few members again and again.
    if (!m_forwardTarget || app->ComponentsGeneration() != m_forwardGeneration) {
      ks::ComPtr<IDispatch> found;
      // Attach takes over the reference that comes with the returned pointer, without adding
      // another.
      found.Attach(app->GetComponentDispatch(KS3_App::kDocumentComponentId));
      if (!found) return false;
      // A new generation may still yield the same component, and then its dispids remain valid.
      // For a different one they are dropped, since dispids have meaning just for the object that
      // gave them.
      if (found.Get() != m_forwardTarget.Get()) {
        m_forwardIds.clear();
        RetireForwardTarget();
      }
      m_forwardTarget = found;
      // Read again after the lookup, so a change of components made by the lookup itself doesn't
      // force another one next time.
      m_forwardGeneration = app->ComponentsGeneration();
    }
    IDispatch* const documents = m_forwardTarget.Get();
    DISPID id = DISPID_UNKNOWN;
    // The key is the address of the text, not its characters. Callers must pass literals or other
    // text that lives on; equal text at another address just costs one more lookup.
    const auto known = std::find_if(m_forwardIds.begin(), m_forwardIds.end(),
                                    [&](const auto& entry) { return entry.first == member; });
    if (known != m_forwardIds.end()) {
      id = known->second;
    } else {
      LPOLESTR name = const_cast<LPOLESTR>(member);
      // A failed lookup isn't cached, so the member is asked for again on the next call.
      if (FAILED(documents->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id))) return false;
      m_forwardIds.emplace_back(member, id);
    }
    // IDispatch::Invoke expects arguments last to first: {document, window} becomes reversed[0] =
    // window, reversed[1] = document.
    VARIANT reversed[2];  // copies, the last one first
    UINT count = 0;
    for (auto arg = std::rbegin(args); arg != std::rend(args); ++arg) {
      ks::BlankVariant(&reversed[count]);
      if (FAILED(VariantCopy(&reversed[count], &*arg))) break;
      ++count;
    }
    DISPPARAMS params{count ? reversed : nullptr, nullptr, count, 0};
    // The target stays alive through the call without a reference of its
    // own: one let go by a nested call waits in m_retiredTargets.
    struct Depth {
      const KSApplication& self;
      explicit Depth(const KSApplication& s) : self(s) { ++self.m_forwardDepth; }
      ~Depth() {
        if (--self.m_forwardDepth == 0 && !self.m_retiredTargets.empty()) self.m_retiredTargets.clear();
      }
    } depth(*this);
    // If a copy failed, count is below args.size() and the member isn't invoked; the copies
    // already made are still cleared below.
    const bool ran = count == args.size() && SUCCEEDED(documents->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT,
                                                                         DISPATCH_METHOD, &params, result, nullptr,
                                                                         nullptr));
    for (UINT i = 0; i < count; ++i) VariantClear(&reversed[i]);
    return ran;
  } catch (...) {
    return false;
  }
}

// S_OK comes back even when forwarding fails, so a script can't tell a missing component from a
// member that answered false. An answer of another type is converted to VT_BOOL first.
HRESULT KSApplication::ForwardFlag(const WCHAR* member, std::initializer_list<VARIANT> args,
                                   VARIANT_BOOL* result) const {
  if (!result) return E_INVALIDARG;
  ks::Variant answer;
  *result = VARIANT_FALSE;
  if (Forward(member, args, &answer) && (answer.vt == VT_BOOL || SUCCEEDED(answer.ChangeType(VT_BOOL))))
    *result = answer.boolVal;
  return S_OK;
}

HRESULT KSApplication::get_Workspace(IKSReaderWorkspace** workspace) {
  if (!workspace) return E_INVALIDARG;
  *workspace = nullptr;
  ks::Variant answer;
  // IDispatch derives from IUnknown and both pointers share the VARIANT's union, so punkVal serves
  // either type. Without a workspace the caller gets S_OK and null.
  if (Forward(u"GetWorkspace", {}, &answer) && (answer.vt == VT_DISPATCH || answer.vt == VT_UNKNOWN) && answer.punkVal)
    answer.punkVal->QueryInterface(ks::IidOf<IKSReaderWorkspace>(), reinterpret_cast<void**>(workspace));
  return S_OK;
}

HRESULT KSApplication::get_ActiveDocument(IKSReaderDocument** document) {
  if (!document) return E_INVALIDARG;
  *document = nullptr;
  ks::Variant answer;
  if (Forward(u"GetActiveDocument", {}, &answer) && answer.vt == VT_DISPATCH && answer.pdispVal)
    answer.pdispVal->QueryInterface(ks::IidOf<IKSReaderDocument>(), reinterpret_cast<void**>(document));
  return S_OK;
}

HRESULT KSApplication::get_Language(BSTR* language) {
  KS3_App* app = App();
  if (!language) return E_INVALIDARG;
  if (!app) return E_FAIL;
  // The language number is returned as decimal text: 1033 becomes "1033".
  return NewText(ks::ToUtf16(std::to_string(app->UiLanguage())).c_str(), language);
}

HRESULT KSApplication::get_CommandBars(IKSCommandBars** bars) {
  if (!bars) return E_INVALIDARG;
  KS3_App* app = App();
  *bars = app ? CommandBarsOf(app) : nullptr;
  // The reference added here belongs to the caller. An application without command bars answers
  // S_OK with null.
  if (*bars) (*bars)->AddRef();
  return app ? S_OK : E_FAIL;
}

HRESULT KSApplication::MoveWindow(LONG left, LONG top) { return PlaceFrame(&left, &top, nullptr, nullptr); }
HRESULT KSApplication::ResizeWindow(LONG width, LONG height) { return PlaceFrame(nullptr, nullptr, &width, &height); }

HRESULT KSApplication::FirstDocument(VARIANT_BOOL* result) { return ForwardFlag(u"FirstDocument", {}, result); }

HRESULT KSApplication::GetDocument(VARIANT document, IKSReaderDocument** found) {
  if (!found) return E_INVALIDARG;
  *found = nullptr;
  ks::Variant answer;
  // A document that isn't found is an E_FAIL here, whereas get_ActiveDocument answers S_OK with
  // null.
  if (Forward(u"FindDocument", {document}, &answer) && answer.vt == VT_DISPATCH && answer.pdispVal)
    return answer.pdispVal->QueryInterface(ks::IidOf<IKSReaderDocument>(), reinterpret_cast<void**>(found));
  return E_FAIL;
}

HRESULT KSApplication::GotoDocument(VARIANT document, VARIANT_BOOL* result) {
  return ForwardFlag(u"GotoDocument", {document}, result);
}
HRESULT KSApplication::LastDocument(VARIANT_BOOL* result) { return ForwardFlag(u"LastDocument", {}, result); }
HRESULT KSApplication::NextDocument(VARIANT_BOOL* result) { return ForwardFlag(u"NextDocument", {}, result); }
HRESULT KSApplication::PrevDocument(VARIANT_BOOL* result) { return ForwardFlag(u"PrevDocument", {}, result); }

HRESULT KSApplication::PrintOutDocument(VARIANT) { return E_NOTIMPL; }

// The counter is shared by all KSApplication objects in the process and just goes up, so no id is
// handed out twice. Once it stands at 30000, further calls fail.
HRESULT KSApplication::GetUniqueCommandBarID(LONG* id) {
  if (!id) return E_INVALIDARG;
  if (g_uniqueId >= kLastUniqueId) return E_FAIL;
  KS3_App* app = App();
  KSCommandBars* bars = app ? CommandBarsOf(app) : nullptr;
  while (g_uniqueId < kLastUniqueId) {
    ++g_uniqueId;
    ks::ComPtr<IKSCommandBarControl> taken;
    // A failed search means the id is free. If 101 belongs to a control, the loop goes on to 102;
    // without command bars the first id tried is taken.
    if (!bars || FAILED(bars->FindControl(ks::Variant::Missing(), g_uniqueId, ks::Variant(true), ks::Variant(true),
                                          taken.Put())))
      break;
  }
  *id = g_uniqueId;
  return S_OK;
}

HRESULT KSApplication::HostDocumentViewer(VARIANT document, LONG parentWindow) {
  if (parentWindow == 0) return E_INVALIDARG;
  ks::Variant window(static_cast<int32_t>(parentWindow));
  // The answer isn't wanted, so no result is passed, and a failure to forward still ends in S_OK.
  Forward(u"HostDocumentViewer", {document, window}, nullptr);
  return S_OK;
}

}  // namespace kestrane
