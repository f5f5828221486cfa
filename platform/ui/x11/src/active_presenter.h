// The presenter Present installed, for the callbacks that run on the
// window layer's threads (null when none is installed).
#pragma once

namespace ks::ui::x11 {

class Presenter;
Presenter* ActivePresenter();

}  // namespace ks::ui::x11
