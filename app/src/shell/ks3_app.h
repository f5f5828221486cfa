// KS3_App: the main program's application object, one per process. It
// loads the language module, makes the private main-frame objects, the UI
// settings object and (through the automation model) the automation
// objects; Initialize builds the frame, the component tabs and the
// components, then handles the command line; Run is the message loop;
// Terminate releases the components, the main-frame and automation
// objects and the windows. It routes verbs and member calls to the hosted
// components and switches the active one.
//
//   KS3_App app(instance, commandLine, SW_SHOW);       // the empty automation model
//   app.Initialize();
//   const int code = app.Run();
//   app.Terminate();
//
// Components live in a map ordered by id (0 home, 5 library, 15 documents,
// 1000 control centre, 5000 on those a script added), which is the order
// of every "first component that..." rule. Everything runs on the UI
// thread, apart from the update check's two jobs (update_check.h).
#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

#include "app/iks_component.h"
#include "app/src/shell/app_texts.h"
#include "app/src/shell/application_events.h"
#include "app/src/shell/automation_model.h"
#include "platform/base/wstr.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "platform/com/variant.h"
#include "utility/ui/vel_app.h"
#include "utility/vel_reg_key.h"
#include "workspace/iworkspace_host.h"

namespace kestrane {

class KS3_Addin;
class KS3_Component;
class KS3_ComponentTabs;
class KS3_ComponentTabWindow;
class KS3_FrameWindow;
class KS_MainFramePrivate;

class KS3_App : public VelApp {
 public:
  static constexpr const WCHAR* kProduct = u"Kestrane Professional";
  // The program's own string 105: the product title.
  static constexpr const WCHAR* kProductTitle = u"Kestrane Professional";
  static constexpr const WCHAR* kLanguageModule = u"KestraneRes.dll";
  static constexpr const WCHAR* kSettingsProgId = u"Orvane.UI.Settings";
  static constexpr int kAppId = 1;
  static constexpr int kBuildNumber = 1347;
  static constexpr size_t kTitleLength = 255;
  static constexpr int kHomeComponentId = 0;
  static constexpr int kDocumentComponentId = 15;
  static constexpr int kControlCentreId = 1000;
  static constexpr int kFirstAddedComponentId = 5000;
  // Sent to the reader host window (WM_NOTIFY): the title changed, the Office dialog is out of date.
  static constexpr WPARAM kTitleChangedNote = 32869;
  static constexpr WPARAM kOfficeDialogNote = 32870;

  // Steps 1 to 14 of the start: a missing language module shows its text
  // and ends the process with -1 (through VelLoadRequiredResourceDll's
  // hook); a settings or automation object that cannot be made raises
  // VelError with text 1026.
  KS3_App(HINSTANCE instance, const WCHAR* commandLine, int showCommand,
          std::unique_ptr<KS3_AutomationModel> model = nullptr);
  ~KS3_App() override;

  bool Initialize() override;
  int Run() override;
  void Terminate() override;
  // Key and user messages for the active component, then dialog keys for
  // the active modeless dialog, then the frame's keys (table 1048); true
  // when the message was used up.
  virtual bool PreTranslateMessage(MSG* msg);

  // The start.
  void LoadComponents();
  int AddStdComponent(const VelRegKey& subkey, const WCHAR* displayName);
  // A component a script hands over: its own tab "Addin", the next id from
  // 5000; the id.
  int AddExtComponent(IKSComponent* component);

  // The active component.
  bool SwitchComponent(int key, bool byIndex);
  bool SwitchToComponent(int id) { return SwitchComponent(id, false); }
  void ShowActiveComponent();
  void SelectTab(int id);
  void SelectComponentTab(int id) { SelectTab(id); }
  KS3_Component* ActiveComponent() const { return m_active; }
  int ActiveComponentId() const;

  // Windows.
  void SetBusy(bool busy);
  void SetBusy(bool busy, int commandId);
  int BusyCommand() const { return m_busyCommand; }
  void UpdateTitle();
  void SetTitle(const WCHAR* documentName, bool changed);
  const WCHAR* GetTitle() const { return m_title.c_str(); }
  void NotifyReaderHost();
  void UpdateOfficeDialog() { NotifyReaderHost(); }
  void OnFrameSized();
  // The tab window and the splash below the command bars, the active
  // component in its tab (after creation and on every size of the frame).
  void LayoutMainWindows();
  void RecalcLayout();

