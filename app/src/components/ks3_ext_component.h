// KS3_ExtComponent: the host's side of a component a script added
// (Components.Add): an object with IKSComponent only. It keeps a child
// window of its own in the tab window, laid out by its anchors, and the
// component's window fills that child. It hears no verbs and no keys.
#pragma once

#include "app/iks_component.h"
#include "app/src/components/ks3_base_component.h"
#include "platform/com/comptr.h"
#include "utility/ui/vel_child_window.h"

namespace kestrane {

class KS3_ExtComponent final : public KS3_BaseComponent, public VelChildWindow {
 public:
  KS3_ExtComponent(KS3_App* app, KS3_ComponentTabWindow* tabWindow);
  ~KS3_ExtComponent() override;

  // The child window in the tab window, then the component's own window
  // in it; failures leave the component without a window.
  void CreateWindow(IKSComponent* component);
  HWND ComponentWindow() const { return m_componentWindow; }

  IDispatch* GetDispatch() override;
  void WindowShow(int showCommand) override;
  void WindowResize() override;
  void WindowDraw() override;
  void WindowAnchor(int anchorBits, int margin) override;
  void WindowActivate(bool active) override;
  HRESULT TranslateAcceleratorW(MSG*) override { return E_NOTIMPL; }
  HRESULT Perform(BSTR, BSTR, VARIANT_BOOL, VARIANT_BOOL*) override { return S_OK; }
  HRESULT CheckPerform(BSTR, BSTR, VARIANT_BOOL*) override { return S_OK; }
  HRESULT CheckUIState(BSTR, VARIANT_BOOL*) override { return S_OK; }
  HRESULT Perform2(BSTR, VARIANT, VARIANT*) override { return S_OK; }
  HRESULT CheckPerform2(BSTR, VARIANT, VARIANT_BOOL*) override { return S_OK; }
  ks::wstring GetName() override;
  ks::wstring GetResourceDll() override;

  // The child's own size: the component's window follows.
  void OnSize() override;
  // The component's window paints itself.
  void OnDraw(HDC) override;

 private:
  HWND m_componentWindow = nullptr;
  ks::ComPtr<IKSComponent> m_component;
};

}  // namespace kestrane
