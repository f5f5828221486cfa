// The storage context: the base path, full paths by context kind, and the
// storage handed back only to a storage context.
#include <gtest/gtest.h>

#include "platform/com/bstr.h"
#include "platform/com/storage.h"
#include "testing/fresh_registry.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/documents/plv_context.h"

namespace {

using plover::PlvContext;

class PlvContextTest : public ks::testing::FreshRegistryWithCom {
 protected:
  // Returns the path as text, in which a null BSTR and an empty string look the same. Pass has to
  // tell them apart: it is false only for null.
  std::u16string Full(PlvContext& ctx, const char16_t* name, bool* has = nullptr) {
    ks::Bstr out;
    EXPECT_EQ(ctx.CreateFullPath(ks::Bstr(name), out.Out()), S_OK);
    if (has) *has = out.Get() != nullptr;
    return std::u16string(out.View());
  }
};

// The directory runs up to and including the last separator of either kind, and a drive letter
// with its colon is dropped. Without a separator the base is empty, even for a name that has a
// drive.
TEST_F(PlvContextTest, TheBasePathIsTheDirectoryWithItsSeparators) {
  const struct {
    const char16_t *path, *base;
  } cases[] = {{u"C:\\docs\\a\\plan.xml", u"\\docs\\a\\"},
               {u"/home/u/plan.xml", u"/home/u/"},
               {u"plan.xml", u""},
               {u"C:plan.xml", u""}};
  for (const auto& c : cases) EXPECT_EQ(PlvContext::DirectoryOf(c.path), c.base) << ks::ToUtf8(c.path);
}

TEST_F(PlvContextTest, RelativeNamesBecomeFullByTheContextKind) {
  ks::ComPtr<PlvContext> local = ks::MakeComObject<PlvContext>();
  local->SetLocalContext();
  local->SetDrive(ks::Bstr(u"C"));
  local->SetBasePath(ks::Bstr(u"C:\\docs\\plan.xml"));
  // Drive, colon, base directory and name are joined. The drive comes from SetDrive alone, since
  // the base path has lost its own.
  EXPECT_EQ(Full(*local, u"img.png"), u"C:\\docs\\img.png");
  local->SetDrive(ks::Bstr(u""));
  EXPECT_EQ(Full(*local, u"img.png"), u"\\docs\\img.png") << "no drive, no colon";

  ks::ComPtr<PlvContext> lan = ks::MakeComObject<PlvContext>();
  lan->SetLANContext();
  lan->SetHostName(ks::Bstr(u"\\\\srv\\"));
  lan->SetBasePath(ks::Bstr(u"share\\plan.xml"));
  // The host name already ends with a separator, and the parts are joined as they stand.
  EXPECT_EQ(Full(*lan, u"img.png"), u"\\\\srv\\share\\img.png");

  ks::ComPtr<PlvContext> url = ks::MakeComObject<PlvContext>();
  url->SetURLContext();
  // Starts true so that the false below must come from the call. A relative name in this URL
  // context succeeds with a null path, not an error.
  bool has = true;
  Full(*url, u"img.png", &has);
  EXPECT_FALSE(has);
  EXPECT_EQ(Full(*url, u"https://h/x/img.png"), u"https://h/x/img.png") << "a full name stays";
}

TEST_F(PlvContextTest, TheStorageIsHandedBackOnlyToAStorageContext) {
  ks::ComPtr<IStorage> storage;
  ASSERT_EQ(ks::CreateMemoryStorage(storage.Put()), S_OK);
  ks::ComPtr<PlvContext> ctx = ks::MakeComObject<PlvContext>();
  ctx->SetStorageContext(storage.Get());
  ks::ComPtr<IStorage> back;
  ctx->GetStorageContext(back.Put());
  EXPECT_EQ(back.Get(), storage.Get());
  // Changing the kind is enough to withhold the storage, though it was set earlier and never
  // removed.
  ctx->SetLocalContext();
  ctx->GetStorageContext(back.Put());
  EXPECT_EQ(back.Get(), nullptr);
}

// One location object is set three times, and each Set must replace the one before. If the storage
// outlived the last Set, the rooted path would still get a context instead of null.
TEST_F(PlvContextTest, TheControlMakesAContextForEachLocationThatHasOne) {
  ks::ComPtr<plover::CPlover> control = ks::MakeComObject<plover::CPlover>();
  plover::PlvDocumentLocation where;
  where.Set(u"/home/u/docs/plan.xml", nullptr);
  ks::ComPtr<IPlvContext> ctx = control->CreateContext(where);
  ASSERT_TRUE(ctx);
  ks::Bstr full;
  ctx->CreateFullPath(ks::Bstr(u"img.png"), full.Out());
  // The path has no drive, so the result has no colon either.
  EXPECT_EQ(full.View(), u"/home/u/docs/img.png");
  ks::ComPtr<IStorage> storage;
  ASSERT_EQ(ks::CreateMemoryStorage(storage.Put()), S_OK);
  where.SetStorage(storage.Get(), u"plan.xml");
  ctx = control->CreateContext(where);
  ASSERT_TRUE(ctx);
  ks::ComPtr<IStorage> back;
  ctx->GetStorageContext(back.Put());
  EXPECT_EQ(back.Get(), storage.Get());
  where.Set(u"\\rooted", nullptr);
  EXPECT_FALSE(control->CreateContext(where));
}

}  // namespace
