// The collection base and its enumerator: Item under each index policy,
// the enumerator's answers (null arguments, short counts, Skip past the
// end, Clone keeping its place, one position for both of its interfaces),
// elements outliving their removal inside an enumerator, and the lock word
// keeping another thread out.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/base/clock.h"
#include "platform/com/collection.h"
#include "platform/com/comobject.h"
#include "platform/com/dispatchtable.h"

// The test's interfaces stand at global scope, as a contract's do.
struct ITally : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Value(LONG* out) = 0;
};
KS_DECLARE_IID(ITally, "{62289F42-E3B0-4D70-8983-9A3E7656BDCE}");
KS_DISPATCH_TABLE(ITally, ks::DispPropGet<&ITally::get_Value>(u"Value", DISPID_VALUE))

struct ITallies : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Item(LONG index, ITally** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** out) = 0;
};
KS_DECLARE_IID(ITallies, "{714791D4-A900-45FB-B57A-D7A13CBE18D4}");
KS_DISPATCH_TABLE(ITallies, ks::DispPropGet<&ITallies::get_Count>(u"Count", 1),
                  ks::DispPropGet<&ITallies::get_Item>(u"Item", DISPID_VALUE),
                  ks::DispPropGet<&ITallies::get__NewEnum>(u"_NewEnum", DISPID_NEWENUM))

struct IEnumTally : ks::IEnumOf<ITally> {};
KS_DECLARE_IID(IEnumTally, "{462F36A3-1D3C-4E2C-A357-FE28DE54C51D}");

namespace {

// Counts the elements alive, so tests can see when the last reference to one is gone. It is atomic
// because the lock test creates an element on a second thread.
std::atomic<int> liveTallies{0};

class Tally : public ks::ComObject<Tally, ks::Dual<ITally>> {
 public:
  explicit Tally(LONG value) : value_(value) { ++liveTallies; }
  ~Tally() override { --liveTallies; }
  HRESULT STDMETHODCALLTYPE get_Value(LONG* out) override {
    *out = value_;
    return S_OK;
  }

