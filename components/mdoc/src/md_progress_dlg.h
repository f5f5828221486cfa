// KS_MDProgressDlg: the small modeless window that shows what the
// multi-document component is opening, importing or saving. It is at once
// a dialog (template 136 of the component's language module) and a COM
// object: the workspace reports through IWorkspaceProgress2, a view-object
// descriptor through IKS_TaskProgress while it downloads. The dialog cannot
// stop the work: OK, Cancel, Escape or its close box only remove the
// window, and later reports find none.
//
//   ks::ComPtr<mdoc::KS_MDProgressDlg> dialog = mdoc::KS_MDProgressDlg::Make(componentWindow);
//   workspace->SetQuayCallbacks(manager, importers, dialog.Get());
//   dialog->CreateWindowModeless();          // hidden until the first report that shows text
//   dialog->SetFirstLine(u"Opening the documents...");
//   ... workspace->Open(...) reports UpdateProgress(1, 3), UpdateProgressPct(0.5f) ...
//   dialog->DestroyDialogWindow();
//
// Reports to an instance without a window change nothing on screen and
// still answer S_OK. UI thread only; the dialog pumps no messages, it
// repaints the controls it changes.
#pragma once

#include "framework/iks_task_progress.h"
#include "platform/com/comobject.h"
#include "platform/com/ole_control.h"
#include "utility/ui/vel_dialog.h"
#include "workspace/iworkspace_host.h"

namespace mdoc {

class KS_MDProgressDlg final
    : public VelDialog<KS_MDProgressDlg>,
      public ks::ComObject<KS_MDProgressDlg, IWorkspaceProgress2, IKS_TaskProgress, IProvideClassInfo> {
 public:
  static constexpr UINT kTemplate = 136;
  static constexpr int kFirstLine = 1000;
  static constexpr int kSecondLine = 1001;
  static constexpr int kBar = 1002;
  static constexpr int kCountText = 1003;
  static constexpr int kIcon = 1060;
  static constexpr size_t kLastTextLength = 1024;

  // Template 136 of the component's language module, over `parent`.
  explicit KS_MDProgressDlg(HWND parent = nullptr);
  ~KS_MDProgressDlg() override;
  static ks::ComPtr<KS_MDProgressDlg> Make(HWND parent) { return ks::MakeComObject<KS_MDProgressDlg>(parent); }

  // IWorkspaceProgress is answered as the base of IWorkspaceProgress2.
  HRESULT QueryOtherInterface(REFIID riid, void** ppv);

  // IWorkspaceProgress
  HRESULT STDMETHODCALLTYPE SetTitle(BSTR bstrTitle) override;
  HRESULT STDMETHODCALLTYPE SetLine(ULONG dwLineNum, BSTR bstrString, VARIANT_BOOL fCompactPath) override;
  HRESULT STDMETHODCALLTYPE UpdateProgress(ULONG dwCompleted, ULONG dwTotal) override;
  // IWorkspaceProgress2
  HRESULT STDMETHODCALLTYPE UpdateProgressPct(float percentCompleted) override;
  // IKS_TaskProgress
  HRESULT STDMETHODCALLTYPE Progress(float perc) override;
  // IProvideClassInfo: no type information stands behind the object.
  HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** ppTI) override;

  // The component's side.
  bool CreateWindowModeless();
  void DestroyDialogWindow();
  void SetFirstLine(const WCHAR* text) { SetControlText(m_firstLine, text); }
  void SetSecondLine(const WCHAR* text) { SetControlText(m_secondLine, text); }
  // Both lines empty, "0%", the bar at 0.
  void Reset();
  bool HasWindow() const;
  // The last progress text, as the reports compare it.
  const WCHAR* GetLastText() const { return m_lastText; }

  void OnInitDialog() override;
  void OnOK() override { DestroyDialogWindow(); }
  void OnCancel() override { DestroyDialogWindow(); }
  void OnDraw(HDC) override {}

 private:
  void SetControlText(HWND control, const WCHAR* text);
  // Stores the text; true when it differs from the last one.
  bool TakeText(const ks::wstring& text);
  void ShowDialog();

  HWND m_firstLine = nullptr;
  HWND m_secondLine = nullptr;
  HWND m_bar = nullptr;
  HWND m_countText = nullptr;
  HWND m_iconControl = nullptr;
  HICON m_icon = nullptr;
  HMODULE m_iconModule = nullptr;
  bool m_destroyed = false;
  WCHAR m_lastText[kLastTextLength] = {};
};

}  // namespace mdoc
