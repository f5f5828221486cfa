// The runtime's own objects come out holding exactly the caller's reference
// and count every AddRef and Release; ASan reports a leak or a deletion
// too early.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "platform/com/com.h"
#include "platform/com/comobject.h"
#include "platform/com/errorinfo.h"
#include "platform/com/module.h"
#include "platform/com/storage.h"

// An interface of the tests' own, with no member: only its counting is tested.
struct IApartmentProbe : IUnknown {};
KS_DECLARE_IID(IApartmentProbe, "{5A7D2E91-3B46-4C8F-A1D0-6E2B9F47C813}");

namespace {

TEST(RuntimeObjects, StartWithTheCallersReferenceAndCountEachChange) {
  IStorage* parent = nullptr;
  ASSERT_EQ(ks::CreateMemoryStorage(&parent), S_OK);
  struct Case {
    std::function<HRESULT(IUnknown**)> make;
    ULONG heldElsewhere;  // a storage keeps its sub-storages
  };
  const Case cases[] = {
      {[](IUnknown** out) { return CreateErrorInfo(reinterpret_cast<ICreateErrorInfo**>(out)); }, 0},
      {[](IUnknown** out) { return ks::CreateMemoryStorage(reinterpret_cast<IStorage**>(out)); }, 0},
      {[](IUnknown** out) { return ks::CreateMemoryStream(reinterpret_cast<IStream**>(out)); }, 0},
      {[&](IUnknown** out) {
         return parent->CreateStream(u"s", STGM_CREATE | STGM_READWRITE, 0, 0, reinterpret_cast<IStream**>(out));
       },
       0},
      {[&](IUnknown** out) {
         return parent->CreateStorage(u"sub", STGM_CREATE | STGM_READWRITE, 0, 0,
                                      reinterpret_cast<IStorage**>(out));
       },
       1},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const ULONG held = cases[i].heldElsewhere;
    IUnknown* object = nullptr;
    ASSERT_EQ(cases[i].make(&object), S_OK);
    EXPECT_EQ(object->AddRef(), held + 2);
    IUnknown* asked = nullptr;
    ASSERT_EQ(object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&asked)), S_OK);
    EXPECT_EQ(asked->Release(), held + 2);
    EXPECT_EQ(object->Release(), held + 1);
    EXPECT_EQ(object->Release(), held);
  }
  EXPECT_EQ(parent->Release(), 0u);
}

// An error object a thread leaves set is released when the thread ends.
TEST(RuntimeObjects, AThreadsErrorObjectIsReleasedWhenTheThreadEnds) {
  ICreateErrorInfo* create = nullptr;
  ASSERT_EQ(CreateErrorInfo(&create), S_OK);
  IErrorInfo* error = nullptr;
  ASSERT_EQ(create->QueryInterface(ks::IidOf<IErrorInfo>(), reinterpret_cast<void**>(&error)), S_OK);
  create->Release();
  std::thread([&] { SetErrorInfo(0, error); }).join();
  EXPECT_EQ(error->AddRef(), 2u) << "only this test's reference is left";
  error->Release();
  EXPECT_EQ(error->Release(), 0u);
}

// An apartment-threaded object counts its references as any other and goes
// with the last one.
class ApartmentObject : public ks::ComObject<ApartmentObject, IApartmentProbe> {
 public:
  static constexpr bool kApartmentThreaded = true;
  explicit ApartmentObject(bool& gone) : gone_(gone) {}
  ~ApartmentObject() override { gone_ = true; }

 private:
  bool& gone_;
};

TEST(RuntimeObjects, AnApartmentThreadedObjectCountsItsReferences) {
  static_assert(ks::ApartmentThreaded<ApartmentObject>());
  bool gone = false;
  ApartmentObject* object = new ApartmentObject(gone);
  EXPECT_EQ(object->AddRef(), 1u);
  IUnknown* asked = nullptr;
  ASSERT_EQ(object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&asked)), S_OK);
  EXPECT_EQ(asked->Release(), 1u);
  EXPECT_FALSE(gone);
  EXPECT_EQ(object->Release(), 0u);
  EXPECT_TRUE(gone);
}

// The module counts a thread while it holds any apartment-threaded object,
// so that it cannot be unloaded while one lives, wherever it lives.
TEST(RuntimeObjects, ApartmentThreadedObjectsKeepTheModuleWhileAnyLives) {
  ks::ComModule& module = ks::ComModule::Instance();
  const LONG before = module.Objects();
  bool gone[3] = {};
  auto* first = new ApartmentObject(gone[0]);
  first->AddRef();
  auto* second = new ApartmentObject(gone[1]);
  second->AddRef();
  EXPECT_EQ(module.Objects(), before + 1) << "a thread counts once";
  EXPECT_EQ(module.CanUnloadNow(), S_FALSE);
  std::thread([&] {
    auto* other = new ApartmentObject(gone[2]);
    other->AddRef();
    EXPECT_EQ(module.Objects(), before + 2);
    other->Release();
    EXPECT_EQ(module.Objects(), before + 1);
  }).join();
  first->Release();
  EXPECT_EQ(module.Objects(), before + 1) << "the second still lives";
  second->Release();
  EXPECT_EQ(module.Objects(), before);
  EXPECT_TRUE(gone[0] && gone[1] && gone[2]);
}

}  // namespace
