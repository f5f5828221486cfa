// The import protocol: a written scene read back through the import
// members by a small walker that plays the native importer's part; GUID
// renewal when the scene already holds the file's nodes; the older node
// payload; damaged data.
#include <cstring>
#include <map>

#include "kernel/tests/qvm_fixture.h"
#include "platform/com/errorinfo.h"

namespace {

// Walks a QVM file's top level and hands each record to the scene's import
// members, as the native importer does: nodes under the parent the file
// nests them in, the normal table, then each part into a part made for
// the first instance that places it.
class TestImporter {
 public:
  TestImporter(CSceneGraph3& scene, IVantreStream* stream) : sg_(scene), s_(stream) {}

  void Run() {
    char header[10] = {};
    ASSERT_EQ(Read(header, 10), 10u);
    ASSERT_EQ(std::string(header, 3), "QVM");
    ASSERT_EQ(sg_.SetQVMImportVer(std::stoi(std::string(header + 3, 5))), S_OK);
    std::vector<ks::wstring> parents{u"0"};
    for (;;) {
      const uint8_t tag = Tag();
      if (tag == 9 || tag == 11) {
        ks::Bstr created, fileGuid;
        int err = 0;
        if (tag == 9)
          sg_.CreateAssembly(ks::Bstr(parents.back()), created.Out(), &err);
        else
          sg_.CreatePartInstance(ks::Bstr(parents.back()), created.Out(), &err);
        ASSERT_EQ(err, 1);
        ASSERT_EQ(sg_.ReadQWDAssyEntityInfo2(created, s_, fileGuid.Out(), &err), S_OK);
        ASSERT_EQ(err, 1);
        if (tag == 9) {
          parents.push_back(fileGuid.Str());
          continue;
        }
        uint32_t part = 0;
        ASSERT_EQ(Read(&part, 4), 4u);
        instances_[part].push_back(fileGuid.Str());
        ASSERT_EQ(Tag(), 12);
      } else if (tag == 10) {
        parents.pop_back();
      } else if (tag == 13) {
        int err = 0;
        ASSERT_EQ(sg_.ImportTriNormals2(s_, &err), S_OK);
        ASSERT_EQ(err, 1);
        break;
      } else {
        FAIL() << "unexpected tag " << int{tag};
      }
    }
    ReadParts();
    ASSERT_EQ(sg_.EndQVMImport(), S_OK);
  }

 private:
  void ReadParts() {
    for (uint8_t tag = Tag(); tag == 1; tag = Tag()) {
      uint32_t filePart = 0;
      ASSERT_EQ(Read(&filePart, 4), 4u);
      const std::vector<ks::wstring>& placed = instances_.at(filePart);
      int part = 0, err = 0;
      sg_.CreatePart(ks::Bstr(placed[0]), &part, &err);
      for (size_t i = 1; i < placed.size(); ++i) sg_.SetPart(ks::Bstr(placed[i]), part, &err);
      ASSERT_EQ(sg_.ImportQVMPartElements2(ks::Bstr(placed[0]), part, s_, &err), S_OK);
      ASSERT_EQ(err, 1);
      ASSERT_EQ(Tag(), 2);
    }
  }
  size_t Read(void* p, ULONG n) {
    ULONG got = 0;
    s_->ReadStream(static_cast<unsigned char*>(p), n, &got);
    return got;
  }
  uint8_t Tag() {
    uint8_t t = 0;
    return Read(&t, 1) == 1 ? t : 0;
  }

