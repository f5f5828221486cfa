// The component object: construction and destruction, the framework's
// notifications (initialisation, show, activation, closing), the host
// notifications and the timers.
#include "components/viewer3d/src/component/ks3_viewer_component.h"

#include <cstdlib>

#include "components/viewer3d/src/commandbar/ks3_command_bar.h"
#include "components/viewer3d/src/commands/ks3_view_command.h"
#include "components/viewer3d/src/events/viewer_event_sink.h"
#include "components/viewer3d/src/navigation/ks3_viewer_nav_bar.h"
#include "components/viewer3d/src/panes/ks3_view_measurements.h"
#include "components/viewer3d/src/panes/ks3_view_task_bar.h"
#include "components/viewer3d/src/viewer_texts.h"
#include "framework/src/documents/ks3_view_obj_descriptor.h"
#include "components/viewer3d/src/window/module_pictures.h"
#include "platform/com/activation.h"
#include "platform/com/connectionpoint.h"
#include "platform/com/module.h"
#include "platform/gdiplus/bitmap.h"
#include "platform/ui/drop_files.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"
#include "results/iks_error.h"
#include "results/kserr_ids.h"
#include "ui/iksui_settings.h"
#include "utility/ui/vel_message_dlg.h"
#include "utility/ui/vel_missing_language.h"
#include "utility/ui/vel_split_bar.h"
#include "utility/vel_language.h"
#include "utility/vel_resource_dll.h"
#include "utility/vel_special_folders.h"
#include "viewer3d/iks_orbis_private.h"
#include "viewer3d/iorbis.h"

namespace ksviewer {
namespace {

constexpr UINT kStartupErrorStyle = MB_ICONERROR | MB_SETFOREGROUND;
constexpr const WCHAR* kSettingsErrorTitle = u"Kestrane application settings error";

}  // namespace

// Makes no window and no control; OnInitialize does that later. The language module comes first,
// so that the messages after it can find their texts. A failure to set up the special folders is
// shown, but construction goes on.
KS3_ViewerComponent::KS3_ViewerComponent() {
  LoadLanguageModule();
  SetLanguageModule(ViewerResources());
  VelInitSpecialFolders(kProductName, true);
  if (!VelSpecialFoldersReady())
    VelMessageBox(nullptr, VelGetSpecialFoldersError(), kSettingsErrorTitle, nullptr, kStartupErrorStyle);
  // The error object is optional: if its class is not registered or cannot be created, m_lastError
  // stays empty, which is why its users test it first.
  CLSID clsid{};
  if (SUCCEEDED(CLSIDFromProgID(kKSErrorVersionIndependentProgId, &clsid)) &&
      SUCCEEDED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKSError>(),
                                 m_lastError.PutVoid())) &&
      m_lastError)
    m_lastError->put_ModuleName(ks::Bstr(u"KS_Viewer.dll"));
  m_browserUrl = u"about:blank";
  SetStatusText(nullptr);
  LoadSmoothingImages();
}

void KS3_ViewerComponent::LoadLanguageModule() {
  DWORD error = 0;
  if (!ViewerLoadResources(&error)) VelStopForMissingLanguageModule(kProductName, kResourceFileName, error);
}

void KS3_ViewerComponent::LoadSmoothingImages() {
  m_smoothingOn = ModulePicture(kSmoothingOnImage, u"PNG");
  m_smoothingOff = ModulePicture(kSmoothingOffImage, u"PNG");
}

KS3_ViewerComponent::~KS3_ViewerComponent() {
  // These are the ten ids of the Timer enum; a timer added there belongs in this list too.
  if (HWND window = GetHwnd())
    for (UINT_PTR id : {1007, 1008, 1011, 1009, 1010, 1004, 1005, 1006, 1012, 1013}) KillTimer(window, id);
  // Events stop before any member is released, so that no sink calls into a half-destroyed
  // component.
  UnhookEvents();
  // The trees let the control go, and the panes are windows over the
  // control's window: they go first.
  m_navBar.reset();
  // The running command ends while the task bar, the results pane and the control still exist.
  m_runningCommand.reset();
  m_resultsPane.reset();
  m_taskBar.reset();
  // The module stays loaded while the control lets itself go.
  ks::ComModule::Instance().Lock();
  m_orbisPrivate.Reset();
  m_orbis.Reset();
  ks::ComModule::Instance().Unlock();
  m_lastError.Reset();
  m_palette.reset();
  m_smoothingOn.reset();
  m_smoothingOff.reset();
  m_splitBar.reset();
  // The observer is taken off the list while the bar is still alive; after the reset its pointer
  // would dangle in that list.
  if (m_commandBar) RemoveObserver(m_commandBar.get());
  m_commandBar.reset();
  m_settings.Reset();
  m_document.reset();
  m_browser.Reset();
}

