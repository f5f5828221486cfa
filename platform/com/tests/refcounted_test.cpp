// The runtime's own objects come out holding exactly the caller's reference
// and count every AddRef and Release; ASan reports a leak or a deletion
// too early.
#include <gtest/gtest.h>

#include <functional>

#include "platform/com/com.h"
#include "platform/com/errorinfo.h"
#include "platform/com/storage.h"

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

}  // namespace
