// KS_ImporterProgress: the progress popup an importer creates for itself
// (import/sdkapp/iks_importer_progress.h). Its window, a text line and a
// bar, is made hidden with the object and destroyed with it; QuietMode
// shows and hides it. The popup is centred on the window that was in the
// foreground at creation (on a 600 x 300 area at (200, 200) without one).
#pragma once

#include "import/sdkapp/iks_importer_progress.h"
#include "platform/com/bstr.h"
#include "platform/com/comobject.h"
#include "platform/ui/window_types.h"

namespace sdkapp {

class KS_ImporterProgress final : public ks::ComObject<KS_ImporterProgress, ks::Dual<IKS_ImporterProgress>> {
 public:
  KS_ImporterProgress();
  ~KS_ImporterProgress();

  HRESULT STDMETHODCALLTYPE get_PercentComplete(float* value) override;
  HRESULT STDMETHODCALLTYPE put_PercentComplete(float value) override;
  HRESULT STDMETHODCALLTYPE get_Caption(BSTR* caption) override;
  HRESULT STDMETHODCALLTYPE put_Caption(BSTR caption) override;
  HRESULT STDMETHODCALLTYPE get_QuietMode(LONG* quiet) override;
  HRESULT STDMETHODCALLTYPE put_QuietMode(LONG quiet) override;

  HWND window() const { return window_; }
  HWND text() const { return text_; }
  HWND bar() const { return bar_; }

 private:
  float percent_ = 0;
  ks::Bstr caption_;
  LONG quiet_ = 1;
  HWND window_ = nullptr;
  HWND text_ = nullptr;
  HWND bar_ = nullptr;
};

}  // namespace sdkapp
