// view3d-run: starts the 3D viewer control in a headless host and reports
// what it says until it is ready.
//
//   view3d-run [--paint OUT.png]
//
// The control is created by its ProgID ("Orbis3D.Orbis.1") through the
// registry, given the settings text "errorevent:on;messageevent:on" (so its
// errors and messages come as events) and activated in place in a window
// of the headless window layer. Every event it raises is printed on a line
//   Error 0xC00401FF Kestrane cannot load an essential component (KSGraphics.dll).
//   Message Kestrane 3D viewer (Orbis3D 1.0)
//   ControlInitialized
// and every message box it shows as
//   MessageBox "Kestrane ": There was an error ...
// (answered with its default button). It exits 0 after ControlInitialized,
// 1 when that does not come within 10 seconds or the control cannot be made.
//
//   view3d-run FILE
//
// then imports FILE through SceneImportFile (a QVM, a scene description, a
// .3D package or any file an installed importer reads), prints
//   loaded FILE: result R
// and the counts qvm-dump gives for the scene the control holds
// ("nodes N, parts P, triangles T", the scene written to a temporary QVM
// and read back by qvm-dump beside this program). A load that fails
// (result -1) has printed its Error events; the exit status is then 1.
// From a build tree it uses that tree's registry and importer data.
//
//   view3d-run --paint OUT.png [FILE]
//
// with --paint it then paints the control once whole and writes the host
// window's picture as a PNG file (1 when the file cannot be written).
//
// After a load it lists the document's views ("view ID NAME", " start"
// after the start view); --view NAME applies that view to every viewport
// without transitions (exit 3 and "view3d-run: no view named NAME" when
// there is none); last it prints the active camera as
// "camera eye X Y Z target X Y Z up X Y Z".
//
//   view3d-run [--call MEMBER[=ARG,...]] [--get NAME] [--set NAME=VALUE] ... [FILE]
//
// runs those steps in the order given after the load and before the
// picture, late-bound by name (script_options.h); a failed step makes the
// exit status 1. --menu NAME, --choose ID and --answer-file PATH run among
// them in the same order: a menu printed as the control shows it, a right
// click answered with a command, the next file dialog answered with a path
// (menu_options.h).
//
//   view3d-run [--pick TYPE@X,Y] ... FILE
//
// after those, picks by type with a click each and prints
// "pick TYPE ID X Y Z" (pick_options.h).
//
//   view3d-run --style TEXT ...
//
// puts the settings text before the activation, as a page's parameter does
// (the menus read their show switches when they are built).
//
//   view3d-run [--size WxH] [--dpi N] [--view NAME] [--image OUT.png|.bmp|.jpg]
//              [--views DIR] [--save OUT.3D] IN
//
// the main job: opens IN in a host window of the size (1024x768 unless
// given), applies --view or keeps the start view, and writes the outputs
// asked for (output_options.h), each announced by "wrote FILE". Nothing is
// written before the load succeeded, and IN is only read. With outputs the
// qvm-dump counts are left out. Exit status: 0 done, 1 not loaded (its
// Error events printed), 2 bad usage, 3 no such view, 4 an output failed.
//
// The main job's memory comes in huge pages: the run starts itself once
// more with GLIBC_TUNABLES=glibc.malloc.hugetlb=1, unless GLIBC_TUNABLES is
// set (examples/common/huge_pages.h).
//
// IN may be an http or https URL: the control fetches it into the URL cache.
// Events print as they come ("Error 0x... TEXT", "BeforeNavigate TARGET").
//
//   view3d-run --tree FILE
//
// after the load walks the scene late-bound and prints it (tree_walk.h).
//
//   view3d-run --frames FILE
//
// after the load prints the control's reference frames (frame_list.h).
//
//   view3d-run --window [--size WxH] IN
//
// opens IN in a window on the X display, until it is closed
// (examples/common/window_mode.h).
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/clock.h"
#include "platform/base/wintime.h"
#include "platform/com/com.h"
#include "platform/com/comobject.h"
#include "platform/com/control_site.h"
#include "platform/gdi/device_context.h"
#include "platform/gl/rasterizer_threads.h"
#include "platform/ui/paint.h"
#include "platform/registry/registry_root.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "kernel/iscenegraph2.h"
#include "platform/base/tempfile.h"
#include "viewer3d/iks_orbis_private.h"
#include "viewer3d/iorbis.h"
#include "viewer3d/orbis3d_ids.h"
#include "examples/qvm-render/png_file.h"
#include "examples/view3d-run/view_options.h"
#include "examples/view3d-run/script_options.h"
#include "examples/view3d-run/output_options.h"
#include "examples/view3d-run/print_options.h"
#include "examples/view3d-run/tree_walk.h"
#include "examples/view3d-run/frame_list.h"
#include "examples/common/window_mode.h"
#include "examples/view3d-run/menu_options.h"
#include "examples/view3d-run/pick_options.h"
#include "examples/common/arguments.h"
#include "examples/common/build_app_data.h"
#include "examples/common/huge_pages.h"