  // Verbs (the application's own, then the components').
  bool Perform(BSTR verb, BSTR parameters, bool async);
  bool PerformOnComponent(int id, BSTR verb, BSTR parameters, bool async);
  bool Perform2(BSTR verb, VARIANT parameter, VARIANT* result);
  bool Perform2OnComponent(int id, BSTR verb, VARIANT parameter, VARIANT* result);
  bool PerformOnActiveComponent(BSTR verb, BSTR parameters, bool async);
  bool Perform2OnActiveComponent(BSTR verb, VARIANT parameter, VARIANT* result);
  bool PerformOnAllComponents(BSTR verb, BSTR parameters, bool async);
  bool BroadcastVerb(BSTR verb, BSTR parameters, BSTR, bool async) {
    return PerformOnAllComponents(verb, parameters, async);
  }
  bool FindComponentForPerform(BSTR verb, BSTR parameters, int* id);
  // A member called by name with up to three arguments, up to the first
  // missing one (VT_ERROR); `result` may be null.
  bool ExecuteVerb(BSTR name, VARIANT* result, VARIANT a1, VARIANT a2, VARIANT a3);
  bool FindComponentForVerb(BSTR name, int* id);
  bool ExecuteVerbOnComponent(int id, BSTR name, VARIANT* result, VARIANT a1, VARIANT a2, VARIANT a3);
  bool InvokeComponentMethod(BSTR name, VARIANT* result, VARIANT a1, VARIANT a2, VARIANT a3);
  bool IsAppVerb(BSTR verb, BSTR parameters) const;
  bool PerformAppVerb(BSTR verb, BSTR parameters);
  // The document arguments of the command line (the wide argument vector
  // given to SetArguments, else the process's).
  bool ProcessCommandLine();
  void SetArguments(std::vector<ks::wstring> arguments) { m_arguments = std::move(arguments); }
  // The index-th item of a comma-separated list, double quotes protecting
  // commas, without its quotes; at most size - 1 characters.
  static void GetParameter(const WCHAR* list, int index, WCHAR* buffer, int size);
  bool OnFileOpen() { return m_model->OnFileOpen(*this); }

  // Components.
  KS3_Component* FindComponent(int id) const;
  // The first component, in the order added, whose name is `name` ignoring case.
  KS3_Component* FindComponentByName(const WCHAR* name) const;
  // A new reference, or null.
  IDispatch* GetComponentDispatch(int id) const;
  IDispatch* GetActiveComponentDispatch() const;
  const std::map<int, std::unique_ptr<KS3_Component>>& Components() const { return m_components; }
  // In the order added: the Components collection's order.
  const std::vector<KS3_Component*>& ComponentsInOrder() const { return m_componentOrder; }
  // Changes whenever a component enters or the components go: unique in
  // the process, so that what a caller keeps of one application's
  // components is never taken for another's (0 before the first entry).
  unsigned ComponentsGeneration() const { return m_componentsGeneration; }
  IDispatch* GetComponents() const { return m_model->ComponentsDispatch(); }

  // Add-ins: the list from the registry, in its order, certified by the
  // catalogue "KSPlugins.xml" (copied from the root's "Kernel" folder to
  // the common application folder when missing there).
  void LoadAddins();
  const std::vector<std::unique_ptr<KS3_Addin>>& Addins() const { return m_addins; }
  // The first add-in of the name (without case): its load bit set or
  // cleared for the next start; false for no such add-in.
  bool SetAddinEnabled(const WCHAR* name, bool enabled);
  // The first add-in of the name: its own set-up dialog over the frame;
  // true when that answered success.
  bool ShowAddinDialog(const WCHAR* name);

