/*
 * Keeps the process-wide settings object and the UI resource module chosen by its application key.
 * Initialize takes a host window, creates the command window under it and applies a first style.
 * Style text is cut into pairs that become flags and a theme number, and the theme is pushed on to
 * the command-bars control. GetInstance also replaces a lost command window from the queue of host
 * windows. Calls into the host's context catch C++ exceptions, so a failing host does not break
 * the library's menus.
 */
#include "ui/src/settings/ksui_settings.h"

#include <algorithm>
#include <string>

#include "platform/base/lasterror.h"
#include "platform/com/bstr.h"
#include "platform/com/com_guard.h"
#include "platform/com/variant.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window.h"
#include "ui/kestraneui_ids.h"
#include "ui/src/settings/ksui_command_window.h"
#include "ui/src/settings/ksui_style_options.h"
#include "utility/ui/vel_message_dlg.h"
#include "utility/vel_language.h"
#include "utility/vel_resource_dll.h"
#include "utility/vel_special_folders.h"

namespace ksui {

namespace {

constexpr DISPID kEventRunningModeChanged = 1;
constexpr DISPID kEventStyleChanged = 2;
constexpr DISPID kCommandBarsVisualTheme = 5;
constexpr LANGID kDefaultUiLanguage = 1033;

std::atomic<HMODULE> uiResourceModule{nullptr};
std::atomic<LANGID> uiLanguage{kDefaultUiLanguage};
std::once_flag uiResourceLoad;
std::mutex settingsCreation;
std::atomic<KsuiSettings*> settingsInstance{nullptr};

bool SettingsEqualNoCase(ks::wstring_view a, ks::wstring_view b) { return ks::WCompareNoCase(a, b) == 0; }

bool IsOneOf(const ks::wstring& value, std::initializer_list<ks::wstring_view> accepted) {
  return std::any_of(accepted.begin(), accepted.end(),
                     [&](ks::wstring_view a) { return SettingsEqualNoCase(value, a); });
}

// Cuts host text to 255 code units: a name of 300 keeps its first 255.
ks::wstring Bounded(BSTR text) {
  const ks::wstring_view view = ks::BstrView(text);
  return ks::wstring(view.substr(0, std::min(view.size(), KsuiSettings::kMaxTextLength)));
}

}  // namespace

HMODULE UiResourceModule() {
  std::call_once(uiResourceLoad, [] {
    HMODULE expected = nullptr;
    // A load that returns null is not repeated, because the once flag is spent by then; only
    // SetUiResourceModule can supply a module afterwards.
    uiResourceModule.compare_exchange_strong(expected, VelLoadResourceDll(kDefaultUiLanguage, kKestraneUIResourceFile));
  });
  return uiResourceModule.load();
}

LANGID UiLanguageId() { return uiLanguage.load(); }

void SetUiResourceModule(HMODULE module, LANGID language) {
  // Spends the once flag, so a later UiResourceModule call does not load the default module. If
  // that load is running on another thread, this waits for it, and the store below then replaces
  // its result.
  std::call_once(uiResourceLoad, [] {});
  uiLanguage.store(language);
  uiResourceModule.exchange(module);
}

KsuiSettings::KsuiSettings() : events_(AddConnectionPoint(ks::IidOf<_IKsuiSettingsEvents>())) {
  events_.StopAtFirstFailingSink(true);
  AddConnectionPoint(ks::IidOf<IPropertyNotifySink>());
}

KsuiSettings* KsuiSettings::Existing() { return settingsInstance.load(); }

// Double-checked creation: the first load serves the usual case without the lock, and the second
// catches a thread that made the object while this one waited.
KsuiSettings& KsuiSettings::Make() {
  if (KsuiSettings* made = settingsInstance.load()) return *made;
  std::lock_guard<std::mutex> lock(settingsCreation);
  if (KsuiSettings* made = settingsInstance.load()) return *made;
  // Held for the life of the process, as the class factory keeps it.
  KsuiSettings* made = ks::MakeComObject<KsuiSettings>().Detach();
  settingsInstance.store(made);
  return *made;
}

// Can create windows and reset the theme as a side effect, since RetryInitialize goes through
// Initialize. Code that only needs the object uses Make or Existing.
KsuiSettings& KsuiSettings::GetInstance() {
  KsuiSettings& settings = Make();
  if (!KsuiCommandWindow::Instance().Exists()) settings.RetryInitialize();
  return settings;
}

// A zero window is accepted and changes nothing. E_FAIL means that the command window could not be
// created; a missing control or a refused theme still gives S_OK.
HRESULT KsuiSettings::Initialize(LONGLONG window) {
  HWND hwnd = reinterpret_cast<HWND>(static_cast<intptr_t>(window));
  if (!hwnd) return S_OK;
  mainWindow_ = hwnd;
  KsuiCommandWindow& command = KsuiCommandWindow::Instance();
  bool created = false;
  if (!command.Exists()) {
    if (!command.Create(hwnd)) return E_FAIL;
    created = true;
  }
  // Queued only once a command window stands, so a window for which Create failed does not come
  // back in RetryInitialize.
  hostWindows_.push_back(hwnd);
  try {
    // A new window has no control yet, and an existing one gets another attempt if its control is
    // missing. The result can be ignored, because SetThemeOnControl does nothing without a
    // control.
    if (created || !command.CommandBars()) command.EnsureCommandBars();
    // Each call with a window puts the theme back to office2003, retries included. Flags from an
    // earlier style stay, as this text names only the theme.
    style_ = u"theme=office2003";
    ApplyStyle(style_);
  } catch (...) {
    // A control that cannot take its theme leaves the window standing.
  }
  return S_OK;
}

// Takes windows from the front until one works; Initialize puts that one back at the end. With the
// queue A, B, C and A destroyed, A fails and is dropped, B becomes the owner and the queue is then
// C, B. Each failure shortens the queue, so the loop ends.
void KsuiSettings::RetryInitialize() {
  while (!hostWindows_.empty()) {
    const HWND oldest = hostWindows_.front();
    hostWindows_.pop_front();
    if (Initialize(static_cast<LONGLONG>(reinterpret_cast<intptr_t>(oldest))) != E_FAIL) return;
  }
}

HRESULT KsuiSettings::SetApplicationKey(BSTR appKeyName) {
  return ks::Guarded([&] {
    // Once the Office key is stored, later keys are ignored and no resources are loaded again. Any
    // other key can still be replaced.
    if (SettingsEqualNoCase(applicationKey_, kOfficeApplicationKey)) return S_OK;
    applicationKey_ = Bounded(appKeyName);
    VelInitSpecialFolders(applicationKey_.c_str(), true);
    LoadResourceModule();
    return S_OK;
  });
}

void KsuiSettings::LoadResourceModule() {
  const LANGID language = VelGetProductLanguageId(applicationKey_.c_str());
  HMODULE module = VelLoadResourceDll(language, kKestraneUIResourceFile);
  if (!module) {
    // Read at once, since building the text or showing the box could overwrite the thread's last
    // error.
    const DWORD error = GetLastError();
    const std::u16string message = u"A required language dll cannot be loaded: \"" +
                                   std::u16string(kKestraneUIResourceFile) + u"\" (" +
                                   ks::ToUtf16(std::to_string(error)) + u")";
    VelMessageBoxForHwnd(nullptr, message.c_str(), nullptr, nullptr, MB_ICONHAND | MB_SETFOREGROUND);
    // The loader's hook ends the process (hosts and tests may replace it).
    module = VelLoadRequiredResourceDll(language, kKestraneUIResourceFile);
    // Without a module the previous one stays in use, together with its language.
    if (!module) return;
  }
  SetUiResourceModule(module, language);
}

// Null leaves the stored context in place, while an object without IKSUIContext clears it. Both
// answer S_OK, so the host cannot tell from the result whether its context was taken.
HRESULT KsuiSettings::SetAppContext(IUnknown* context) {
  if (!context) return S_OK;
  ks::ComPtr<IKSUIContext> host;
  if (FAILED(context->QueryInterface(ks::IidOf<IKSUIContext>(), host.PutVoid()))) host.Reset();
  hostContext_ = host;
  return S_OK;
}

HRESULT KsuiSettings::get_Level(LONG* level) {
  if (!level) return E_INVALIDARG;
  *level = level_;
  return S_OK;
}

HRESULT KsuiSettings::put_Level(LONG level) {
  level_ = level;
  return S_OK;
}

HRESULT KsuiSettings::get_UserName(BSTR* name) {
  if (!name) return E_INVALIDARG;
  return ks::Guarded([&] {
    *name = ks::NewBstr(userName_);
    return S_OK;
  });
}

HRESULT KsuiSettings::put_UserName(BSTR name) {
  return ks::Guarded([&] {
    userName_ = Bounded(name);
    return S_OK;
  });
}

HRESULT KsuiSettings::put_Style(BSTR style) {
  return ks::Guarded([&] {
    PutStyle(ks::BstrView(style));
    return S_OK;
  });
}

// The event is raised even when the text is unchanged or applying it threw, so sinks must not take
// it as proof of a new theme.
void KsuiSettings::PutStyle(ks::wstring_view text) {
  style_ = ks::wstring(text);
  try {
    ApplyStyle(style_);
  } catch (...) {
    // The options are recorded; only the control's theme may not be set.
  }
  events_.FireDispatch(kEventStyleChanged);
}

HRESULT KsuiSettings::get_RunningMode(VARIANT_BOOL* mode) {
  if (!mode) return E_INVALIDARG;
  *mode = runningMode_;
  return S_OK;
}

HRESULT KsuiSettings::put_RunningMode(VARIANT_BOOL mode) {
  // An equal value raises no event. The raw numbers are compared, so VARIANT_TRUE, which is -1,
  // and a plain 1 count as different.
  if (mode == runningMode_) return S_OK;
  runningMode_ = mode;
  events_.FireDispatch(kEventRunningModeChanged, {ks::Variant(mode)});
  return S_OK;
}

HRESULT KsuiSettings::SetApplicationDetails(int applicationId, int buildNumber, int languageId) {
  applicationId_ = applicationId;
  buildNumber_ = buildNumber;
  languageId_ = languageId;
  return S_OK;
}

HRESULT KsuiSettings::GetClassInfo(ITypeInfo** info) {
  if (info) *info = nullptr;
  return E_NOTIMPL;
}

HRESULT KsuiSettings::GetGUID(DWORD kind, GUID* guid) {
  if (!guid) return E_POINTER;
  if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID) return E_INVALIDARG;
  *guid = ks::IidOf<_IKsuiSettingsEvents>();
  return S_OK;
}

