// The main program next to what it is built over, each pair in the same run:
// - BM_PerformRouting/8: KS3_App::Perform of a verb only the last of eight
//   components takes ("KeepOpen" of the test document component after
//   seven sample components) against the same CheckPerform calls and the
//   Perform made straight on their contracts (direct_ratio, goal at most 2);
// - BM_ExecuteVerb/8: ExecuteVerb("NoteCount") on the last of eight (the
//   sample component after seven document components) against
//   GetIDsOfNames on each and one Invoke (direct_ratio, goal at most 2);
// - BM_StartUp/4: the application constructed, initialised and terminated
//   headless with four sample components, against creating the same four
//   by ProgID, initialising them in plain windows and releasing them
//   (plain_ratio, goal at most 3);
// - BM_TabStripPaint/50: the tab strip of 50 tabs painted against cairo
//   drawing the same tabs and their texts on an image surface
//   (cairo_ratio, goal at most 1.5).
// Each ratio is the program's time over its peer's. Every switch to a
// component shows it, and a shown component repaints at once (the base
// component's WindowShow invalidates and updates its window), which the
// direct calls leave out: host_ratio sets the program against the direct
// calls plus the calls a host makes to switch to the component
// (WindowActivate off, WindowAnchor on four sides, WindowShow, WindowResize
// to its tab window, WindowActivate on).
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/src/components/ks3_component.h"
#include "app/src/components/ks3_std_component.h"
#include "app/src/shell/ks3_app.h"
#include "app/tests/app_environment.h"
#include "components/host/component_host.h"
#include "platform/com/apartment.h"
#include "platform/gdi/sys_colors.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/tab_strip.h"
#include "platform/ui/window.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

ks::wstring IdText(int id) { return ks::ToUtf16(std::to_string(id)); }

void Drain() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) continue;
    DispatchMessageW(&msg);
  }
}

// The contracts of the application's components, in id order.
std::vector<IKS_ComponentPrivate*> Contracts(kestrane::KS3_App& app) {
  std::vector<IKS_ComponentPrivate*> contracts;
  for (const auto& [id, entry] : app.Components())
    contracts.push_back(static_cast<kestrane::KS3_StdComponent*>(entry->Component())->Contract());
  return contracts;
}

// The calls a host makes to switch to a component that is on view
// already, as the program does before each verb.
void HostSwitch(IKS_ComponentPrivate* contract) {
  contract->WindowActivate(VARIANT_FALSE);
  for (const int side : {2, 4, 8, 1}) contract->WindowAnchor(side, 0);
  contract->WindowShow(SW_SHOW);
  HWND window = nullptr;
  contract->GetHWnd(&window);
  RECT area{};
  GetClientRect(GetParent(window), &area);
  contract->WindowResize(area.right, area.bottom);
  contract->WindowActivate(VARIANT_TRUE);
}

// The application started headless over the components `add` registers,
// terminated at the end.
class StartedApp {
 public:
  template <typename Add>
  explicit StartedApp(Add add) {
    add(world_);
    app_ = std::make_unique<kestrane::KS3_App>(nullptr, u"", 1);
    app_->SetArguments({u"kestrane"});
    app_->Initialize();
  }
  ~StartedApp() {
    app_->Terminate();
    app_.reset();
    Drain();
  }
  kestrane::KS3_App& operator*() { return *app_; }
  kestrane::KS3_App* operator->() { return app_.get(); }

 private:
  ks::ComInit com_;
  kestrane_test::AppEnvironment world_;
  std::unique_ptr<kestrane::KS3_App> app_;
};

void ReportRatios(benchmark::State& state, double routedTime, double directTime, double hostTime) {
  state.counters["direct_ratio"] = routedTime / directTime;
  state.counters["host_ratio"] = routedTime / hostTime;
}

