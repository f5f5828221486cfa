// The base of every component: the component window (a VelChildWindow of
// title "KS3_Component" inside the host's window) and the whole component
// contract IKS_ComponentPrivate, written once. A concrete component
// supplies what it does with a verb, whether it takes it now, and how it
// draws; it is usually declared through KS3_ComponentClass
// (framework/src/ks3_component_class.h), which makes it a COM object with
// its automation interface.
//
//   bool CanPerform(KS3_Task& task) override { return task.Is(u"Open"); }
//   bool DoPerform(KS3_Task& task, bool* retry) override {
//     ks::wstring path;
//     if (!task.FirstParameter(path)) return false;
//     ...
//   }
//   void OnDraw(HDC dc) override {
//     HDC buffer = BeginBufferedPaint(dc);
//     Gdiplus::Graphics g(buffer);
//     ... DrawStatusStrip(&g);
//     EndBufferedPaint(dc);
//   }
//
// Verbs: Perform builds a KS3_Task from the verb and its parameter string,
// asks CanPerform and runs DoPerform, or, for async exactly VARIANT_TRUE,
// parks a copy as the one pending verb and runs it from window timer 1002
// 300 ms later (again every 500 ms while DoPerform answers false and asks
// for a retry). No member lets an exception out: the Perform and Check
// members keep their results as set before it, the others answer E_FAIL.
// Texts come from the framework resource module "KS3BaseRes.dll", with
// compiled-in English defaults. Everything runs on the host's UI thread.
#pragma once

#include <initializer_list>
#include <memory>
#include <optional>

#include "framework/iks_component_private.h"
#include "framework/iks_task_progress.h"
#include "framework/src/ks3_task.h"
#include "platform/com/comptr.h"
#include "platform/gdiplus/color.h"
#include "utility/vel_res_module.h"
#include "utility/ui/vel_child_window.h"

namespace Gdiplus {
class Graphics;
}
class VelError;
class KS3_ViewObjDescriptor;

class KS3_BaseComponent : public VelChildWindow, public IKS_ComponentPrivate {
 public:
  // What ks::ComObject answers QueryInterface with for this base.
  using Interface = IKS_ComponentPrivate;

  static constexpr UINT_PTR kVerbTimer = 1002;
  static constexpr UINT kVerbDelay = 300;
  static constexpr UINT kRetryDelay = 500;
  static constexpr Gdiplus::ARGB kDefaultBackColor = 0xFFD2D2D2;
  static constexpr size_t kClientMessageLength = 255;
  static constexpr size_t kRegistrationValueLength = 255;
  static constexpr int kStatusStripHeight = 30;
  static constexpr const WCHAR* kApplicationName = u"Kestrane Professional";
  static constexpr const WCHAR* kWindowTitle = u"KS3_Component";
  static constexpr UINT kInitializationFailedText = 1002;
  static constexpr UINT kInitializationFailedStyle = 0x12010;

  // `name` (may be null) is the component's name and its registration
  // subkey; raises VelComError(E_OUTOFMEMORY) when it cannot be copied.
  explicit KS3_BaseComponent(const WCHAR* name);
  ~KS3_BaseComponent() override;