namespace {

constexpr uint64_t kReadyWithinMs = 10000;
bool printTree = false;  // --tree
bool printFrames = false;  // --frames
bool windowed = false;  // --window
std::string styleText;  // --style

std::string Text(const VARIANT& v) { return v.vt == VT_BSTR ? ks::ToUtf8(ks::BstrView(v.bstrVal)) : std::string(); }

// Prints the control's events; remembers ControlInitialized.
class PrintingSink final : public ks::ComObject<PrintingSink, IDispatch> {
 public:
  bool initialized = false;
  int errors = 0;
  view3d_run::PickEvents picks;

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    // Arguments arrive last first.
    const auto arg = [&](UINT i) -> const VARIANT& { return params->rgvarg[params->cArgs - 1 - i]; };
    switch (id) {
      case kOrbisEventError:
        ++errors;
        if (params && params->cArgs == 2)
          std::printf("Error 0x%08X %s\n", static_cast<unsigned>(arg(0).lVal), Text(arg(1)).c_str());
        break;
      case kOrbisEventMessage:
        if (params && params->cArgs == 2) std::printf("Message %s\n", Text(arg(1)).c_str());
        break;
      case kOrbisEventMouseAction:
        if (params && params->cArgs == 1) std::printf("MouseAction %s\n", Text(arg(0)).c_str());
        break;
      case kOrbisEventBeforeNavigate:
        if (params && params->cArgs == 2) std::printf("BeforeNavigate %s\n", Text(arg(0)).c_str());
        break;
      case kOrbisEventUserDefinedCmd:
        if (params && params->cArgs == 1) std::printf("UserDefinedCmd %ld\n", static_cast<long>(arg(0).lVal));
        break;
      case kOrbisEventRClickOnRuler:
        std::printf("RClickOnRuler\n");
        break;
      case kOrbisEventPick:
        if (params && params->cArgs == 1) {
          picks.fired = true;
          picks.id = arg(0).lVal;
        }
        break;
      case kOrbisEventControlInitialized:
        std::printf("ControlInitialized\n");
        initialized = true;
        break;
      default:
        std::printf("Event %ld\n", static_cast<long>(id));
        break;
    }
    std::fflush(stdout);
    return S_OK;
  }
  HRESULT QueryOtherInterface(REFIID riid, void** ppv) {
    if (riid != ks::IidOf<_IOrbisEvents>()) return E_NOINTERFACE;
    *ppv = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
};

int Fail(const std::string& why) {
  std::fprintf(stderr, "view3d-run: %s\n", why.c_str());
  return 1;
}

// Runs qvm-dump (beside this program) on `qvm`; its exit status.
int RunQvmDump(const std::string& qvm) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return -1;
  const std::string program = (self.parent_path() / "qvm-dump").string();
  // Only the counts line: the assembly XML goes to a pipe we read and filter.
  int out[2];
  if (pipe(out) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(qvm.c_str()), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
  close(out[0]);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  const size_t line = text.rfind("nodes ");
  if (line != std::string::npos) std::printf("%s", text.substr(line).c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Imports `file` into the ready control and prints the result and, unless
// `counts` is false, the counts.
int Load(IOrbis& control, const std::string& file, bool counts) {
  LONG result = -1;
  control.SceneImportFile(ks::Bstr(ks::ToUtf16(file).c_str()), &result);
  std::printf("loaded %s: result %ld\n", file.c_str(), static_cast<long>(result));
  std::fflush(stdout);
  if (result < 0) return 1;
  if (!counts) return 0;
  ks::ComPtr<IKS_OrbisPrivate> inner;
  ks::ComPtr<IUnknown> sceneObject;
  ks::ComPtr<ISceneGraph2> scene;
  if (FAILED(control.QueryInterface(ks::IidOf<IKS_OrbisPrivate>(), inner.PutVoid())) ||
      FAILED(inner->get_InnerSG(sceneObject.Put())) ||
      FAILED(sceneObject->QueryInterface(IID_ISceneGraph2, scene.PutVoid())))
    return Fail("the control's scene cannot be reached");
  WCHAR folder[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, folder);
  const std::string qvm = ks::ToUtf8(folder) + "view3d-run-" + std::to_string(getpid()) + ".qvm";
  int err = 0;
  scene->WriteQWDM(ks::Bstr(ks::ToUtf16(qvm).c_str()), &err);
  const int status = err == 1 ? RunQvmDump(qvm) : -1;
  std::filesystem::remove(qvm);
  std::fflush(stdout);
  return status == 0 ? 0 : Fail("the scene's counts could not be read");
}

// Whether the control's start is done (its kernel scene can be reached).
bool InitializedAlready(IOrbis& control) {
  ks::ComPtr<IKS_OrbisPrivate> inner;
  ks::ComPtr<IUnknown> scene;
  return SUCCEEDED(control.QueryInterface(ks::IidOf<IKS_OrbisPrivate>(), inner.PutVoid())) &&
         SUCCEEDED(inner->get_InnerSG(scene.Put())) && scene;
}

// The host window's client area, top row first, as RGB bytes.
std::vector<uint8_t> WindowPicture(HWND window, int width, int height) {
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  HDC dc = GetDC(window);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const COLORREF c = GetPixel(dc, x, y);
      uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
      p[0] = GetRValue(c);
      p[1] = GetGValue(c);
      p[2] = GetBValue(c);
    }
  ReleaseDC(window, dc);
  return rgb;
}

constexpr int kMostWindowSide = 2048;

void ShrinkToWindow(int& width, int& height) {
  const int longest = std::max(width, height);
  if (longest <= kMostWindowSide) return;
  width = std::max(1, static_cast<int>(int64_t{width} * kMostWindowSide / longest));
  height = std::max(1, static_cast<int>(int64_t{height} * kMostWindowSide / longest));
}

int Run(const char* file, const char* paintPath, const char* viewName,
        const std::vector<view3d_run::ScriptStep>& script, const std::vector<view3d_run::PickRequest>& picks,
        const view3d_run::Outputs& outputs, const view3d_run::PrintRequest& print) {
  // The host window is the image's size; for a larger image than a screen
  // it keeps the image's shape within kMostWindowSide a side (the image is
  // drawn off-screen at its full size all the same), so the window's own
  // buffers never come at the size of a 16384 x 16384 snapshot. Its own
  // picture (--paint, --draw-emf) needs it whole.
  int width = outputs.width, height = outputs.height;
  if (!windowed && !paintPath && print.emf.empty()) ShrinkToWindow(width, height);
  ks::ComPtr<IOrbis> control;
  CLSID clsid{};
  if (FAILED(CLSIDFromProgID(kOrbisProgId, &clsid)) ||
      FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IOrbis, control.PutVoid())))
    return Fail(ks::NotRegisteredMessage("Orbis3D.Orbis.1"));