// --- framework notifications ---

void KS3_ViewerComponent::OnInitialize() {
  if (!m_uiCreated) CreateUserInterface();
  DragAcceptFiles(GetHwnd(), TRUE);
  // HookEvents skips a source that does not exist, so it runs after the user interface is made.
  HookEvents();
}

void KS3_ViewerComponent::OnShow(int) {
  SetStatusText(nullptr);
  if (!m_orbis) return;
  m_orbis->put_SpinX(0);
  m_orbis->put_SpinY(0);
  m_orbis->put_SpinZ(0);
}

// Only SW_SHOW with a control present counts as being shown. Every other value, SW_HIDE for one,
// saves the settings and stops the current work.
void KS3_ViewerComponent::OnShown(int nCmdShow) {
  if (nCmdShow == SW_SHOW && m_orbis) {
    m_orbisPrivate->ReloadBasicSettings();
    UpdateInterface();
    return;
  }
  if (m_orbisPrivate) m_orbisPrivate->SaveBasicSettings();
  StopCurrent();
}

// On activation a document whose loading was put off is loaded before the settings are read again.
// On deactivation the current work stops before they are saved.
void KS3_ViewerComponent::OnActivate(bool active) {
  if (active) {
    DemandLoadDocument();
    if (m_orbisPrivate) m_orbisPrivate->ReloadBasicSettings();
    return;
  }
  StopCurrent();
  if (!m_orbisPrivate) return;
  m_orbisPrivate->SaveBasicSettings();
  m_orbisPrivate->InvalidateSceneExtents();
}

// Always answers true, so a failure here cannot keep the tab open. An exception skips the
// remaining steps of the try block, but the destructor calls UnhookEvents again, which does
// nothing for sources already released.
bool KS3_ViewerComponent::OnClose() {
  m_closed = true;
  try {
    ReleaseSharedClient();
    if (m_orbis) m_orbis->NewScene();
    if (m_navBar) {
      m_navBar->Unsubscribe();
      m_navBar->Detach();
    }
    if (m_commandBar) m_commandBar->Unsubscribe();
    UnhookEvents();
  } catch (...) {
    // Closing goes on whatever failed.
  }
  return true;
}

// --- the host ---

ks::ComPtr<IKS_AppPrivate> KS3_ViewerComponent::Host() const {
  // Asked for afresh on each call and empty when there is no frame or it lacks the interface, so
  // callers test the result.
  ks::ComPtr<IKS_AppPrivate> host;
  if (IUnknown* frame = GetMainFrameObject()) frame->QueryInterface(IID_IKS_AppPrivate, host.PutVoid());
  return host;
}

void KS3_ViewerComponent::UpdateInterface() {
  if (auto host = Host()) host->UpdateInterface(kUpdateSender);
}

void KS3_ViewerComponent::NotifyHost() {
  if (!m_document) return;
  UpdateInterface();
  // The interface is updated at once and the timer then armed for ten seconds; each further
  // notification starts that wait again.
  ArmTimer(kInterfaceTimer, kInterfaceDelay);
}

// The busy state is cleared even without a document, whereas NotifyHost does nothing then.
void KS3_ViewerComponent::EndVerb() {
  if (auto host = Host()) host->SetBusy(VARIANT_FALSE);
  NotifyHost();
}

void KS3_ViewerComponent::ArmTimer(UINT_PTR id, UINT delay) {
  // SetTimer with an id already running on the window replaces that timer, so arming again
  // restarts the delay instead of adding a second timer.
  if (HWND window = GetHwnd()) SetTimer(window, id, delay, nullptr);
}

bool KS3_ViewerComponent::GetHasChangedFlag() const { return m_document && m_changed; }

// The flag changes only while a document is open, but the timer is armed either way. Bursts merge
// into one notification: calls at 0 and 100 ms restart the 250 ms delay, so NotifyHost runs once,
// at about 350 ms.
void KS3_ViewerComponent::MarkDocumentChanged(bool changed) {
  if (m_document) m_changed = changed;
  ArmTimer(kChangedTimer, kChangedDelay);
}

int KS3_ViewerComponent::GetLastErrorCode() const {
  // Stays 0 when there is no error object.
  INT code = 0;
  if (m_lastError) m_lastError->get_Code(&code);
  return code;
}

// --- timers ---

