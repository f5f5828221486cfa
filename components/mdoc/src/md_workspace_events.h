// The receiver of a workspace object's events (_IWorkspaceEvents) for the
// automation workspace KS_MDWorkspace: each event's arguments checked and
// converted, then the workspace's handler of that event called.
//
//   auto sink = ks::MakeComObject<mdoc::KS_MDWorkspaceEventSink>(automationWorkspace);
//   sink->Connect(workspace);      // holds the workspace while connected
//   ...
//   sink->Disconnect();
//
// Invoke takes at most two positional arguments, the progress as VT_I2
// and the others as VT_BSTR (DISP_E_TYPEMISMATCH with the argument's
// position when one cannot be converted), checks each event's count
// (DISP_E_BADPARAMCOUNT) and answers DISP_E_MEMBERNOTFOUND for any other
// dispid. GetIDsOfNames knows the events and their argument names without
// regard to case.
#pragma once

#include "platform/com/comobject.h"
#include "platform/com/comptr.h"
#include "platform/com/connectionpoint.h"
#include "workspace/iworkspace.h"

namespace mdoc {

class KS_MDWorkspace;

// The events' dispids.
enum WorkspaceEventId : DISPID {
  kReadFileProgress = 1,
  kWriteFileProgress = 2,
  kWorksheetAdded = 3,
  kWorksheetNew = 4,
  kWorksheetRemoved = 5,
  kWorksheetRenamed = 6,
  kWorksheetMoved = 7,
};

class KS_MDWorkspaceEventSink final : public ks::ComObject<KS_MDWorkspaceEventSink, IDispatch> {
 public:
  static constexpr bool kApartmentThreaded = true;

  explicit KS_MDWorkspaceEventSink(KS_MDWorkspace* handlers) : m_handlers(handlers) {}
  ~KS_MDWorkspaceEventSink() override { Disconnect(); }

  HRESULT QueryOtherInterface(REFIID riid, void** ppv);

  // False when the workspace has no point for the events.
  bool Connect(IWorkspace* workspace);
  void Disconnect();
  IWorkspace* Source() const { return m_source.Get(); }
  // The handlers are gone: events are heard and dropped.
  void Forget() { m_handlers = nullptr; }

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO*, UINT* argError) override;

 private:
  KS_MDWorkspace* m_handlers;
  ks::ComPtr<IWorkspace> m_source;
  ks::ComPtr<IConnectionPoint> m_point;
  DWORD m_cookie = 0;
};

}  // namespace mdoc