void BM_PerformRouting(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  StartedApp app([count](kestrane_test::AppEnvironment& world) {
    for (int i = 1; i < count; ++i) world.RegisterSample((u"Sample" + IdText(i)).c_str(), IdText(i).c_str());
    world.RegisterDocuments(u"Docs", IdText(count).c_str());
  });
  const std::vector<IKS_ComponentPrivate*> contracts = Contracts(*app);
  const ks::Bstr verb(u"KeepOpen"), none(u"");
  // The first contract that takes the verb performs it, switched to first
  // as a host would when `asHost`; answers the taker if it performed.
  const auto direct = [&](bool asHost) -> IKS_ComponentPrivate* {
    for (IKS_ComponentPrivate* contract : contracts) {
      VARIANT_BOOL ok = VARIANT_FALSE;
      contract->CheckPerform(verb.Get(), none.Get(), &ok);
      if (ok != VARIANT_TRUE) continue;
      if (asHost) HostSwitch(contract);
      VARIANT_BOOL done = VARIANT_FALSE;
      contract->Perform(verb.Get(), none.Get(), VARIANT_FALSE, &done);
      return done == VARIANT_TRUE ? contract : nullptr;
    }
    return nullptr;
  };
  double routedTime = 0, directTime = 0, hostTime = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    const bool routed = app->Perform(verb.Get(), none.Get(), false);
    routedTime += Seconds(start);
    start = Clock::now();
    IKS_ComponentPrivate* taker = direct(false);
    directTime += Seconds(start);
    start = Clock::now();
    IKS_ComponentPrivate* hostTaker = direct(true);
    hostTime += Seconds(start);
    if (!routed || taker != contracts.back() || hostTaker != taker) {
      state.SkipWithError("the verb did not reach the last component");
      break;
    }
  }
  ReportRatios(state, routedTime, directTime, hostTime);
}
BENCHMARK(BM_PerformRouting)->Arg(8);

void BM_ExecuteVerb(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  StartedApp app([count](kestrane_test::AppEnvironment& world) {
    for (int i = 1; i < count; ++i) world.RegisterDocuments((u"Docs" + IdText(i)).c_str(), IdText(i).c_str());
    world.RegisterSample(u"Sample", IdText(count).c_str());
  });
  std::vector<ks::ComPtr<IDispatch>> dispatches;
  for (const auto& [id, entry] : app->Components()) {
    ks::ComPtr<IDispatch> dispatch;
    dispatch.Attach(entry->GetDispatch());
    dispatches.push_back(dispatch);
  }
  const std::vector<IKS_ComponentPrivate*> contracts = Contracts(*app);
  const ks::Bstr name(u"NoteCount");
  // The member called on the first component that knows its name, switched
  // to first as a host would when `asHost`.
  const auto direct = [&](bool asHost, ks::Variant* answer) {
    for (size_t i = 0; i < dispatches.size(); ++i) {
      LPOLESTR member = name.Get();
      DISPID id = DISPID_UNKNOWN;
      dispatches[i]->GetIDsOfNames(IID_NULL, &member, 1, LOCALE_USER_DEFAULT, &id);
      if (id == DISPID_UNKNOWN) continue;
      if (asHost) HostSwitch(contracts[i]);
      DISPPARAMS none{};
      dispatches[i]->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &none, answer, nullptr, nullptr);
      return;
    }
  };
  double routedTime = 0, directTime = 0, hostTime = 0;
  for (auto _ : state) {
    ks::Variant routedCount, directCount, hostCount;
    auto start = Clock::now();
    const bool routed = app->ExecuteVerb(name.Get(), &routedCount, ks::Variant::Missing(), ks::Variant::Missing(),
                                         ks::Variant::Missing());
    routedTime += Seconds(start);
    start = Clock::now();
    direct(false, &directCount);
    directTime += Seconds(start);
    start = Clock::now();
    direct(true, &hostCount);
    hostTime += Seconds(start);
    if (!routed || routedCount.vt != VT_I4 || directCount.vt != VT_I4 || hostCount.vt != VT_I4) {
      state.SkipWithError("NoteCount was not called");
      break;
    }
  }
  ReportRatios(state, routedTime, directTime, hostTime);
}
BENCHMARK(BM_ExecuteVerb)->Arg(8);