// IProvideClassInfo is the base of the listed IProvideClassInfo2, so its IID is answered here from
// the same vtable. The pointer is handed out, hence the AddRef.
HRESULT KsuiSettings::QueryOtherInterface(REFIID riid, void** ppv) {
  if (riid != ks::IidOf<IProvideClassInfo>()) return E_NOINTERFACE;
  *ppv = static_cast<IProvideClassInfo*>(static_cast<IProvideClassInfo2*>(this));
  AddRef();
  return S_OK;
}

void KsuiSettings::ApplyStyle(ks::wstring_view text) {
  if (text.empty()) return;
  KsuiStyleOptions options(text);
  ks::wstring name, value;
  while (options.Next(name, value)) ApplyStyleOption(name, value);
}

void KsuiSettings::ApplyStyleOption(const ks::wstring& name, const ks::wstring& value) {
  if (SettingsEqualNoCase(name, u"theme")) {
    // Two names may share a number: "office2002" and "officexp" both give 1. An unknown name
    // leaves theme_ as it was, and that old number is then sent to the control again.
    static const std::pair<ks::wstring_view, int> kThemes[] = {
        {u"office2000", 0}, {u"office2002", 1}, {u"officexp", 1}, {u"office2003", 2}, {u"winxp", 3}, {u"whidbey", 4}};
    for (const auto& [themeName, number] : kThemes)
      if (SettingsEqualNoCase(value, themeName)) theme_ = number;
    SetThemeOnControl();
  } else if (SettingsEqualNoCase(name, u"show3dassemblytoolbar")) {
    // A value outside the list turns a flag off, so "yes" gives false. The toolbar flags accept
    // "show" where the other flags accept "on".
    show3dAssemblyToolbar_ = IsOneOf(value, {u"true", u"1", u"show"});
  } else if (SettingsEqualNoCase(name, u"show3dviewstoolbar")) {
    show3dViewsToolbar_ = IsOneOf(value, {u"true", u"1", u"show"});
  } else if (SettingsEqualNoCase(name, u"allownamechanges")) {
    allowNameChanges_ = IsOneOf(value, {u"true", u"1", u"on"});
  } else if (SettingsEqualNoCase(name, u"allowdrawingselection") ||
             SettingsEqualNoCase(name, u"allowmarkupselection")) {
    // Both names set one flag, and pairs arrive in name order, not text order. With
    // "allowmarkupselection=0;allowdrawingselection=1" the markup value is applied last and the
    // flag ends up false.
    allowDrawingSelection_ = IsOneOf(value, {u"true", u"1", u"on"});
  } else if (SettingsEqualNoCase(name, u"usecontextresources")) {
    useContextResources_ = IsOneOf(value, {u"true", u"1", u"on"});
  }
}

