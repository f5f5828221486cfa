/*
 * Runs the program from its command line to its exit code. The constructor starts COM and fills
 * the object map; WinMain calls Run, which either registers and leaves, or goes through
 * PreMessageLoop, a message loop and PostMessageLoop. The lock count joins the parts: an
 * interactive application holds one lock, and when the count falls to zero Unlock wakes the
 * monitor thread, which posts WM_QUIT to the main thread after a quiet time-out. The monitor's
 * state and flags are shared under m_stateLock, while the count is atomic. What a failed start or
 * an exception leaves open, the destructor closes.
 */
#include "app/src/exe/kestrane_pro_module.h"

#include "app/src/automation/automation_classes.h"
#include "app/src/commandbars/command_bar_classes.h"
#include "app/src/reader/reader_class.h"

#include <cstdio>
#include <cstdlib>

#include "app/kestrane_ids.h"
#include "app/src/crash/crash_handler.h"
#include "app/src/crash/ks3_crash_dump_dlg.h"
#include "app/src/exe/registry_script.h"
#include "app/src/shell/app_texts.h"
#include "app/src/shell/ks3_app.h"
#include "app/src/shell/ks_main_frame_private.h"
#include "platform/base/clock.h"
#include "platform/base/event.h"
#include "platform/base/module.h"
#include "platform/base/thread.h"
#include "platform/base/wait.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/comobject.h"
#include "platform/com/registration.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "utility/vel_error.h"
#include "utility/vel_file_assoc.h"
#include "utility/vel_reg_key.h"
#include "utility/vel_resource_dll.h"
#include "utility/vel_special_folders.h"

namespace kestrane {
namespace {

// Holds the module made last. A destructor clears it only while it still points to that same
// module, so an older module's end does not hide a newer one.
std::atomic<KestraneProModule*> g_module{nullptr};

constexpr const WCHAR* kProduct = u"Kestrane Professional";
constexpr const WCHAR* kBuildText = u"1347";
constexpr size_t kMaxProgramPath = 260;

// The class object of the private main frame: each object knows the
// module's application (none in automation mode, where it serves only as
// the importer manager).
class MainFrameClassFactory final : public ks::ComObject<MainFrameClassFactory, IClassFactory> {
 public:
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    KestraneProModule* module = KestraneProModule::Current();
    ks::ComPtr<KS_MainFramePrivate> made = ks::MakeComObject<KS_MainFramePrivate>(module ? module->App() : nullptr);
    // The local reference goes at the return, so an object without the asked interface is freed
    // here and the caller keeps only the reference QueryInterface gave.
    return made ? made->QueryInterface(riid, ppv) : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
    KestraneProModule* module = KestraneProModule::Current();
    if (!module) return E_UNEXPECTED;
    if (lock) module->Lock();
    else module->Unlock();
    return S_OK;
  }
};

HRESULT MainFrameClassObject(REFIID riid, void** ppv) {
  return ks::CreateComObject<MainFrameClassFactory>(riid, ppv);
}

ks::wstring OwnProgramPath() {
  WCHAR path[4096];
  const DWORD n = GetModuleFileNameW(nullptr, path, 4096);
  // A result equal to the buffer's size means a truncated path, so 4096 counts as a failure and
  // gives the empty string.
  return n > 0 && n < 4096 ? ks::wstring(path, n) : ks::wstring();
}

// Whether `word` is the switch `name` after a "-" or "/", ignoring case.
bool IsSwitch(ks::wstring_view word, ks::wstring_view name) {
  // The size test comes first, so an empty word never reaches word[0]. "-regserver" has 10
  // characters against 9 + 1 and matches RegServer.
  return word.size() == name.size() + 1 && (word[0] == u'-' || word[0] == u'/') &&
         ks::WCompareNoCase(word.substr(1), name) == 0;
}

}  // namespace

ks::wstring JoinArguments(const std::vector<ks::wstring>& arguments) {
  ks::wstring line;
  for (const ks::wstring& argument : arguments) {
    if (!line.empty()) line += u' ';
    // An empty argument is quoted as well, or it would vanish from the line: {"a b", "", "c"}
    // becomes "a b" "" c.
    const bool quote = argument.empty() || argument.find_first_of(u" \t\"") != ks::wstring::npos;
    if (!quote) {
      line += argument;
      continue;
    }
    line += u'"';
    for (WCHAR c : argument) {
      if (c == u'"') line += u'\\';
      line += c;
    }
    line += u'"';
  }
  return line;
}

