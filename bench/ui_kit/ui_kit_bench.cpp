// The command bars against what they are built over, each pair on the same
// input in the same run:
// - BM_CommandBarsUpdate/200: one Update pass over 200 controls of the kit's
//   command bars to a sink that sets each one's enabled and checked states
//   through the dispatch members (alternating each pass, so that every pass
//   changes them), against the same states set straight on the model
//   (direct_ratio, goal at most 4).
// - BM_LoadBars/200: layout 1000 of 200 controls loaded through the kit's
//   member 15 from a language file, against libxml2 parsing that file
//   (libxml2_ratio, goal at most 3).
// - BM_CommandBarsPaint/200: the bars window of 200 controls (four tool bars
//   of icon buttons and captioned buttons) painted, against cairo drawing
//   the same rows, faces, images and captions straight on an image surface
//   (cairo_ratio, goal at most 1.5).
// Each ratio is the command bars' time over its peer's.
#include <benchmark/benchmark.h>

#include <cairo.h>
#include <libxml/parser.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/common/bench_folder.h"
#include "bench/common/brief_run.h"
#include "platform/com/apartment.h"
#include "platform/com/ax_host_window.h"
#include "platform/com/comobject.h"
#include "platform/com/connectionpoint.h"
#include "platform/gdi/sys_colors.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/kit/icommand_bars.h"
#include "platform/ui/kit/kit_classes.h"
#include "platform/ui/kit/kit_ids.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "testing/hosted_control.h"
#include "utility/vel_resource_dll.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The window, the host and the cairo surface all take this width, so both sides of a pair cover
// the same area.
constexpr int kBarsWidth = 2400;
// The number of tool bars. The layout, the language file, the window heights and the check after
// loading all use it, so they stay in step.
constexpr int kRows = 4;

// Every other control has an image; the others show their caption.
ks::ui::CommandBarLayout BenchLayout(int controls) {
  ks::ui::CommandBarLayout layout;
  // Whole division: 200 controls give 50 a row. A count that is not a multiple of four loses its
  // remainder, so 202 also gives 200 controls.
  const int perRow = controls / kRows;
  for (int row = 0; row < kRows; ++row) {
    ks::ui::CommandBarLayoutBar bar(row + 1, u"Bar " + ks::ToUtf16(std::to_string(row)),
                                    ks::ui::CommandBarKind::kToolBar);
    for (int i = 0; i < perRow; ++i) {
      // Ids run on from row to row without gaps: row 2, place 3 of 50 is 1000 + 100 + 3 = 1103.
      // The painting benchmark relies on this when it picks the controls that get an image.
      const int id = 1000 + row * perRow + i;
      ks::ui::CommandBarLayoutControl c(ks::ui::CommandBarControlType::kButton, id,
                                        u"Cmd " + ks::ToUtf16(std::to_string(id)));
      // A group starts at places 8, 16 and so on up to 48 in a row of 50. Place 0 is left out
      // because nothing stands before it.
      c.beginGroup = i % 8 == 0 && i > 0;
      bar.controls.push_back(c);
    }
    layout.bars.push_back(bar);
  }
  return layout;
}

void SetBarsSource(cairo_t* cr, COLORREF c) {
  // A COLORREF holds red in its lowest byte and blue in its third, while cairo wants fractions
  // from 0 to 1: 0x00FF8040 becomes about 0.25, 0.50, 1.0.
  cairo_set_source_rgb(cr, (c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0);
}

// The bars as the window paints them, by cairo alone.
void CairoBars(cairo_surface_t* target, cairo_surface_t* icon, const ks::ui::CommandBars& bars, int width,
               int height) {
  cairo_t* cr = cairo_create(target);
  SetBarsSource(cr, GetSysColor(COLOR_BTNFACE));
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_fill(cr);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 11);
  cairo_set_line_width(cr, 1);
  // Bars are counted from 1, so b times the bar height is the lower edge of bar b.
  for (size_t b = 1; b <= bars.Count(); ++b) {
    const auto bar = bars.Item(b);
    const int bottom = static_cast<int>(b) * ks::ui::kLargeToolBarHeight;
    SetBarsSource(cr, GetSysColor(COLOR_BTNSHADOW));
    // Cairo centres a stroke on its path. Half a pixel up, the line of width 1 fills exactly the
    // last pixel row of the bar; on the whole number it would smear over two rows.
    cairo_move_to(cr, 0, bottom - 0.5);
    cairo_line_to(cr, width, bottom - 0.5);
    cairo_stroke(cr);
    for (const auto& control : bar->Controls().All()) {
      // The places come from the model's own layout, so both painters put each control at the same
      // spot and cairo's time holds no layout work.
      const RECT r = control->Bounds();
      // Odd ids are the ones given an image in BM_CommandBarsPaint: 1001 draws the icon, 1000 its
      // caption. The two tests must change together.
      if (control->Id() % 2) {
        cairo_set_source_surface(cr, icon, r.left + 4, r.top + 3);
        cairo_paint(cr);
      } else {
        SetBarsSource(cr, GetSysColor(COLOR_BTNTEXT));
        cairo_move_to(cr, r.left + 4, r.top + 18);
        cairo_show_text(cr, ks::ToUtf8(control->Caption()).c_str());
      }
    }
  }
  cairo_destroy(cr);
}

