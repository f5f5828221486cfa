// KsuiSettings: the one settings object of the UI library in a process
// (iksui_settings.h), and what the library's own objects read of it.
//
//   ksui::KsuiSettings& s = ksui::KsuiSettings::GetInstance();   // made on first use
//   if (s.RouteToHost(id)) return true;                         // the host took it
//   ks::ComPtr<IDispatch> bars = s.GetCommandBars();
//
// The class factory hands out this same object to every creation
// (SettingsClassFactory). Everything runs on the host's UI thread.
#pragma once

#include <atomic>
#include <deque>
#include <mutex>

#include "platform/com/comobject.h"
#include "platform/com/comptr.h"
#include "platform/com/connectionpoints.h"
#include "platform/com/ole_control.h"
#include "ui/iksui_context.h"
#include "ui/iksui_settings.h"

namespace ksui {

class KsuiSettings final : public ks::ComObject<KsuiSettings, ks::Dual<IKsuiSettings>,
                                                ks::ConnectionPointContainerImpl, IProvideClassInfo2> {
 public:
  static constexpr bool kApartmentThreaded = true;
  static constexpr int kDefaultTheme = 2;
  static constexpr size_t kMaxTextLength = 255;
  static constexpr ks::wstring_view kOfficeApplicationKey = u"Kestrane for Microsoft Office";

  KsuiSettings();

  // The process's object, made on first use; without a command window the
  // queued host windows are tried first (RetryInitialize).
  static KsuiSettings& GetInstance();
  // The object if one was made, else null (the class factory's record).
  static KsuiSettings* Existing();
  // Makes the object once per process (guarded) and answers it.
  static KsuiSettings& Make();

  // IKsuiSettings
  HRESULT STDMETHODCALLTYPE Initialize(LONGLONG window) override;
  HRESULT STDMETHODCALLTYPE SetApplicationKey(BSTR appKeyName) override;
  HRESULT STDMETHODCALLTYPE SetAppContext(IUnknown* context) override;
  HRESULT STDMETHODCALLTYPE get_Level(LONG* level) override;
  HRESULT STDMETHODCALLTYPE put_Level(LONG level) override;
  HRESULT STDMETHODCALLTYPE get_UserName(BSTR* name) override;
  HRESULT STDMETHODCALLTYPE put_UserName(BSTR name) override;
  HRESULT STDMETHODCALLTYPE put_Style(BSTR style) override;
  HRESULT STDMETHODCALLTYPE get_RunningMode(VARIANT_BOOL* mode) override;
  HRESULT STDMETHODCALLTYPE put_RunningMode(VARIANT_BOOL mode) override;
  HRESULT STDMETHODCALLTYPE SetApplicationDetails(int applicationId, int buildNumber, int languageId) override;

  // IProvideClassInfo2: no type information is kept; the events' IID is.
  HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetGUID(DWORD kind, GUID* guid) override;

  HRESULT QueryOtherInterface(REFIID riid, void** ppv);

  void RetryInitialize();
  HWND GetMainWindow() const { return mainWindow_; }
  const ks::wstring& GetApplicationKey() const { return applicationKey_; }
  const ks::wstring& GetUserName() const { return userName_; }
  LONG GetLevel() const { return level_; }
  int GetTheme() const { return theme_; }
  bool ShowAssemblyToolbar() const { return show3dAssemblyToolbar_; }
  bool ShowViewsToolbar() const { return show3dViewsToolbar_; }
  bool AllowNameChanges() const { return allowNameChanges_; }
  bool AllowDrawingSelection() const { return allowDrawingSelection_; }
  bool UseContextResources() const { return useContextResources_; }
  // The host's UI context SetAppContext took, or null.
  IKSUIContext* GetAppContext() const { return hostContext_.Get(); }
  const std::deque<HWND>& HostWindows() const { return hostWindows_; }
  // The command-bars control (a new reference), null without one.
  ks::ComPtr<IDispatch> GetCommandBars() const;
  // True only when the host context answered VARIANT_TRUE.
  bool RouteToHost(LONG commandId);
  HMODULE GetHostResourceInstance();
  void PreTrackMenu(IDispatch* popup);
  // Puts a style text as Style does (stores, applies, raises StyleChanged).
  void PutStyle(ks::wstring_view text);

 private:
  void ApplyStyle(ks::wstring_view text);
  void ApplyStyleOption(const ks::wstring& name, const ks::wstring& value);
  void SetThemeOnControl();
  void LoadResourceModule();

  ks::wstring applicationKey_;
  LONG level_ = 1;
  ks::wstring userName_ = u"User";
  int applicationId_ = 0;
  int buildNumber_ = 0;
  int languageId_ = 0;
  ks::wstring style_;
  int theme_ = kDefaultTheme;
  bool show3dAssemblyToolbar_ = false;
  bool show3dViewsToolbar_ = false;
  bool allowNameChanges_ = false;
  bool allowDrawingSelection_ = false;
  bool useContextResources_ = false;
  ks::ComPtr<IKSUIContext> hostContext_;
  HWND mainWindow_ = nullptr;
  VARIANT_BOOL runningMode_ = VARIANT_FALSE;
  std::deque<HWND> hostWindows_;
  ks::ConnectionPoint& events_;
};

// The UI resource module: every text, menu and dialog of the library.
// First use loads "KestraneUIRes" of language 1033 beside the library (none
// when missing, silently); SetApplicationKey replaces it.
HMODULE UiResourceModule();
LANGID UiLanguageId();
void SetUiResourceModule(HMODULE module, LANGID language);

// The global entries the menus use.
bool KsuiRouteToHostContext(LONG commandId);
ks::ComPtr<IDispatch> KsuiGetContextCommandBars();
void KsuiHostPreTrackMenu(IDispatch* popup);

}  // namespace ksui
