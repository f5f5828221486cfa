// The dialog template of the framework: a dialog resource bound to an
// object whose control map dispatches the controls' notifications.
//
//   class Ask : public VelDialog<Ask> {
//    public:
//     Ask() : VelDialog<Ask>(module, 300, static_cast<VelWinBase*>(nullptr)) {}
//     void OnInitDialog() override { AddControl(GetDlgItem(m_hwnd, 10), BN_CLICKED, &Ask::OnMore); }
//     void OnMore(LPARAM) { ... }
//   };
//   int result = Ask().DoModal();
//
// Modeless dialogs are created with CreateModeless; the host's message loop
// passes keys to the application's active modeless dialog (IsDialogMessageW).
#pragma once

#include "utility/vel_observer.h"
#include "utility/ui/vel_control_container.h"
#include "utility/ui/vel_dialog_base.h"

template <class T>
class VelDialog : public VelDialogBase, public VelControlContainer<T>, public VelObserver<RECT> {
 public:
  VelDialog(HINSTANCE module, UINT resourceId, VelWinBase* parent) : VelDialogBase(module, resourceId, parent) {}
  VelDialog(HINSTANCE module, UINT resourceId, HWND parent) : VelDialogBase(module, resourceId, parent) {}
  ~VelDialog() override { this->RemoveAllControls(); }

  void OnNotify(HWND control, int code, LPARAM data) override {
    this->DispatchControl(static_cast<T*>(this), control, code, data);
  }
  bool Update(const RECT& parentClient) override {
    LayOut(parentClient);
    return true;
  }
};