  // Accessors.
  KS3_FrameWindow* GetFrameWindow() const { return m_frame.get(); }
  KS3_ComponentTabs* GetComponentTabs() const { return m_tabs.get(); }
  ks::ComPtr<IUnknown> GetMainFrameUnknown() const;
  IDispatch* GetApplicationDispatch() const { return m_model->ApplicationDispatch(); }
  IDispatch* GetSettings() const { return m_settings.Get(); }
  IWorkspaceImporterMgr* GetImporterManager() const { return m_importerManager.Get(); }
  KS3_AutomationModel& Model() const { return *m_model; }
  KS3_ApplicationEvents& Events() { return m_events; }
  const AppTexts& Texts() const { return m_texts; }
  bool IsHosted() const { return m_hosted; }
  void SetHosted(bool hosted) { m_hosted = hosted; }
  void SetHostedInControl(bool hosted) { SetHosted(hosted); }
  HWND GetHostWindow() const { return m_hostWindow; }
  void SetHostWindow(HWND window) { m_hostWindow = window; }
  IDispatch* GetOfficeApplication() const { return m_officeApplication.Get(); }
  void SetOfficeApplication(IDispatch* application);
  // The reader control that hosts this application (one new reference).
  IUnknown* GetReaderControl() const;
  void SetReaderControl(IUnknown* control);
  bool HasReaderControl() const { return m_readerControl != nullptr; }
  int GetCommandBarsTop() const { return m_model->CommandBarsTopOffset(); }
  int GetTabHeaderHeight() const;
  int GetTabHeaderMargins() const;
  bool ResetUserData() const { return m_resetUserData; }
  bool OptionFilesPending() const { return m_optionFilesPending; }
  const ks::wstring& OsDescription() const { return m_osText; }
  const ks::wstring& HelpFile() const { return m_helpFile; }
  int StartupComponentId() const { return m_startupComponent; }
  LANGID UiLanguage() const { return m_language; }
  bool Terminated() const { return m_terminated; }

 private:
  static unsigned NextComponentsGeneration();
  void LoadLanguageModule();
  void SetUpFolders();
  bool ComputeResetUserData() const;
  void CreateMainFrameObjects();
  void CreateSettings();
  void RegisterWindowClasses();
  void CreateMainWindows();
  void ConfigureSettings();
  void SplashText(UINT id);
  // Starts the update check's jobs when the user's schedule says so.
  void CheckForUpdates();
  void WriteOptionPages();
  void ShowNoTaker(BSTR verb);
  void DestroyComponents();
  bool Take(KS3_Component* entry, BSTR verb, BSTR parameters);
  void AddEntry(std::unique_ptr<KS3_Component> entry, KS3_ComponentTabWindow* tabWindow);
  std::vector<ks::wstring> Arguments() const;

  std::unique_ptr<KS3_AutomationModel> m_model;
  std::vector<std::unique_ptr<KS3_Addin>> m_addins;
  KS3_ApplicationEvents m_events;
  ks::ComPtr<KS_MainFramePrivate> m_mainFrame;
  std::unique_ptr<KS3_FrameWindow> m_frame;
  std::unique_ptr<KS3_ComponentTabs> m_tabs;
  std::map<int, std::unique_ptr<KS3_Component>> m_components;
  std::vector<KS3_Component*> m_componentOrder;
  KS3_Component* m_active = nullptr;
  unsigned m_componentsGeneration = 0;
  int m_startupComponent = 0;
  ks::wstring m_osText;
  bool m_win2000OrLater = false;
  bool m_nt = false;
  bool m_win98OrMe = false;
  bool m_optionFilesPending = false;
  bool m_resetUserData = false;
  ks::ComPtr<IDispatch> m_settings;
  ks::ComPtr<IWorkspaceImporterMgr> m_importerManager;
  ks::wstring m_title;
  ks::wstring m_helpFile;
  bool m_hosted = false;
  HWND m_hostWindow = nullptr;
  ks::ComPtr<IUnknown> m_readerControl;
  ks::ComPtr<IDispatch> m_officeApplication;
  AppTexts m_texts;
  LANGID m_language = 0;
  int m_busyCommand = -1;
  HACCEL m_accelerators = nullptr;
  std::vector<ks::wstring> m_arguments;
  bool m_terminated = false;
  bool m_comInitialized = false;
  ULONG_PTR m_gdiplusToken = 0;
};

}  // namespace kestrane
