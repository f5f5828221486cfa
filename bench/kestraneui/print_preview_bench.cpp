// The print preview over the real 3D control, on the scene of 100 boxes:
//   BM_PreviewPage       the page asked once of the control (its
//                        UsingPrintPreviewForPrintJob and ScenePrintToDevice,
//                        as the preview dialog answers RenderContent) onto the
//                        preview's recording of the A4 sheet at 600 dpi,
//                        shown at zoom 100 and replayed at 400, against the
//                        control's ScenePrintToDevice onto a DC of the same
//                        sheet and pixels shown nowhere (a memory DC has no
//                        page, so the control would draw nothing there), in
//                        the same run (counter direct_ratio; goal at most 1.3).
//   BM_PrintFromPreview  PrintContents of the page onto the virtual printer
//                        at 600 dpi (A4, the Print dialog answered, a PDF
//                        written) against ScenePrintToDevice on a virtual
//                        printer's page directly, the same file written
//                        (counter direct_ratio; goal at most 1.2).
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/common/bench_folder.h"
#include "bench/common/brief_run.h"
#include "bench/kestraneui/part_scene.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/virtual_printer.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/paint.h"
#include "platform/ui/print_dialog.h"
#include "platform/ui/print_preview.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

// Named: the names stay apart from the other benchmarks' in a unity build.
namespace print_preview_bench {

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

// What the preview dialog does for a page: the control draws onto the
// page's DC; the document has one page.
struct PageHost : ks::ui::PrintPreviewEvents {
  IOrbis* control = nullptr;
  ks::ui::PrintPreview* preview = nullptr;
  void OnRenderContent(ks::ui::PreviewRenderFunction function, int& lastPage, int) override {
    if (function != ks::ui::PreviewRenderFunction::kOnePage) return;
    VARIANT_BOOL drawn = VARIANT_FALSE;
    control->UsingPrintPreviewForPrintJob();
    control->ScenePrintToDevice(reinterpret_cast<LONG_PTR>(preview->RenderingInfo().hDC), &drawn);
    lastPage = 0;
  }
};

// The control's page drawn straight onto `dc`.
double DirectPage(IOrbis* control, HDC dc, bool preview) {
  const auto start = Clock::now();
  VARIANT_BOOL drawn = VARIANT_FALSE;
  if (preview) control->UsingPrintPreviewForPrintJob();
  control->ScenePrintToDevice(reinterpret_cast<LONG_PTR>(dc), &drawn);
  return Seconds(start);
}

struct PreviewWindow {
  explicit PreviewWindow(ksui_bench::PartScene& scene) {
    ks::ui::SetPrinterSettings({DMPAPER_A4, DMORIENT_PORTRAIT, 600});
    window = CreateWindowExW(0, ks::ui::kPrintPreviewClass, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 1000, 800,
                             scene.window, nullptr, nullptr, nullptr);
    preview = ks::ui::PrintPreviewOf(window);
    host.control = scene.control.Get();
    host.preview = preview;
    if (preview) preview->SetEvents(&host);
    Pump();  // the first render, on neither side's account
  }
  ~PreviewWindow() { DestroyWindow(window); }
  HWND window = nullptr;
  ks::ui::PrintPreview* preview = nullptr;
  PageHost host;
};

void BM_PreviewPage(benchmark::State& state) {
  ksui_bench::PartScene scene(100);
  if (scene.error) {
    state.SkipWithError(scene.error);
    return;
  }
  PreviewWindow shown(scene);
  if (!shown.preview || shown.preview->PagesAsked() != 1) {
    state.SkipWithError("the preview asked for no page");
    return;
  }
  HDC sheet = ks::gdi::CreateRecordingPrinterDC(nullptr);
  DirectPage(scene.control.Get(), sheet, true);
  DeleteDC(sheet);
  double ours = 0, peer = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    shown.preview->SetZoomFactor(100);
    shown.preview->Restart(ks::ui::PreviewRestart::kComplete);
    Pump();
    UpdateWindow(shown.window);
    shown.preview->SetZoomFactor(400);
    UpdateWindow(shown.window);
    const double seconds = Seconds(start);
    ours += seconds;
    sheet = ks::gdi::CreateRecordingPrinterDC(nullptr);
    peer += DirectPage(scene.control.Get(), sheet, true);
    DeleteDC(sheet);
    state.SetIterationTime(seconds);
  }
  state.counters["direct_ratio"] = ours / peer;
}
BENCHMARK(BM_PreviewPage)->Iterations(ks::bench::Brief(5))->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PrintFromPreview(benchmark::State& state) {
  ksui_bench::PartScene scene(100);
  if (scene.error) {
    state.SkipWithError(scene.error);
    return;
  }
  PreviewWindow shown(scene);
  if (!shown.preview) {
    state.SkipWithError("no preview control");
    return;
  }
  static const ks::bench::BenchFolder folder;
  const ks::wstring pdf = ks::ToUtf16(folder.File("preview.pdf"));
  const auto print = [&] {
    ks::ui::ModalScript script;
    script.Inspect([&](HWND d) { SetDlgItemTextW(d, kPrintOutputField, pdf.c_str()); }).Click(IDOK);
    const auto start = Clock::now();
    const bool printed = shown.preview->PrintContents(true, shown.window, false);
    const double seconds = Seconds(start);
    return printed ? seconds : -1.0;
  };
  const auto direct = [&] {
    const auto start = Clock::now();
    const ks::gdi::VirtualPage page = ks::ui::PrinterPage(ks::ui::GetPrinterSettings());
    HDC printer = ks::gdi::CreateVirtualPrinterDC(pdf.c_str(), &page);
    DOCINFOW doc{sizeof(DOCINFOW), u"Kestrane Print", nullptr, nullptr, 0};
    bool printed = StartDocW(printer, &doc) > 0 && StartPage(printer) > 0;
    if (printed) DirectPage(scene.control.Get(), printer, false);
    printed = printed && EndPage(printer) > 0 && EndDoc(printer) > 0;
    DeleteDC(printer);
    const double seconds = Seconds(start);
    return printed ? seconds : -1.0;
  };
  if (print() < 0 || direct() < 0) {
    state.SkipWithError("a page was not printed");
    return;
  }
  double ours = 0, peer = 0;
  for (auto _ : state) {
    const double seconds = print();
    ours += seconds;
    peer += direct();
    state.SetIterationTime(seconds);
  }
  state.counters["direct_ratio"] = ours / peer;
}
BENCHMARK(BM_PrintFromPreview)->Iterations(ks::bench::Brief(5))->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace print_preview_bench
