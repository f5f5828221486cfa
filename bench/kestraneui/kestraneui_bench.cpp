// The UI library's popup, as a user waits for it on a right-click:
//   BM_BackgroundPopup   the "BACKGROUND" menu built from its resource into a
//                        popup bar of the kit's command bars, its twelve
//                        states read from the real 3D control and applied,
//                        shown and answered 0 (the modal answerer's
//                        default), against the same items with the same
//                        states built into a menu (CreatePopupMenu,
//                        AppendMenuW) and tracked (counter hmenu_ratio; goal
//                        at most 3; real_time goal at most 2 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "platform/com/apartment.h"
#include "platform/com/control_site.h"
#include "platform/ui/menu.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "ui/src/menus/background_menu.h"
#include "ui/src/settings/ksui_settings.h"
#include "utility/vel_resource_dll.h"
#include "viewer3d/iorbis.h"
#include "viewer3d/orbis3d_ids.h"

namespace {

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

HWND BenchWindow() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = u"KsuiBenchHost";
  RegisterClassExW(&wc);
  return CreateWindowExW(0, u"KsuiBenchHost", u"bench", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, nullptr, nullptr,
                         nullptr, nullptr);
}

// The peer: the menu's items with the states the control gives, built into
// a menu and tracked.
double TrackedMenu(ksui::CommandMap& commands, HWND owner) {
  static const LONG kItems[] = {358, 359, 360, 32774, 32783, 151, 32784, 32782, 32835, 32837, 32836, 32775};
  const auto start = Clock::now();
  HMENU menu = CreatePopupMenu();
  HMENU lookAt = CreatePopupMenu();
  for (LONG id : kItems) {
    const ksui::CommandState state = commands.GetCommandState(id);
    UINT flags = MF_STRING | (state.Enabled() ? 0 : MF_GRAYED) | (state.Checked() ? MF_CHECKED : 0);
    AppendMenuW(id >= 32835 && id <= 32837 ? lookAt : menu, flags, static_cast<UINT_PTR>(id), u"Item");
  }
  AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(lookAt), u"Look At");
  const int chosen = TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, owner, nullptr);
  benchmark::DoNotOptimize(chosen);
  DestroyMenu(menu);
  return Seconds(start);
}

void BM_BackgroundPopup(benchmark::State& state) {
  ks::ComInit com;
  HWND window = BenchWindow();
  VelSetResourceFolder(nullptr);
  ksui::KsuiSettings& settings = ksui::KsuiSettings::Make();
  settings.Initialize(static_cast<LONGLONG>(reinterpret_cast<intptr_t>(window)));
  settings.put_Level(2);
  ks::ComPtr<IOrbis> control;
  if (FAILED(CoCreateInstance(CLSID_Orbis, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IOrbis>(), control.PutVoid()))) {
    state.SkipWithError("the 3D control is not registered (run from the build's bin folder)");
    return;
  }
  ks::ComPtr<ks::ControlSite> site = ks::MakeComObject<ks::ControlSite>(window, RECT{0, 0, 320, 240});
  site->Attach(control.Get());
  if (!ksui::UiResourceModule()) {
    state.SkipWithError("no 1033/KestraneUIRes.ksres beside the program");
    return;
  }
  ksui::BackgroundMenuCommands commands(control.Get());
  commands.TrackPopup();
  TrackedMenu(commands, window);
  double ours = 0, peer = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(commands.TrackPopup());
    const double seconds = Seconds(start);
    ours += seconds;
    peer += TrackedMenu(commands, window);
    state.SetIterationTime(seconds);
  }
  state.counters["hmenu_ratio"] = ours / peer;
  site->Detach();
  control.Reset();
  DestroyWindow(window);
}
BENCHMARK(BM_BackgroundPopup)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
