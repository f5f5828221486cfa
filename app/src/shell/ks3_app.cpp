// KS3_App's life: construction, Initialize, the message loop, Terminate
// and destruction.
#include "app/src/shell/ks3_app.h"

#include <string>

#include "app/src/addins/ks3_addin.h"
#include "app/src/components/ks3_component.h"
#include "app/src/frame/ks3_component_tabs.h"
#include "app/src/frame/ks3_frame_window.h"
#include "app/src/shell/ks_main_frame_private.h"
#include "app/src/shell/os_description.h"
#include "app/src/shell/settings_calls.h"
#include "app/src/shell/update_check.h"
#include "app/src/shell/wait_cursor.h"
#include "platform/base/file.h"
#include "platform/base/lasterror.h"
#include "platform/base/wintime.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/ax_host_window.h"
#include "platform/gdiplus/startup.h"
#include "platform/ui/accelerators.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/dialog.h"
#include "platform/ui/kit/kit_classes.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "utility/ui/vel_message_dlg.h"
#include "utility/ui/vel_win_base.h"
#include "utility/vel_error.h"
#include "utility/vel_language.h"
#include "utility/vel_os_version.h"
#include "utility/vel_resource_dll.h"
#include "utility/vel_res_string.h"
#include "utility/vel_special_folders.h"

namespace kestrane {
namespace {

bool LastWriteTime(const ks::wstring& path, FILETIME& time) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return false;
  time = data.ftLastWriteTime;
  return true;
}

}  // namespace

KS3_App::KS3_App(HINSTANCE instance, const WCHAR* commandLine, int showCommand,
                 std::unique_ptr<KS3_AutomationModel> model)
    : VelApp(instance, showCommand, commandLine),
      m_model(model ? std::move(model) : std::make_unique<KS3_AutomationModel>()),
      m_events(*m_model) {
  HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  // The Windows 9x branches have no system to stand for here.
  VelInitOsVersionFlags();
  m_nt = VelIsWinNT();
  m_win98OrMe = VelIsWin98OrMe();
  m_win2000OrLater = m_nt && !VelIsWinNT4OrOlder();
  LoadLanguageModule();
  m_osText = DescribeOperatingSystem();
  SetUpFolders();
  m_resetUserData = ComputeResetUserData();
  m_comInitialized = SUCCEEDED(CoInitialize(nullptr));
  AtlAxWinInit();
  ks::ui::kit::RegisterKitClasses();
  Gdiplus::GdiplusStartupInput gdiplus;
  Gdiplus::GdiplusStartup(&m_gdiplusToken, &gdiplus, nullptr);
  m_title = kProductTitle;
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  try {
    CreateMainFrameObjects();
    CreateSettings();
    m_model->CreateAutomationObjects(*this);
  } catch (...) {
    m_settings = nullptr;
    if (m_mainFrame) m_mainFrame->Detach();
    m_mainFrame = nullptr;
    m_importerManager = nullptr;
    if (m_gdiplusToken) Gdiplus::GdiplusShutdown(m_gdiplusToken);
    if (m_comInitialized) CoUninitialize();
    SetCursor(previous);
    throw VelError(m_texts.Get(kTextStartFailed).c_str());
  }
  m_model->LoadRecentDocuments();
  SetCursor(previous);
}

void KS3_App::LoadLanguageModule() {
  m_language = VelGetProductLanguageId(kProduct);
  VelSetUiLanguage(m_language);
  HMODULE module = LoadRequiredLanguageModule(m_language, kLanguageModule);
  m_texts.SetModule(module);
  VelResString::SetDefaultModule(module);
}

void KS3_App::SetUpFolders() {
  VelInitSpecialFolders(kProduct, true);
  if (!VelSpecialFoldersReady())
    VelMessageBoxForHwnd(nullptr, VelGetSpecialFoldersError(), m_texts.Get(kTextFoldersTitle).c_str(), nullptr,
                         MB_ICONERROR | MB_SETFOREGROUND);
  const ks::wstring kernel = u"Kernel\\" + ks::ToUtf16(std::to_string(m_language));
  m_helpFile = ks::wstring(ks::WView(VelGetRootPath(kernel.c_str()))) + u"\\Kestrane Professional Help.chm";
}

bool KS3_App::ComputeResetUserData() const {
  const ks::wstring recent = ks::wstring(ks::WView(VelGetUserAppFolder())) + u"\\LastOpenDocs" +
                             ks::ToUtf16(std::to_string(m_language)) + u".xml";
  const ks::wstring result = ks::wstring(ks::WView(VelGetRootPath(u"OrvResult.txt")));
  FILETIME resultTime{}, recentTime{};
  if (!LastWriteTime(result, resultTime)) return false;  // no result file: nothing to reset
  if (!LastWriteTime(recent, recentTime)) return true;
  return CompareFileTime(&resultTime, &recentTime) == 1;
}