// Must run on the thread that will run the message loop, since its id is where WM_QUIT is posted.
// m_commandLine is built from m_arguments, not from the moved-out parameter, which relies on
// m_arguments being declared first.
KestraneProModule::KestraneProModule(HINSTANCE instance, std::vector<ks::wstring> arguments, AppFactory factory,
                                     ks::wstring programPath)
    : m_instance(instance),
      m_arguments(std::move(arguments)),
      m_commandLine(JoinArguments(m_arguments)),
      m_programPath(programPath.empty() ? OwnProgramPath() : std::move(programPath)),
      m_factory(std::move(factory)),
      m_mainThread(GetCurrentThreadId()) {
  m_comFailed = FAILED(CoInitialize(nullptr));
  // The null third member means the class has no registration of its own: its keys come from the
  // registry script.
  m_objectMap.push_back({&CLSID_KS_MainFramePrivate, &MainFrameClassObject, nullptr});
  AddAutomationClasses(m_objectMap);
  AddCommandBarClasses(m_objectMap);
  AddReaderClass(m_objectMap);
  g_module = this;
}

// The monitor stops first, because its thread uses this object's members. Class objects and the
// application go before CoUninitialize, which is called only to balance a CoInitialize that
// succeeded.
KestraneProModule::~KestraneProModule() {
  StopMonitor();
  RevokeClassObjects();
  m_app.reset();
  if (!m_comFailed) CoUninitialize();
  KestraneProModule* self = this;
  g_module.compare_exchange_strong(self, nullptr);
}

KestraneProModule* KestraneProModule::Current() { return g_module; }

int KestraneProModule::WinMain(int showCommand) {
  InstallCrashReportHandler(m_programPath);
  try {
    return Run(showCommand);
  } catch (const VelError& e) {
    // Also on stderr: a headless run answers the box without showing it.
    std::fprintf(stderr, "kestrane: %s\n", ks::ToUtf8(ks::WView(e.GetMessage())).c_str());
    MessageBoxW(nullptr, e.GetMessage(), kErrorTitle, MB_ICONERROR | MB_SETFOREGROUND);
    // No processor exception becomes a library error here: no minidump.
    ShowCrashReport(nullptr);
    return 1;
  }
}

int KestraneProModule::Run(int showCommand) {
  if (m_comFailed) return -1;
  HRESULT result = S_OK;
  if (!ParseCommandLine(m_commandLine.c_str(), &result)) return result;
  const HRESULT start = PreMessageLoop(showCommand);
  // A failed start skips PostMessageLoop and leaves the cleaning up to the destructor. The failure
  // code itself becomes the exit code.
  if (FAILED(start)) return start;
  if (start == S_OK) RunMessageLoop();
  return PostMessageLoop();
}

bool KestraneProModule::ParseCommandLine(const WCHAR* commandLine, HRESULT* result) {
  m_embedded = false;
  *result = S_OK;
  const ks::wstring_view line = commandLine ? ks::wstring_view(commandLine) : ks::wstring_view();
  size_t at = 0;
  while (at < line.size()) {
    // The last word has no space after it, so the line's size stands in for npos. Two spaces in a
    // row give an empty word, which matches no switch.
    const size_t end = std::min(line.find(u' ', at), line.size());
    const ks::wstring_view word = line.substr(at, end - at);
    at = end + 1;
    if (IsSwitch(word, u"UnregServer")) {
      *result = UnregisterServer(true);
      return false;
    }
    if (IsSwitch(word, u"RegServer")) {
      // Checked before the first key is written, so a path that is too long changes nothing in the
      // registry. Exactly 260 characters still pass.
      if (m_programPath.size() > kMaxProgramPath) {
        std::fprintf(stderr, "kestrane: cannot register: the program's path has more than %zu characters: %s\n",
                     kMaxProgramPath, ks::ToUtf8(m_programPath).c_str());
        *result = HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE);
        return false;
      }
      *result = RunRegistryScript(true, m_programPath);
      if (SUCCEEDED(*result)) *result = RegisterServer(true);
      return false;
    }
    if (IsSwitch(word, u"Embedding")) {
      m_embedded = true;
      return true;
    }
  }
  return true;
}

