// The 3D control on an X display: spinning in a window against the same
// spin off-screen, and how soon an X button press reaches the control.
// Each measure runs in a child process of this program (the OpenGL layer
// picks its display once per process), the window ones on an Xvfb of the
// run's own; without Xvfb the window benchmarks say so and skip.
//
//   BM_SpinOffscreen/N  the control at 1024 x 768 in a headless host, the
//                       grid of about N triangles (qvm-dump --write-grid
//                       224 or 708) turned a degree before each full
//                       paint; counter fps.
//   BM_SpinWindow/N     the same in a window on the display; counters fps
//                       and offscreen_ratio (its fps over BM_SpinOffscreen/N
//                       of the same run; goal at least 0.85).
//   BM_InputLatency     an XSendEvent button press on the control's X
//                       window until its WM_LBUTTONDOWN handler runs, the
//                       100,000-triangle grid shown; counter p99_ms (goal
//                       at most 2).
//
// qvm-dump is taken from this program's folder; the registry and the
// common application data from the build tree it ran from unless given.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/common/bench_folder.h"
#include "bench/common/brief_run.h"
#include "bench/common/build_tree_environment.h"
#include "bench/common/host_window.h"
#include "bench/common/sibling_program.h"
#include "platform/com/apartment.h"
#include "platform/com/comobject.h"
#include "platform/com/control_site.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "platform/ui/x11/present.h"
#include "testing/xvfb_display.h"
#include "utility/vel_error.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/control/orbis.h"

#include <X11/Xlib.h>

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kWarmFrames = 5;
constexpr int kFrames = 60;
constexpr int kPresses = 200;
using BenchClock = std::chrono::steady_clock;

double Seconds(BenchClock::time_point start) {
  return std::chrono::duration<double>(BenchClock::now() - start).count();
}

// The grid side of about `triangles` triangles.
int GridOf(int64_t triangles) { return triangles >= 1000000 ? 708 : 224; }

// ---- In the child: the control with a grid, headless or on the display.

struct Session {
  explicit Session(const std::string& grid) {
    host = ks::bench::NewHostWindow(kWidth, kHeight);
    control = ks::MakeComObject<Orbis>();
    control->put_Style(ks::Bstr(u"buttonlogo:off"));
    site = ks::MakeComObject<ks::ControlSite>(host, RECT{0, 0, kWidth, kHeight});
    site->Attach(control->Identity());
    if (!control->Renderer() || !control->SceneLink()) {
      failure = "renderer or kernel missing from the registry";
      return;
    }
    control->Renderer()->DisableRendererPreference(RendererPreferenceDisplayLogo);
    OX_SceneGraph3& link = *control->SceneLink();
    try {
      if (link.ImportFile(ks::ToUtf16(grid).c_str(), nullptr, 0) < 0) failure = "the grid could not be imported";
    } catch (const VelError& error) {
      failure = "the grid could not be imported: " + ks::ToUtf8(error.GetMessage());
    }
    if (!failure.empty()) return;
    link.lodMode = false;
    GP_Point<double> low, high;
    link.GetSceneBoundBox(low, high);
    OX_Viewport& viewport = *control->ActiveViewport();
    viewport.GetCamera()->SetViewType(GL_Camera::kIsometric);
    viewport.GetCamera()->SetProjection(GL_Camera::kPerspective);
    viewport.FitBox(low, high);
    control->GetWindow(&window);
    Drain();
  }
  ~Session() {
    site->Detach();
    DestroyWindow(host);
  }
  void Drain() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  void TurnAndPaint() {
    control->ActiveViewport()->GetCamera()->OrbitY(1.0);
    control->RequestFullRedraw();
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  }

  ks::ComInit com;
  std::string failure;
  HWND host = nullptr;
  HWND window = nullptr;
  ks::ComPtr<Orbis> control;
  ks::ComPtr<ks::ControlSite> site;
};

