// The frame's command bars against what they stand on, each pair in the
// same run: one Update for every control of both bars (a script sink
// connected, the test component active and answering CheckUIState)
// against that component's CheckUIState for the same verbs in a plain
// loop; one click on Save a Copy through the kit, the script's event and
// the handler against ExecuteVerb("SaveCopy") alone; the bars built from
// layout 1000 (the user waits for them at every start).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "app/kestrane_cmdid.h"
#include "app/src/commandbars/command_dispatch.h"
#include "app/src/commandbars/kit_calls.h"
#include "app/src/commandbars/ks3_command_bars_model.h"
#include "app/src/commandbars/ks_command_bars.h"
#include "app/src/components/ks3_component.h"
#include "app/src/shell/ks3_app.h"
#include "app/tests/app_environment.h"
#include "platform/com/apartment.h"
#include "platform/com/comobject.h"
#include "platform/ui/kit/icommand_bars.h"
#include "platform/ui/message_queue.h"

namespace {

using BarsClock = std::chrono::steady_clock;

double BarsSeconds(BarsClock::time_point start) {
  return std::chrono::duration<double>(BarsClock::now() - start).count();
}

// A script that hears the events and takes nothing over.
class QuietScript final : public ks::ComObject<QuietScript, IDispatch> {
 public:
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  // Names are not resolved here, so an event reaches Invoke only from a caller that already has
  // its DISPID.
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  // Answers S_OK to every DISPID and leaves the arguments and the result untouched, so a
  // by-reference flag in an event keeps the value the caller gave it.
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return S_OK;
  }
};

class ScriptModel final : public kestrane::KS3_CommandBarsModel {
 public:
  const std::vector<ks::ComPtr<IDispatch>>& ApplicationEventSinks() const override { return sinks; }
  // The sink list must hold its own reference: the pointer MakeComObject returns is a temporary,
  // gone at the end of this initialiser.
  std::vector<ks::ComPtr<IDispatch>> sinks{ks::ComPtr<IDispatch>(ks::MakeComObject<QuietScript>().Get())};
};