void KS3_ViewerComponent::OnTimer(UINT_PTR id) {
  HWND window = GetHwnd();
  switch (id) {
    // The one timer of this switch that is not killed here; it goes on firing unless
    // OnInterfaceTimer stops it.
    case kInterfaceTimer:
      OnInterfaceTimer();
      return;
    case kControlErrorTimer:
      KillTimer(window, id);
      if (!m_controlErrorText.empty()) ShowControlError(m_controlErrorCode, m_controlErrorText);
      m_controlErrorCode = 0;
      m_controlErrorText.clear();
      return;
    case kBrowserPageTimer:
      KillTimer(window, id);
      OnBrowserPageTimer();
      return;
    case kElementMenuTimer:
      // A part's menu is the assembly tree's, which comes with the
      // navigation bar: the pending target is dropped.
      KillTimer(window, id);
      m_pendingElement = -1;
      m_pendingElementGuid.clear();
      return;
    case kMarkupMenuTimer:
      // Killed before the menu opens: tracking a menu pumps messages, and the 100 ms timer would
      // otherwise fire again underneath it. The other menu timers follow the same order. A pending
      // id of -1 means no target, and it is restored even when the menu fails, because MenuGuarded
      // catches the exception.
      KillTimer(window, id);
      if (m_pendingMarkup != -1) MenuGuarded([&] { ShowMarkupMenu(m_pendingMarkup); });
      m_pendingMarkup = -1;
      return;
    case kAnnotationMenuTimer:
      KillTimer(window, id);
      if (m_pendingAnnotation != -1) MenuGuarded([&] { ShowAnnotationMenu(m_pendingAnnotation); });
      m_pendingAnnotation = -1;
      return;
    case kAnnotationPlaneMenuTimer:
      KillTimer(window, id);
      if (m_pendingAnnotationPlane != -1) MenuGuarded([&] { ShowAnnotationPlaneMenu(m_pendingAnnotationPlane); });
      m_pendingAnnotationPlane = -1;
      return;
    case kFrameMenuTimer:
      KillTimer(window, id);
      if (m_pendingFrame != -1) MenuGuarded([&] { ShowFrameMenu(m_pendingFrame); });
      m_pendingFrame = -1;
      return;
    case kRepeatCommandTimer:
      KillTimer(window, id);
      // After ClearRepeatCommand the id is 0, which has no row in kRows.
      RunCommand(m_repeatCommand);
      return;
    case kChangedTimer:
      KillTimer(window, id);
      NotifyHost();
      return;
    default:
      KS3_BaseComponent::OnTimer(id);
  }
}

// --- events ---

void KS3_ViewerComponent::HookEvents() {
  // A connection point that is set marks a live subscription, so calling this twice does not
  // subscribe twice. When Advise fails the point is reset, which lets a later call try again. The
  // control and the settings object are handled separately, and one can be hooked without the
  // other.
  if (m_orbis && !m_controlPoint) {
    ks::ComPtr<IConnectionPointContainer> points;
    if (SUCCEEDED(m_orbis->QueryInterface(ks::IidOf<IConnectionPointContainer>(), points.PutVoid())) && points &&
        SUCCEEDED(points->FindConnectionPoint(ks::IidOf<_IOrbisEvents>(), m_controlPoint.Put())) && m_controlPoint) {
      m_controlSink = ks::MakeComObject<ViewerEventSink>(this, ViewerEventSink::Source::kControl);
      if (FAILED(m_controlPoint->Advise(static_cast<IDispatch*>(m_controlSink.Get()), &m_controlCookie)))
        m_controlPoint.Reset();
    }
  }
  if (m_settings && !m_settingsPoint) {
    ks::ComPtr<IConnectionPointContainer> points;
    if (SUCCEEDED(m_settings->QueryInterface(ks::IidOf<IConnectionPointContainer>(), points.PutVoid())) && points &&
        SUCCEEDED(points->FindConnectionPoint(ks::IidOf<_IKsuiSettingsEvents>(), m_settingsPoint.Put())) &&
        m_settingsPoint) {
      m_settingsSink = ks::MakeComObject<ViewerEventSink>(this, ViewerEventSink::Source::kSettings);
      if (FAILED(m_settingsPoint->Advise(static_cast<IDispatch*>(m_settingsSink.Get()), &m_settingsCookie)))
        m_settingsPoint.Reset();
    }
  }
}

// Unadvise needs the cookie that Advise gave, so it runs before the points are released. The sinks
// are reference-counted and may outlive the component, which they were given as a plain pointer;
// they are therefore detached as well. Resetting everything makes a second call harmless.
void KS3_ViewerComponent::UnhookEvents() {
  if (m_controlPoint) m_controlPoint->Unadvise(m_controlCookie);
  if (m_settingsPoint) m_settingsPoint->Unadvise(m_settingsCookie);
  m_controlPoint.Reset();
  m_settingsPoint.Reset();
  if (m_controlSink) m_controlSink->Detach();
  if (m_settingsSink) m_settingsSink->Detach();
  m_controlSink.Reset();
  m_settingsSink.Reset();
}

void KS3_ViewerComponent::OnRunningModeChanged(bool taskMode) {
  // IsBusy reads this flag, so it is set before the bar refreshes its states.
  m_taskMode = taskMode;
  RefreshBar();
}

}  // namespace ksviewer