void BM_CommandBarsPaint(benchmark::State& state) {
  const int controls = static_cast<int>(state.range(0));
  const int height = kRows * ks::ui::kLargeToolBarHeight;
  HWND window = CreateWindowExW(0, ks::ui::kCommandBarsClass, nullptr, WS_POPUP | WS_VISIBLE, 0, 0, kBarsWidth,
                                height, nullptr, nullptr, nullptr, nullptr);
  std::shared_ptr<ks::ui::CommandBars> bars = ks::ui::CommandBarsOf(window);
  bars->ApplyLayout(BenchLayout(controls));
  std::vector<uint32_t> pixels(24 * 24, 0xFF3070C0);
  // Starts at the first odd id and steps by two: 1001 to 1199 for 200 controls, which makes 100
  // images.
  for (int id = 1001; id < 1000 + controls; id += 2) bars->SetImage(id, 24, 24, pixels.data());
  cairo_surface_t* icon = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 24, 24);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kBarsWidth, height);
  double barsTime = 0, cairoTime = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    // UpdateWindow paints only when something is marked invalid, so without this call a pass would
    // time an empty update. UpdateWindow then paints before it returns, which keeps the work
    // inside the timed span.
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
    barsTime += Seconds(start);
    start = Clock::now();
    CairoBars(surface, icon, *bars, kBarsWidth, height);
    // Completes any drawing cairo still holds back, so that it counts in cairo's time.
    cairo_surface_flush(surface);
    cairoTime += Seconds(start);
  }
  cairo_surface_destroy(surface);
  cairo_surface_destroy(icon);
  DestroyWindow(window);
  // Both sums cover the same passes, so the number of iterations cancels out.
  state.counters["cairo_ratio"] = barsTime / cairoTime;
}
// Only the mean, median and spread over the repetitions are reported, not each repetition.
BENCHMARK(BM_CommandBarsPaint)->Arg(200)->Repetitions(ks::bench::Brief(5))->ReportAggregatesOnly(true);

// The kit's command bars in a host window, with the bench layout.
struct KitBars {
  // Hosts the control through COM, then finds the window inside the host to reach the model behind
  // it. Benchmarks can so drive one set of bars through `bars` or directly through `model`.
  explicit KitBars(const ks::ui::CommandBarLayout& layout) {
    ks::ui::kit::RegisterKitClasses();
    AtlAxWinInit();
    const RECT at{0, 0, kBarsWidth, kRows * ks::ui::kLargeToolBarHeight};
    host = ks::testing::HostControl(nullptr, kKsCommandBarsName, at, ks::IidOf<ICommandBars>(), bars.PutVoid(),
                                    WS_POPUP | WS_VISIBLE);
    HWND inner = ks::testing::FindChildOfClass(host, ks::ui::kCommandBarsClass);
    model = ks::ui::CommandBarsOf(inner);
    if (model) model->ApplyLayout(layout);
  }
  // Both references are let go before the host window that holds the control is destroyed.
  ~KitBars() {
    bars = nullptr;
    model.reset();
    DestroyWindow(host);
  }
  HWND host = nullptr;
  ks::ComPtr<ICommandBars> bars;
  std::shared_ptr<ks::ui::CommandBars> model;
};

// A sink of the kit's events that answers each Update by setting the
// control's enabled (13) and checked (14) states late bound.
class UpdatingSink final : public ks::ComObject<UpdatingSink, IDispatch> {
 public:
  // Set by the benchmark before each pass; the checked state gets the opposite value.
  bool enabled = true;
  // A connection point may ask its sink for the event interface by that interface's own id. Its
  // events arrive through Invoke, so the IDispatch pointer answers for it. The reference added
  // here belongs to the caller.
  HRESULT QueryOtherInterface(REFIID riid, void** ppv) {
    if (riid != ks::IidOf<_DCommandBarsEvents>()) return E_NOINTERFACE;
    *ppv = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    // Other events, and an Update without exactly one object argument, are accepted and ignored.
    // The control in the argument is borrowed from the caller, so it is not released here.
    if (id != kCbEventUpdate || !params || params->cArgs != 1 || params->rgvarg[0].vt != VT_DISPATCH) return S_OK;
    IDispatch* control = params->rgvarg[0].pdispVal;
    Put(control, kControlEnabled, enabled);
    Put(control, kControlChecked, !enabled);
    return S_OK;
  }

 private:
  static void Put(IDispatch* control, DISPID member, bool value) {
    VARIANT v;
    v.vt = VT_BOOL;
    v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    // A property put must pass its value as an argument named DISPID_PROPERTYPUT, hence one
    // argument and one name in the parameters.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{&v, &named, 1, 1};
    control->Invoke(member, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr);
  }
};