HRESULT KestraneProModule::RegisterServer(bool registerTypeLibrary) {
  VelInitSpecialFolders(kProduct, true);
  // Missing special folders are reported in a box, but the registration goes on and its result
  // does not show them.
  if (!VelSpecialFoldersReady()) {
    AppTexts texts;
    texts.SetModule(VelLoadResourceDll(kProduct, KS3_App::kLanguageModule));
    MessageBoxW(nullptr, VelGetSpecialFoldersError(), texts.Get(kTextFoldersTitle).c_str(),
                MB_ICONERROR | MB_SETFOREGROUND);
  }
  VelFileAssoc().RegisterExtension(kProduct, u".3D", false);
  VelRegKey product(HKEY_LOCAL_MACHINE, kProductKey, KEY_ALL_ACCESS);
  if (product.IsOpen()) product.SetString(u"Build", kBuildText);
  HRESULT hr = S_OK;
  for (const ObjectMapEntry& entry : m_objectMap) {
    const HRESULT done = entry.updateRegistry ? entry.updateRegistry(true, m_programPath)
                                              : RunRegistryScript(true, m_programPath);
    // One failed class does not stop the others. The last failure is kept, and it also holds back
    // the type library below.
    if (FAILED(done)) hr = done;
  }
  if (registerTypeLibrary && SUCCEEDED(hr)) {
    const ks::TypeLibRegistration library{LIBID_KestraneProLib, 1, 0, u"KestranePro 1.0 Type Library"};
    hr = ks::RegisterTypeLibKeys(library, m_programPath);
  }
  return hr;
}

HRESULT KestraneProModule::UnregisterServer(bool unregisterTypeLibrary) {
  for (const ObjectMapEntry& entry : m_objectMap)
    if (entry.updateRegistry) entry.updateRegistry(false, m_programPath);
  if (unregisterTypeLibrary) {
    const ks::TypeLibRegistration library{LIBID_KestraneProLib, 1, 0, u"KestranePro 1.0 Type Library"};
    ks::UnregisterTypeLibKeys(library);
  }
  return RunRegistryScript(false, m_programPath);
}

HRESULT KestraneProModule::PreMessageLoop(int showCommand) {
  if (!m_embedded) {
    if (m_beforeStart) m_beforeStart();
    m_app = m_factory ? m_factory(m_instance, m_commandLine.c_str(), showCommand)
                      : std::make_unique<KS3_App>(m_instance, m_commandLine.c_str(), showCommand);
    if (!m_app) return E_OUTOFMEMORY;
    // The application reads its arguments as a process's, the program first.
    std::vector<ks::wstring> arguments{m_programPath};
    arguments.insert(arguments.end(), m_arguments.begin(), m_arguments.end());
    m_app->SetArguments(std::move(arguments));
    // The application holds the module while it lives: its end, not the
    // monitor, ends an interactive run.
    Lock();
    m_appLocked = true;
    // The lock must be held before this call. With it, an object that locks and unlocks the module
    // during the start moves the count 1, 2, 1; without it the count would go 0, 1, 0, and Unlock
    // would post WM_QUIT before the loop had begun.
    m_app->Initialize();
  }
  HRESULT hr = RegisterClassObjects(CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE);
  if (FAILED(hr)) {
    m_delayedShutdown = false;
    return hr;
  }
  if (m_delayedShutdown && FAILED(StartMonitor())) return E_FAIL;
  if (m_embedded && m_delayedShutdown) {
    // The start counts as activity: with no client the run ends after the time-out.
    SignalMonitor();
  }
  return S_OK;
}

