// Events of the test server reaching sinks through its connection point.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/com/comobject.h"
#include "platform/com/tests/calculator.h"
#include "platform/com/tests/com_fixture.h"

namespace {

class Sink : public ks::ComObject<Sink, ks::Dual<_ICalculatorEvents, Sink>> {
 public:
  Sink(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
  HRESULT STDMETHODCALLTYPE OnResult(LONG sum) {
    log_->push_back(name_ + ":" + std::to_string(sum));
    if (onFire) onFire();
    return S_OK;
  }
  std::function<void()> onFire;

 private:
  std::string name_;
  std::vector<std::string>* log_;
};
KS_DISPATCH_TABLE(Sink, ks::DispMethod<&Sink::OnResult>(u"OnResult", kDispOnResult))

class Events : public ks::testing::FreshRegistryWithCom {
 protected:
  void SetUp() override {
    FreshRegistryWithCom::SetUp();
    ASSERT_EQ(ks::testing::CallServerEntry("DllRegisterServer"), S_OK);
    ASSERT_EQ(ks::CreateInstance(u"KSComTest.Calculator", &calc_), S_OK);
    auto container = calc_.As<IConnectionPointContainer>();
    ASSERT_TRUE(container);
    ASSERT_EQ(container->FindConnectionPoint(ks::IidOf<_ICalculatorEvents>(), &point_), S_OK);
  }
  void TearDown() override {
    point_ = nullptr;
    calc_ = nullptr;
    FreshRegistryWithCom::TearDown();
  }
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
  ASSERT_EQ(point_->Advise(second.As<IUnknown>().Get(), &c1), S_OK);  // "second" connects first
  ASSERT_EQ(point_->Advise(first.As<IUnknown>().Get(), &c2), S_OK);
  EXPECT_NE(c1, c2);
  Add(1, 2);
  EXPECT_EQ(log_, (std::vector<std::string>{"second:3", "first:3"}));

  ks::ComPtr<IEnumConnections> connections;
  ASSERT_EQ(point_->EnumConnections(&connections), S_OK);
  CONNECTDATA data[3];
  ULONG fetched = 0;
  EXPECT_EQ(connections->Next(3, data, &fetched), S_FALSE);
  ASSERT_EQ(fetched, 2u);
  EXPECT_EQ(data[0].dwCookie, c1);
  EXPECT_EQ(data[1].dwCookie, c2);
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
  IUnknown* rawB = b.Detach();
  rawB->Release();  // b now lives only in the point
  Add(5, 5);
  EXPECT_EQ(log_, (std::vector<std::string>{"a:10", "c:10"}));
  EXPECT_EQ(point_->Unadvise(cc), S_OK);
}

TEST_F(Events, RefusesWhatCannotConnect) {
  DWORD cookie = 7;
  EXPECT_EQ(point_->Advise(calc_.Get(), &cookie), CONNECT_E_CANNOTCONNECT);  // no event interface
  EXPECT_EQ(cookie, 0u);
  ks::ComPtr<IConnectionPoint> none;
  EXPECT_EQ(calc_.As<IConnectionPointContainer>()->FindConnectionPoint(IID_IDispatch, &none),
            CONNECT_E_NOCONNECTION);
  ks::ComPtr<IConnectionPointContainer> back;
  ASSERT_EQ(point_->GetConnectionPointContainer(&back), S_OK);
  EXPECT_EQ(back.As<IUnknown>().Get(), calc_.As<IUnknown>().Get());
  IID iid{};
  EXPECT_EQ(point_->GetConnectionInterface(&iid), S_OK);
  EXPECT_EQ(iid, ks::IidOf<_ICalculatorEvents>());

  ks::ComPtr<IEnumConnectionPoints> points;
  ASSERT_EQ(calc_.As<IConnectionPointContainer>()->EnumConnectionPoints(&points), S_OK);
  ks::ComPtr<IConnectionPoint> only;
  EXPECT_EQ(points->Next(1, &only, nullptr), S_OK);
  EXPECT_EQ(only.Get(), point_.Get());
}

}  // namespace
