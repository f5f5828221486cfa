// What every framework dialog shares, whatever its class: the dialog
// procedure that turns dialog messages into the VelWinBase operations, the
// modal and modeless runs, and the end of a run. VelDialog<T> adds the
// control map and anchoring on top; derive dialogs from VelDialog<T>.
#pragma once

#include "platform/ui/dialog.h"
#include "platform/ui/styles.h"
#include "utility/ui/vel_anchor.h"
#include "utility/ui/vel_win_base.h"

class VelDialogBase : public VelWinBase {
 public:
  // The application and parent handle come from `parent` (the process-wide
  // application and no parent when null).
  VelDialogBase(HINSTANCE module, UINT resourceId, VelWinBase* parent);
  VelDialogBase(HINSTANCE module, UINT resourceId, HWND parent);
  // A running modeless dialog is destroyed, a running modal one ended with
  // IDCANCEL.
  ~VelDialogBase() override;

  static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM w, LPARAM l);

  // Runs the dialog resource modally; its result, or -1 when it cannot be
  // created.
  virtual int DoModal();
  virtual void OnInitDialog() {}
  // End a running dialog with IDOK and IDCANCEL.
  virtual void OnOK() { EndWith(IDOK); }
  virtual void OnCancel() { EndWith(IDCANCEL); }

  // Creates the dialog resource (or an in-memory template) modeless and
  // hidden unless the template is visible; false when it cannot be created.
  bool CreateModeless();
  bool CreateModelessIndirect(const DLGTEMPLATE* dialogTemplate);
  // Runs an in-memory template modally.
  int DoModalIndirect(const DLGTEMPLATE* dialogTemplate);

  bool IsModeless() const { return m_modeless; }
  bool IsEnded() const { return m_ended; }
  HWND GetParentHwnd() const { return m_parentHwnd; }
  void Anchor(int edges, int margin) { m_anchor.Add(edges, margin); }

 protected:
  // Ends a running dialog with `result` and sets the ended flag.
  void EndWith(int result);
  // Lays the dialog out in its parent's client rectangle.
  void LayOut(const RECT& parentClient);

  bool m_ended = true;
  HINSTANCE m_module;
  UINT m_resourceId;
  HWND m_parentHwnd;
  bool m_modeless = false;
  UINT m_modelessMessage = 0;
  VelAnchor m_anchor;
};