void BM_StartUp(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  ks::ComInit com;
  kestrane_test::AppEnvironment world;
  for (int i = 0; i < count; ++i) world.RegisterSample((u"Sample" + IdText(i)).c_str(), IdText(i).c_str());
  double appTime = 0, plainTime = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    {
      kestrane::KS3_App app(nullptr, u"", 1);
      app.SetArguments({u"kestrane"});
      app.Initialize();
      app.Terminate();
    }
    appTime += Seconds(start);
    Drain();
    start = Clock::now();
    {
      std::vector<std::unique_ptr<component_host::ComponentHost>> hosts;
      for (int i = 0; i < count; ++i) {
        hosts.push_back(std::make_unique<component_host::ComponentHost>(800, 600));
        if (FAILED(hosts.back()->Create(kNotesVersionIndependentProgId)) || FAILED(hosts.back()->Start())) {
          state.SkipWithError("the sample component was not made");
          break;
        }
      }
    }
    plainTime += Seconds(start);
    Drain();
  }
  state.counters["plain_ratio"] = appTime / plainTime;
}
BENCHMARK(BM_StartUp)->Arg(4)->Unit(benchmark::kMillisecond);

// What the strip paints, by cairo alone: the header's face, the line under
// it, each tab's fill and outline, its caption.
void CairoTabs(cairo_surface_t* surface, int width, int height, int header,
               const std::vector<RECT>& tabs, const std::vector<std::string>& captions) {
  cairo_t* cr = cairo_create(surface);
  const auto colour = [cr](COLORREF c) {
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
  };
  colour(GetSysColor(COLOR_BTNFACE));
  cairo_rectangle(cr, 0, 0, width, header);
  cairo_fill(cr);
  colour(GetSysColor(COLOR_WINDOW));
  cairo_rectangle(cr, 0, header, width, height - header);
  cairo_fill(cr);
  cairo_set_line_width(cr, 1);
  colour(GetSysColor(COLOR_BTNSHADOW));
  cairo_move_to(cr, 0, header - 0.5);
  cairo_line_to(cr, width, header - 0.5);
  cairo_stroke(cr);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 12);
  for (size_t i = 0; i < tabs.size(); ++i) {
    const RECT& r = tabs[i];
    if (r.left >= width) break;
    colour(i == 0 ? GetSysColor(COLOR_WINDOW) : GetSysColor(COLOR_3DLIGHT));
    cairo_rectangle(cr, r.left + 0.5, r.top + 0.5, r.right - r.left - 1, r.bottom - r.top - 1);
    cairo_fill_preserve(cr);
    colour(GetSysColor(COLOR_BTNSHADOW));
    cairo_stroke(cr);
    colour(GetSysColor(COLOR_BTNTEXT));
    cairo_move_to(cr, r.left + 6, r.bottom - 6);
    cairo_show_text(cr, captions[i].c_str());
  }
  cairo_destroy(cr);
}

void BM_TabStripPaint(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  // Wide enough for all the tabs.
  const int width = 5000, height = 200;
  HWND strip = CreateWindowExW(0, KS_TABSTRIP_CLASS, nullptr, WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr,
                               nullptr, nullptr, nullptr);
  std::vector<std::string> captions;
  for (int i = 0; i < count; ++i) {
    captions.push_back("Document " + std::to_string(i + 1));
    const ks::wstring caption = ks::ToUtf16(captions.back());
    KSTABITEM item{};
    item.mask = TSIF_TEXT | TSIF_TAG;
    item.text = const_cast<LPWSTR>(caption.c_str());
    item.tag = i;
    SendMessageW(strip, TSM_INSERTITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
  }
  SendMessageW(strip, TSM_SETCURSEL, 0, 0);
  std::vector<RECT> tabs(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    SendMessageW(strip, TSM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&tabs[static_cast<size_t>(i)]));
  const int header = static_cast<int>(SendMessageW(strip, TSM_GETHEADERHEIGHT, 0, 0));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  double stripTime = 0, cairoTime = 0;
  for (auto _ : state) {
    InvalidateRect(strip, nullptr, FALSE);
    auto start = Clock::now();
    UpdateWindow(strip);
    stripTime += Seconds(start);
    start = Clock::now();
    CairoTabs(surface, width, height, header, tabs, captions);
    cairo_surface_flush(surface);
    cairoTime += Seconds(start);
  }
  cairo_surface_destroy(surface);
  DestroyWindow(strip);
  state.counters["cairo_ratio"] = stripTime / cairoTime;
}
BENCHMARK(BM_TabStripPaint)->Arg(50);

}  // namespace

BENCHMARK_MAIN();
