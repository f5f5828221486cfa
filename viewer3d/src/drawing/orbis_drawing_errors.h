// The drawing errors of the 3D control's passes: the first one of the
// process is reported, later ones are not (a frame drawn 30 times a second
// would otherwise bury the user in the same message).
//
//   if (auto text = orbis3d::DrawingErrorText(DrawingErrorLatch::Process(), false, error))
//     reporter.ReportError(orbis3d::kOrbisErrorDrawing, text->c_str());
#pragma once

#include <atomic>
#include <optional>

#include "platform/base/wstr.h"
#include "utility/vel_error.h"

namespace orbis3d {

// Codes of the scene pass's errors: putting the saved picture back, and
// drawing the scene.
constexpr LONG kOrbisErrorDrawingBackground = static_cast<LONG>(0xC00407E4);
constexpr LONG kOrbisErrorDrawing = static_cast<LONG>(0xC00407DA);

class DrawingErrorLatch {
 public:
  // True the first time only.
  bool First() { return !reported_.exchange(true); }
  bool Reported() const { return reported_.load(); }
  // The process's latch; never cleared.
  static DrawingErrorLatch& Process();

 private:
  std::atomic<bool> reported_{false};
};

// The text to report for `error`, or none when the latch was set before:
// "Exception: Drawing background error, <message>" for the saved picture,
// "Exception: Drawing error, <message> " for the scene.
std::optional<ks::wstring> DrawingErrorText(DrawingErrorLatch& latch, bool background, const VelError& error);

}  // namespace orbis3d
