// The U3D bit stream read back as written, and the reader's answers to
// damaged files.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "examples/u3d-dump/u3d_bit_reader.h"
#include "examples/u3d-dump/u3d_file.h"
#include "kernel/src/exports/vantre_u3d_bit_writer.h"
#include "kernel/src/exports/vantre_u3d_writer.h"

namespace {

constexpr uint32_t kStatic = VantreU3DBitWriter::kStaticFull;

struct Item {
  enum Kind { kU8, kU32, kF32, kString, kCompressed } kind;
  uint32_t context = 0;
  uint32_t value = 0;
  std::string text;
};

Item Value(Item::Kind kind, uint32_t context, uint32_t value) { return {kind, context, value, {}}; }

// Plain values between compressed ones of every kind: static contexts of
// one, a few and the most values; adaptive contexts seeing values again,
// values past their histogram and enough of them to halve it; contexts
// that write plainly.
std::vector<Item> MixedItems() {
  std::mt19937 random(7);
  std::vector<Item> items;
  const uint32_t statics[] = {kStatic + 1, kStatic + 2, kStatic + 300, VantreU3DBitWriter::kMaxRange - 1};
  for (int i = 0; i < 12000; ++i) {
    const uint32_t r = random();
    switch (r % 7) {
      case 0: items.push_back(Value(Item::kU8, 0, r >> 24)); break;
      case 1: items.push_back(Value(r % 2 ? Item::kU32 : Item::kF32, 0, r % 100000)); break;
      case 2: {
        const uint32_t c = statics[(r >> 3) % 4];
        // Now and then a value past the range, which escapes.
        const uint32_t v = (r >> 8) % 50 == 0 ? c - kStatic + (r >> 20) : (r >> 8) % (c - kStatic);
        items.push_back(Value(Item::kCompressed, c, v));
        break;
      }
      case 3: items.push_back(Value(Item::kCompressed, 1, (r >> 8) % 5)); break;
      case 4: items.push_back(Value(Item::kCompressed, 2 + (r >> 30), (r >> 8) % 3 == 0 ? r : (r >> 8) % 40)); break;
      case 5: items.push_back(Value(Item::kCompressed, (r >> 8) % 2 ? 0u : VantreU3DBitWriter::kMaxRange, r)); break;
      default: items.push_back({Item::kString, 0, 0, std::string("name ") + std::to_string(r % 1000)}); break;
    }
  }
  return items;
}

TEST(U3DBitStreamTest, EveryValueReadsBackWithAndWithoutCompression) {
  const std::vector<Item> items = MixedItems();
  for (bool compression : {true, false}) {
    SCOPED_TRACE(compression ? "compressed" : "plain");
    VantreU3DBitWriter out(compression);
    for (const Item& it : items) {
      switch (it.kind) {
        case Item::kU8: out.U8(static_cast<uint8_t>(it.value)); break;
        case Item::kU32: out.U32(it.value); break;
        case Item::kF32: out.F32(static_cast<float>(it.value)); break;
        case Item::kString: out.String(it.text); break;
        case Item::kCompressed: out.CompressedU32(it.context, it.value); break;
      }
    }
    const std::vector<uint8_t> data = out.Finish();
    U3DBitReader in(data.data(), data.size(), compression);
    for (size_t i = 0; i < items.size(); ++i) {
      const Item& it = items[i];
      switch (it.kind) {
        case Item::kU8: ASSERT_EQ(in.U8(), it.value) << i; break;
        case Item::kU32: ASSERT_EQ(in.U32(), it.value) << i; break;
        case Item::kF32: ASSERT_EQ(in.F32(), static_cast<float>(it.value)) << i; break;
        case Item::kString: ASSERT_EQ(in.String(), it.text) << i; break;
        case Item::kCompressed: ASSERT_EQ(in.CompressedU32(it.context), it.value) << i; break;
      }
    }
    EXPECT_FALSE(in.overrun());
  }
}

TEST(U3DBitStreamTest, PlainValuesAreLittleEndianBytesAndRepeatsCompress) {
  VantreU3DBitWriter plain(true);
  plain.U32(0x11223344);
  plain.String("ab");
  plain.F32(1.0f);
  EXPECT_EQ(plain.Finish(), (std::vector<uint8_t>{0x44, 0x33, 0x22, 0x11, 2, 0, 'a', 'b', 0, 0, 0x80, 0x3F}));

  // A thousand equal indices of a large static range cost far less than
  // their plain bytes once the adaptive context has seen them.
  VantreU3DBitWriter repeated(true);
  for (int i = 0; i < 1000; ++i) repeated.CompressedU32(1, 17);
  EXPECT_LT(repeated.Finish().size(), 200u);
}

// A small valid file: one view, one two-triangle mesh with its material,
// shader and model node.
std::vector<uint8_t> SampleFile(bool compress) {
  VantreU3DWriter w(compress);
  w.AddViewResource("VR_v");
  VantreU3DViewNode view;
  view.node.name = "v";
  view.node.parents.push_back({kVantreU3DWorld});
  w.AddViewNode(view, "VR_v");
  VantreU3DMeshData m;
  m.name = "mesh";
  m.faceCount = 2;
  m.positionCount = 4;
  m.normalCount = 6;
  m.Allocate(1);
  m.positionFaces = {0, 1, 2, 0, 2, 3};
  m.normalFaces = {0, 1, 2, 3, 4, 5};
  m.positions = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
  for (int n = 0; n < 6; ++n) m.normals[3 * n + 2] = 1;
  m.diffuseColours = {1, 0, 0, 1};
  EXPECT_TRUE(w.AddMeshResource(m));
  VantreU3DMaterial material;
  material.name = "mesh_material";
  EXPECT_TRUE(w.AddMaterial(material));
  EXPECT_TRUE(w.AddShader({"mesh_shader", "mesh_material"}));
  EXPECT_TRUE(w.AddShadingModifier(VantreU3DWriter::kTargetModelResource, "mesh", {{"mesh_shader"}}));
  EXPECT_TRUE(w.AddModelNode({"mesh_0", {{kVantreU3DWorld}}}, "mesh"));
  return w.FileBytes();
}

void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t v) { std::memcpy(bytes.data() + at, &v, 4); }