void KS3_App::CreateMainFrameObjects() {
  // The first knows no application: only its importer manager is kept.
  ks::ComPtr<KS_MainFramePrivate> importers = ks::MakeComObject<KS_MainFramePrivate>(nullptr);
  importers.As(std::addressof(m_importerManager));
  m_mainFrame = ks::MakeComObject<KS_MainFramePrivate>(this);
}

void KS3_App::CreateSettings() {
  CLSID clsid{};
  if (FAILED(CLSIDFromProgID(kSettingsProgId, &clsid)) ||
      FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, ks::IidOf<IDispatch>(), m_settings.PutVoid())) ||
      !m_settings)
    throw VelError(m_texts.Get(kTextStartFailed).c_str());
}

KS3_App::~KS3_App() {
  m_model->ReleaseCommandBars();
  DestroyComponents();
  m_model->DestroySplash();
  m_tabs.reset();
  m_frame.reset();
  if (m_accelerators) DestroyAcceleratorTable(m_accelerators);
  // Released before COM ends on this thread: their servers may go with it.
  m_readerControl = nullptr;
  m_officeApplication = nullptr;
  m_importerManager = nullptr;
  m_settings = nullptr;
  if (m_mainFrame) m_mainFrame->Detach();
  m_mainFrame = nullptr;
  m_model.reset();
  if (m_gdiplusToken) Gdiplus::GdiplusShutdown(m_gdiplusToken);
  if (m_comInitialized) CoUninitialize();
}

void KS3_App::RegisterWindowClasses() {
  HINSTANCE instance = GetInstance();
  WNDCLASSEXW frame{};
  frame.cbSize = sizeof frame;
  frame.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  frame.lpfnWndProc = &VelWinBase::WindowProc;
  frame.cbWndExtra = 4;
  frame.hInstance = instance;
  frame.hIcon = instance ? LoadIconW(instance, MAKEINTRESOURCEW(107)) : nullptr;
  frame.hIconSm = instance ? LoadIconW(instance, MAKEINTRESOURCEW(108)) : nullptr;
  frame.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  frame.lpszMenuName = MAKEINTRESOURCEW(109);
  frame.lpszClassName = u"VelFrameWindow";
  WNDCLASSEXW known{};
  known.cbSize = sizeof known;
  if (!GetClassInfoExW(instance, frame.lpszClassName, &known)) VelRegisterWindowClass(frame);
  VelRegisterFrameworkClasses(instance);
  WNDCLASSEXW tabWindow{};
  tabWindow.cbSize = sizeof tabWindow;
  tabWindow.lpfnWndProc = &VelWinBase::WindowProc;
  tabWindow.hInstance = instance;
  tabWindow.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  tabWindow.lpszClassName = KS3_ComponentTabWindow::kClassName;
  if (!GetClassInfoExW(instance, tabWindow.lpszClassName, &known)) VelRegisterWindowClass(tabWindow);
}

void KS3_App::CreateMainWindows() {
  WaitCursor starting(IDC_APPSTARTING);
  m_frame = std::make_unique<KS3_FrameWindow>(this);
  m_tabs = std::make_unique<KS3_ComponentTabs>(this, m_frame->GetHwnd());
  m_model->CreateSplash(*this, m_frame->GetHwnd());
  m_model->CreateCommandBars(*this);
  ConfigureSettings();
  LayoutMainWindows();
  const bool maximized = (GetWindowLongPtrW(m_frame->GetHwnd(), GWL_STYLE) & WS_MAXIMIZE) != 0;
  m_frame->Show(maximized ? SW_SHOWMAXIMIZED : GetShowCommand(), true);
  if (HWND splash = m_model->SplashWindow()) ShowWindow(splash, SW_SHOW);
  if (m_tabs->Window()) ShowWindow(m_tabs->Window(), SW_SHOW);
  SetForegroundWindow(m_frame->GetHwnd());
}

void KS3_App::ConfigureSettings() {
  // A failing call ends the start with its COM error.
  SettingsCalls settings(m_settings.Get());
  settings.Call(u"Initialize", DISPATCH_METHOD, {ks::Variant(static_cast<int64_t>(
                                                    reinterpret_cast<intptr_t>(m_frame->GetHwnd())))});
  settings.Call(u"SetApplicationKey", DISPATCH_METHOD, {ks::Variant(kProduct)});
  settings.Call(u"Level", DISPATCH_PROPERTYPUT, {ks::Variant(static_cast<int32_t>(2))});
  settings.Call(u"Style", DISPATCH_PROPERTYPUT, {ks::Variant(u"theme=office2003")});
  settings.Call(u"SetApplicationDetails", DISPATCH_METHOD,
                {ks::Variant(static_cast<int32_t>(kAppId)), ks::Variant(static_cast<int32_t>(kBuildNumber)),
                 ks::Variant(static_cast<int32_t>(VelLanguageIndex(m_language)))});
}