  ks::ComPtr<PrintingSink> sink = ks::MakeComObject<PrintingSink>();
  ks::ComPtr<IConnectionPointContainer> points = control.As<IConnectionPointContainer>();
  ks::ComPtr<IConnectionPoint> point;
  DWORD cookie = 0;
  if (!points || FAILED(points->FindConnectionPoint(ks::IidOf<_IOrbisEvents>(), point.Put())) ||
      FAILED(point->Advise(sink->Identity(), &cookie)))
    return Fail("the control's events cannot be connected");
  // Errors and messages come as events; the caller's settings text
  // follows, as a page's parameter would set it before the activation.
  control->put_Style(ks::Bstr((u"errorevent:on;messageevent:on;" + ks::ToUtf16(styleText)).c_str()));

  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = u"View3DRunHost";
  RegisterClassExW(&wc);
  // A run that only writes its outputs shows nothing: its host stays hidden,
  // so the control paints no window while it loads (the pictures are drawn
  // off-screen all the same). Clicks, steps and the window's own picture
  // need it shown.
  const bool shown = windowed || paintPath || !print.emf.empty() || !picks.empty() || !script.empty() ||
                     !outputs.Any();
  HWND host = windowed ? examples::CreateHostWindow("Kestrane - " + (file ? std::filesystem::path(file).filename().string() : std::string("no file")), width, height)
                       : CreateWindowExW(0, u"View3DRunHost", u"view3d-run", WS_POPUP | (shown ? WS_VISIBLE : 0), 0, 0,
                                         width, height, nullptr, nullptr, nullptr, nullptr);
  ks::ComPtr<ks::ControlSite> site = ks::MakeComObject<ks::ControlSite>(host, RECT{0, 0, width, height});
  if (FAILED(site->Attach(control.Get()))) {
    site->Detach();
    return Fail("the control cannot be activated");
  }

