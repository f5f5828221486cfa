// The rules every PMI collection shares, run over each collection class:
// 1-based Item, Add of VT_UNKNOWN items of its own kind only, 0-based
// Remove of VT_INT only, Clear, and the collection's own enumerator, which
// walks the collection by position (so a change during a walk shows and
// never reads a released item).
#include <gtest/gtest.h>

#include <vector>

#include "platform/com/variant.h"
#include "pmi/src/annotations/ks_annotations.h"
#include "pmi/src/annotations/ks_geo_proxy.h"
#include "pmi/src/annotations/ks_geo_proxys.h"
#include "pmi/src/annotations/ks_leader.h"
#include "pmi/src/annotations/ks_leaders.h"
#include "pmi/src/kinds/ks_datum.h"
#include "pmi/src/kinds/ks_datums.h"
#include "pmi/src/kinds/ks_note.h"
#include "pmi/src/planes/ks_annotation_planes.h"
#include "pmi/src/planes/ks_view.h"
#include "pmi/src/planes/ks_views.h"
#include "pmi/tests/pmi_stand_ins.h"

namespace {

pmi_test::CallLog gUnheard;  // the stand-ins' calls, not looked at here

// A kind tells the typed tests below all they need of one collection: its classes, a maker of an
// item it must take, a maker of one it must refuse, and an Add of one common form. To cover
// another collection, write such a struct and list it in Kinds.
struct GeoProxysKind {
  using Collection = pmi::KS_GeoProxys;
  using Item = IKS_GeoProxy;
  using Enum = IEnumGeoProxy;
  static ks::ComPtr<IUnknown> MakeItem() { return ks::MakeComObject<pmi::KS_GeoProxy>()->Identity(); }
  // The wrong item is a real object of the module, so it must be refused for its interface and not
  // for being empty.
  static ks::ComPtr<IUnknown> MakeOther() { return ks::MakeComObject<pmi::KS_Leader>()->Identity(); }
  static HRESULT Add(Collection& c, VARIANT v) { return c.Add(v); }
};
struct LeadersKind {
  using Collection = pmi::KS_Leaders;
  using Item = IKS_Leader;
  using Enum = IEnumLeader;
  static ks::ComPtr<IUnknown> MakeItem() { return ks::MakeComObject<pmi::KS_Leader>()->Identity(); }
  static ks::ComPtr<IUnknown> MakeOther() { return ks::MakeComObject<pmi::KS_GeoProxy>()->Identity(); }
  static HRESULT Add(Collection& c, VARIANT v) { return c.Add(v); }
};
struct AnnotationsKind {
  using Collection = pmi::KS_Annotations;
  using Item = IKS_Annotation;
  using Enum = IEnumAnnotation;
  static ks::ComPtr<IUnknown> MakeItem() {
    return ks::MakeComObject<pmi_test::StandInAnnotation>("A", &gUnheard)->Identity();
  }
  static ks::ComPtr<IUnknown> MakeOther() { return ks::MakeComObject<pmi::KS_Leader>()->Identity(); }
  // This Add takes a second argument, passed as null here; the wrapper hides it so that the tests
  // can call every kind alike.
  static HRESULT Add(Collection& c, VARIANT v) { return c.Add(v, nullptr); }
};
struct AnnotationPlanesKind {
  using Collection = pmi::KS_AnnotationPlanes;
  using Item = IKS_AnnotationPlane;
  using Enum = IEnumAnnotationPlane;
  static ks::ComPtr<IUnknown> MakeItem() {
    return ks::MakeComObject<pmi_test::StandInPlane>("P", &gUnheard)->Identity();
  }
  static ks::ComPtr<IUnknown> MakeOther() {
    return ks::MakeComObject<pmi_test::StandInAnnotation>("A", &gUnheard)->Identity();
  }
  static HRESULT Add(Collection& c, VARIANT v) { return c.Add(v); }
};
struct DatumsKind {
  using Collection = pmi::KS_Datums;
  using Item = IKS_Datum;
  using Enum = IEnumDatum;
  static ks::ComPtr<IUnknown> MakeItem() { return ks::MakeComObject<pmi::KS_Datum>()->Identity(); }
  // A note is an annotation too, yet a collection of datums has to refuse it.
  static ks::ComPtr<IUnknown> MakeOther() { return ks::MakeComObject<pmi::KS_Note>()->Identity(); }
  static HRESULT Add(Collection& c, VARIANT v) { return c.Add(v); }
};
// An annotation is no view.
struct ViewsKind {
  using Collection = pmi::KS_Views;
  using Item = IKS_View;
  using Enum = IEnumView;
  static ks::ComPtr<IUnknown> MakeItem() { return ks::MakeComObject<pmi::KS_View>()->Identity(); }
  static ks::ComPtr<IUnknown> MakeOther() { return ks::MakeComObject<pmi::KS_Note>()->Identity(); }
  static HRESULT Add(Collection& c, VARIANT v) { return c.Add(v); }
};

// The fixture depends on the template parameter, so tests must reach its members through this->.
template <class Kind>
class PmiCollectionTest : public ::testing::Test {
 protected:
  using Item = typename Kind::Item;
  using Enum = typename Kind::Enum;