void KS3_App::SplashText(UINT id) { m_model->SetSplashText(m_texts.Get(id).c_str()); }

void KS3_App::CheckForUpdates() {
  StartUpdateCheck(VelGetCommonAppFolder(), VelGetCommonFolder(), m_texts);
}

bool KS3_App::Initialize() {
  WaitCursor busy(IDC_WAIT);
  RegisterWindowClasses();
  CreateMainWindows();
  SplashText(kTextStarting);
  SetBusy(true);
  LoadComponents();
  if (m_hosted && m_tabs->Control()) m_tabs->MarkHomeTab();
  LoadAddins();
  for (const auto& addin : m_addins) {
    if (!addin->LoadsAtStartup()) continue;
    m_model->SetSplashText(m_texts.Format(kTextAddinLoading, {addin->FriendlyName().c_str()}).c_str());
    addin->Connect();
  }
  m_model->SetSplashText(u"");
  SplashText(kTextCheckingUpdates);
  CheckForUpdates();
  SplashText(kTextPreparingStartPage);
  if (m_resetUserData) m_model->DeleteUserOptionFiles();
  m_model->CopyStartPageFiles();
  m_model->WriteStartPageData();
  SplashText(kTextStarting);
  SetBusy(false);
  // Told once the start page stands and the windows take input again.
  for (const auto& addin : m_addins) addin->StartupComplete();
  if (!ProcessCommandLine()) {
    SelectTab(kHomeComponentId);
    SwitchComponent(kHomeComponentId, false);
    ks::Bstr start(u"GoStartPage");
    ExecuteVerb(start.Get(), nullptr, ks::Variant::Missing(), ks::Variant::Missing(), ks::Variant::Missing());
  }
  if (HWND splash = m_model->SplashWindow()) ShowWindow(splash, SW_HIDE);
  return true;
}

bool KS3_App::PreTranslateMessage(MSG* msg) {
  const bool key = msg->message >= WM_KEYDOWN && msg->message <= 264;
  if ((key || msg->message >= WM_USER) && m_active && m_active->Component() &&
      m_active->TranslateAccelerator(msg) == S_OK)
    return true;
  if (key && GetActiveModeless() && IsDialogMessageW(GetActiveModeless(), msg)) return true;
  MSG copy = *msg;
  if ((copy.message == WM_KEYDOWN || copy.message == WM_SYSKEYDOWN) && m_frame && m_frame->GetHwnd())
    copy.hwnd = m_frame->GetHwnd();
  return TranslateAcceleratorW(copy.hwnd, m_accelerators, &copy) != 0;
}

int KS3_App::Run() {
  if (!m_accelerators) m_accelerators = LoadAcceleratorsW(m_texts.Module(), MAKEINTRESOURCEW(kAcceleratorTable));
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (PreTranslateMessage(&msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}

void KS3_App::DestroyComponents() {
  m_active = nullptr;
  m_componentOrder.clear();
  // In id order: the map's own.
  while (!m_components.empty()) m_components.erase(m_components.begin());
  m_componentsGeneration = NextComponentsGeneration();
}

void KS3_App::Terminate() {
  if (m_terminated) return;
  m_terminated = true;
  for (const auto& addin : m_addins) addin->Disconnect();
  DestroyComponents();
  // Only this object's own references go: a script or a component that
  // still holds the main frame finds it answering E_UNEXPECTED.
  if (m_mainFrame) m_mainFrame->Detach();
  m_mainFrame = nullptr;
  m_model->ReleaseAutomationObjects();
  m_frame.reset();
  m_hostWindow = nullptr;
  m_tabs.reset();
}

ks::ComPtr<IUnknown> KS3_App::GetMainFrameUnknown() const {
  ks::ComPtr<IUnknown> unknown;
  if (m_mainFrame) m_mainFrame->QueryInterface(ks::IidOf<IUnknown>(), unknown.PutVoid());
  return unknown;
}

void KS3_App::SetOfficeApplication(IDispatch* application) {
  if (application == m_officeApplication.Get()) return;
  m_officeApplication = application;
}

IUnknown* KS3_App::GetReaderControl() const {
  if (m_readerControl) m_readerControl->AddRef();
  return m_readerControl.Get();
}

void KS3_App::SetReaderControl(IUnknown* control) {
  if (control == m_readerControl.Get()) return;
  m_readerControl = control;
}

}  // namespace kestrane