void KestraneProModule::RunMessageLoop() {
  if (!m_embedded && m_app) {
    m_app->Run();
    return;
  }
  MSG msg;
  // GetMessageW gives 0 for WM_QUIT and -1 for an error; the comparison with 0 ends the loop on
  // both.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

HRESULT KestraneProModule::PostMessageLoop() {
  if (!m_embedded && m_app) {
    // The application ends while its lock is still held, so objects released on the way do not
    // bring the count to zero.
    m_app->Terminate();
    m_app.reset();
  }
  const HRESULT hr = RevokeClassObjects();
  // The pause, in which the other threads finish: the monitor is told to
  // end and waited for.
  if (m_delayedShutdown) StopMonitor();
  if (m_appLocked) {
    m_appLocked = false;
    // Lowers the count directly and not through Unlock, which at zero would post a WM_QUIT
    // although the loop is already over.
    m_lockCount.fetch_sub(1);
  }
  return hr;
}

HRESULT KestraneProModule::RegisterClassObjects(DWORD, DWORD) {
  // This process only, for each class once: no other process can reach
  // the class objects here, in either mode.
  const DWORD context = m_embedded ? CLSCTX_LOCAL_SERVER : CLSCTX_INPROC_SERVER;
  for (const ObjectMapEntry& entry : m_objectMap) {
    ks::ComPtr<IUnknown> factory;
    HRESULT hr = entry.getClassObject(IID_IClassFactory, factory.PutVoid());
    DWORD cookie = 0;
    if (SUCCEEDED(hr)) hr = CoRegisterClassObject(*entry.clsid, factory.Get(), context, REGCLS_SINGLEUSE, &cookie);
    if (FAILED(hr)) return hr;
    // Stored one by one, so that when a later class fails, RevokeClassObjects can still take back
    // those registered before it.
    m_cookies.push_back(cookie);
  }
  return S_OK;
}

// Tries each cookie even after a failure. The list is emptied, so the destructor's call after
// PostMessageLoop finds nothing left and returns S_OK.
HRESULT KestraneProModule::RevokeClassObjects() {
  HRESULT hr = S_OK;
  for (DWORD cookie : m_cookies)
    if (FAILED(CoRevokeClassObject(cookie))) hr = E_FAIL;
  m_cookies.clear();
  return hr;
}

LONG KestraneProModule::Lock() { return ++m_lockCount; }

LONG KestraneProModule::Unlock() {
  const LONG count = --m_lockCount;
  if (count == 0) {
    // With the monitor running, the last unlock only starts the time-out, and a new client may
    // still come. Without it, WM_QUIT is posted at once.
    if (m_delayedShutdown && m_monitor.joinable()) SignalMonitor();
    else PostThreadMessageW(m_mainThread, WM_QUIT, 0, 0);
  }
  return count;
}

HRESULT KestraneProModule::StartMonitor() {
  try {
    m_monitor = std::thread([this] { MonitorLoop(); });
  } catch (...) {
    return E_FAIL;
  }
  return S_OK;
}

// May be called again, or with no monitor started. The state changes under the lock so that the
// monitor cannot miss it between its test and its wait. The join comes after the lock is released,
// because the monitor needs that lock to leave. Never call it from the monitor thread, which would
// wait for itself.
void KestraneProModule::StopMonitor() {
  {
    std::lock_guard hold(m_stateLock);
    m_state = MonitorState::kEnded;
  }
  m_stateChanged.notify_all();
  if (m_monitor.joinable()) m_monitor.join();
}

void KestraneProModule::SignalMonitor() {
  {
    std::lock_guard hold(m_stateLock);
    m_activity = true;
    m_signalled = true;
  }
  m_stateChanged.notify_all();
}

KestraneProModule::MonitorState KestraneProModule::Monitor() const {
  std::lock_guard hold(m_stateLock);
  return m_state;
}

unsigned KestraneProModule::MonitorWaits() const {
  std::lock_guard hold(m_stateLock);
  return m_timedWaits;
}

bool KestraneProModule::WaitForMonitor(MonitorState state, unsigned timedWaits, DWORD milliseconds) {
  std::unique_lock hold(m_stateLock);
  return m_stateChanged.wait_for(hold, std::chrono::milliseconds(milliseconds),
                                 [&] { return m_state == state && m_timedWaits >= timedWaits; });
}

// The shutdown event is the signalled flag under the state's lock, so that
// each timed wait fixes its deadline on the platform clock before it is
// seen to wait.
void KestraneProModule::MonitorLoop() {
  ks::Clock& clock = ks::CurrentClock();
  std::unique_lock hold(m_stateLock);
  const auto ending = [this] { return m_state == MonitorState::kEnded; };
  const auto publish = [&](MonitorState state) {
    m_state = state;
    m_stateChanged.notify_all();
  };
  while (!ending()) {
    publish(MonitorState::kWaiting);
    m_stateChanged.wait(hold, [&] { return m_signalled || ending(); });
    if (ending()) break;
    m_signalled = false;
    bool timedOut = false;
    // A signal during a timed wait starts a new one with a full time-out. With signals at ticks
    // 1000 and 4000 the deadline moves from 6000 to 9000, and only a wait that reaches its
    // deadline unsignalled leaves this loop.
    while (!timedOut && !ending()) {
      m_activity = false;
      const uint64_t deadline = clock.Ticks() + kTimeOut;
      ++m_timedWaits;
      publish(MonitorState::kTiming);
      while (!m_signalled && !ending() && clock.Ticks() < deadline) clock.WaitUntil(hold, m_stateChanged, deadline);
      if (m_signalled) m_signalled = false;
      else timedOut = true;
    }
    if (ending()) break;
    // Quiet alone does not end the run: while a client still holds a lock, the monitor goes back
    // to the untimed wait until Unlock next reaches zero.
    if (!m_activity && m_lockCount == 0) {
      PostThreadMessageW(m_mainThread, WM_QUIT, 0, 0);
      break;
    }
  }
  // Also reached after a time-out, so a caller of WaitForMonitor sees kEnded whichever way the
  // thread finishes.
  publish(MonitorState::kEnded);
}

}  // namespace kestrane
