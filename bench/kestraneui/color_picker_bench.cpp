// The colour picker, as the 2D viewer drops it down:
//   BM_ColorPickerPaint  one full paint of the picker's window (the 40
//                        cells, a hot and a selected one, and its three
//                        text entries) in its ActiveX host window
//                        (real_time goal at most 2 ms).
#include <benchmark/benchmark.h>

#include "bench/common/brief_run.h"
#include "platform/com/apartment.h"
#include "platform/com/ax_host_window.h"
#include "platform/com/bstr.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "ui/src/pickers/color_picker.h"

// Named: the names stay apart from the other benchmarks' in a unity build.
namespace color_picker_bench {

void BM_ColorPickerPaint(benchmark::State& state) {
  ks::ComInit com;
  AtlAxWinInit();
  HWND host = CreateWindowExW(0, kAxHostWindowClass, nullptr, WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr,
                              nullptr, nullptr);
  auto picker = ks::MakeComObject<ksui::KsuiColorPicker>();
  picker->put_NoColorText(ks::Bstr(u"No Color").Get());
  picker->put_CustomText(ks::Bstr(u"More Colors...").Get());
  picker->put_TransparencyText(ks::Bstr(u"Transparency...").Get());
  picker->put_Color(RGB(255, 0, 0));
  if (!host || FAILED(AtlAxAttachControl(static_cast<IOleObject*>(picker.Get()), host, nullptr))) {
    state.SkipWithError("the picker was not hosted");
    return;
  }
  HWND window = picker->ControlWindow();
  SendMessageW(window, WM_CHILDACTIVATE, 0, 0);
  const RECT cell = picker->EntryRect(13);
  SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(cell.left + 5, cell.top + 5));
  UpdateWindow(window);
  for (auto _ : state) {
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
  }
  DestroyWindow(host);
}
BENCHMARK(BM_ColorPickerPaint)->Unit(benchmark::kMillisecond)->MinTime(ks::bench::BriefMinTime(0.5));

}  // namespace color_picker_bench
