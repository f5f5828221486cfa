// The Application object against what it stands on, each pair in the same
// run: Application.NextDocument forwarded by name to the component
// registered as the multi-document component (id 15; here the test
// component KsTestCommands) against that component's IDispatch called with
// the dispid known (BM_ForwardedCall, direct_ratio, goal at most 2); one
// DocumentLoaded fired to eight sinks connected to the Application object
// against eight direct Invoke calls with the same argument
// (BM_FireEvents/8, direct_ratio, goal at most 1.3). Each side times a
// hundred calls at once; an iteration is a hundred of each. Measured in an
// optimised tree: about 1.67 and 0.81 (the forwarding keeps the
// component's dispatch face while the components stay, and makes its call
// without a reference of its own; a text event hands the caller's BSTR to
// the sinks instead of a copy, where the peer makes its argument anew).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "app/iks_application.h"
#include "app/src/automation/ks3_automation_objects_model.h"
#include "app/src/shell/application_events.h"
#include "app/src/shell/ks3_app.h"
#include "app/tests/app_environment.h"
#include "platform/com/apartment.h"
#include "platform/com/bstr.h"
#include "platform/com/comobject.h"
#include "platform/ui/message_queue.h"

namespace {

using AutomationClock = std::chrono::steady_clock;
// Calls timed as one: a single call takes about as long as reading the clock.
constexpr int kCallsTimedTogether = 100;

double AutomationSeconds(AutomationClock::time_point start) {
  return std::chrono::duration<double>(AutomationClock::now() - start).count();
}

// A script's sink that hears every event and does nothing with it.
class ListeningScript final : public ks::ComObject<ListeningScript, IDispatch> {
 public:
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    benchmark::DoNotOptimize(params);
    return S_OK;
  }
};

// The application on the program's automation model over the test component (id 15).
class AutomationApp {
 public:
  AutomationApp() {
    kestrane_test::RegisterTestServer("libKsTestCommands.so");
    world_.Register(u"Docs", {{u"ID", u"15"}, {u"ProgID", u"KsTestCommands.Component"}});
    app_ = std::make_unique<kestrane::KS3_App>(nullptr, u"", 1,
                                               std::make_unique<kestrane::KS3_AutomationObjectsModel>());
    app_->SetArguments({u"kestrane"});
    app_->Initialize();
  }
  ~AutomationApp() {
    app_->Terminate();
    app_.reset();
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
  kestrane::KS3_App& operator*() { return *app_; }
  IKSApplication* Root() { return static_cast<IKSApplication*>(app_->GetApplicationDispatch()); }

 private:
  ks::ComInit com_;
  kestrane_test::AppEnvironment world_;
  std::unique_ptr<kestrane::KS3_App> app_;
};

void BM_ForwardedCall(benchmark::State& state) {
  AutomationApp app;
  ks::ComPtr<IDispatch> component;
  component.Attach((*app).GetComponentDispatch(kestrane::KS3_App::kDocumentComponentId));
  LPOLESTR name = const_cast<LPOLESTR>(u"NextDocument");
  DISPID id = DISPID_UNKNOWN;
  if (!component || FAILED(component->GetIDsOfNames(IID_NULL, &name, 1, 0, &id))) {
    state.SkipWithError("no NextDocument on component 15");
    return;
  }
  IKSApplication* root = app.Root();
  double forwardedTime = 0, directTime = 0;
  for (auto _ : state) {
    auto start = AutomationClock::now();
    for (int i = 0; i < kCallsTimedTogether; ++i) {
      VARIANT_BOOL moved = VARIANT_FALSE;
      root->NextDocument(&moved);
      benchmark::DoNotOptimize(moved);
    }
    forwardedTime += AutomationSeconds(start);
    start = AutomationClock::now();
    for (int i = 0; i < kCallsTimedTogether; ++i) {
      ks::Variant result;
      DISPPARAMS none{nullptr, nullptr, 0, 0};
      component->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &none, &result, nullptr, nullptr);
      benchmark::DoNotOptimize(result.boolVal);
    }
    directTime += AutomationSeconds(start);
  }
  state.counters["direct_ratio"] = forwardedTime / directTime;
}
BENCHMARK(BM_ForwardedCall);

void BM_FireEvents(benchmark::State& state) {
  AutomationApp app;
  ks::ComPtr<IConnectionPointContainer> container;
  app.Root()->QueryInterface(ks::IidOf<IConnectionPointContainer>(), container.PutVoid());
  ks::ComPtr<IConnectionPoint> point;
  if (!container || FAILED(container->FindConnectionPoint(DIID__IKSApplicationEvents, point.Put()))) {
    state.SkipWithError("no event point");
    return;
  }
  std::vector<ks::ComPtr<IDispatch>> sinks;
  for (int64_t i = 0; i < state.range(0); ++i) {
    sinks.emplace_back(ks::MakeComObject<ListeningScript>().Get());
    DWORD cookie = 0;
    point->Advise(sinks.back().Get(), &cookie);
  }
  ks::Bstr document(u"{6B1D3C1E-5A07-4E8B-9D54-2F0A7C3B1D11}");
  double firedTime = 0, directTime = 0;
  for (auto _ : state) {
    auto start = AutomationClock::now();
    for (int i = 0; i < kCallsTimedTogether; ++i) (*app).Events().DocumentLoaded(document.Get());
    firedTime += AutomationSeconds(start);
    start = AutomationClock::now();
    for (int i = 0; i < kCallsTimedTogether; ++i) {
      ks::Variant argument(document.View());
      DISPPARAMS params{&argument, nullptr, 1, 0};
      for (const ks::ComPtr<IDispatch>& sink : sinks) {
        sink->Invoke(kestrane::kEventDocumentLoaded, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params,
                     nullptr, nullptr, nullptr);
      }
    }
    directTime += AutomationSeconds(start);
  }
  state.counters["direct_ratio"] = firedTime / directTime;
}
BENCHMARK(BM_FireEvents)->Arg(8);

}  // namespace
