// KSCommandBar: the automation wrapper of one bar of the frame's command
// bars (IKSCommandBar): a bar of the frame, one a script added, or the
// drop-down bar of a popup. It keeps its controls collection for its life.
//
//   ks::ComPtr<KSCommandBar> bar = KSCommandBar::Wrap(app, nullptr, kitBar);
//
// Made by a client (by its class id, or aggregated) it wraps no kit bar:
// BarId and Width 0, Visible false, Controls and Name null, writes ignored.
// The parent popup of a drop-down is not counted: it tells the bar when
// it goes.
#pragma once

#include "app/iks_command_bars.h"
#include "platform/com/comobject.h"
#include "platform/com/comptr.h"

namespace kestrane {

class KS3_App;
class KSCommandBarControls;

class KSCommandBar final : public ks::ComObject<KSCommandBar, ks::Dual<IKSCommandBar>> {
 public:
  static constexpr bool kAggregatable = true;
  static constexpr bool kApartmentThreaded = true;
  ~KSCommandBar() override;
  static ks::ComPtr<KSCommandBar> Wrap(KS3_App* app, IKSCommandBarControl* parent, IDispatch* kitBar);

  IDispatch* Kit() const { return m_kit.Get(); }
  KSCommandBarControls* ControlList() const { return m_controls.Get(); }
  void ForgetParent() { m_parent = nullptr; }

  HRESULT STDMETHODCALLTYPE get_Application(IDispatch** application) override;
  HRESULT STDMETHODCALLTYPE get_BarId(LONG* id) override;
  HRESULT STDMETHODCALLTYPE get_Controls(IKSCommandBarControls** controls) override;
  HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override;
  HRESULT STDMETHODCALLTYPE put_Name(BSTR name) override;
  HRESULT STDMETHODCALLTYPE get_Parent(IKSCommandBarControl** popup) override;
  HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL* visible) override;
  HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL visible) override;
  HRESULT STDMETHODCALLTYPE get_Width(LONG* width) override;
  HRESULT STDMETHODCALLTYPE put_Width(LONG width) override;
  HRESULT STDMETHODCALLTYPE FindControl(VARIANT type, LONG id, VARIANT visible, VARIANT recursive,
                                        IKSCommandBarControl** control) override;

 private:
  KS3_App* m_app = nullptr;
  IKSCommandBarControl* m_parent = nullptr;
  ks::ComPtr<IDispatch> m_kit;
  ks::ComPtr<KSCommandBarControls> m_controls;
};

// The application's automation object (one reference), or null: of `app`,
// else of the process's application.
HRESULT CommandBarsApplication(KS3_App* app, IDispatch** application);

}  // namespace kestrane