  // Items A, B, C added, as the item interface (what Item hands out).
  void AddThree() {
    for (int i = 0; i < 3; ++i) {
      ks::ComPtr<IUnknown> object = Kind::MakeItem();
      ASSERT_EQ(Kind::Add(*collection_, ks::Variant(object.Get())), S_OK);
      // Kept as the item interface, not as IUnknown: the interfaces of one object may have
      // different addresses, and the tests compare plain pointers. After this, added_[k] matches
      // the collection's Item k + 1.
      added_.push_back(object.template As<Item>());
    }
  }
  Item* ItemOf(LONG index) {
    ks::ComPtr<Item> item;
    // Null stands for a failed call, so a comparison with an added item fails instead of crashing.
    if (FAILED(collection_->get_Item(index, item.Put()))) return nullptr;
    return item.Get();  // the collection keeps its own reference
  }
  LONG Count() {
    // Starts at -1, which no collection can hold, so a get_Count that answers S_OK without writing
    // is noticed.
    LONG n = -1;
    EXPECT_EQ(collection_->get_Count(&n), S_OK);
    return n;
  }
  ks::ComPtr<Enum> NewEnum() {
    ks::ComPtr<IUnknown> unknown;
    EXPECT_EQ(collection_->get__NewEnum(unknown.Put()), S_OK);
    ks::ComPtr<IEnumVARIANT> variants;
    // The enumerator is of the collection's own type only and must refuse the general
    // IEnumVARIANT.
    EXPECT_EQ(unknown->QueryInterface(ks::IidOf<IEnumVARIANT>(), variants.PutVoid()), E_NOINTERFACE);
    return unknown.template As<Enum>();
  }
  // Fetches up to n items: the result, and the items fetched as indexes
  // into added_ (-1 for an item not added by the test).
  HRESULT Next(Enum& e, ULONG n, std::vector<int>* got) {
    std::vector<Item*> slots(n, nullptr);
    ULONG fetched = 99;
    const HRESULT hr = e.RemoteNext(n, slots.data(), &fetched);
    got->clear();
    // SUCCEEDED also holds for S_FALSE, so the items of a short fetch are looked up as well.
    for (ULONG i = 0; i < fetched && SUCCEEDED(hr); ++i) {
      int at = -1;
      for (size_t k = 0; k < added_.size(); ++k) {
        if (added_[k].Get() == slots[i]) at = static_cast<int>(k);
      }
      got->push_back(at);
      // Each fetched item comes with a reference that the caller owns. It is released after the
      // comparison above, when the pointer is no longer needed.
      slots[i]->Release();
    }
    return hr;
  }