 private:
  LONG value_;
};

// The defaults are a 1-based Item, no locking and a typed enumerator; a test names just the policy
// it wants to change.
template <ks::ItemIndex Index = ks::kItemFromOne, class Guard = ks::NoGuard, class IEnum = IEnumTally>
class Tallies : public ks::ComObject<Tallies<Index, Guard, IEnum>, ks::Collection<ITallies, ITally, IEnum, Index, Guard>> {
};

ks::ComPtr<ITally> NewTally(LONG value) {
  ks::ComPtr<Tally> t = ks::MakeComObject<Tally>(value);
  // The new pointer adds its own reference before t drops the first one, so the caller ends up
  // with the sole reference.
  return ks::ComPtr<ITally>(static_cast<ITally*>(t.Get()));
}

template <class C>
ks::ComPtr<C> Filled(std::initializer_list<LONG> values) {
  ks::ComPtr<C> c = ks::MakeComObject<C>();
  // The temporary lets go of its element after the call, which leaves the collection holding one
  // reference to it. The reference counts in the Item test build on that.
  for (LONG v : values) EXPECT_EQ(c->Append(NewTally(v)), S_OK);
  return c;
}

LONG ValueOf(ITally* t) {
  LONG v = -1;
  t->get_Value(&v);
  return v;
}
// Reads the element without taking it over; the caller still has to clear the variant.
LONG ValueOf(const VARIANT& v) {
  EXPECT_EQ(v.vt, VT_DISPATCH);
  ks::ComPtr<ITally> t;
  if (v.vt != VT_DISPATCH || FAILED(v.pdispVal->QueryInterface(ks::IidOf<ITally>(), t.PutVoid()))) return -1;
  return ValueOf(t.Get());
}
// Release returns the count that remains, so the pair reports the references held before the call
// and leaves them unchanged.
ULONG RefsOf(IUnknown* p) {
  p->AddRef();
  return p->Release();
}

ks::ComPtr<IEnumTally> EnumOf(ITallies* c) {
  ks::ComPtr<IUnknown> u;
  EXPECT_EQ(c->get__NewEnum(u.Put()), S_OK);
  return u ? u.As<IEnumTally>() : nullptr;
}

TEST(Collection, ItemFollowsItsIndexPolicy) {
  // Counts from 1, hands out the element without adding a reference, and has its own error for an
  // index past the last. An index below the first still gives E_INVALIDARG.
  static constexpr ks::ItemIndex kBare{.first = 1, .addRef = false, .pastLast = E_FAIL};
  auto one = Filled<Tallies<ks::kItemFromOne>>({10, 20});
  auto zero = Filled<Tallies<ks::kItemFromZero>>({10, 20});
  auto bare = Filled<Tallies<kBare>>({10, 20});
  struct Case {
    ITallies* c;
    LONG index;
    HRESULT hr;
    LONG value;  // of the element found
    ULONG refs;  // the collection's one, and the caller's unless the policy says not
  };
  const Case cases[] = {
      {one.Get(), -1, E_INVALIDARG, 0, 0}, {one.Get(), 0, E_INVALIDARG, 0, 0}, {one.Get(), 1, S_OK, 10, 2},
      {one.Get(), 2, S_OK, 20, 2},   {one.Get(), 3, E_INVALIDARG, 0, 0},  {zero.Get(), -1, E_INVALIDARG, 0, 0},
      {zero.Get(), 0, S_OK, 10, 2},  {zero.Get(), 1, S_OK, 20, 2},  {zero.Get(), 2, E_INVALIDARG, 0, 0},
      {bare.Get(), 0, E_INVALIDARG, 0, 0}, {bare.Get(), 2, S_OK, 20, 1},  {bare.Get(), 3, E_FAIL, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&k - cases));
    // Starts as a pointer that is not null, so that the null expected after a failure must have
    // been written by get_Item.
    ITally* got = reinterpret_cast<ITally*>(&got);  // must be overwritten
    ASSERT_EQ(k.c->get_Item(k.index, &got), k.hr);
    if (FAILED(k.hr)) {
      EXPECT_EQ(got, nullptr);
      continue;
    }
    EXPECT_EQ(ValueOf(got), k.value);
    EXPECT_EQ(RefsOf(got), k.refs);
    // Where the policy adds no reference the pointer is borrowed, and releasing it would take the
    // collection's own reference.
    if (k.refs == 2) got->Release();
  }
  EXPECT_EQ(one->get_Item(1, nullptr), E_POINTER);
  EXPECT_EQ(one->get_Count(nullptr), E_POINTER);
  LONG count = 0;
  ASSERT_EQ(one->get_Count(&count), S_OK);
  EXPECT_EQ(count, 2);
}

