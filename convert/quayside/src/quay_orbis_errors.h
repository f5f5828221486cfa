// QuayOrbisErrors: the 3D control's Error events, heard so that a failed
// load can say why. The control reports a refused file only through its
// Error event (or its overlay, which no one sees here); the holder keeps
// the last report's reader's reason for the failure it raises.
//
//   ks::ComPtr<QuayOrbisErrors> errors = ks::MakeComObject<QuayOrbisErrors>();
//   errors->Connect(control);        // "errorevent:on" added to the control's style
//   errors->Clear();
//   ... SceneImportFile fails ...
//   errors->Reason();                // "version 1103 is newer than ... (1102)."
//   errors->Disconnect();
#pragma once

#include "platform/base/wstr.h"
#include "platform/com/comobject.h"
#include "platform/com/comptr.h"
#include "platform/com/connectionpoint.h"

namespace quayside {

class QuayOrbisErrors final : public ks::ComObject<QuayOrbisErrors, IDispatch> {
 public:
  // Turns the control's error events on and connects to them; false when
  // the control offers none.
  bool Connect(IDispatch* control);
  void Disconnect();
  void Clear() { last_.clear(); }
  // The reader's reason of the last report: its last line, without the
  // file name the reader puts before it (the caller names the file);
  // empty when no report came.
  ks::wstring Reason() const;

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                   UINT*) override;
  HRESULT QueryOtherInterface(REFIID riid, void** ppv);

 private:
  ks::ComPtr<IConnectionPoint> point_;
  DWORD cookie_ = 0;
  ks::wstring last_;
};

}  // namespace quayside
