// The download worker of the progress window: downloads the source to the
// destination with the window's status callback, then arms timer 0 (100 ms)
// on the window; its exit code is the download's HRESULT.
//
//   DownloadJob job{dialog, cancelEvent, source, destination, &gate};
//   HANDLE worker = CreateThread(nullptr, 0, DownloadThread, &job, 0, nullptr);
#pragma once

#include "platform/base/file.h"
#include "platform/base/types.h"
#include "platform/ui/window_types.h"

namespace fetchling {

class QuestionGate;

struct DownloadJob {
  HWND dialog;
  HANDLE cancel;
  const WCHAR* source;
  const WCHAR* destination;
  QuestionGate* gate;
};

inline constexpr UINT_PTR kFinishTimer = 0;
inline constexpr UINT kFinishPeriodMs = 100;

DWORD DownloadThread(LPVOID job);

}  // namespace fetchling