// Offset of the first block of that type at the top level.
size_t BlockAt(const std::vector<uint8_t>& bytes, uint32_t type) {
  size_t at = 0;
  while (at + 12 <= bytes.size()) {
    uint32_t t, data, meta;
    std::memcpy(&t, &bytes[at], 4);
    std::memcpy(&data, &bytes[at + 4], 4);
    std::memcpy(&meta, &bytes[at + 8], 4);
    if (t == type) return at;
    at += 12 + (data + 3) / 4 * 4 + (meta + 3) / 4 * 4;
  }
  ADD_FAILURE() << "no block " << type;
  return 0;
}

TEST(U3DReaderTest, TheWritersNamingRulesAndAValidFile) {
  VantreU3DWriter w(true);
  EXPECT_TRUE(w.AddViewResource("VR_a"));
  EXPECT_FALSE(w.AddViewResource("VR_a"));  // a name is taken once
  VantreU3DViewNode view;
  view.node.name = "a";
  view.node.parents.push_back({"nobody"});
  EXPECT_FALSE(w.AddViewNode(view, "VR_a"));  // unknown parent
  view.node.parents[0].name = kVantreU3DWorld;
  EXPECT_FALSE(w.AddViewNode(view, "VR_missing"));
  EXPECT_TRUE(w.AddViewNode(view, "VR_a"));
  EXPECT_FALSE(w.AddShader({"s", "no material"}));
  EXPECT_FALSE(w.AddShadingModifier(VantreU3DWriter::kTargetModelResource, "no mesh", {}));
  VantreU3DMeshData short_;
  short_.name = "m";
  short_.faceCount = 1;  // arrays not sized for it
  EXPECT_FALSE(w.AddMeshResource(short_));

  for (bool compress : {true, false}) {
    U3DFile file;
    std::string error;
    ASSERT_TRUE(ReadU3DFile(SampleFile(compress), file, error)) << error;
    EXPECT_EQ(file.profile, compress ? 0u : u3d::kProfileNoCompression);
    const U3DBlock& mesh = file.blocks.back();
    ASSERT_EQ(mesh.type, u3d::kClodBaseMesh);
    EXPECT_EQ(mesh.mesh.positionFaces, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(mesh.mesh.diffuseFaces, (std::vector<uint32_t>(6, 0)));
  }
}

TEST(U3DReaderTest, DamagedFilesGiveTheirFault) {
  const std::vector<uint8_t> good = SampleFile(false);
  const size_t mesh = BlockAt(good, u3d::kClodBaseMesh);
  const size_t chain = BlockAt(good, u3d::kModifierChain);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* fault;
  };
  std::vector<Case> cases;
  auto with = [&](const char* name, const char* fault, auto&& change) {
    std::vector<uint8_t> b = good;
    change(b);
    cases.push_back({name, b, fault});
  };
  with("empty", "too short", [](auto& b) { b.clear(); });
  with("not U3D", "not a U3D file", [](auto& b) { b[0] = 'X'; });
  with("cut in the last block", "file size", [](auto& b) { b.resize(b.size() - 5); });
  with("cut and size fixed", "past the end", [](auto& b) {
    b.resize(b.size() - 8);
    PutU32(b, 12 + 12, static_cast<uint32_t>(b.size()));
  });
  with("declarations end inside a block", "wrong side", [&](auto& b) { PutU32(b, 12 + 8, static_cast<uint32_t>(mesh + 12)); });
  with("a block larger than the file", "past the end", [&](auto& b) { PutU32(b, mesh + 4, 0x7FFFFFF0); });
  with("a huge modifier count", "modifier count", [&](auto& b) {
    // The chain's name "v" (3 bytes), type, attributes, one pad byte: the count follows.
    PutU32(b, chain + 12 + 3 + 8 + 1, 0xFFFFFFF0);
  });
  with("a face index past the positions", "index past", [&](auto& b) {
    // The last face's last corner: position, normal, diffuse index (plain U32s).
    PutU32(b, mesh + 12 + [&] {
      uint32_t size;
      std::memcpy(&size, &b[mesh + 4], 4);
      return size;
    }() - 12, 4);
  });
  with("more faces than declared", "maximal counts", [&](auto& b) {
    // Name "mesh" (6 bytes) and the chain index, then the face count.
    PutU32(b, mesh + 12 + 6 + 4, 3);
  });
  with("a huge face count", "maximal counts", [&](auto& b) { PutU32(b, mesh + 12 + 6 + 4, 0xFFFFFFFF); });
  for (const Case& c : cases) {
    U3DFile file;
    std::string error;
    EXPECT_FALSE(ReadU3DFile(c.bytes, file, error)) << c.name;
    EXPECT_NE(error.find(c.fault), std::string::npos) << c.name << ": " << error;
  }

  // A compressed base mesh cut after its values is found by the decoder:
  // the first face's shading id needs more bits than the coder looks ahead.
  std::vector<uint8_t> packed = SampleFile(true);
  const size_t at = BlockAt(packed, u3d::kClodBaseMesh);
  const uint32_t values = 6 + 4 + 6 * 4 + (4 * 3 + 6 * 3 + 4) * 4;
  PutU32(packed, at + 4, values);
  packed.resize(at + 12 + (values + 3) / 4 * 4);
  PutU32(packed, 12 + 12, static_cast<uint32_t>(packed.size()));
  U3DFile file;
  std::string error;
  EXPECT_FALSE(ReadU3DFile(packed, file, error));
  EXPECT_NE(error.find("ends before"), std::string::npos) << error;
}

}  // namespace