  ks::ComPtr<typename Kind::Collection> collection_ = ks::MakeComObject<typename Kind::Collection>();
  std::vector<ks::ComPtr<Item>> added_;
};

using Kinds = ::testing::Types<GeoProxysKind, LeadersKind, AnnotationsKind, AnnotationPlanesKind, DatumsKind,
                               ViewsKind>;
// Runs each of the three tests below once for each of the six kinds, 18 runs in all.
TYPED_TEST_SUITE(PmiCollectionTest, Kinds);

TYPED_TEST(PmiCollectionTest, ItemAddRemoveAndClear) {
  auto& c = *this->collection_;
  typename TypeParam::Item* out = nullptr;
  // Two different answers: an index below 1 is an invalid argument, while one past the last item
  // is a plain failure. Index 1 fails this way on an empty collection, as index 4 does later with
  // three items.
  EXPECT_EQ(c.get_Item(1, &out), E_FAIL) << "empty";
  EXPECT_EQ(c.get_Item(0, &out), E_INVALIDARG);
  EXPECT_EQ(c.get_Item(-1, &out), E_INVALIDARG);
  EXPECT_EQ(c.get_Item(1, nullptr), E_POINTER);
  EXPECT_EQ(c.get_Count(nullptr), E_POINTER);
  EXPECT_EQ(c.get__NewEnum(nullptr), E_POINTER);

  // Refused: a VT_DISPATCH of a proper item, an item of another kind, nothing.
  ks::ComPtr<IUnknown> item = TypeParam::MakeItem();
  ks::ComPtr<IDispatch> asDispatch = item.template As<IDispatch>();
  EXPECT_EQ(TypeParam::Add(c, ks::Variant(asDispatch.Get())), E_INVALIDARG);
  EXPECT_EQ(TypeParam::Add(c, ks::Variant(TypeParam::MakeOther().Get())), E_INVALIDARG);
  // The cast picks the IUnknown constructor, so the variant has the right type and only its
  // pointer is null.
  EXPECT_EQ(TypeParam::Add(c, ks::Variant(static_cast<IUnknown*>(nullptr))), E_INVALIDARG);
  EXPECT_EQ(TypeParam::Add(c, ks::Variant(3)), E_INVALIDARG);
  // No refused Add may leave anything behind.
  EXPECT_EQ(this->Count(), 0);

  this->AddThree();
  EXPECT_EQ(this->Count(), 3);
  EXPECT_EQ(this->ItemOf(1), this->added_[0].Get());
  EXPECT_EQ(c.get_Item(4, &out), E_FAIL);

  ks::Variant i4(1);  // VT_I4: refused
  EXPECT_EQ(c.Remove(i4), E_INVALIDARG);
  ks::Variant index(1);
  // Variant(int) makes a VT_I4, which Remove refuses, so the type is set by hand. The value is
  // then written through intVal, the member that belongs to VT_INT.
  index.vt = VT_INT;
  // With three items the valid positions are 0 to 2, so 3 is the first one past the end.
  for (int bad : {3, -1}) {
    index.intVal = bad;
    EXPECT_EQ(c.Remove(index), E_INVALIDARG) << bad;
  }
  EXPECT_EQ(this->Count(), 3);
  index.intVal = 1;  // 0-based: the second added
  ASSERT_EQ(c.Remove(index), S_OK);
  EXPECT_EQ(this->Count(), 2);
  EXPECT_EQ(this->ItemOf(1), this->added_[0].Get());
  // The items behind a removed one move up: the third added was Item 3 and is now Item 2.
  EXPECT_EQ(this->ItemOf(2), this->added_[2].Get());

  ASSERT_EQ(c.Clear(), S_OK);
  EXPECT_EQ(this->Count(), 0);
}

TYPED_TEST(PmiCollectionTest, EnumeratorWalksNextResetSkipClone) {
  this->AddThree();
  ks::ComPtr<typename TypeParam::Enum> e = this->NewEnum();
  ASSERT_TRUE(e);
  std::vector<int> got;
  // Asking for more than is left gives S_FALSE but still hands out the three that exist.
  EXPECT_EQ(this->Next(*e, 5, &got), S_FALSE);
  EXPECT_EQ(got, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(this->Next(*e, 1, &got), S_FALSE) << "at the end";
  EXPECT_TRUE(got.empty());

  ASSERT_EQ(e->Reset(), S_OK);
  typename TypeParam::Item* one = nullptr;
  // The count may be left out only when a single item is asked for, since the result alone then
  // tells whether it came.
  ASSERT_EQ(e->RemoteNext(1, &one, nullptr), S_OK) << "one item needs no count";
  EXPECT_EQ(one, this->added_[0].Get());
  one->Release();

  ks::ComPtr<typename TypeParam::Enum> clone;
  ASSERT_EQ(e->Clone(clone.Put()), S_OK);
  EXPECT_EQ(this->Next(*clone, 1, &got), S_OK);
  EXPECT_EQ(got, std::vector<int>{1}) << "the clone starts where its source stood";
  // The clone has already fetched the second item; that the source still returns it shows that the
  // two keep separate positions.
  EXPECT_EQ(this->Next(*e, 2, &got), S_OK);
  EXPECT_EQ(got, (std::vector<int>{1, 2})) << "and walks apart from it";

  ASSERT_EQ(e->Reset(), S_OK);
  EXPECT_EQ(e->Skip(2), S_OK);
  EXPECT_EQ(this->Next(*e, 1, &got), S_OK);
  EXPECT_EQ(got, std::vector<int>{2});
  ASSERT_EQ(e->Reset(), S_OK);
  // A skip past the end answers S_FALSE and leaves the walk at the end, so the next fetch finds
  // nothing.
  EXPECT_EQ(e->Skip(10), S_FALSE);
  EXPECT_EQ(this->Next(*e, 1, &got), S_FALSE);

  typename TypeParam::Item* slots[2] = {};
  // With two slots and no count the caller could not tell how many were filled, so the call is
  // refused.
  EXPECT_EQ(e->RemoteNext(2, slots, nullptr), E_POINTER);
  EXPECT_EQ(e->RemoteNext(1, nullptr, nullptr), E_POINTER);
  EXPECT_EQ(e->Clone(nullptr), E_POINTER);
}

// The enumerator reads the collection as it is at each call: what was
// removed is gone, what was added comes, and one that outlives its
// collection's other holders keeps it alive.
TYPED_TEST(PmiCollectionTest, ChangesDuringAWalkShow) {
  this->AddThree();
  ks::ComPtr<typename TypeParam::Enum> e = this->NewEnum();
  std::vector<int> got;
  ASSERT_EQ(this->Next(*e, 1, &got), S_OK);  // A
  ks::Variant first(0);
  first.vt = VT_INT;
  ASSERT_EQ(this->collection_->Remove(first), S_OK);  // B C
  ks::ComPtr<IUnknown> d = TypeParam::MakeItem();
  ASSERT_EQ(TypeParam::Add(*this->collection_, ks::Variant(d.Get())), S_OK);  // B C D
  this->added_.push_back(d.template As<typename TypeParam::Item>());
  // added_ now holds B, C, D in the collection's own order, so an index from Next is also a
  // position. The walk stood at position 1, where B was before the removal and C is now, so B is
  // passed over.
  this->added_.erase(this->added_.begin());  // A is released with the test's reference
  EXPECT_EQ(this->Next(*e, 5, &got), S_FALSE);
  EXPECT_EQ(got, (std::vector<int>{1, 2})) << "position 1 onwards: C, D";

  ASSERT_EQ(e->Reset(), S_OK);
  ASSERT_EQ(this->collection_->Clear(), S_OK);
  // From here only the enumerator refers to the collection. If it held no reference of its own,
  // the calls below would reach a destroyed object.
  this->collection_.Reset();
  EXPECT_EQ(this->Next(*e, 1, &got), S_FALSE);
  EXPECT_EQ(e->Skip(1), S_FALSE);
}

}  // namespace
