// WriteQWDM: the bytes of small scenes, shared parts written once, nodes
// that write nothing, and targets that cannot be written.
#include <filesystem>

#include "kernel/tests/qvm_fixture.h"

namespace {

class QvmWriteTest : public QvmTest {};

TEST_F(QvmWriteTest, OneInstanceOfAnElementlessPart) {
  const ks::wstring instance = Instance(RootGuid());
  const int part = CreatePart(instance);
  const ks::wstring path = PathOf("one.qvm");
  ASSERT_EQ(Write(*sg, path), 1);

  RecordBytes expected;
  expected.Header().U8(11).Payload(Node(*sg, instance)).U32(part).U8(12);
  expected.U8(13).U32(0);
  expected.U8(1).U32(part).U8(17).U8(2);
  expected.U8(6);
  EXPECT_EQ(FileBytes(path), expected.bytes());
}

TEST_F(QvmWriteTest, SharedPartsAreWrittenOnceAndInstancesWithoutAPartNotAtAll) {
  const ks::wstring assembly = Assembly(RootGuid());
  const ks::wstring first = Instance(assembly);
  const ks::wstring second = Instance(assembly);
  Instance(assembly);  // never gets a part
  const ks::wstring other = Instance(RootGuid());
  const int shared = CreatePart(first);
  int err = 0;
  sg->SetPart(ks::Bstr(second), shared, &err);
  ASSERT_EQ(err, 1);
  const int own = CreatePart(other);
  sg->Translate(ks::Bstr(other), 1, 2, 3, &err);
  sg->SwitchMirrorFlag(ks::Bstr(other), &err);
  const ks::wstring path = PathOf("shared.qvm");
  ASSERT_EQ(Write(*sg, path), 1);

  // The root's children: the assembly first, then the placed, mirrored instance.
  RecordBytes expected;
  expected.Header();
  expected.U8(9).Payload(Node(*sg, assembly));
  expected.U8(11).Payload(Node(*sg, first)).U32(shared).U8(12);
  expected.U8(11).Payload(Node(*sg, second)).U32(shared).U8(12);
  expected.U8(10);
  const VantreNode& o = Node(*sg, other);
  expected.U8(11).Text(o.name()).Guid(o.guid()).Text(o.userName()).Text(o.propertyString()).U32(1);
  expected.U16(2);
  for (double v : {1., 0., 0., 0., 0., 1., 0., 0., 0., 0., 1., 0., 1., 2., 3., 1.}) expected.F64(v);
  expected.U32(own).U8(12);
  expected.U8(13).U32(0);
  expected.U8(1).U32(shared).U8(17).U8(2);
  expected.U8(1).U32(own).U8(17).U8(2);
  expected.U8(6);
  EXPECT_EQ(FileBytes(path), expected.bytes());
}

TEST_F(QvmWriteTest, AMergedNormalTableIsCompactedAndSharedPartsRenumberedOnce) {
  // This scene's table holds n1; the other's n1 then n2, n2 used by a part
  // that two instances share. After the merge the table is [n1, n1, n2]:
  // compaction maps 1 to 0 and 2 to 1, so a second renumbering of the
  // shared part would turn its n2 into n1.
  Mesh(*sg, CreatePart(Instance(RootGuid())), 0);
  ks::ComPtr<CSceneGraph3> other = ks::MakeComObject<CSceneGraph3>();
  ks::Bstr single, sharedA, sharedB;
  int err = 0, part = 0;
  other->CreatePartInstance(ks::Bstr(u"0"), single.Out(), &err);
  other->CreatePart(single, &part, &err);
  Mesh(*other, part, 0);
  other->CreatePartInstance(ks::Bstr(u"0"), sharedA.Out(), &err);
  other->CreatePartInstance(ks::Bstr(u"0"), sharedB.Out(), &err);
  other->CreatePart(sharedA, &part, &err);
  other->SetPart(sharedB, part, &err);
  Mesh(*other, part, 0, 2.0f);
  ASSERT_EQ(sg->AddExistingSG(static_cast<ISceneGraph3*>(other.Get())), S_OK);

  const VantreTriMesh& shared = MeshOf(Node(*sg, sharedA.Str()));
  const size_t merged = shared.data().NormalTable()->Count();
  const std::vector<VantreMeshVector> sharedNormals = StripNormals(shared);
  const std::vector<VantreMeshVector> singleNormals = StripNormals(MeshOf(Node(*sg, single.Str())));
  ASSERT_EQ(Write(*sg, PathOf("merged.qvm")), 1);

  EXPECT_LT(shared.data().NormalTable()->Count(), merged);
  ExpectSameNormals(StripNormals(shared), sharedNormals);
  ExpectSameNormals(StripNormals(MeshOf(Node(*sg, single.Str()))), singleNormals);
}

TEST_F(QvmWriteTest, AnEmptySceneWritesHeaderTableAndEnd) {
  const ks::wstring path = PathOf("empty.qvm");
  ASSERT_EQ(Write(*sg, path), 1);
  RecordBytes expected;
  expected.Header().U8(13).U32(0).U8(6);
  EXPECT_EQ(FileBytes(path), expected.bytes());
}

TEST_F(QvmWriteTest, AnotherWriteReplacesTheFile) {
  const ks::wstring path = PathOf("again.qvm");
  Instance(RootGuid());
  ASSERT_EQ(Write(*sg, path), 1);  // the instance has no part: an empty file body
  const size_t first = FileBytes(path).size();
  CreatePart(Instance(RootGuid()));
  ASSERT_EQ(Write(*sg, path), 1);
  EXPECT_GT(FileBytes(path).size(), first);
}

TEST_F(QvmWriteTest, UnwritableTargetsGiveZeroAndLeaveNoFile) {
  const ks::wstring instance = Instance(RootGuid());
  CreatePart(instance);
  std::filesystem::create_directory(dir_ / "folder");
  const ks::wstring targets[] = {
      PathOf("missing/x.qvm"),  // a folder that does not exist
      PathOf("folder"),         // an existing folder
      u"",
  };
  for (const ks::wstring& target : targets) {
    SCOPED_TRACE(ks::ToUtf8(target));
    EXPECT_EQ(Write(*sg, target), 0);
  }
  // Nothing but the folder is left behind, and the scene is untouched.
  size_t entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
    EXPECT_EQ(entry.path().filename(), "folder");
    ++entries;
  }
  EXPECT_EQ(entries, 1u);
  EXPECT_TRUE(std::filesystem::is_empty(dir_ / "folder"));
  EXPECT_EQ(Children(RootGuid()), std::vector<ks::wstring>{instance});
  EXPECT_EQ(Write(*sg, PathOf("after.qvm")), 1);  // nothing was left locked
}

}  // namespace