void KsuiSettings::SetThemeOnControl() {
  ks::ComPtr<IDispatch> bars = GetCommandBars();
  if (!bars) return;
  ks::Variant theme(static_cast<LONG>(theme_));
  // A property put through IDispatch must pass its value as an argument named DISPID_PROPERTYPUT,
  // hence one argument and one name. The result is ignored; theme_ keeps the number either way.
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params{&theme, &named, 1, 1};
  bars->Invoke(kCommandBarsVisualTheme, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr);
}

// Asks the command window directly and not through GetInstance, so Initialize can set the theme
// without starting another retry.
ks::ComPtr<IDispatch> KsuiSettings::GetCommandBars() const { return KsuiCommandWindow::Instance().CommandBars(); }

bool KsuiSettings::RouteToHost(LONG commandId) {
  if (!hostContext_) return false;
  try {
    VARIANT_BOOL handled = VARIANT_FALSE;
    // The HRESULT is not examined. Since handled starts as false, a host that fails without
    // writing it leaves the command to the library.
    hostContext_->ExecuteCommand(commandId, &handled);
    return handled == VARIANT_TRUE;
  } catch (...) {
    return false;
  }
}

HMODULE KsuiSettings::GetHostResourceInstance() {
  if (!hostContext_) return nullptr;
  try {
    LONGLONG module = 0;
    if (FAILED(hostContext_->get_ResourceInstance(&module))) return nullptr;
    return reinterpret_cast<HMODULE>(static_cast<intptr_t>(module));
  } catch (...) {
    return nullptr;
  }
}

void KsuiSettings::PreTrackMenu(IDispatch* popup) {
  if (!hostContext_) return;
  try {
    hostContext_->PreTrackMenu(popup);
  } catch (...) {
    // The host's changes are its own; the popup shows as it stands.
  }
}

bool KsuiRouteToHostContext(LONG commandId) { return KsuiSettings::GetInstance().RouteToHost(commandId); }

ks::ComPtr<IDispatch> KsuiGetContextCommandBars() { return KsuiSettings::GetInstance().GetCommandBars(); }

void KsuiHostPreTrackMenu(IDispatch* popup) { KsuiSettings::GetInstance().PreTrackMenu(popup); }

}  // namespace ksui