  ks::Clock& clock = ks::CurrentClock();
  const uint64_t deadline = clock.Ticks() + kReadyWithinMs;
  // The main job need not wait for the post-start timer (100 ms): outside
  // a browser the control initialises inside its activation, and a start
  // that went wrong has raised an Error event by then.
  if (file && outputs.Any() && sink->errors == 0 && InitializedAlready(*control)) sink->initialized = true;
  while (!sink->initialized && clock.Ticks() < deadline) {
    MSG msg;
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      DispatchMessageW(&msg);
    } else {
      Sleep(1);  // the post-start timer is due within a millisecond of its time
    }
  }
  const bool ready = sink->initialized;
  int loaded = ready && file ? Load(*control, file, !outputs.Any()) : 0;
  if (ready && file && loaded == 0 && printTree) loaded = PrintTree(*control);
  if (ready && file && loaded == 0 && printFrames) loaded = PrintFrames(*control);
  if (ready && file && loaded == 0) loaded = ReportViews(*control, viewName);
  if (ready && loaded == 0 && !view3d_run::RunScript(*control, script)) loaded = 1;
  if (ready && loaded == 0 && !view3d_run::RunPicks(*control, picks, sink->picks))
    loaded = Fail("the control cannot be clicked");
  if (ready && loaded == 0 && outputs.Any()) loaded = view3d_run::WriteOutputs(*control, outputs);
  if (ready && loaded == 0 && print.Any()) loaded = view3d_run::Print(*control, print);
  if (ready && loaded == 0 && !print.emf.empty()) loaded = view3d_run::DrawEmf(*control, print, width, height);
  if (ready && loaded == 0 && windowed) loaded = examples::RunWindow(*control, *site, host);
  bool painted = true;
  if (ready && paintPath) {
    // The control's full paint (Refresh is not built yet: a whole redraw of
    // its window asks for the same), then the host's picture.
    ks::ComPtr<IOleInPlaceObject> inPlace = control.As<IOleInPlaceObject>();
    HWND window = nullptr;
    if (inPlace) inPlace->GetWindow(&window);
    if (window) RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    std::string error;
    painted = WritePngFile(paintPath, WindowPicture(host, width, height), width, height, error);
    if (!painted) std::fprintf(stderr, "view3d-run: %s\n", error.c_str());
  }
  point->Unadvise(cookie);
  site->Detach();
  DestroyWindow(host);
  if (!ready) return Fail("no ControlInitialized within 10 s");
  if (!painted) return 1;
  return loaded;
}

}  // namespace

