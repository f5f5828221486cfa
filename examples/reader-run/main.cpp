// reader-run: the reader control KestraneProAx, made by its ProgID as a
// container makes it (the program's in-process server in this process),
// with the whole application in its window:
//
//   reader-run [--window [--size WxH]] [FILE] [STEP]...
//
//   $ reader-run model.qvm --get Build --unique-ids 2 --workspace
//   event ControlInitialized
//   title Kestrane Professional
//   opened model.qvm result 1
//   get Build 1347
//   unique-ids 101 102
//   workspace
//
// Headless, the control sits in a host window of 800x600 (--size changes
// it); with --window the host is a top-level window on the X display and
// "window 0xID WxH" is printed once the document is open, and the run goes
// on until the window is closed. FILE becomes the control's src. Printed:
// the events of the control and of the Application object it hosts
// ("event CommandBarExecute 500"), every message box with its default
// answer ('MessageBox "TITLE": TEXT -> ANSWER'), "title TEXT" once the
// application is ready and "opened FILE result R" once FILE is open. The
// steps (reader_steps.h) run after that, in order. Exit status 0; 1 when
// the control cannot be made or is not ready (or FILE not open) within
// 60 s; 2 for a bad command line; 4 when a step failed.
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/iks_application.h"
#include "app/iks_reader.h"
#include "app/kestrane_ids.h"
#include "examples/common/arguments.h"
#include "examples/common/build_app_data.h"
#include "examples/component-run/modal_lines.h"
#include "examples/reader-run/event_lines.h"
#include "examples/reader-run/reader_steps.h"
#include "platform/base/wintime.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/bstr.h"
#include "platform/com/control_site.h"
#include "platform/registry/registry_root.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#if KESTRANE_X11_PRESENTER
#include "platform/ui/x11/present.h"
#endif

namespace {

constexpr const char* kUsage =
    "usage: reader-run [--window [--size WxH]] [FILE] [--get NAME] [--command ID] [--update ID] [--take ID]\n"
    "                  [--add-button ID=CAPTION] [--unique-ids N] [--verb NAME[=PARAMETERS]]\n"
    "                  [--call COMPONENT.MEMBER[=ARG,...]] [--workspace]...\n";
constexpr int kReadyTimeout = 60000;

struct Command {
  bool window = false;
  int width = 800, height = 600;
  std::string file;
  std::vector<reader_run::Step> steps;
};

bool Parse(int argc, char** argv, Command& command, std::string& why) {
  command.window = examples::TakeFlag(argc, argv, "--window");
  std::string size;
  bool sized = false;
  if (!examples::TakeValue(argc, argv, "--size", size, sized)) {
    why = "--size wants WxH";
    return false;
  }
  if (sized && !examples::ParseSize(size, command.width, command.height)) {
    why = "--size wants WxH, not '" + size + "'";
    return false;
  }
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (reader_run::IsStepWithValue(option)) {
      if (i + 1 >= argc) {
        why = option + " wants a value";
        return false;
      }
      command.steps.push_back({option.substr(2), argv[++i]});
    } else if (reader_run::IsStepWithoutValue(option)) {
      command.steps.push_back({option.substr(2), ""});
    } else if (option.rfind("--", 0) == 0) {
      why = "unknown option " + option;
      return false;
    } else if (command.file.empty()) {
      command.file = option;
    } else {
      why = "a second file '" + option + "'";
      return false;
    }
  }
  for (const reader_run::Step& step : command.steps)
    if (!reader_run::CheckStep(step, why)) return false;
  return true;
}

bool PumpUntil(const std::function<bool()>& done, int milliseconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    Sleep(5);
  }
}

LONG DocumentCount(IKSApplication& application) {
  ks::ComPtr<IKSReaderWorkspace> workspace;
  ks::ComPtr<IKSReaderDocuments> documents;
  LONG count = 0;
  if (SUCCEEDED(application.get_Workspace(workspace.Put())) && workspace &&
      SUCCEEDED(workspace->get_Documents(documents.Put())) && documents)
    documents->get_Count(&count);
  return count;
}

ks::ControlSite* g_site = nullptr;

LRESULT HostProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_SIZE:
      if (g_site) g_site->Move(RECT{0, 0, LOWORD(l), HIWORD(l)});
      return 0;
    case WM_CLOSE:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, w, l);
  }
}