void BM_CommandBarsUpdate(benchmark::State& state) {
  const int controls = static_cast<int>(state.range(0));
  // Declared first so that it is destroyed last, after the COM pointers below have been released.
  ks::ComInit com;
  KitBars kit(BenchLayout(controls));
  ks::ComPtr<UpdatingSink> sink = ks::MakeComObject<UpdatingSink>();
  ks::ComPtr<IConnectionPointContainer> points;
  kit.bars->QueryInterface(ks::IidOf<IConnectionPointContainer>(), points.PutVoid());
  ks::ComPtr<IConnectionPoint> point;
  points->FindConnectionPoint(ks::IidOf<_DCommandBarsEvents>(), point.Put());
  DWORD cookie = 0;
  point->Advise(static_cast<IDispatch*>(sink.Get()), &cookie);
  // Gathered before timing starts, so the direct side pays for setting states and not for walking
  // the bars.
  std::vector<std::shared_ptr<ks::ui::CommandBarControl>> shown;
  for (size_t b = 1; b <= kit.model->Count(); ++b)
    for (const auto& control : kit.model->Item(b)->Controls().All()) shown.push_back(control);
  double kitTime = 0, directTime = 0;
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    sink->enabled = flip;
    auto start = Clock::now();
    // Each control's Update event goes out to the sink, which calls back twice through Invoke: 400
    // late-bound puts for 200 controls.
    kit.model->UpdateShownControls();
    kitTime += Seconds(start);
    start = Clock::now();
    for (const auto& control : shown) {
      control->SetEnabled(!flip);
      control->SetChecked(flip);
    }
    directTime += Seconds(start);
  }
  // Ends the connection made by Advise, with the cookie it gave, while the kit and the sink are
  // both still alive.
  point->Unadvise(cookie);
  state.counters["direct_ratio"] = kitTime / directTime;
}
BENCHMARK(BM_CommandBarsUpdate)->Arg(200)->Repetitions(ks::bench::Brief(5))->ReportAggregatesOnly(true);

// The bench layout as a language file's text.
std::string LayoutLanguageFile(int controls) {
  // Uses the same ids and captions as BenchLayout and adds tooltips. The 1000 here names the whole
  // layout and is what the load asks for; it is separate from the button 1000. The inserted values
  // are only numbers, so nothing needs escaping.
  std::string file = "<ksres version=\"1\"><commandbars id=\"1000\">";
  const int perRow = controls / kRows;
  for (int row = 0; row < kRows; ++row) {
    file += "<toolbar id=\"" + std::to_string(row + 1) + "\" title=\"Bar " + std::to_string(row) + "\">";
    for (int i = 0; i < perRow; ++i) {
      const int id = 1000 + row * perRow + i;
      file += "<button id=\"" + std::to_string(id) + "\" caption=\"Cmd " + std::to_string(id) +
              "\" tooltip=\"Runs command " + std::to_string(id) + "\"/>";
    }
    file += "</toolbar>";
  }
  return file + "</commandbars></ksres>";
}

void BM_LoadBars(benchmark::State& state) {
  const int controls = static_cast<int>(state.range(0));
  ks::ComInit com;
  ks::bench::BenchFolder folder;
  const std::string text = LayoutLanguageFile(controls);
  std::filesystem::create_directories(folder.File("1033"));
  // The unnamed stream is destroyed at the end of this statement, which writes out and closes the
  // file before it is loaded below.
  std::ofstream(folder.File("1033/BenchBars.ksres"), std::ios::binary) << text;
  VelSetResourceFolder(ks::ToUtf16(folder.path()).c_str());
  HMODULE module = VelLoadResourceDll(1033, u"BenchBars.dll");
  VelSetResourceFolder(nullptr);
  // Starts with an empty layout, so the bars counted at the end can only come from the load.
  KitBars kit(ks::ui::CommandBarLayout{});
  VARIANT args[2];
  // Dispatch arguments are stored last to first: args[1] is the first parameter, the layout id,
  // and args[0] the second, the module.
  args[1].vt = VT_I4;
  args[1].lVal = 1000;
  // The handle is as wide as a pointer; a 32-bit VT_I4 could cut it off on a 64-bit build.
  args[0].vt = VT_I8;
  args[0].llVal = static_cast<LONGLONG>(reinterpret_cast<intptr_t>(module));
  DISPPARAMS params{args, nullptr, 2, 0};
  double loadTime = 0, parseTime = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    kit.bars->Invoke(kCbLoadCommandBars, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
    loadTime += Seconds(start);
    start = Clock::now();
    xmlDocPtr doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr, XML_PARSE_NONET);
    // Freeing the tree is part of the parser's time.
    xmlFreeDoc(doc);
    parseTime += Seconds(start);
  }
  // The same layout is loaded on every pass, so each load has to replace the bars before it. If
  // loads added up, two passes would leave 8 bars instead of 4 and the run would be reported as
  // failed.
  if (!module || kit.model->Count() != kRows) state.SkipWithError("the layout did not load");
  state.counters["libxml2_ratio"] = loadTime / parseTime;
}
BENCHMARK(BM_LoadBars)->Arg(200)->Repetitions(ks::bench::Brief(5))->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