  CSceneGraph3& sg_;
  IVantreStream* s_;
  std::map<uint32_t, std::vector<ks::wstring>> instances_;
};

class QvmImportTest : public QvmTest {
 protected:
  void Import(CSceneGraph3& scene, const ks::wstring& path) {
    ks::ComPtr<IVantreStream> s;
    ASSERT_EQ(scene.OpenVantreStream(ks::Bstr(path), VantreStreamRead, s.Put()), S_OK);
    ASSERT_TRUE(s);
    TestImporter(scene, s.Get()).Run();
  }
  // Describes the subtree: kind, name, user name, property text, mirrored
  // flag, translation, and the children in order.
  static std::string Describe(VantreNode& node) {
    std::string out = std::to_string(node.GetNodeType()) + ":" + ks::ToUtf8(node.name()) + "/" +
                      ks::ToUtf8(node.userName()) + "/" + ks::ToUtf8(node.propertyString()) + "/" +
                      std::to_string(node.mirrored());
    if (const VantreMatrix* m = node.transform())
      out.append("@").append(std::to_string(m->m()[12])).append(",").append(std::to_string(m->m()[13]))
          .append(",").append(std::to_string(m->m()[14]));
    if (node.GetNodeType() == VantreNode::kAssemblyNode) {
      out += "{";
      node.FirstChild();
      while (VantreNode* child = node.NextChild()) out += Describe(*child) + ";";
      out += "}";
    }
    return out;
  }
  // A small tree: an assembly with a placed, mirrored, named instance and a
  // second instance of the same part, and an instance at the root.
  void BuildScene() {
    int err = 0;
    assembly_ = Assembly(RootGuid());
    sg->SetNodeName(ks::Bstr(assembly_), ks::Bstr(u"Frame \u00e9"), &err);
    sg->SetPropertyString(ks::Bstr(assembly_), ks::Bstr(u"weight=3"), &err);
    first_ = Instance(assembly_);
    sg->SetUserName(ks::Bstr(first_), ks::Bstr(u"ann"), &err);
    sg->Translate(ks::Bstr(first_), 1, 2, 3, &err);
    sg->SwitchMirrorFlag(ks::Bstr(first_), &err);
    second_ = Instance(assembly_);
    part_ = CreatePart(first_);
    sg->SetPart(ks::Bstr(second_), part_, &err);
    Mesh(*sg, part_, 0);
    loose_ = Instance(RootGuid());
    Mesh(*sg, CreatePart(loose_), 2);
  }

