// The reader control against the component it opens its document with, in
// the same run (BM_ReaderOpen, direct_ratio, goal at most 1.15): the
// 1M-triangle grid of `qvm-dump --write-grid 708` given to a reader
// control as its src (made by ProgID through the build's registration, in
// a headless host window) until its application's WorkspaceOpen, against
// the multi-document component's own Open of the same file in a plain
// one-component host (components/host). Both sides then run the message
// loop until the queue is empty, so that each includes the paint of what
// it opened (the reader needs the loop for its open timer anyway). Two
// copies of the grid take turns, since a src equal to the current one
// opens nothing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "app/iks_application.h"
#include "app/iks_reader.h"
#include "app/kestrane_ids.h"
#include "bench/common/brief_run.h"
#include "bench/common/build_tree_environment.h"
#include "components/host/component_host.h"
#include "platform/base/wintime.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/bstr.h"
#include "platform/com/comobject.h"
#include "platform/com/control_site.h"
#include "platform/com/variant.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace {

using ReaderClock = std::chrono::steady_clock;

double ReaderSeconds(ReaderClock::time_point start) {
  return std::chrono::duration<double>(ReaderClock::now() - start).count();
}

// Until the thread's queue is empty: the windows' paints done.
bool ReaderQueueEmpty() {
  MSG msg;
  return !PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
}

bool ReaderPumpUntil(const std::function<bool()>& done, int seconds = 120) {
  const auto end = ReaderClock::now() + std::chrono::seconds(seconds);
  for (;;) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (done()) return true;
    if (ReaderClock::now() >= end) return false;
    Sleep(1);
  }
}

// The grid, written once, in `copy` of two.
std::string ReaderGrid(int copy) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  const std::string first = (folder / "ks-reader-bench-708.qvm").string();
  if (!std::filesystem::exists(first) &&
      !ks::bench::RunQuietly({(ks::bench::OwnFolder() / "qvm-dump").string(), "--write-grid", "708", first}))
    return {};
  if (copy == 0) return first;
  const std::string second = (folder / "ks-reader-bench-708-b.qvm").string();
  std::error_code ignored;
  if (!std::filesystem::exists(second)) std::filesystem::copy_file(first, second, ignored);
  return std::filesystem::exists(second) ? second : std::string();
}

// Counts the application's WorkspaceOpen events.
class OpenCounter final : public ks::ComObject<OpenCounter, IDispatch> {
 public:
  HRESULT QueryOtherInterface(REFIID riid, void** ppv) {
    if (riid != DIID__IKSApplicationEvents) return E_NOINTERFACE;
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
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    if (id == ksEventWorkspaceOpen) ++opened;
    return S_OK;
  }
  int opened = 0;
};

// A reader control by ProgID in a headless host window, its application ready.
class Reader {
 public:
  Reader() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"ReaderBenchHost";
    RegisterClassExW(&wc);
    host_ = CreateWindowExW(0, u"ReaderBenchHost", u"", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr,
                            nullptr, nullptr);
    CLSID clsid{};
    if (FAILED(CLSIDFromProgID(kReaderVersionIndependentProgId, &clsid)) ||
        FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKSReader>(), control.PutVoid())))
      return;
    site_ = ks::MakeComObject<ks::ControlSite>(host_, RECT{0, 0, 800, 600});
    site_->Attach(control.Get());
    CLSIDFromProgID(kApplicationVersionIndependentProgId, &clsid);
    CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKSApplication>(), application_.PutVoid());
    VARIANT_BOOL visible = VARIANT_FALSE;
    if (!application_ || FAILED(application_->get_Visible(&visible))) return;
    ks::ComPtr<IConnectionPointContainer> points;
    application_->QueryInterface(ks::IidOf<IConnectionPointContainer>(), points.PutVoid());
    if (points && SUCCEEDED(points->FindConnectionPoint(DIID__IKSApplicationEvents, point_.Put())))
      point_->Advise(static_cast<IDispatch*>(counter.Get()), &cookie_);
  }
  bool Ready() const { return point_ != nullptr; }

  ks::ComPtr<IKSReader> control;
  ks::ComPtr<OpenCounter> counter = ks::MakeComObject<OpenCounter>();

 private:
  HWND host_ = nullptr;
  ks::ComPtr<ks::ControlSite> site_;
  ks::ComPtr<IKSApplication> application_;
  ks::ComPtr<IConnectionPoint> point_;
  DWORD cookie_ = 0;
};

void BM_ReaderOpen(benchmark::State& state) {
  // The build tree's importers: the benchmarks before this one gave the
  // process an all-users folder of their own (app_environment.h).
  ks::bench::UseBuildTreeEnvironment();
  setenv("KESTRANE_COMMON_APPDATA", (ks::bench::OwnFolder().parent_path() / "appdata").c_str(), 1);
  const std::string grids[2] = {ReaderGrid(0), ReaderGrid(1)};
  if (grids[0].empty() || grids[1].empty()) {
    state.SkipWithError("qvm-dump did not write the grid");
    return;
  }
  // Both stay until the process ends: taking the reader's application and
  // the plain host's component apart unloads servers the other still runs.
  static ks::ComInit* const com = new ks::ComInit();
  static component_host::ComponentHost* const plain = new component_host::ComponentHost(800, 600);
  static Reader* const reader = new Reader();
  (void)com;
  if (!reader->Ready()) {
    state.SkipWithError("the reader control cannot be made");
    return;
  }
  ks::ComPtr<IDispatch> documents;
  if ((!plain->Component() && (FAILED(plain->Create(u"KestranePro.MDoc")) || FAILED(plain->Start()))) ||
      FAILED(plain->Component()->QueryInterface(ks::IidOf<IDispatch>(), documents.PutVoid()))) {
    state.SkipWithError("the multi-document component cannot be hosted");
    return;
  }
  LPOLESTR open = const_cast<LPOLESTR>(u"Open");
  DISPID openId = DISPID_UNKNOWN;
  documents->GetIDsOfNames(IID_NULL, &open, 1, LOCALE_USER_DEFAULT, &openId);
  double readerTime = 0, plainTime = 0;
  int turn = 0;
  for (auto _ : state) {
    const std::string& grid = grids[turn++ % 2];
    const ks::Bstr path(ks::ToUtf16(grid));
    auto start = ReaderClock::now();
    const int before = reader->counter->opened;
    reader->control->put_src(path.Get());
    if (!ReaderPumpUntil([&] { return reader->counter->opened > before; }) || !ReaderPumpUntil(ReaderQueueEmpty)) {
      state.SkipWithError("the reader did not open the grid");
      return;
    }
    readerTime += ReaderSeconds(start);

    start = ReaderClock::now();
    ks::Variant args[2] = {ks::Variant(u"grid"), ks::Variant(path.View())};  // the last first
    DISPPARAMS params{args, nullptr, 2, 0};
    ks::Variant result;
    const HRESULT hr = documents->Invoke(openId, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result,
                                         nullptr, nullptr);
    ReaderPumpUntil(ReaderQueueEmpty);
    plainTime += ReaderSeconds(start);
    if (FAILED(hr)) {
      state.SkipWithError("the component did not open the grid");
      return;
    }
  }
  state.counters["direct_ratio"] = readerTime / plainTime;
  state.counters["reader_ms"] = 1000 * readerTime / static_cast<double>(state.iterations());
  state.counters["plain_ms"] = 1000 * plainTime / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ReaderOpen)->Unit(benchmark::kMillisecond)->Iterations(ks::bench::Brief(4))->UseRealTime();

}  // namespace
