// KS3_StdComponent: the host's side of a registered component, an
// in-process COM object with the component contract IKS_ComponentPrivate.
// It observes its tab window and sizes the component with it.
#pragma once

#include "app/src/components/ks3_base_component.h"
#include "framework/iks_component_private.h"
#include "platform/com/comptr.h"
#include "utility/vel_observer.h"

namespace kestrane {

class KS3_StdComponent final : public KS3_BaseComponent, public VelObserver<RECT> {
 public:
  KS3_StdComponent(KS3_App* app, KS3_ComponentTabWindow* tabWindow, ks::wstring name, ks::wstring dll);
  ~KS3_StdComponent() override;

  // Creates the component by ProgID and initialises it in the tab window:
  // VelError with text 1031 when it cannot be created, 1032 when it lacks
  // the contract.
  void CreateComponentObject(const WCHAR* progId);
  IKS_ComponentPrivate* Contract() const { return m_component.Get(); }

  IDispatch* GetDispatch() override;
  void WindowShow(int showCommand) override;
  void WindowResize() override;
  void WindowDraw() override {}
  void WindowAnchor(int anchorBits, int margin) override;
  void WindowActivate(bool active) override;
  HRESULT TranslateAcceleratorW(MSG* message) override;
  HRESULT Perform(BSTR verb, BSTR parameters, VARIANT_BOOL async, VARIANT_BOOL* result) override;
  HRESULT CheckPerform(BSTR verb, BSTR parameters, VARIANT_BOOL* result) override;
  HRESULT CheckUIState(BSTR verb, VARIANT_BOOL* result) override;
  HRESULT Perform2(BSTR verb, VARIANT parameter, VARIANT* result) override;
  HRESULT CheckPerform2(BSTR verb, VARIANT parameter, VARIANT_BOOL* result) override;
  ks::wstring GetName() override { return m_name; }
  ks::wstring GetResourceDll() override { return m_dll; }

  // The tab window was sized.
  bool Update(const RECT&) override;

 private:
  ks::wstring m_name;
  ks::wstring m_dll;
  ks::ComPtr<IKS_ComponentPrivate> m_component;
};

}  // namespace kestrane
