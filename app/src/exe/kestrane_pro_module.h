// KestraneProModule: the program's exe module, which reads the COM switches
// of the command line, registers or removes the program, and drives the
// start, the message loop and the end in one of two modes:
// - interactive: the application object KS3_App builds the frame, the
//   components and the command line's documents, and runs its own loop;
// - automation ("Embedding"): no application and no frame; the module
//   offers its class objects and runs a plain loop until no client is left.
//
//   KestraneProModule module(instance, arguments);
//   return module.WinMain(SW_SHOW);                      // the exit code
//
// The first of the switches UnregServer, RegServer and Embedding (after a
// "-" or "/", in any case) decides. The class objects are registered in
// this process only (no other process can reach them). In automation mode
// the monitor thread ends the loop after 5000 ms without a client (the
// start counts as activity); in interactive mode the application holds the
// module while it lives. Waits run on the platform clock. A VelError that
// escapes start, loop or stop is shown in the box "Kestrane Professional
// Application Error", then as the crash report (without a minidump), and
// ends the run with 1. WinMain first installs the fault handler
// (app/src/crash/crash_handler.h).
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "platform/com/unknown.h"

namespace kestrane {

class KS3_App;

// One class the module offers: its class object and, for a class whose
// keys are not in the program's registry script, its own registration.
struct ObjectMapEntry {
  const CLSID* clsid;
  HRESULT (*getClassObject)(REFIID riid, void** ppv);
  HRESULT (*updateRegistry)(bool add, ks::wstring_view programPath);
};

class KestraneProModule {
 public:
  static constexpr DWORD kTimeOut = 5000;
  static constexpr DWORD kPause = 1000;
  static constexpr const WCHAR* kErrorTitle = u"Kestrane Professional Application Error";
  // Where the monitor thread is, for the tests that move the clock.
  enum class MonitorState { kNotStarted, kWaiting, kTiming, kEnded };
  // Makes the application of an interactive run (tests give their own).
  using AppFactory = std::function<std::unique_ptr<KS3_App>(HINSTANCE, const WCHAR* commandLine, int show)>;

  // `arguments` are the program's arguments after its name; `programPath`
  // the file registration writes (empty: this program's own).
  KestraneProModule(HINSTANCE instance, std::vector<ks::wstring> arguments, AppFactory factory = {},
                    ks::wstring programPath = {});
  ~KestraneProModule();
  KestraneProModule(const KestraneProModule&) = delete;
  KestraneProModule& operator=(const KestraneProModule&) = delete;

  int WinMain(int showCommand);

  // False when the work is done (registration) and the process is to end
  // with *result; true to start.
  bool ParseCommandLine(const WCHAR* commandLine, HRESULT* result);
  HRESULT RegisterServer(bool registerTypeLibrary);
  HRESULT UnregisterServer(bool unregisterTypeLibrary);
  // S_OK runs the loop, S_FALSE skips it, a failure ends the run at once.
  HRESULT PreMessageLoop(int showCommand);
  void RunMessageLoop();
  HRESULT PostMessageLoop();
  HRESULT RegisterClassObjects(DWORD context, DWORD flags);
  HRESULT RevokeClassObjects();

  LONG Lock();
  LONG Unlock();
  LONG GetLockCount() const { return m_lockCount.load(); }

  bool Embedded() const { return m_embedded; }
  KS3_App* App() const { return m_app.get(); }
  const ks::wstring& CommandLine() const { return m_commandLine; }
  const ks::wstring& ProgramPath() const { return m_programPath; }
  std::vector<ObjectMapEntry>& ObjectMap() { return m_objectMap; }
  // Runs at the start of an interactive run, before the first window (the
  // program presents on an X display there).
  void SetBeforeStart(std::function<void()> step) { m_beforeStart = std::move(step); }
  MonitorState Monitor() const;
  // How many timed waits the monitor has begun (each after activity).
  unsigned MonitorWaits() const;
  // Waits (real time, at most `milliseconds`) until the monitor is in
  // `state` with at least `timedWaits` timed waits begun.
  bool WaitForMonitor(MonitorState state, unsigned timedWaits, DWORD milliseconds);
  // The module of the running program; null when none is made.
  static KestraneProModule* Current();

 private:
  int Run(int showCommand);
  HRESULT StartMonitor();
  void StopMonitor();
  void SignalMonitor();
  void MonitorLoop();

  HINSTANCE m_instance;
  std::vector<ks::wstring> m_arguments;
  ks::wstring m_commandLine;
  ks::wstring m_programPath;
  AppFactory m_factory;
  std::function<void()> m_beforeStart;
  std::vector<ObjectMapEntry> m_objectMap;
  std::vector<DWORD> m_cookies;
  std::atomic<LONG> m_lockCount{0};
  DWORD m_mainThread;
  bool m_delayedShutdown = true;
  bool m_embedded = false;
  bool m_comFailed = false;
  bool m_appLocked = false;
  std::unique_ptr<KS3_App> m_app;
  std::thread m_monitor;
  mutable std::mutex m_stateLock;
  std::condition_variable m_stateChanged;
  MonitorState m_state = MonitorState::kNotStarted;
  // The shutdown event and the activity flag, under m_stateLock.
  bool m_signalled = false;
  bool m_activity = false;
  unsigned m_timedWaits = 0;
};

// The command line of a wide argument vector, each argument that holds a
// space or a quote in double quotes.
ks::wstring JoinArguments(const std::vector<ks::wstring>& arguments);

}  // namespace kestrane
