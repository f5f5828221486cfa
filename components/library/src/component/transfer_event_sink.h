// The Library's hooks on the enterprise client's events (_IKseAPEvents,
// platform/kseap/ikseap_events.h): per source object one sink advised on
// its connection point, with the upload (index 0) and download (index 1)
// progress events bound to the component's OnTransferProgress. The sink
// takes its arguments by position: dispids 1 and 2 exactly three (long,
// long, short), dispid 3 exactly one (long, never bound); a wrong count is
// DISP_E_BADPARAMCOUNT, an argument that does not convert
// DISP_E_TYPEMISMATCH with its index, another dispid DISP_E_MEMBERNOTFOUND,
// and no handler runs then.
//
//   sink.Hook(0, client);      // advised on the first hook of the source
//   ...                        // UploadFileProgress(id, upload, 50) -> progress 0.5
//   sink.Unhook(0, client);    // unadvised when nothing of it stays bound
#pragma once

#include <memory>
#include <vector>

#include "platform/com/comptr.h"
#include "platform/com/dispatch.h"

struct IConnectionPoint;

namespace ksdrep {

class KS3_DesignRepositoryComponent;
class TransferEvents;

class TransferEventSink {
 public:
  explicit TransferEventSink(KS3_DesignRepositoryComponent* owner);
  ~TransferEventSink();

  // -1 (and nothing done) for an index other than 0 and 1; else the
  // connection point's HRESULT (S_OK when the event was bound already).
  HRESULT Hook(int index, IUnknown* source);
  HRESULT Unhook(int index, IUnknown* source);

  // The sink object a source sees (tests fire events at it).
  IDispatch* SinkOf(IUnknown* source) const;

 private:
  struct Entry;
  Entry* Find(IUnknown* source) const;

  KS3_DesignRepositoryComponent* m_owner;
  std::vector<std::unique_ptr<Entry>> m_entries;
};

}  // namespace ksdrep
