// The loading context: classification of source paths in POSIX and
// Windows forms, the constructors, and the storage reference.
#include <gtest/gtest.h>

#include <string>

#include "platform/com/apartment.h"
#include "platform/com/comptr.h"
#include "platform/com/storage.h"
#include "viewer3d/scene/ox_loading_context.h"

namespace {

TEST(LoadingContext, ClassifiesSourcesByTheirFolder) {
  struct Case {
    const char16_t* path;
    int kind;
    const char16_t* folder;
  };
  const Case cases[] = {
      {u"C:\\Models\\Engine\\block.3d", 0, u"C:\\Models\\Engine\\"},
      {u"/home/user/models/block.3d", 0, u"/home/user/models/"},
      {u"/block.3d", 0, u"/"},
      {u"\\\\server\\share\\block.qvm", 1, u"\\\\server\\share\\"},
      {u"http://host/models/block.3d", 2, u"http://host/models/"},
      {u"ftp://host/block.3d", 2, u"ftp://host/"},
      {u"file:///C:/models/block.3d", 2, u"file:///C:/models/"},
      {u"file://host/block.3d", 2, u"file://host/"},
      {u"HTTP://host/models/block.3d", 100, u"HTTP://host/models/"},   // schemes are case-sensitive
      {u"FILE:/models/block.3d", 100, u"FILE:/models/"},
      {u"c:/models/block.3d", 0, u"c:/models/"},
      {u"block.3d", 100, u""},
      {u"models/block.3d", 100, u"models/"},
      {u"", 100, u""},
  };
  for (const Case& c : cases) {
    const OX_LoadingContext context(c.path);
    EXPECT_EQ(context.GetKind(), c.kind) << ks::ToUtf8(c.path);
    EXPECT_EQ(std::u16string(context.GetFolder()), c.folder) << ks::ToUtf8(c.path);
    EXPECT_EQ(context.GetName()[0], 0);
    EXPECT_EQ(context.GetStorage(), nullptr);
  }
}

TEST(LoadingContext, APathTooLongForTheFolderIsNeverCut) {
  const std::u16string longPath = u"/data/" + std::u16string(5000, u'x') + u"/block.3d";
  const OX_LoadingContext context(longPath.c_str());
  EXPECT_EQ(context.GetKind(), 100);
  EXPECT_EQ(std::u16string(context.GetFolder()), u"");
  const std::u16string fits = u"/" + std::u16string(4000, u'x') + u"/b.3d";
  EXPECT_EQ(OX_LoadingContext(fits.c_str()).GetKind(), 0);
}

TEST(LoadingContext, TheOtherConstructorsSetTheirKinds) {
  int object = 0;
  const OX_LoadingContext byObject(&object, 5);
  EXPECT_EQ(byObject.GetKind(), 4);
  EXPECT_EQ(byObject.GetValue(), 5);
  EXPECT_EQ(byObject.GetObject(), &object);
  const OX_LoadingContext byNumber(8, 2);
  EXPECT_EQ(byNumber.GetKind(), 3);
  EXPECT_EQ(byNumber.GetNumber(), 8);
  EXPECT_EQ(OX_LoadingContext(OX_LoadingContext::kStorage).GetKind(), 10);

  OX_LoadingContext member(OX_LoadingContext::kPackage, u"/tmp/work/", 3);
  EXPECT_EQ(member.GetKind(), 4);
  EXPECT_EQ(member.GetVersion(), 3);
  EXPECT_EQ(std::u16string(member.GetWorkFolder()), u"/tmp/work/");
  ks::wstring resolved;
  member.SetResolvedName(&resolved);
  EXPECT_EQ(member.GetResolvedName(), &resolved);
  member.SetFolder(u"http://host/a/b.qvm");
  EXPECT_EQ(member.GetKind(), 2);
  EXPECT_EQ(std::u16string(member.GetFolder()), u"http://host/a/");
}

TEST(LoadingContext, AStorageIsHeldOnceAndReleasedOnce) {
  ks::ComInit com;
  ks::ComPtr<IStorage> storage;
  ASSERT_EQ(ks::CreateMemoryStorage(storage.Put()), S_OK);
  auto references = [&] {
    storage->AddRef();
    return storage->Release();
  };
  const ULONG alone = references();
  {
    OX_LoadingContext context(storage.Get(), u"C:\\models\\view3D.xml");
    EXPECT_EQ(context.GetKind(), 10);
    EXPECT_EQ(std::u16string(context.GetFolder()), u"");
    EXPECT_EQ(context.GetStorage(), storage.Get());
    EXPECT_EQ(references(), alone + 1);
    context.ReleaseStorage();
    EXPECT_EQ(references(), alone);
    EXPECT_EQ(context.GetStorage(), nullptr);
    context.ReleaseStorage();   // nothing left to drop
  }
  EXPECT_EQ(references(), alone);
  {
    OX_LoadingContext context(storage.Get(), u"view3D.xml");
    EXPECT_EQ(references(), alone + 1);
  }
  EXPECT_EQ(references(), alone);   // the destructor dropped what was left
}

}  // namespace

namespace {

TEST(LoadingContext, GeometryNameKeepsItsFirst240Characters) {
  OX_LoadingContext context(nullptr, u"scene.xml");
  const ks::wstring name(300, u'g');
  context.SetGeometryName(name.c_str());
  EXPECT_EQ(ks::wstring(context.GetName()), name.substr(0, 240));
  context.SetGeometryName(nullptr);
  EXPECT_EQ(ks::wstring(context.GetName()), u"");
}

}  // namespace
