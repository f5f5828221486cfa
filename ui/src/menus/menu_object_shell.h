// KsuiMenuObjectShell: the COM face of a menu object of the UI library (the
// background's, the ruler's and the 2D page's menus): bound to a viewer
// control (IOrbis unless `Control` names another, as IPlover) with
// SetViewer, it makes its command object (a CommandMap) for that control,
// shows the popup (TrackPopupMenu) or runs one command (ExecuteCommand).
//
//   class KsuiBackgroundMenu final
//       : public ksui::KsuiMenuObjectShell<KsuiBackgroundMenu, IKsuiBackgroundMenu, _IKsuiBackgroundMenuEvents> {
//    public:
//     std::unique_ptr<ksui::CommandMap> MakeCommands(IOrbis* control) { ... }   // Control*
//   };
//
// A failed binding leaves the object unbound (E_FAIL from the other two
// members until the next one succeeds). A handler's COM error comes back as
// its HRESULT, any other exception as E_FAIL. The class allows aggregation;
// its events interface declares no events; ISupportErrorInfo answers S_OK
// for the default interface only.
#pragma once

#include <memory>

#include "platform/com/com_guard.h"
#include "platform/com/comobject.h"
#include "platform/com/comptr.h"
#include "platform/com/connectionpoints.h"
#include "platform/com/errorinfo.h"
#include "platform/com/ole_control.h"
#include "ui/ksui_cmdid.h"
#include "ui/src/menus/command_map.h"
#include "utility/vel_com_error.h"
#include "viewer3d/iorbis.h"

namespace ksui {

template <class Derived, class Interface, class Events, class Control = IOrbis>
class KsuiMenuObjectShell
    : public ks::ComObject<Derived, ks::Dual<Interface>, ks::ConnectionPointContainerImpl, IProvideClassInfo2,
                           ISupportErrorInfo> {
 public:
  static constexpr bool kAggregatable = true;
  using DefaultInterface = Interface;

  KsuiMenuObjectShell() { this->AddConnectionPoint(ks::IidOf<Events>()); }

  HRESULT STDMETHODCALLTYPE SetViewer(IUnknown* viewer) override {
    if (!viewer) return E_INVALIDARG;
    commands_.reset();
    control_.Reset();
    return Run([&]() -> HRESULT {
      ks::ComPtr<Control> control;
      const HRESULT hr = viewer->QueryInterface(ks::IidOf<Control>(), control.PutVoid());
      if (FAILED(hr) || !control) return FAILED(hr) ? hr : E_NOINTERFACE;
      std::unique_ptr<CommandMap> commands = static_cast<Derived*>(this)->MakeCommands(control.Get());
      if (!commands) return E_FAIL;
      control_ = control;
      commands_ = std::move(commands);
      return S_OK;
    });
  }

  HRESULT STDMETHODCALLTYPE TrackPopupMenu(LONGLONG window) override {
    if (!window) return E_INVALIDARG;
    if (!commands_) return E_FAIL;
    return Run([&] {
      const int chosen = commands_->TrackPopup();
      if (chosen != 0 && commands_->Execute(chosen)) {
        const HRESULT hr = control_->Refresh();
        if (FAILED(hr)) throw VelComError(hr, ks::IidOf<Control>());
      }
      return S_OK;
    });
  }

  HRESULT STDMETHODCALLTYPE ExecuteCommand(CMDID command, VARIANT_BOOL* result) override {
    if (!result || command == 0) return E_INVALIDARG;
    *result = VARIANT_FALSE;
    if (!commands_) return E_FAIL;
    return Run([&] {
      if (commands_->Execute(command)) *result = VARIANT_TRUE;
      return S_OK;
    });
  }

  HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** info) override {
    if (info) *info = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetGUID(DWORD kind, GUID* guid) override {
    if (!guid) return E_POINTER;
    if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID) return E_INVALIDARG;
    *guid = ks::IidOf<Events>();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID riid) override {
    return riid == ks::IidOf<Interface>() ? S_OK : S_FALSE;
  }
  HRESULT QueryOtherInterface(REFIID riid, void** ppv) {
    if (riid != ks::IidOf<IProvideClassInfo>()) return E_NOINTERFACE;
    *ppv = static_cast<IProvideClassInfo*>(static_cast<IProvideClassInfo2*>(this));
    this->AddRef();
    return S_OK;
  }

  // The command object while bound (tests read its states).
  CommandMap* Commands() const { return commands_.get(); }

 private:
  template <class Body>
  static HRESULT Run(Body&& body) {
    try {
      return body();
    } catch (const VelComError& error) {
      return error.Error();
    } catch (...) {
      return E_FAIL;
    }
  }

  ks::ComPtr<Control> control_;
  std::unique_ptr<CommandMap> commands_;
};

}  // namespace ksui