int Spin(const std::string& grid) {
  Session s(grid);
  if (!s.failure.empty()) {
    std::printf("failure %s\n", s.failure.c_str());
    return 1;
  }
  for (int64_t i = 0; i < ks::bench::Brief(kWarmFrames); ++i) s.TurnAndPaint();
  ks::ui::x11::Sync();
  const auto start = BenchClock::now();
  const int64_t frames = ks::bench::Brief(kFrames);
  for (int64_t i = 0; i < frames; ++i) s.TurnAndPaint();
  ks::ui::x11::Sync();  // the last frame is on the screen
  std::printf("fps %f\n", static_cast<double>(frames) / Seconds(start));
  return 0;
}

// The control's window, watched for the press the run sends.
WNDPROC g_controlProc = nullptr;
bool g_pressed = false;
LRESULT WatchPress(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_LBUTTONDOWN) g_pressed = true;
  return CallWindowProcW(g_controlProc, window, message, w, l);
}

// A press at (x, y) of the window (presses 10 pixels apart make no double
// click).
void SendButton(Display* display, unsigned long window, bool press, int x, int y) {
  XEvent event{};
  event.xbutton.type = press ? ButtonPress : ButtonRelease;
  event.xbutton.window = window;
  event.xbutton.root = DefaultRootWindow(display);
  event.xbutton.x = x;
  event.xbutton.y = y;
  event.xbutton.button = Button1;
  event.xbutton.state = press ? 0 : Button1Mask;
  event.xbutton.same_screen = True;
  XSendEvent(display, window, True, press ? ButtonPressMask : ButtonReleaseMask, &event);
  XFlush(display);
}

int Latency(const std::string& grid) {
  Session s(grid);
  if (!s.failure.empty()) {
    std::printf("failure %s\n", s.failure.c_str());
    return 1;
  }
  s.TurnAndPaint();
  g_controlProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(s.window, GWLP_WNDPROC));
  SetWindowLongPtrW(s.window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchPress));
  Display* sender = XOpenDisplay(nullptr);
  const unsigned long target = ks::ui::x11::XWindowOf(s.window);
  if (!sender || !target) {
    std::printf("failure no X window for the control\n");
    return 1;
  }
  std::vector<double> times;
  for (int64_t i = 0; i < ks::bench::Brief(kPresses); ++i) {
    g_pressed = false;
    const auto start = BenchClock::now();
    const int x = kWidth / 2 + (i % 2) * 10;
    SendButton(sender, target, true, x, kHeight / 2);
    // The window thread waits for its messages as view3d-run's loop does:
    // spinning here would keep a core from the presenter's input thread.
    const UINT_PTR guard = SetTimer(nullptr, 0, 2000, nullptr);
    MSG msg;
    while (!g_pressed && Seconds(start) < 2 && GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    KillTimer(nullptr, guard);
    times.push_back(Seconds(start) * 1000);
    SendButton(sender, target, false, x, kHeight / 2);
    // The release and the paint it asks for are handled before the next press.
    const UINT_PTR settle = SetTimer(nullptr, 0, 150, nullptr);
    while (GetMessageW(&msg, nullptr, 0, 0) > 0 && !(msg.message == WM_TIMER && msg.wParam == settle))
      DispatchMessageW(&msg);
    KillTimer(nullptr, settle);
  }
  std::sort(times.begin(), times.end());
  std::printf("p99_ms %f\nmedian_ms %f\n", times[times.size() * 99 / 100], times[times.size() / 2]);
  XCloseDisplay(sender);
  return 0;
}

// `--child spin|latency window|offscreen GRID`: one measure, its figures
// printed as "name value" lines.
int RunChild(int argc, char** argv) {
  if (argc != 5) return 2;
  ks::bench::UseBuildTreeEnvironment();
  const bool window = std::strcmp(argv[3], "window") == 0;
  std::string why;
  if (window && !ks::ui::x11::Present(&why)) {
    std::printf("failure %s\n", why.c_str());
    return 1;
  }
  const int status = std::strcmp(argv[2], "latency") == 0 ? Latency(argv[4]) : Spin(argv[4]);
  if (window) ks::ui::x11::StopPresenting();
  return status;
}