  // IKS_ComponentPrivate.
  HRESULT STDMETHODCALLTYPE Initialize(LONG* app, LONG* baseWin, IUnknown* mainFrame,
                                       IDispatch* pAutoApplication) override;
  HRESULT STDMETHODCALLTYPE GetName(BSTR* pVal) override;
  HRESULT STDMETHODCALLTYPE GetID(LONG* pVal) override;
  HRESULT STDMETHODCALLTYPE GetProgId(BSTR* pVal) override;
  HRESULT STDMETHODCALLTYPE GetDllName(BSTR* pVal) override;
  HRESULT STDMETHODCALLTYPE GetMainFrame(IUnknown** mainFrame) override;
  HRESULT STDMETHODCALLTYPE GetHWnd(HWND* hwnd) override;
  HRESULT STDMETHODCALLTYPE WindowAnchor(int anchorBits, int value) override;
  HRESULT STDMETHODCALLTYPE WindowShow(int nCmdShow) override;
  HRESULT STDMETHODCALLTYPE WindowResize(int w, int h) override;
  HRESULT STDMETHODCALLTYPE WindowDraw(HDC dc) override;
  HRESULT STDMETHODCALLTYPE TranslateAcceleratorW(MSG* lpmsg) override;
  HRESULT STDMETHODCALLTYPE Perform(BSTR Verb, BSTR parameter, VARIANT_BOOL async, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE CheckPerform(BSTR Verb, BSTR parameter, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE CheckUIState(BSTR Verb, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE Perform2(BSTR Verb, VARIANT par, VARIANT* result) override;
  HRESULT STDMETHODCALLTYPE CheckPerform2(BSTR Verb, VARIANT par, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE Perform3(BSTR Verb, VARIANT par1, VARIANT par2, VARIANT* result) override;
  HRESULT STDMETHODCALLTYPE CheckPerform3(BSTR Verb, VARIANT par1, VARIANT par2, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE WindowActivate(VARIANT_BOOL activate) override;
  HRESULT STDMETHODCALLTYPE Dispatch(BSTR Verb, VARIANT* pvarReturn, VARIANT param1, VARIANT param2,
                                     VARIANT param3) override;
  HRESULT STDMETHODCALLTYPE PutExternalApplication(IDispatch* pAppVal) override;

  // The window base's hooks: timer 1002 runs the pending verb (a component
  // that overrides the hook passes 1002 on here); the paint hook, also what
  // WindowDraw calls, is the component's.
  void OnTimer(UINT_PTR id) override;
  void OnDraw(HDC dc) override = 0;
  // The window's close hook, and the component's: release what it holds
  // (documents, controls, dialogs). The component's own Close member calls
  // it, not the base; true lets a closed window go.
  bool OnClose() override = 0;
  using VelWinBase::OnActivate;

  // The component's own operations.
  // Builds the content; the window exists.
  virtual void OnInitialize() = 0;
  // First and second notification after WindowShow showed or hid the window.
  virtual void OnShow(int nCmdShow) = 0;
  virtual void OnShown(int nCmdShow) = 0;
  // True when the component translated the key message.
  virtual bool TranslateAccel(MSG*) { return false; }
  // Store and read back the component's own settings through its host.
  virtual void SaveSettings() {}
  virtual void LoadSettings() {}
  // Runs a verb: true when done; false with *retry set asks for another
  // attempt of a parked verb.
  virtual bool DoPerform(KS3_Task& task, bool* retry) = 0;
  // Whether the component takes this verb with these parameters now.
  virtual bool CanPerform(KS3_Task& task) = 0;
  // Whether the verb's command is shown checked.
  virtual bool GetUIState(KS3_Task& task) = 0;
  // CanPerform and DoPerform for verbs with VARIANT arguments; by default
  // nothing is taken and the result is VT_BOOL false.
  virtual bool CanPerformEx(KS3_Task&) { return false; }
  virtual void DoPerformEx(KS3_Task& task, VARIANT* result);
  // The component's tab became active or inactive.
  virtual void OnActivate(bool active) = 0;
  // A copy of the status message (null when there is none); E_INVALIDARG for a null pointer.
  virtual HRESULT GetStatusText(BSTR* text);
  // Keeps at most 255 characters of the text (null: empty) and repaints.
  // A host reads it through the component window (framework/ks3_client_message.h).
  virtual void SetClientMessage(const WCHAR* text);
  virtual const WCHAR* GetClientMessage() const { return m_clientMessage; }
  // The bottom 30 pixels of the window: the back colour and, with a client
  // message, its framed text.
  virtual void DrawStatusStrip(Gdiplus::Graphics* graphics);

  // The descriptor of the document an open verb's parameters name: a
  // server document ("(REMOTE)" and its six parts, or a streaming link
  // with "&p_Pwd="), a URL, or a local file (framework/src/documents/).
  // Owned by the caller; null for a "(REMOTE)" request with a part missing.
  KS3_ViewObjDescriptor* CreateDescriptor(KS3_Task& task);

  // Where the running verb reports how far it has come: a task list hands
  // its progress dialog here before it runs its tasks; null when no one
  // listens. Verb handlers call Progress on it when it is set.
  void SetTaskProgress(IKS_TaskProgress* progress) { m_taskProgress = progress; }
  IKS_TaskProgress* GetTaskProgress() const { return m_taskProgress.Get(); }

  // The status message becomes an empty text.
  void ClearStatusText();
  // Forgets the process's enterprise-server client and its signatures.
  static void ReleaseSharedClient();

  bool IsInitialized() const { return m_initialized; }
  const KS3_Task& GetPendingVerb() const { return m_pending; }
  IUnknown* GetMainFrameObject() const { return m_mainFrame.Get(); }
  IDispatch* GetAutomationApplication() const { return m_automation.Get(); }
  IDispatch* GetExternalApplication() const { return m_external.Get(); }
  Gdiplus::ARGB GetBackColor() const { return m_backColor; }
  void SetBackColor(Gdiplus::ARGB colour) { m_backColor = colour; }
  const VelResModule& GetResources() const { return m_resources; }
  // The component's own language module, whose texts its automation part
  // shows (KS3_AutoBaseComponent::ShowClientMessage); null without one.
  HMODULE GetLanguageModule() const { return m_languageModule; }
  void SetLanguageModule(HMODULE module) { m_languageModule = module; }

 protected:
  // Reads "CLSID", "ProgID", "ID" and "dll" of the component's subkey of
  // the installed application; without the subkey nothing changes.
  void ReadRegistration();
  // Creates the window, keeps the host's objects and builds the content;
  // a failure is shown to the user and goes no further.
  void DoInitialize(VelApp* app, VelWinBase* baseWin, IUnknown* mainFrame, IDispatch* pAutoApplication);

 private:
  // A Check member: *result false, then the hook's answer on the verb
  // object `fill` completes.
  template <class Fill, class Ask>
  HRESULT Answer(BSTR verb, VARIANT_BOOL* result, Fill fill, Ask ask);
  // Perform2 and Perform3: DoPerformEx with the VARIANT arguments.
  HRESULT PerformEx(BSTR verb, VARIANT* result, std::initializer_list<const VARIANT*> arguments);
  void ShowInitializationFailure(const VelError* error);
  void DestroyComponentWindow();
  void FreeTexts();

  bool m_initialized = false;
  KS3_Task m_pending;
  BSTR m_name = nullptr;
  LONG m_id = -1;
  BSTR m_clsidText = nullptr;
  BSTR m_dllName = nullptr;
  BSTR m_progId = nullptr;
  ks::ComPtr<IUnknown> m_mainFrame;
  ks::ComPtr<IDispatch> m_automation;
  Gdiplus::ARGB m_backColor = kDefaultBackColor;
  ks::ComPtr<IDispatch> m_external;
  ks::ComPtr<IKS_TaskProgress> m_taskProgress;
  std::optional<ks::wstring> m_statusMessage;
  WCHAR m_clientMessage[kClientMessageLength + 1] = {};
  VelResModule m_resources;
  HMODULE m_languageModule = nullptr;
};