constexpr char kUsage[] =
    "usage: view3d-run [--size WxH] [--dpi N] [--view NAME] [--image OUT.png|.bmp|.jpg] [--views DIR]\n"
    "                  [--save OUT.3D] [--paint OUT.png] [--call M[=A,...]] [--get N] [--set N=V]\n"
    "                  [--style TEXT] [--menu NAME] [--choose ID] [--answer-file PATH] [--pick TYPE@X,Y]\n"
    "                  [--print OUT.pdf [--print-size WxH] [--print-dpi N] [--print-vector]]\n"
    "                  [--draw-emf OUT.emf] [FILE]\n"
    "       view3d-run --window [--size WxH] IN\n"
    "       view3d-run --help\n";

int main(int argc, char** argv) {
  // The arguments as given: reading the options takes them out of argv.
  const std::vector<char*> given(argv, argv + argc + 1);
  if (examples::TakeFlag(argc, argv, "--help") || examples::TakeFlag(argc, argv, "-h")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  // Interrupted (SIGINT, SIGTERM, SIGHUP), the run takes its temporary
  // folder with it; a closed output is a failed write.
  ks::RemoveTempFolderOnSignals();
  if (const char* name = examples::FirstNonUtf8Argument(argc, argv)) {
    std::fprintf(stderr, "view3d-run: %s: the name is not valid UTF-8\n", name);
    return 2;
  }
  examples::UseBuildAppData();
  printTree = TakeTreeOption(argc, argv);
  printFrames = TakeFramesOption(argc, argv);
  windowed = examples::TakeWindowOption(argc, argv);
  std::string viewName, outputError;
  view3d_run::Outputs outputs;
  if (!TakeViewOption(argc, argv, viewName)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (!view3d_run::TakeOutputOptions(argc, argv, outputs, outputError)) {
    std::fprintf(stderr, "view3d-run: %s\n%s", outputError.c_str(), kUsage);
    return 2;
  }
  view3d_run::PrintRequest print;
  if (!view3d_run::TakePrintOptions(argc, argv, print, outputError)) {
    std::fprintf(stderr, "view3d-run: %s\n%s", outputError.c_str(), kUsage);
    return 2;
  }
  bool styled = false;
  if (!examples::TakeValue(argc, argv, "--style", styleText, styled)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::vector<view3d_run::ScriptStep> script;
  std::string scriptError;
  if (!view3d_run::TakeScriptOptions(argc, argv, script, scriptError)) return Fail(scriptError);
  std::vector<view3d_run::PickRequest> picks;
  if (!view3d_run::TakePickOptions(argc, argv, picks, scriptError)) return Fail(scriptError);
  const char* paintPath = nullptr;
  int first = 1;
  if (argc >= 3 && std::strcmp(argv[1], "--paint") == 0) {
    paintPath = argv[2];
    first = 3;
  }
  if (argc - first > 1 || (outputs.Any() && argc - first != 1)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (argc > first && !outputs.LeavesAlone(argv[first])) {
    std::fprintf(stderr, "view3d-run: an output would replace %s\n%s", argv[first], kUsage);
    return 2;
  }
  // The main job draws its pictures and ends: its memory comes in huge
  // pages (the run starts again once, before anything else).
  if (!windowed && outputs.Any()) examples::RestartWithHugePages(given.data());
  // Without a window the run draws its pictures and ends: the driver's
  // rasterizer threads are counted for them before the control loads it.
  if (!windowed) ks::gl::DeclareOneShotPicture({outputs.width, outputs.height, 0});
  if (windowed && !examples::StartPresenting("view3d-run")) return 1;
  if (CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED) != S_OK) return Fail("COM could not be initialised");
  view3d_run::RunAnswerer answerer(&ks::ui::CurrentModalAnswerer());
  view3d_run::SetRunAnswerer(&answerer);
  ks::ui::SetModalAnswerer(&answerer);
  const int status = Run(argc > first ? argv[first] : nullptr, paintPath, viewName.empty() ? nullptr : viewName.c_str(),
                         script, picks, outputs, print);
  ks::ui::SetModalAnswerer(nullptr);
  view3d_run::SetRunAnswerer(nullptr);
  CoUninitialize();
  if (windowed) examples::StopPresenting();
  if ((std::fflush(stdout) != 0 || std::ferror(stdout)) && status == 0) {
    std::fprintf(stderr, "view3d-run: the standard output could not be written\n");
    return 4;
  }
  return status;
}
