// Events of the test server reaching sinks through its connection point.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/com/comobject.h"
#include "platform/com/connectionpoints.h"
#include "platform/com/tests/calculator.h"
#include "platform/com/tests/com_fixture.h"

namespace {

// A sink for the calculator's events that turns each OnResult into a "name:sum" entry. The log
// belongs to the fixture and is only pointed to, so sinks sharing it show the order of calls
// across them.
class Sink : public ks::ComObject<Sink, ks::Dual<_ICalculatorEvents, Sink>> {
 public:
  Sink(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
  HRESULT STDMETHODCALLTYPE OnResult(LONG sum) {
    log_->push_back(name_ + ":" + std::to_string(sum));
    // The entry is logged before the hook runs, so a sink that disconnects itself in onFire has
    // still recorded this call.
    if (onFire) onFire();
    return S_OK;
  }
  std::function<void()> onFire;

 private:
  std::string name_;
  std::vector<std::string>* log_;
};
// Maps the DISPID kDispOnResult to OnResult, which lets an event sent through IDispatch::Invoke
// end in the typed method.
KS_DISPATCH_TABLE(Sink, ks::DispMethod<&Sink::OnResult>(u"OnResult", kDispOnResult))

class Events : public ks::testing::FreshRegistryWithCom {
 protected:
  // The order matters: the base prepares the fresh registry, registration fills it, and only then
  // can the ProgID be resolved to a class. The connection point is taken from the same calculator
  // that Add later calls.
  void SetUp() override {
    FreshRegistryWithCom::SetUp();
    ASSERT_EQ(ks::testing::CallServerEntry("DllRegisterServer"), S_OK);
    ASSERT_EQ(ks::CreateInstance(u"KSComTest.Calculator", &calc_), S_OK);
    auto container = calc_.As<IConnectionPointContainer>();
    ASSERT_TRUE(container);
    ASSERT_EQ(container->FindConnectionPoint(ks::IidOf<_ICalculatorEvents>(), &point_), S_OK);
  }
  // Both server objects are released before the base tears down the environment they were created
  // in.
  void TearDown() override {
    point_ = nullptr;
    calc_ = nullptr;
    FreshRegistryWithCom::TearDown();
  }
  // The sum is not returned; tests read it from the log, where the event raised by the call leaves
  // it. A failed ASSERT here leaves only this helper, not the calling test.
  void Add(LONG a, LONG b) {
    LONG sum;
    ASSERT_EQ(calc_->Add(a, b, &sum), S_OK);
  }