// The application over the test component (id 15), with the bars unless `plain`.
class BarsApp {
 public:
  // The order matters: the test server and the component's entry have to be registered before
  // Initialize, and the switch needs the initialised application. The 15 given to
  // SwitchToComponent is the ID registered above.
  explicit BarsApp(bool plain) {
    kestrane_test::RegisterTestServer("libKsTestCommands.so");
    world_.Register(u"Docs", {{u"ID", u"15"}, {u"ProgID", u"KsTestCommands.Component"}});
    app_ = std::make_unique<kestrane::KS3_App>(nullptr, u"", 1,
                                               plain ? nullptr : std::make_unique<ScriptModel>());
    app_->SetArguments({u"kestrane"});
    app_->Initialize();
    app_->SwitchToComponent(15);
  }
  // The application is terminated and released while world_ and com_ still exist. Messages left in
  // the queue are then removed without being dispatched, so none carries over into the next
  // benchmark.
  ~BarsApp() {
    app_->Terminate();
    app_.reset();
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
  kestrane::KS3_App& operator*() { return *app_; }

 private:
  // Declared first so that it is destroyed last: COM stays initialised until the environment and
  // the application are gone.
  ks::ComInit com_;
  kestrane_test::AppEnvironment world_;
  std::unique_ptr<kestrane::KS3_App> app_;
};

// Every kit control of a controls collection, drop-downs included.
void CollectKitControls(IDispatch* controls, std::vector<ks::ComPtr<IDispatch>>& out) {
  LONG count = 0;
  if (!kestrane::KitGetLong(controls, kControlsCount, &count)) return;
  // The kit's collections count from 1, so the last index is count itself.
  for (LONG i = 1; i <= count; ++i) {
    ks::Variant item;
    kestrane::KitInvoke(controls, kControlsItem, DISPATCH_PROPERTYGET, {ks::Variant(static_cast<int32_t>(i))}, &item);
    if (item.vt != VT_DISPATCH || !item.pdispVal) continue;
    // Keeps a reference of its own, as item gives up its one at the end of each pass.
    out.emplace_back(item.pdispVal);
    ks::ComPtr<IDispatch> inner;
    inner.Attach(static_cast<IDispatch*>(kestrane::KitGetObject(item.pdispVal, kControlControls, IID_IDispatch)));
    // A drop-down is listed before its contents. With A, a drop-down B holding C and D, then E,
    // the result is A, B, C, D, E.
    if (inner) CollectKitControls(inner.Get(), out);
  }
}

void BM_UpdateAllControls(benchmark::State& state) {
  BarsApp app(false);
  kestrane::KSCommandBars* bars = kestrane::CommandBarsOf(&*app);
  std::vector<ks::ComPtr<IDispatch>> controls;
  for (int32_t index : {1, 2}) {
    ks::Variant bar;
    kestrane::KitInvoke(bars->Kit(), kCbItem, DISPATCH_PROPERTYGET, {ks::Variant(index)}, &bar);
    ks::ComPtr<IDispatch> kitControls;
    kitControls.Attach(static_cast<IDispatch*>(kestrane::KitGetObject(bar.pdispVal, kBarControls, IID_IDispatch)));
    CollectKitControls(kitControls.Get(), controls);
  }
  // The verbs those controls' rules ask, in the same order.
  std::vector<ks::Bstr> verbs;
  for (const auto& control : controls) {
    LONG id = 0;
    kestrane::KitGetLong(control.Get(), kControlId, &id);
    const kestrane::CommandRow* row = kestrane::FindCommand(id);
    // Relies on the declaration order of CommandRule: a rule placed between kVerb and kVerbShown
    // is counted as asking a verb. Controls skipped here stay in controls and are still timed in
    // the update loop.
    if (!row || row->rule < kestrane::CommandRule::kVerb || row->rule > kestrane::CommandRule::kVerbShown) continue;
    verbs.emplace_back(kestrane::UiVerbName(row->verb1));
    // These two rules add a second verb. Three controls with the rules kVerb, kVerbAnd and one
    // outside the range give 1 + 2 + 0 = 3 verbs.
    if (row->rule == kestrane::CommandRule::kVerbOr || row->rule == kestrane::CommandRule::kVerbAnd)
      verbs.emplace_back(kestrane::UiVerbName(row->verb2));
  }
  kestrane::KS3_Component* active = (*app).ActiveComponent();
  double updateTime = 0, directTime = 0;
  // Both halves run in each iteration, so the time the framework prints covers their sum; the
  // comparison is in the counter alone.
  for (auto _ : state) {
    auto start = BarsClock::now();
    for (const auto& control : controls) kestrane::OnCommandUpdate(*app, control.Get());
    updateTime += BarsSeconds(start);
    start = BarsClock::now();
    for (const ks::Bstr& verb : verbs) {
      VARIANT_BOOL answer = VARIANT_FALSE;
      active->CheckUIState(verb.Get(), &answer);
      benchmark::DoNotOptimize(answer);
    }
    directTime += BarsSeconds(start);
  }
  state.counters["controls"] = static_cast<double>(controls.size());
  // A ratio of totals, not a mean of ratios: updates of 2 and 4 ms against direct calls of 1 and 2
  // ms give 6 / 3 = 2.
  state.counters["direct_ratio"] = updateTime / directTime;
}
BENCHMARK(BM_UpdateAllControls);

void BM_ExecuteCommand(benchmark::State& state) {
  BarsApp app(false);
  kestrane::KSCommandBars* bars = kestrane::CommandBarsOf(&*app);
  ks::Variant found;
  kestrane::KitCall(bars->Kit(), kCbFindControl,
                    {ks::Variant::Missing(), ks::Variant(static_cast<int32_t>(CMDID_FILE_SAVECOPY)),
                     ks::Variant::Missing(), ks::Variant(true)},
                    &found);
  if (found.vt != VT_DISPATCH || !found.pdispVal) {
    state.SkipWithError("no Save a Copy in the bars");
    return;
  }
  // Made once outside the loop, so building the string is not charged to the direct call.
  const ks::Bstr verb(u"SaveCopy");
  double clickTime = 0, directTime = 0;
  for (auto _ : state) {
    auto start = BarsClock::now();
    kestrane::KitCall(found.pdispVal, kControlExecute, {});
    clickTime += BarsSeconds(start);
    start = BarsClock::now();
    (*app).ExecuteVerb(verb.Get(), nullptr, ks::Variant(u""), ks::Variant::Missing(), ks::Variant::Missing());
    directTime += BarsSeconds(start);
  }
  state.counters["direct_ratio"] = clickTime / directTime;
}
BENCHMARK(BM_ExecuteCommand);

void BM_CreateCommandBars(benchmark::State& state) {
  // Plain, so the application gets a null bars model and the loop builds the bars itself.
  BarsApp app(true);
  for (auto _ : state) {
    // The pointer lives for one iteration, so the measured time includes releasing the bars as
    // well as creating them. There is no peer here, and the framework's own time is the result.
    ks::ComPtr<kestrane::KSCommandBars> bars = ks::MakeComObject<kestrane::KSCommandBars>();
    bars->Create(*app);
    benchmark::DoNotOptimize(bars->GetClientRect());
  }
}
BENCHMARK(BM_CreateCommandBars)->Unit(benchmark::kMillisecond);

}  // namespace