  ks::wstring assembly_, first_, second_, loose_;
  int part_ = 0;
};

TEST_F(QvmImportTest, AWrittenSceneReadsBackThroughTheImportMembers) {
  BuildScene();
  const ks::wstring path = PathOf("scene.qvm");
  ASSERT_EQ(Write(*sg, path), 1);

  // Into a scene whose normal table already holds other normals: the
  // file's indices are translated, the normals stay the same.
  ks::ComPtr<CSceneGraph3> other = ks::MakeComObject<CSceneGraph3>();
  ks::Bstr holder;
  int err = 0, part = 0;
  other->CreatePartInstance(ks::Bstr(u"0"), holder.Out(), &err);
  other->CreatePart(holder, &part, &err);
  Mesh(*other, part, 7);
  Import(*other, path);

  // The imported subtrees are the originals, beside what the scene held.
  EXPECT_EQ(other->root().GetChildrenCount(), 3);
  for (const ks::wstring& top : {assembly_, loose_}) EXPECT_EQ(Describe(Node(*other, top)), Describe(Node(*sg, top)));
  EXPECT_TRUE(other->ReplacedGuids().empty());  // no GUID collided

  // Nodes keep their GUIDs, instances of one part still share it, and
  // mesh normals survive the renumbering.
  VantreNode& first = Node(*other, first_);
  VantreNode& second = Node(*other, second_);
  EXPECT_EQ(dynamic_cast<VantrePartInstance&>(first).part(), dynamic_cast<VantrePartInstance&>(second).part());
  EXPECT_EQ(Node(*other, assembly_).name(), u"Frame \u00e9");
  ExpectSameNormals(StripNormals(MeshOf(Node(*other, loose_))), StripNormals(MeshOf(Node(*sg, loose_))));

  // Into an empty table the file's normal indices stay as they were.
  ks::ComPtr<CSceneGraph3> fresh = ks::MakeComObject<CSceneGraph3>();
  Import(*fresh, path);
  for (const ks::wstring& instance : {first_, loose_}) {
    const VantreTriMeshData& want = MeshOf(Node(*sg, instance)).data();
    const VantreTriMeshData& got = MeshOf(Node(*fresh, instance)).data();
    ASSERT_EQ(got.StripCount(), want.StripCount());
    for (size_t s = 0; s < want.StripCount(); ++s)
      EXPECT_TRUE(std::ranges::equal(got.Strip(s), want.Strip(s)));
  }
}

TEST_F(QvmImportTest, ImportingIntoTheSceneThatHoldsTheNodesRenewsTheirGuids) {
  BuildScene();
  int err = 0;
  ULONG colours[5] = {};
  float opacity = 0;
  sg->SetEntityColors(ks::Bstr(first_), 1, 0x3366CC, 0x3366CC, 0, 0, 0, 1.0f, 0x1, &err);
  ASSERT_EQ(err, 1);
  const ks::wstring path = PathOf("again.qvm");
  ASSERT_EQ(Write(*sg, path), 1);
  const std::vector<ks::wstring> originals{assembly_, first_, second_, loose_};
  const VantreNode* originalNodes[] = {&Node(*sg, assembly_), &Node(*sg, first_), &Node(*sg, second_),
                                       &Node(*sg, loose_)};

  Import(*sg, path);

  // One pair per imported node; each new GUID names the imported copy,
  // each old one still names the node that held it before.
  const auto& replaced = sg->ReplacedGuids();
  ASSERT_EQ(replaced.size(), originals.size());
  for (size_t i = 0; i < originals.size(); ++i) {
    SCOPED_TRACE(ks::ToUtf8(originals[i]));
    ASSERT_EQ(replaced.count(originals[i]), 1u);
    const ks::wstring& renewed = replaced.at(originals[i]);
    EXPECT_NE(renewed, originals[i]);
    EXPECT_EQ(sg->FindNode(originals[i]), originalNodes[i]);
    VantreNode& copy = Node(*sg, renewed);
    EXPECT_NE(&copy, originalNodes[i]);
    EXPECT_EQ(copy.name().substr(0, originalNodes[i]->name().size()), originalNodes[i]->name());
    EXPECT_FALSE(copy.markedForGuidRenewal());
    EXPECT_FALSE(sg->IsPreexistingGuid(originalNodes[i]->guid()));
  }
  // The copy's look moved with its instance to the new key.
  sg->GetEntityColors(ks::Bstr(replaced.at(first_)), 1, &colours[0], &colours[1], &colours[2], &colours[3],
                      &colours[4], &opacity, &err);
  EXPECT_EQ(err, 1);
  EXPECT_EQ(colours[0], 0x3366CCu);
  // The copy's children hang under the copy of their assembly.
  ks::Bstr parent;
  sg->GetParent(ks::Bstr(replaced.at(first_)), parent.Out());
  EXPECT_EQ(parent.Str(), replaced.at(assembly_));

  // A later import that collides with nothing renews nothing again.
  ASSERT_EQ(sg->SetQVMImportVer(1102), S_OK);
  EXPECT_TRUE(sg->ReplacedGuids().empty());
  ASSERT_EQ(sg->EndQVMImport(), S_OK);
  EXPECT_TRUE(sg->ReplacedGuids().empty());
  EXPECT_EQ(sg->FindNode(first_), originalNodes[1]);
}

// A node payload of an older file: single-byte texts, the GUID from 930 on,
// the mirrored flag from 704 on, then raw transform and explode matrices.
std::vector<uint8_t> OldPayload(int version, const GUID& guid) {
  RecordBytes b;
  b.U32(6).Ascii("Bolt \x80");
  if (version >= 930) b.Guid(guid);
  b.U32(3).Ascii("bob").U32(4).Ascii("p=\xe9!");
  if (version >= 704) b.U32(1);
  for (double v : {1., 0., 0., 0., 0., 1., 0., 0., 0., 0., 1., 0., 5., 6., 7., 1.}) b.F64(v);
  for (double v : {1., 0., 0., 0., 0., 1., 0., 0., 0., 0., 1., 0., 0., 0., 9., 1.}) b.F64(v);
  return b.bytes();
}

TEST_F(QvmImportTest, OlderNodePayloadsAreReadFromMemory) {
  constexpr GUID kFileGuid = ks::GuidLiteral("{0A1B2C3D-4E5F-4061-8293-A4B5C6D7E8F9}");
  for (int version : {1099, 930, 929, 704, 703}) {
    SCOPED_TRACE(version);
    const ks::wstring node = Instance(RootGuid());
    const GUID own = Node(*sg, node).guid();
    std::vector<uint8_t> bytes = OldPayload(version, kFileGuid);
    bytes.push_back(0xEE);  // the next record's first byte
    ASSERT_EQ(sg->SetQVMImportVer(version), S_OK);
    unsigned char* cursor = bytes.data();
    ks::Bstr guid;
    int err = 0;
    ASSERT_EQ(sg->ReadQWDAssyEntityInfo(ks::Bstr(node), &cursor, guid.Out(), &err), S_OK);
    ASSERT_EQ(err, 1);
    EXPECT_EQ(cursor, bytes.data() + bytes.size() - 1);

    const VantreNode& n = version >= 930 ? Node(*sg, ks::FormatGuid(kFileGuid)) : Node(*sg, node);
    EXPECT_EQ(guid.Str(), n.guidText());
    EXPECT_EQ(n.guid() == own, version < 930);
    EXPECT_EQ(n.name().substr(0, 6), u"Bolt \u20ac");
    EXPECT_EQ(n.userName(), u"bob");
    EXPECT_EQ(n.propertyString(), u"p=\u00e9!");
    EXPECT_EQ(n.mirrored(), version >= 704 ? 1u : 0u);
    ASSERT_NE(n.transform(), nullptr);
    EXPECT_EQ(n.transform()->m()[13], 6.0);
    ASSERT_NE(n.explodeTransform(), nullptr);
    EXPECT_EQ(n.explodeTransform()->m()[14], 9.0);
    sg->EndQVMImport();
    int removed = 0;
    sg->Remove(ks::Bstr(n.guidText()), &removed);
  }
}

TEST_F(QvmImportTest, ACutPayloadGivesMinusFourAndLeavesTheNode) {
  BuildScene();
  const ks::wstring path = PathOf("cut.qvm");
  ASSERT_EQ(Write(*sg, path), 1);
  const std::vector<uint8_t> file = FileBytes(path);
  // The first record is the assembly's: tag 9 at byte 10, payload after it.
  const VantreNode& assembly = Node(*sg, assembly_);
  RecordBytes payload;
  payload.Payload(assembly);
  const size_t payloadSize = payload.bytes().size();

  const ks::wstring target = Instance(RootGuid());
  const VantreNode& node = Node(*sg, target);
  const GUID guid = node.guid();
  for (size_t keep : {size_t{0}, size_t{3}, size_t{9}, payloadSize - 1}) {
    SCOPED_TRACE(keep);
    ks::ComPtr<IStorage> storage;
    ASSERT_EQ(ks::CreateMemoryStorage(storage.Put()), S_OK);
    ks::ComPtr<IStream> data;
    storage->CreateStream(u"Model", STGM_CREATE | STGM_READWRITE, 0, 0, data.Put());
    data->Write(file.data() + 11, static_cast<ULONG>(keep), nullptr);
    ks::ComPtr<IVantreStream> s;
    ASSERT_EQ(sg->OpenVantreStreamFromStorage(storage.Get(), ks::Bstr(u"Model"), VantreStreamRead, s.Put()), S_OK);
    ASSERT_TRUE(s);

    ASSERT_EQ(sg->SetQVMImportVer(1102), S_OK);
    ks::Bstr newGuid;
    int err = 0;
    EXPECT_EQ(sg->ReadQWDAssyEntityInfo2(ks::Bstr(target), s.Get(), newGuid.Out(), &err), E_FAIL);
    EXPECT_EQ(err, -4);
    EXPECT_TRUE(newGuid.IsNull());
    ks::ComPtr<IErrorInfo> info;
    ASSERT_EQ(GetErrorInfo(0, info.Put()), S_OK);
    ks::Bstr description;
    info->GetDescription(description.Out());
    EXPECT_NE(description.Str().find(u"Node record"), ks::wstring::npos);
    EXPECT_EQ(node.name(), u"No Name");
    EXPECT_TRUE(node.guid() == guid);
    EXPECT_EQ(node.transform(), nullptr);
    EXPECT_EQ(sg->FindNode(node.guidText()), &node);
  }
}

TEST_F(QvmImportTest, NormalTablesAreReadWholeOrNotAtAll) {
  Mesh(*sg, CreatePart(Instance(RootGuid())), 0);
  const VantreNormalTable& table = *MeshOf(Node(*sg, Children(RootGuid())[0])).data().NormalTable();
  const size_t before = table.Count();

  // Older files store x, y, z: equal normals are entered once; the memory
  // form advances the cursor past the table.
  RecordBytes xyz;
  xyz.U32(3);
  for (float v : {0.f, 0.f, 1.f, 0.f, 0.f, 1.f, 1.f, 0.f, 0.f}) xyz.Raw(&v, 4);
  std::vector<uint8_t> bytes = xyz.bytes();
  ASSERT_EQ(sg->SetQVMImportVer(1000), S_OK);
  unsigned char* cursor = bytes.data();
  int err = 0;
  ASSERT_EQ(sg->ImportTriNormals(&cursor, &err), S_OK);
  EXPECT_EQ(err, 1);
  EXPECT_EQ(cursor, bytes.data() + bytes.size());
  const size_t afterOld = table.Count();
  EXPECT_EQ(afterOld, before + 2);

  // A table cut short, or announcing more than the data hold, enters nothing.
  ASSERT_EQ(sg->SetQVMImportVer(1102), S_OK);
  const std::vector<uint8_t> cuts[] = {
      {},
      {2, 0},
      RecordBytes().U32(2).U32(0).U32(0).U32(0).bytes(),
      RecordBytes().U32(0xFFFFFFFF).U32(0).bytes(),
  };
  for (const std::vector<uint8_t>& cut : cuts) {
    SCOPED_TRACE(cut.size());
    ks::ComPtr<IStorage> storage;
    ASSERT_EQ(ks::CreateMemoryStorage(storage.Put()), S_OK);
    ks::ComPtr<IStream> data;
    storage->CreateStream(u"Model", STGM_CREATE | STGM_READWRITE, 0, 0, data.Put());
    data->Write(cut.data(), static_cast<ULONG>(cut.size()), nullptr);
    ks::ComPtr<IVantreStream> s;
    ASSERT_EQ(sg->OpenVantreStreamFromStorage(storage.Get(), ks::Bstr(u"Model"), VantreStreamRead, s.Put()), S_OK);
    EXPECT_EQ(sg->ImportTriNormals2(s.Get(), &err), E_FAIL);
    EXPECT_EQ(err, -4);
    EXPECT_EQ(table.Count(), afterOld);
  }
}

TEST_F(QvmImportTest, MissingTargetsAndSourcesAreReported) {
  unsigned char bytes[8] = {};
  unsigned char* cursor = bytes;
  ks::Bstr guid;
  int err = 0;
  EXPECT_EQ(sg->ReadQWDAssyEntityInfo(ks::Bstr(kMissing), &cursor, guid.Out(), &err), S_OK);
  EXPECT_EQ(err, -1);
  EXPECT_EQ(cursor, bytes);  // nothing read
  EXPECT_EQ(sg->ImportQVMPartElements(ks::Bstr(u"0"), 987654, &cursor, &err), S_OK);
  EXPECT_EQ(err, 0);
  EXPECT_NE(sg->ImportTriNormals2(nullptr, &err), S_OK);
  EXPECT_EQ(err, -4);

  // A part with an element still open is not read into.
  const ks::wstring instance = Instance(RootGuid());
  const int part = CreatePart(instance);
  sg->BeginPolyLine(part, &err);
  ASSERT_EQ(err, 1);
  EXPECT_EQ(sg->ImportQVMPartElements(ks::Bstr(instance), part, &cursor, &err), S_OK);
  EXPECT_EQ(err, -1);
}

}  // namespace