  ks::ComPtr<ICalculator> calc_;
  ks::ComPtr<IConnectionPoint> point_;
  std::vector<std::string> log_;
};

TEST_F(Events, FireReachesEverySinkInConnectionOrder) {
  auto first = ks::MakeComObject<Sink>("first", &log_);
  auto second = ks::MakeComObject<Sink>("second", &log_);
  DWORD c1 = 0, c2 = 0;
  // Connecting in the reverse order of creation makes the expected log depend on the order of
  // Advise alone.
  ASSERT_EQ(point_->Advise(second.As<IUnknown>().Get(), &c1), S_OK);  // "second" connects first
  ASSERT_EQ(point_->Advise(first.As<IUnknown>().Get(), &c2), S_OK);
  EXPECT_NE(c1, c2);
  Add(1, 2);
  EXPECT_EQ(log_, (std::vector<std::string>{"second:3", "first:3"}));

  ks::ComPtr<IEnumConnections> connections;
  ASSERT_EQ(point_->EnumConnections(&connections), S_OK);
  CONNECTDATA data[3];
  ULONG fetched = 0;
  // Asking for three with two connected yields S_FALSE, and fetched tells how many entries of data
  // are filled.
  EXPECT_EQ(connections->Next(3, data, &fetched), S_FALSE);
  ASSERT_EQ(fetched, 2u);
  EXPECT_EQ(data[0].dwCookie, c1);
  EXPECT_EQ(data[1].dwCookie, c2);
  // Each pUnk handed out by Next carries a reference that the caller must release.
  data[0].pUnk->Release();
  data[1].pUnk->Release();

  EXPECT_EQ(point_->Unadvise(c1), S_OK);
  EXPECT_EQ(point_->Unadvise(c1), CONNECT_E_NOCONNECTION);
  log_.clear();
  Add(2, 2);
  EXPECT_EQ(log_, (std::vector<std::string>{"first:4"}));
  EXPECT_EQ(point_->Unadvise(c2), S_OK);
}

TEST_F(Events, SinkMayUnadviseDuringAFire) {
  auto a = ks::MakeComObject<Sink>("a", &log_);
  auto b = ks::MakeComObject<Sink>("b", &log_);
  auto c = ks::MakeComObject<Sink>("c", &log_);
  DWORD ca, cb, cc;
  ASSERT_EQ(point_->Advise(a.As<IUnknown>().Get(), &ca), S_OK);
  ASSERT_EQ(point_->Advise(b.As<IUnknown>().Get(), &cb), S_OK);
  ASSERT_EQ(point_->Advise(c.As<IUnknown>().Get(), &cc), S_OK);
  // "a" disconnects itself and "b"; the point holds the last references to both.
  a->onFire = [&] {
    point_->Unadvise(ca);
    point_->Unadvise(cb);
  };
  // Detach empties the pointer without releasing, so the explicit Release gives up the test's own
  // reference. Unadvise(cb) then drops the connection's reference while the pass is still running.
  IUnknown* rawB = b.Detach();
  rawB->Release();  // b now lives only in the point
  Add(5, 5);
  // Sink a logs 5 + 5 before its hook runs, b is gone before its turn, and c must still be reached
  // although two connections ahead of it vanished.
  EXPECT_EQ(log_, (std::vector<std::string>{"a:10", "c:10"}));
  EXPECT_EQ(point_->Unadvise(cc), S_OK);
}

TEST_F(Events, RefusesWhatCannotConnect) {
  // A nonzero start value shows that a refused Advise itself sets the cookie to 0.
  DWORD cookie = 7;
  EXPECT_EQ(point_->Advise(calc_.Get(), &cookie), CONNECT_E_CANNOTCONNECT);  // no event interface
  EXPECT_EQ(cookie, 0u);
  ks::ComPtr<IConnectionPoint> none;
  EXPECT_EQ(calc_.As<IConnectionPointContainer>()->FindConnectionPoint(IID_IDispatch, &none),
            CONNECT_E_NOCONNECTION);
  ks::ComPtr<IConnectionPointContainer> back;
  ASSERT_EQ(point_->GetConnectionPointContainer(&back), S_OK);
  // COM identity is defined on IUnknown only; other interface pointers of one object may differ,
  // so both sides are queried for it first.
  EXPECT_EQ(back.As<IUnknown>().Get(), calc_.As<IUnknown>().Get());
  IID iid{};
  EXPECT_EQ(point_->GetConnectionInterface(&iid), S_OK);
  EXPECT_EQ(iid, ks::IidOf<_ICalculatorEvents>());

  ks::ComPtr<IEnumConnectionPoints> points;
  ASSERT_EQ(calc_.As<IConnectionPointContainer>()->EnumConnectionPoints(&points), S_OK);
  ks::ComPtr<IConnectionPoint> only;
  // The fetched count may be null only because a single element is requested.
  EXPECT_EQ(points->Next(1, &only, nullptr), S_OK);
  EXPECT_EQ(only.Get(), point_.Get());
}

}  // namespace

namespace {

// A source whose point keeps its sinks in reused slots.
class SlotSource : public ks::ComObject<SlotSource, ks::ConnectionPointContainerImpl> {
 public:
  // Bases are constructed before members, so the container can already add the point here; events
  // refers to that point and is no copy.
  SlotSource() : events(AddConnectionPoint(ks::IidOf<_ICalculatorEvents>(), ks::SinkSlots::kReusedSlots)) {}
  ks::ConnectionPoint& events;
};

// A late-bound sink that records each call and answers with a chosen result.
class SlotSink : public ks::ComObject<SlotSink, _ICalculatorEvents> {
 public:
  SlotSink(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  // Records the call first, then prepares the answer and runs the hook, so changes made to the
  // connections by the hook cannot lose the entry.
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID lcid, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                                   UINT*) override {
    log_->push_back(name_);
    locale = lcid;
    arguments.assign(params->rgvarg, params->rgvarg + params->cArgs);
    // Arguments arrive last first, so rgvarg[0] is the last one: for {7, "text"} this keeps the
    // address of the string, which the sink does not own.
    if (params->cArgs && params->rgvarg[0].vt == VT_BSTR) text = params->rgvarg[0].bstrVal;
    if (answer) {
      // The chosen code travels in the result variant while Invoke returns DISP_E_EXCEPTION, so a
      // test can see which of the two FireDispatch passes on.
      result->vt = VT_ERROR;
      result->scode = answer;
    }
    if (onFire) onFire();
    return answer ? DISP_E_EXCEPTION : S_OK;
  }
  LCID locale = 0;
  std::vector<VARIANT> arguments;  // shallow: valid while the pass runs
  BSTR text = nullptr;
  SCODE answer = 0;
  std::function<void()> onFire;

 private:
  std::string name_;
  std::vector<std::string>* log_;
};

class SlotEvents : public ::testing::Test {
 protected:
  DWORD Connect(const ks::ComPtr<SlotSink>& sink) {
    DWORD cookie = 0;
    EXPECT_EQ(source->events.Advise(sink->Identity(), &cookie), S_OK);
    return cookie;
  }
  ks::ComPtr<SlotSink> NewSink(const char* name) { return ks::MakeComObject<SlotSink>(name, &log); }