HWND MakeHost(const Command& command) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = HostProc;
  wc.lpszClassName = u"ReaderRunHost";
  RegisterClassExW(&wc);
  const DWORD style = command.window ? WS_OVERLAPPEDWINDOW | WS_VISIBLE : WS_POPUP | WS_VISIBLE;
  RECT frame{0, 0, command.width, command.height};
  AdjustWindowRectEx(&frame, style, FALSE, 0);
  return CreateWindowExW(0, u"ReaderRunHost", u"Kestrane - reader-run", style, 0, 0, frame.right - frame.left,
                         frame.bottom - frame.top, nullptr, nullptr, nullptr, nullptr);
}

bool StartPresenting() {
#if KESTRANE_X11_PRESENTER
  std::string why;
  if (ks::ui::x11::Present(&why)) return true;
  std::fprintf(stderr, "reader-run: --window needs an X display (%s)\n", why.c_str());
#else
  std::fprintf(stderr, "reader-run: --window needs an X display (this build has no X11 presenter)\n");
#endif
  return false;
}

void ShowWindowLine(HWND host) {
#if KESTRANE_X11_PRESENTER
  ks::ui::x11::Sync();
  RECT client{};
  GetClientRect(host, &client);
  std::printf("window 0x%lx %ldx%ld\n", ks::ui::x11::XWindowOf(host), static_cast<long>(client.right),
              static_cast<long>(client.bottom));
  std::fflush(stdout);
#else
  (void)host;
#endif
}

int Run(const Command& command) {
  component_run::ModalLines modalLines;
  reader_run::EventLines events;
  ks::ComPtr<IKSReader> reader;
  CLSID clsid{};
  HRESULT hr = CLSIDFromProgID(kReaderVersionIndependentProgId, &clsid);
  if (SUCCEEDED(hr))
    hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKSReader>(), reader.PutVoid());
  if (FAILED(hr) || !reader) {
    std::fprintf(stderr, "reader-run: %s cannot be made: 0x%08X\n", ks::ToUtf8(kReaderVersionIndependentProgId).c_str(),
                 static_cast<unsigned>(hr));
    return 1;
  }
  events.ConnectReader(reader.Get());
  if (!command.file.empty()) reader->put_src(ks::Bstr(ks::ToUtf16(command.file)).Get());
  HWND host = MakeHost(command);
  ks::ComPtr<ks::ControlSite> site = ks::MakeComObject<ks::ControlSite>(host, RECT{0, 0, command.width, command.height});
  g_site = site.Get();
  const auto finish = [&](int status) {
    events.Disconnect();
    site->Detach();
    g_site = nullptr;
    DestroyWindow(host);
    return status;
  };
  site->Attach(reader.Get());
  // The Application object made by a client attaches to the control's.
  ks::ComPtr<IKSApplication> application;
  CLSID applicationClass{};
  CLSIDFromProgID(kApplicationVersionIndependentProgId, &applicationClass);
  CoCreateInstance(applicationClass, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKSApplication>(),
                   application.PutVoid());
  ks::Bstr build;
  if (!application || !PumpUntil([&] { return SUCCEEDED(application->get_Build(build.Out())); }, kReadyTimeout)) {
    std::fprintf(stderr, "reader-run: the control was not ready within 60 s\n");
    return finish(1);
  }
  events.ConnectApplication(application.Get());
  ks::Bstr title;
  reader->GetApplicationTitle(title.Out());
  std::printf("title %s\n", ks::ToUtf8(title.View()).c_str());
  std::fflush(stdout);
  if (!command.file.empty()) {
    if (!PumpUntil([&] { return DocumentCount(*application) > 0; }, kReadyTimeout)) {
      std::printf("opened %s result 0\n", command.file.c_str());
      return finish(1);
    }
    std::printf("opened %s result 1\n", command.file.c_str());
    std::fflush(stdout);
  }
  int status = 0;
  for (const reader_run::Step& step : command.steps) {
    if (!reader_run::RunStep(*application, events, step)) status = 4;
    PumpUntil([] { return false; }, 50);
  }
  if (command.window) {
    ShowWindowLine(host);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  return finish(status);
}

}  // namespace

int main(int argc, char** argv) {
  Command command;
  std::string why;
  if (!Parse(argc, argv, command, why)) {
    std::fprintf(stderr, "reader-run: %s\n%s", why.c_str(), kUsage);
    return 2;
  }
  examples::UseBuildAppData();
  if (command.window && !StartPresenting()) return 1;
  int status = 0;
  {
    ks::ComInit com;
    status = Run(command);
  }
#if KESTRANE_X11_PRESENTER
  if (command.window) ks::ui::x11::StopPresenting();
#endif
  return status;
}
