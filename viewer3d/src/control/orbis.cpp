// The control object: construction, destruction, its interfaces and the
// two automation members built here (Style, KSGraphics).
#include "viewer3d/src/control/orbis.h"

#include "platform/base/module.h"
#include "platform/gdi/device_caps.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/sys_colors.h"
#include "platform/net/url_download.h"
#include "platform/registry/registry.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/paint.h"
#include "utility/vel_critical_lock.h"
#include "viewer3d/orbis3d_ids.h"
#include "viewer3d/scene/ox_importer_manager.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/control/orbis_process.h"
#include "viewer3d/src/ox_3d_directory.h"
#include "platform/registry/browser_program.h"
#include "viewer3d/src/settings/orbis_settings_key.h"

namespace orbis3d {

OrbisProcess& OrbisProcess::Instance() {
  static OrbisProcess process;
  return process;
}

OrbisHostKind HostOfProcess(ks::wstring_view processPath) {
  ks::wstring name(processPath.substr(0, MAX_PATH - 1));
  for (char16_t& c : name)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  for (const char16_t* browser : {u"netscape.exe", u"netscp6.exe", u"iexplore.exe"})
    if (name.find(browser) != ks::wstring::npos) return OrbisHostKind::kBrowserProgram;
  return OrbisHostKind::kOutsideBrowser;
}

}  // namespace orbis3d

namespace {

// The window layer's screens draw at 96 pixels per inch.
constexpr int kOrbisScreenPixelsPerInch = 96;

GL_Color OrbisSystemColour(int index) {
  const DWORD c = GetSysColor(index);
  return GL_Color(GetRValue(c) / 255.0f, GetGValue(c) / 255.0f, GetBValue(c) / 255.0f);
}

// The default value of HKLM\Software\Orvane\Kernel (at most 259
// characters); empty when the key is missing.
ks::wstring OrbisKernelFolder() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Orvane\\Kernel", 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
  WCHAR buffer[MAX_PATH] = {};
  DWORD size = sizeof buffer - sizeof(WCHAR), type = 0;
  ks::wstring folder;
  if (RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) == ERROR_SUCCESS &&
      (type == REG_SZ || type == REG_EXPAND_SZ))
    folder = buffer;
  RegCloseKey(key);
  return folder;
}


}  // namespace

Orbis::Orbis()
    : events_(AddConnectionPoint(ks::IidOf<_IOrbisEvents>(), ks::SinkSlots::kReusedSlots), *this),
      reporter_(events_, overlay_, *this),
      tooltip_(*this) {
  // Common controls for the tooltip; GDI+ needs no start-up on this platform.
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  // The platform is of the NT family, 2000 or later; whether it counts as
  // online is the download settings' answer.
  DWORD connection = 0;
  connected_ = InternetGetConnectedState(&connection, 0) && connection != 0;
  kernelFolder_ = OrbisKernelFolder();
  browserPath_ = ks::FindBrowserProgram();
  highlight_ = OrbisSystemColour(COLOR_BTNHIGHLIGHT);
  shadow_ = OrbisSystemColour(COLOR_BTNSHADOW);
  face_ = OrbisSystemColour(COLOR_BTNFACE);
  WCHAR path[MAX_PATH] = {};
  if (GetModuleFileNameW(nullptr, path, MAX_PATH) > 0) processPath_ = path;
  // The user's options, the markup font and colours among them; the
  // start-up hands them to the renderer.
  ReadSettings(orbis3d::kOrbisSettingsKeyPath);
  orbis3d::OrbisProcess::Instance().controlsMade++;
}

Orbis::~Orbis() {
  orbis3d::LiveControls::Instance().Remove(this);
  ShutDown();
}

HRESULT Orbis::QueryOtherInterface(REFIID, void** ppv) {
  *ppv = nullptr;
  return E_NOINTERFACE;
}

const CLSID& Orbis::ControlClassId() const { return CLSID_Orbis; }
const IID& Orbis::ControlEventsIid() const {
  static constexpr IID kEvents = ks::IidOf<_IOrbisEvents>();
  return kEvents;
}

bool Orbis::IsInitialized() {
  VelCriticalLock lock(initSection_);
  return initialized_;
}

void Orbis::SetInitialized(bool value) {
  VelCriticalLock lock(initSection_);
  initialized_ = value;
}

HRESULT Orbis::get_Style(BSTR* value) {
  if (!value) return E_POINTER;
  *value = styleText_.Copy();
  return S_OK;
}

HRESULT Orbis::put_Style(BSTR value) {
  constexpr DISPID kStyleDispId = 2050;
  styleText_ = ks::Bstr(ks::BstrView(value));
  if (!EventsFrozen() && !FirePropertyRequestEdit(kStyleDispId)) return S_FALSE;
  style_.Apply(styleText_, kOrbisScreenPixelsPerInch);
  ApplyStyleSwitches();
  FirePropertyChanged(kStyleDispId);
  if (IsInitialized()) {
    ApplyButtonLogo();
    Redraw(true, 0);
  }
  return S_OK;
}

HRESULT Orbis::get_KSGraphics(IDispatch** value) {
  if (!value) return E_POINTER;
  *value = nullptr;
  if (!renderer_) return S_OK;
  return renderer_->QueryInterface(ks::IidOf<IDispatch>(), reinterpret_cast<void**>(value));
}

void Orbis::ApplyStyleSwitches() {
  events_.SetRClickEvents(style_.rightClickEvents);
  events_.SetErrorEvents(style_.errorEvent);
  events_.SetMessageEvents(style_.messageEvent);
  // Turning the part tooltips on creates their window at once (when the
  // control has one; its creation makes it otherwise).
  tooltip_.SetEnabled(style_.partTooltips);
}