TEST(Collection, EnumeratorGivesTheStandardAnswers) {
  auto c = Filled<Tallies<>>({1, 2, 3});
  ks::ComPtr<IEnumTally> e = EnumOf(c.Get());
  ASSERT_TRUE(e);
  ITally* got[5] = {};
  ULONG fetched = 99;

  // Null arguments: no out; more than one asked for without a count.
  EXPECT_EQ(e->Next(1, nullptr, &fetched), E_POINTER);
  // Without a count the caller could not tell how many of the two it got, so this is allowed only
  // when asking for one.
  EXPECT_EQ(e->Next(2, got, nullptr), E_POINTER);
  EXPECT_EQ(e->Clone(nullptr), E_POINTER);
  EXPECT_EQ(e.As<IEnumVARIANT>()->Clone(nullptr), E_POINTER);
  EXPECT_EQ(c->get__NewEnum(nullptr), E_POINTER);

  // One without a count; none asked for.
  ASSERT_EQ(e->Next(1, got, nullptr), S_OK);
  // Still the first element: the refused calls above did not move the position.
  EXPECT_EQ(ValueOf(got[0]), 1);
  got[0]->Release();
  EXPECT_EQ(e->Next(0, got, &fetched), S_OK);
  EXPECT_EQ(fetched, 0u);

  // celt beyond the end: what is left, S_FALSE; then nothing.
  ASSERT_EQ(e->Next(5, got, &fetched), S_FALSE);
  // Three elements less the one taken leave 2 of the 5 asked for; the array past that count must
  // not be read.
  ASSERT_EQ(fetched, 2u);
  EXPECT_EQ(ValueOf(got[0]), 2);
  EXPECT_EQ(ValueOf(got[1]), 3);
  for (ULONG i = 0; i < fetched; ++i) got[i]->Release();
  EXPECT_EQ(e->Next(1, got, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 0u);

  // Skip: within the list, exactly to the end, past the end.
  ASSERT_EQ(e->Reset(), S_OK);
  EXPECT_EQ(e->Skip(2), S_OK);
  // 2 + 1 is exactly the end of the list and still S_OK, as is a skip of nothing from there.
  EXPECT_EQ(e->Skip(1), S_OK);
  EXPECT_EQ(e->Skip(0), S_OK);
  ASSERT_EQ(e->Reset(), S_OK);
  EXPECT_EQ(e->Skip(7), S_FALSE);
  EXPECT_EQ(e->Next(1, got, &fetched), S_FALSE) << "Skip past the end leaves the position at the end";
}

TEST(Collection, CloneKeepsItsPlaceAndBothInterfacesShareOne) {
  auto c = Filled<Tallies<>>({1, 2, 3});
  ks::ComPtr<IEnumTally> e = EnumOf(c.Get());
  ks::ComPtr<IEnumVARIANT> v = e.As<IEnumVARIANT>();
  ASSERT_TRUE(v);
  ASSERT_EQ(e->Skip(1), S_OK);

  // The VARIANT side goes on from where the typed side stopped.
  VARIANT var;
  ASSERT_EQ(v->Next(1, &var, nullptr), S_OK);
  // The typed side skipped one, so this is the second element, and the shared position is now 2.
  EXPECT_EQ(ValueOf(var), 2);
  VariantClear(&var);

  ks::IEnumOf<ITally>* typedClone = nullptr;
  ASSERT_EQ(e->Clone(&typedClone), S_OK);
  // Clone's parameter is the template base, so the result is cast to the named interface. The
  // smart pointer adds a reference of its own, and the one that came from Clone is released after
  // it.
  ks::ComPtr<IEnumTally> clone(static_cast<IEnumTally*>(typedClone));
  typedClone->Release();
  ks::ComPtr<IEnumVARIANT> variantClone;
  ASSERT_EQ(v->Clone(variantClone.Put()), S_OK);
  EXPECT_TRUE(variantClone.As<IEnumTally>()) << "a clone answers both interfaces";

  ITally* got = nullptr;
  ASSERT_EQ(clone->Next(1, &got, nullptr), S_OK);
  EXPECT_EQ(ValueOf(got), 3);
  got->Release();
  ASSERT_EQ(variantClone->Next(1, &var, nullptr), S_OK);
  EXPECT_EQ(ValueOf(var), 3);
  VariantClear(&var);
  // The original has not moved with its clones.
  ASSERT_EQ(e->Next(1, &got, nullptr), S_OK);
  EXPECT_EQ(ValueOf(got), 3);
  got->Release();
  // Reset takes a clone back to the start of the list, not to the place where it was cloned.
  EXPECT_EQ(clone->Reset(), S_OK);
  ASSERT_EQ(clone->Next(1, &got, nullptr), S_OK);
  EXPECT_EQ(ValueOf(got), 1);
  got->Release();
}

TEST(Collection, ElementsRemovedDuringAWalkStayValidInTheEnumerator) {
  // A baseline, so that the test measures its own elements alone.
  const int before = liveTallies;
  auto c = Filled<Tallies<>>({1, 2, 3});
  ks::ComPtr<IEnumTally> e = EnumOf(c.Get());
  ITally* got = nullptr;
  ASSERT_EQ(e->Next(1, &got, nullptr), S_OK);
  got->Release();

  // Items count from 1 here, so this removes the element with value 2, which the walk has not
  // reached yet.
  ASSERT_TRUE(c->RemoveIndex(2));
  EXPECT_EQ(c->Append(NewTally(4)), S_OK);
  c->RemoveAll();
  EXPECT_EQ(c->Count(), 0);
  EXPECT_EQ(liveTallies - before, 3) << "the enumerator keeps the three it was made with; 4 is gone";

  ITally* rest[3] = {};
  ULONG fetched = 0;
  // The walk goes on over 2 and 3 as if nothing had been removed; S_FALSE because three were asked
  // for.
  ASSERT_EQ(e->Next(3, rest, &fetched), S_FALSE);
  ASSERT_EQ(fetched, 2u);
  EXPECT_EQ(ValueOf(rest[0]), 2);
  EXPECT_EQ(ValueOf(rest[1]), 3);
  rest[0]->Release();
  rest[1]->Release();
  // The enumerator held the last references, so its end frees the remaining elements.
  e = nullptr;
  EXPECT_EQ(liveTallies, before);
}

TEST(Collection, ElementListRemovesByIndexPositionAndTest) {
  auto c = Filled<Tallies<ks::kItemFromZero>>({1, 2, 3, 4, 5});
  EXPECT_EQ(c->Append(nullptr), E_INVALIDARG);
  EXPECT_FALSE(c->RemoveIndex(-1));
  // With five elements counted from 0 the last index is 4, so 5 is the first one outside.
  EXPECT_FALSE(c->RemoveIndex(5));
  EXPECT_FALSE(c->RemoveAt(5));
  size_t at = 9;
  EXPECT_FALSE(c->PositionOf(5, &at));
  ASSERT_TRUE(c->PositionOf(4, &at));
  EXPECT_EQ(at, 4u);
  ASSERT_TRUE(c->RemoveIndex(0));  // 0-based, as Item counts
  // After the removal above the list is 2, 3, 4, 5; the test takes out 2 and 4 and the count of
  // removals is returned.
  EXPECT_EQ(c->RemoveIf([](ITally* t) { return ValueOf(t) % 2 == 0; }), 2u);
  std::vector<LONG> left;
  c->ForEachLocked([&](ITally* t) { left.push_back(ValueOf(t)); });
  EXPECT_EQ(left, (std::vector<LONG>{3, 5}));

  ks::ComPtr<Tallies<>> stranger = ks::MakeComObject<Tallies<>>();
  // A collection is a valid object but does not answer ITally, so the result is null, as it is for
  // a null pointer.
  EXPECT_FALSE(Tallies<>::QueryElement(static_cast<ITallies*>(stranger.Get())));
  EXPECT_FALSE(Tallies<>::QueryElement(nullptr));
  ks::ComPtr<ITally> t = NewTally(7);
  EXPECT_EQ(Tallies<>::QueryElement(t.Get()).Get(), t.Get());
}

TEST(Collection, WithoutATypedEnumeratorEnumeratesAsVariants) {
  auto c = Filled<Tallies<ks::kItemFromOne, ks::NoGuard, IEnumVARIANT>>({1, 2});
  ks::ComPtr<IUnknown> u;
  ASSERT_EQ(c->get__NewEnum(u.Put()), S_OK);
  // With IEnumVARIANT as the enumerator type there is no second, typed interface to be found.
  EXPECT_FALSE(u.As<IEnumTally>());
  ks::ComPtr<IEnumVARIANT> v = u.As<IEnumVARIANT>();
  ASSERT_TRUE(v);
  VARIANT got[2];
  ULONG fetched = 0;
  ASSERT_EQ(v->Next(2, got, &fetched), S_OK);
  EXPECT_EQ(ValueOf(got[0]), 1);
  EXPECT_EQ(ValueOf(got[1]), 2);
  VariantClear(&got[0]);
  VariantClear(&got[1]);
}

// While one thread holds the lock word another waits, retrying on the
// platform clock, and goes on once it is free.
TEST(Collection, LockWordKeepsAnotherThreadOutUntilReleased) {
  ks::TestClock clock;
  ks::ScopedClock use(clock);
  auto c = Filled<Tallies<ks::kItemFromOne, ks::LockWord>>({1});
  std::thread filler;
  {
    // Holds the lock until the end of this block; the thread started inside can append only after
    // that.
    auto hold = c->Hold();
    const uint64_t start = clock.Ticks();
    filler = std::thread([&] { EXPECT_EQ(c->Append(NewTally(2)), S_OK); });
    while (clock.Ticks() < start + 3 * ks::LockWord::kRetryMs) std::this_thread::yield();
    // Read while this thread has the lock, after at least three retry periods on the clock, so the
    // other thread has had time to try.
    EXPECT_EQ(c->Elements().size(), 1u) << "the other thread is still waiting";
  }
  // Joined outside the block on purpose: inside it this thread would wait for the filler while the
  // filler waits for the lock.
  filler.join();
  EXPECT_EQ(c->Count(), 2);
}

}  // namespace
