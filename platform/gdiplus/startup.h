// Starting and stopping the GDI+ layer, as a module that draws does once
// before its first GDI+ object. The layer keeps no state that needs it, so
// the calls count the starts for the modules that check their own pairing:
//
//   Gdiplus::GdiplusStartupInput input;
//   ULONG_PTR token = 0;
//   if (Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok) ...
//   Gdiplus::GdiplusShutdown(token);
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/gdiplus/status.h"

namespace Gdiplus {

struct GdiplusStartupInput {
  UINT GdiplusVersion = 1;
  void* DebugEventCallback = nullptr;
  BOOL SuppressBackgroundThread = FALSE;
  BOOL SuppressExternalCodecs = FALSE;
};

struct GdiplusStartupOutput {
  void* NotificationHook = nullptr;
  void* NotificationUnhook = nullptr;
};

// The version the layer reports for its library file.
struct GdiplusFileVersion {
  WORD major, minor, build, revision;
};
inline constexpr GdiplusFileVersion kGdiplusFileVersion{5, 2, 0, 0};

// InvalidParameter without a token or input; UnsupportedGdiplusVersion for
// a version other than 1. A token is handed out once per start.
KS_PLATFORM_API Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input,
                                      GdiplusStartupOutput* output);
// Ends the start of that token; an unknown token changes nothing.
KS_PLATFORM_API void GdiplusShutdown(ULONG_PTR token);
// How many starts of the process have not been shut down.
KS_PLATFORM_API int GdiplusActiveStarts();

}  // namespace Gdiplus