  ks::ComPtr<SlotSource> source = ks::MakeComObject<SlotSource>();
  std::vector<std::string> log;
};

TEST_F(SlotEvents, CookiesAreSlotsAndTheFirstEmptySlotIsReused) {
  auto a = NewSink("a"), b = NewSink("b"), c = NewSink("c"), d = NewSink("d");
  EXPECT_EQ(Connect(a), 1u);
  EXPECT_EQ(Connect(b), 2u);
  EXPECT_EQ(Connect(c), 3u);
  EXPECT_EQ(source->events.Unadvise(1), S_OK);
  EXPECT_EQ(source->events.Unadvise(1), CONNECT_E_NOCONNECTION);
  // With three slots the valid cookies are 1 to 3: 0 lies below them, 4 just past the end and 99
  // far beyond.
  for (DWORD bad : {0u, 4u, 99u}) EXPECT_EQ(source->events.Unadvise(bad), CONNECT_E_NOCONNECTION) << bad;
  source->events.FireDispatch(1, {ks::Variant(1)});
  EXPECT_EQ(log, (std::vector<std::string>{"b", "c"}));

  // Slot 1 was emptied above, so d gets cookie 1 rather than 4 and is then called before b and c,
  // although it connected last.
  EXPECT_EQ(Connect(d), 1u);  // before the array grows
  log.clear();
  source->events.FireDispatch(1, {ks::Variant(1)});
  EXPECT_EQ(log, (std::vector<std::string>{"d", "b", "c"}));  // slot order

  ks::ComPtr<IEnumConnections> connections;
  ASSERT_EQ(source->events.EnumConnections(&connections), S_OK);
  CONNECTDATA data[4];
  ULONG fetched = 0;
  connections->Next(4, data, &fetched);
  EXPECT_EQ(fetched, 3u);
  for (ULONG i = 0; i < fetched; ++i) data[i].pUnk->Release();

  DWORD cookie = 5;
  EXPECT_EQ(source->events.Advise(nullptr, &cookie), E_POINTER);
  EXPECT_EQ(cookie, 0u);
  EXPECT_EQ(source->events.Advise(a->Identity(), nullptr), E_POINTER);
}

TEST_F(SlotEvents, APassCallsOnlyTheSlotsCountedAtItsStart) {
  auto a = NewSink("a"), b = NewSink("b"), late = NewSink("late");
  Connect(a);
  const DWORD cb = Connect(b);
  // The pass starts with two slots. While a runs in slot 1, late replaces b in slot 2 and is still
  // called; "more" lands in slot 3, beyond the count, and is not.
  a->onFire = [&] {
    source->events.Unadvise(cb);  // b is skipped, its slot empty
    Connect(late);                // takes b's slot 2: called in this pass
    DWORD third = 0;
    auto more = NewSink("more");  // grows the array: waits for the next pass
    source->events.Advise(more->Identity(), &third);
    EXPECT_EQ(third, 3u);
  };
  source->events.FireDispatch(1, {ks::Variant(1)});
  EXPECT_EQ(log, (std::vector<std::string>{"a", "late"}));
  // Left in place, the hook would run again and disconnect slot 2, which now belongs to late.
  a->onFire = nullptr;
  log.clear();
  source->events.FireDispatch(1, {ks::Variant(1)});
  EXPECT_EQ(log, (std::vector<std::string>{"a", "late", "more"}));
}

TEST_F(SlotEvents, EachSinkGetsItsOwnStringInTheUserLocaleAndTheLastErrorIsReturned) {
  auto a = NewSink("a"), b = NewSink("b");
  Connect(a);
  Connect(b);
  const SCODE kRefused = static_cast<SCODE>(0x80040001);
  a->answer = kRefused;
  // Sink a refuses but b, called last, succeeds, so the pass returns S_OK.
  EXPECT_EQ(source->events.FireDispatch(10, {ks::Variant(7), ks::Variant(u"text")}), S_OK)
      << "an error of an earlier sink is not the pass's result";
  EXPECT_EQ(a->locale, static_cast<LCID>(LOCALE_USER_DEFAULT));
  EXPECT_EQ(b->locale, static_cast<LCID>(LOCALE_USER_DEFAULT));
  ASSERT_NE(a->text, nullptr);
  EXPECT_NE(a->text, b->text) << "a fresh string for every sink";
  EXPECT_EQ(a->arguments[1].vt, VT_I4) << "arguments travel last first";

  // With the answers swapped the last sink refuses, and the pass returns its scode, not the
  // DISP_E_EXCEPTION that Invoke returned.
  b->answer = kRefused;
  a->answer = 0;
  EXPECT_EQ(source->events.FireDispatch(10, {ks::Variant(7), ks::Variant(u"text")}), kRefused);
  EXPECT_EQ(ks::MakeComObject<SlotSource>()->events.FireDispatch(1, {}), S_OK) << "no sinks: nothing to do";
}

}  // namespace