// ---- In the run: the children and their figures.

struct Grids {
  ks::bench::BenchFolder folder;
  std::map<int, std::string> files;
  const std::string* Of(int side) {
    auto found = files.find(side);
    if (found != files.end()) return &found->second;
    const std::string file = folder.File("grid-" + std::to_string(side) + ".qvm");
    const std::string dump = (ks::bench::OwnFolder() / "qvm-dump").string();
    if (!ks::bench::RunQuietly({dump, "--write-grid", std::to_string(side), file})) return nullptr;
    return &files.emplace(side, file).first->second;
  }
};

Grids& TheGrids() {
  static Grids* grids = new Grids;
  return *grids;
}

// The child's "name value" lines; a "failure" line names why it failed.
std::map<std::string, std::string> Child(const std::string& measure, bool window, const std::string& grid) {
  const std::string self = (ks::bench::OwnFolder() / "ks_orbis3d_window_bench").string();
  const std::string command =
      (window ? std::string() : std::string("env -u DISPLAY ")) + self + " --child " + measure + " " +
      (window ? "window " : "offscreen ") + grid + " 2>/dev/null";
  std::map<std::string, std::string> figures;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
      std::string text(line);
      while (!text.empty() && text.back() == '\n') text.pop_back();
      const size_t space = text.find(' ');
      if (space != std::string::npos) figures[text.substr(0, space)] = text.substr(space + 1);
    }
    if (pclose(pipe) != 0 && !figures.count("failure")) figures["failure"] = "the child process failed";
  }
  return figures;
}

std::map<int, double> g_offscreenFps;

void BM_SpinOffscreen(benchmark::State& state) {
  const std::string* grid = TheGrids().Of(GridOf(state.range(0)));
  if (!grid) return state.SkipWithError("the grid could not be written (qvm-dump beside this program?)");
  for (auto _ : state) {
    auto figures = Child("spin", false, *grid);
    if (figures.count("failure")) return state.SkipWithError(figures["failure"].c_str());
    g_offscreenFps[GridOf(state.range(0))] = std::atof(figures["fps"].c_str());
  }
  state.counters["fps"] = g_offscreenFps[GridOf(state.range(0))];
}
BENCHMARK(BM_SpinOffscreen)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kSecond);

void BM_SpinWindow(benchmark::State& state) {
  const std::string* grid = TheGrids().Of(GridOf(state.range(0)));
  if (!grid) return state.SkipWithError("the grid could not be written (qvm-dump beside this program?)");
  ks::testing::XvfbDisplay x({}, 1280, 1024);
  if (!x.Running()) return state.SkipWithError(("no X display for the window: " + x.Why()).c_str());
  double fps = 0;
  for (auto _ : state) {
    auto figures = Child("spin", true, *grid);
    if (figures.count("failure")) return state.SkipWithError(figures["failure"].c_str());
    fps = std::atof(figures["fps"].c_str());
  }
  state.counters["fps"] = fps;
  const double offscreen = g_offscreenFps[GridOf(state.range(0))];
  if (offscreen > 0) state.counters["offscreen_ratio"] = fps / offscreen;
}
BENCHMARK(BM_SpinWindow)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kSecond);

void BM_InputLatency(benchmark::State& state) {
  const std::string* grid = TheGrids().Of(224);
  if (!grid) return state.SkipWithError("the grid could not be written (qvm-dump beside this program?)");
  ks::testing::XvfbDisplay x({}, 1280, 1024);
  if (!x.Running()) return state.SkipWithError(("no X display for the window: " + x.Why()).c_str());
  std::map<std::string, std::string> figures;
  for (auto _ : state) {
    figures = Child("latency", true, *grid);
    if (figures.count("failure")) return state.SkipWithError(figures["failure"].c_str());
  }
  state.counters["p99_ms"] = std::atof(figures["p99_ms"].c_str());
  state.counters["median_ms"] = std::atof(figures["median_ms"].c_str());
}
BENCHMARK(BM_InputLatency)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--child") == 0) return RunChild(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
