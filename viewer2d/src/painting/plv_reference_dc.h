// PlvReferenceDc: a device context of the control's window (of the screen
// while it has none) that a metafile is recorded against, given back when
// the recording is done. The drawings and the markups record with it.
//
//   PlvReferenceDc reference(*control);
//   Gdiplus::Metafile picture(reference.Get(), Gdiplus::EmfTypeEmfPlusDual);
#pragma once

#include "platform/gdi/device_context.h"
#include "platform/ui/paint.h"
#include "viewer2d/src/control/plover.h"

namespace plover {

class PlvReferenceDc {
 public:
  explicit PlvReferenceDc(CPlover& control) {
    control.GetWinHandle(&window_);
    dc_ = window_ ? GetDC(window_) : nullptr;
    if (!dc_) {
      window_ = nullptr;
      dc_ = CreateCompatibleDC(nullptr);
    }
  }
  ~PlvReferenceDc() {
    if (window_)
      ReleaseDC(window_, dc_);
    else if (dc_)
      DeleteDC(dc_);
  }
  PlvReferenceDc(const PlvReferenceDc&) = delete;
  PlvReferenceDc& operator=(const PlvReferenceDc&) = delete;
  HDC Get() const { return dc_; }

 private:
  HWND window_ = nullptr;
  HDC dc_ = nullptr;
};

}  // namespace plover
