/*
 * Builds the report text for a drawing error from the latch's one-time answer, so once the latch
 * is set the error's message is not even fetched.
 */
#include "viewer3d/src/drawing/orbis_drawing_errors.h"

namespace orbis3d {

DrawingErrorLatch& DrawingErrorLatch::Process() {
  static DrawingErrorLatch latch;
  return latch;
}

std::optional<ks::wstring> DrawingErrorText(DrawingErrorLatch& latch, bool background, const VelError& error) {
  if (!latch.First()) return std::nullopt;
  const ks::wstring message = error.GetMessage();
  if (background) return u"Exception: Drawing background error, " + message;
  return u"Exception: Drawing error, " + message + u" ";
}

}  // namespace orbis3d
