/*
 * Collects a U3D file in memory and writes it in one go. Each Add method first checks its names,
 * refuses duplicates or unknown references by returning false, and otherwise encodes a finished
 * block. Meshes and nodes open modifier chains that can still grow, so a chain is assembled only
 * in WriteTo, at the place in the declarations where it was opened. Callers add referenced things
 * first: a material before its shader, a parent before its child, a resource before its node.
 */
#include "kernel/src/exports/vantre_u3d_writer.h"

#include "kernel/src/exports/vantre_u3d_bit_writer.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Type, data size, metadata size (none), the data and its padding; the
// head goes in front of the data in place.
Bytes Block(uint32_t type, Bytes data) {
  // A separate writer without compression, so the head is 12 plain bytes.
  VantreU3DBitWriter head(false);
  head.U32(type);
  // The size is taken before padding. Five data bytes record 5, make 17 with the head and are
  // filled up to 20.
  head.U32(static_cast<uint32_t>(data.size()));
  head.U32(0);
  const Bytes front = head.Finish();
  data.insert(data.begin(), front.begin(), front.end());
  data.resize((data.size() + 3) / 4 * 4, 0);
  return data;
}

// The world node has no name of its own in the file.
std::string FileNodeName(const std::string& name) { return name == kVantreU3DWorld ? std::string() : name; }

// The parent count comes first, then a name and 16 floats for each parent.
void PutParents(VantreU3DBitWriter& out, const VantreU3DNodeRecord& node) {
  out.U32(static_cast<uint32_t>(node.parents.size()));
  for (const VantreU3DParent& p : node.parents) {
    out.String(FileNodeName(p.name));
    for (float v : p.matrix) out.F32(v);
  }
}

void PutColour(VantreU3DBitWriter& out, const float (&rgb)[3]) {
  for (float v : rgb) out.F32(v);
}

// BaseMesh indexes the arrays by these counts with no further test, so a mesh that fails here must
// not reach it. The products are taken in size_t because three times a large 32-bit count could
// wrap. One shading is required because MeshDeclaration declares exactly one.
bool MeshHoldsItsCounts(const VantreU3DMeshData& m) {
  const size_t faces = m.faceCount;
  return m.positionFaces.size() == 3 * faces && m.normalFaces.size() == 3 * faces &&
         m.diffuseFaces.size() == 3 * faces && m.faceMaterials.size() == faces &&
         m.positions.size() == 3 * size_t{m.positionCount} && m.normals.size() == 3 * size_t{m.normalCount} &&
         m.diffuseColours.size() == 4 * size_t{m.diffuseCount} && m.materialCount == 1;
}

// The quality values of the export's compile settings: positions at the
// top of the scale, the rest at the default. A base mesh is stored
// unquantised; the inverse quantisation serves resolution updates.
constexpr uint32_t kPositionQuality = 1000;
constexpr uint32_t kOtherQuality = 250;
constexpr float kNormalCrease = 0.999f;
constexpr float kNormalUpdate = -1.0f;
constexpr float kNormalTolerance = 0.985f;

// Describes the mesh whose geometry BaseMesh delivers; both write the same name and counts, and
// the two have to agree. The order of the fields is the file format's.
Bytes MeshDeclaration(const VantreU3DMeshData& m) {
  VantreU3DBitWriter out(false);
  out.String(m.name);
  out.U32(0);  // chain index
  out.U32(0);  // mesh attributes: normals present
  out.U32(m.faceCount);
  out.U32(m.positionCount);
  out.U32(m.normalCount);
  out.U32(m.diffuseCount);
  out.U32(0);  // specular colours
  out.U32(0);  // texture coordinates
  out.U32(1);  // shading count
  // Has to match BaseMesh, which leaves out the diffuse indices when there are no colours.
  out.U32(m.diffuseCount ? 0x1 : 0x0);  // per-vertex diffuse colours
  out.U32(0);  // texture layers
  out.U32(0);  // original shading id
  out.U32(m.positionCount);  // minimum resolution: everything is in the base mesh
  out.U32(m.positionCount);  // final maximum resolution
  out.U32(kPositionQuality);
  out.U32(kOtherQuality);
  out.U32(kOtherQuality);
  // The inverse quantisation follows from the quality: 1/1000 = 0.001 for positions and 1/250 =
  // 0.004 for the next two.
  out.F32(1.0f / kPositionQuality);
  out.F32(1.0f / kOtherQuality);
  out.F32(1.0f / kOtherQuality);
  out.F32(1.0f / 255);  // diffuse colours
  out.F32(1.0f / 255);  // specular colours
  out.F32(kNormalCrease);
  out.F32(kNormalUpdate);
  out.F32(kNormalTolerance);
  out.U32(0);  // bones
  return out.Finish();
}

// Writes all coordinates and colours before the first compressed value, so they remain plain
// bytes; only the face indices gain from compression.
Bytes BaseMesh(const VantreU3DMeshData& m, bool compress) {
  VantreU3DBitWriter out(compress);
  // The values plain, and at most a plain word per face index.
  out.Reserve(64 + m.name.size() + 4 * (m.positions.size() + m.normals.size() + m.diffuseColours.size()) +
              4 * (m.faceMaterials.size() + m.positionFaces.size() + m.normalFaces.size() + m.diffuseFaces.size()));
  out.String(m.name);
  out.U32(0);  // chain index
  out.U32(m.faceCount);
  out.U32(m.positionCount);
  out.U32(m.normalCount);
  out.U32(m.diffuseCount);
  out.U32(0);
  out.U32(0);
  for (float v : m.positions) out.F32(v);
  for (float v : m.normals) out.F32(v);
  for (float v : m.diffuseColours) out.F32(v);
  // Each index gets a static context as wide as its array. With 100 positions the context is 0x464
  // and index 7 is coded as symbol 8 of 101, under 7 bits instead of 32. From 0x3FFF entries on,
  // the context reaches kMaxRange and the indices are written plain.
  const uint32_t positions = VantreU3DBitWriter::kStaticFull + m.positionCount;
  const uint32_t normals = VantreU3DBitWriter::kStaticFull + m.normalCount;
  const uint32_t diffuse = VantreU3DBitWriter::kStaticFull + m.diffuseCount;
  for (uint32_t f = 0; f < m.faceCount; ++f) {
    out.CompressedU32(VantreU3DWriter::kContextShading, m.faceMaterials[f]);
    // Corners are interleaved: position, normal and colour of one corner before the next. c runs
    // over slots 3f to 3f + 2, so face 2 uses 6, 7 and 8.
    for (size_t c = 3 * size_t{f}; c < 3 * size_t{f} + 3; ++c) {
      out.CompressedU32(positions, m.positionFaces[c]);
      out.CompressedU32(normals, m.normalFaces[c]);
      if (m.diffuseCount) out.CompressedU32(diffuse, m.diffuseFaces[c]);
    }
  }
  return out.Finish();
}

}  // namespace

// The world counts as present from the start, so top-level nodes can name it as parent and no node
// can be added under its name.
bool VantreU3DWriter::HasNode(const std::string& name) const {
  return name == kVantreU3DWorld || nodes_.count(name) != 0;
}

// A node without parents passes. As a node is registered only after this test, it cannot name
// itself or a later node as parent, which rules out cycles.
bool VantreU3DWriter::ParentsKnown(const VantreU3DNodeRecord& node) const {
  for (const VantreU3DParent& p : node.parents)
    if (!HasNode(p.name)) return false;
  return true;
}

// Chain -1 marks a declaration that carries its own finished bytes.
void VantreU3DWriter::AddBlock(Bytes block) { declarations_.push_back({std::move(block), -1}); }

int VantreU3DWriter::AddChain(const std::string& name, uint32_t type, Bytes first) {
  chains_.push_back({name, type, {}});
  chains_.back().modifiers.push_back(std::move(first));
  // Only the chain's index is recorded and the block left empty, because modifiers may still be
  // appended. The index stays valid as chains are added at the end.
  declarations_.push_back({{}, static_cast<int>(chains_.size() - 1)});
  return static_cast<int>(chains_.size() - 1);
}

bool VantreU3DWriter::AddViewResource(const std::string& name) {
  // Inserting and testing in one step registers the name and refuses a second view resource with
  // it.
  if (!views_.insert(name).second) return false;
  VantreU3DBitWriter out(false);
  out.String(name);
  out.U32(1);  // one render pass, from the world node
  out.String(std::string());
  out.U32(0);  // render attributes
  out.U32(0);  // fog mode
  for (int i = 0; i < 4; ++i) out.F32(0.0f);  // fog colour
  out.F32(0.0f);
  out.F32(1000.0f);
  AddBlock(Block(kViewResource, out.Finish()));
  return true;
}

bool VantreU3DWriter::AddViewNode(const VantreU3DViewNode& view, const std::string& resource) {
  // All tests come before the first change, so a refused view leaves the writer as it was.
  if (HasNode(view.node.name) || !ParentsKnown(view.node) || !views_.count(resource)) return false;
  VantreU3DBitWriter out(false);
  out.String(view.node.name);
  PutParents(out, view.node);
  out.String(resource);
  // Screen position in percent; projection three-point perspective or orthographic.
  out.U32(0x1 | (view.perspective ? 0x0 : 0x2));
  out.F32(1.0f);        // near clip
  out.F32(1.0e7f);      // far clip
  out.F32(view.projection);
  out.F32(100.0f);      // view port width, height, position
  out.F32(100.0f);
  out.F32(0.0f);
  out.F32(0.0f);
  out.U32(0);  // backdrops
  out.U32(0);  // overlays
  // The map keeps the node's chain index, which AddShadingModifier later uses to find the chain.
  nodes_[view.node.name] = AddChain(view.node.name, kChainNode, Block(kViewNode, out.Finish()));
  return true;
}

bool VantreU3DWriter::AddMeshResource(const VantreU3DMeshData& mesh) {
  if (resources_.count(mesh.name) || !MeshHoldsItsCounts(mesh)) return false;
  resources_[mesh.name] = AddChain(mesh.name, kChainModelResource, Block(kClodMeshDeclaration, MeshDeclaration(mesh)));
  // The geometry goes to the continuations, which WriteTo puts after all declarations. This is the
  // only block that follows the compress setting; the others are encoded plain.
  continuations_.push_back(Block(kClodBaseMesh, BaseMesh(mesh, compress_)));
  return true;
}

bool VantreU3DWriter::AddMaterial(const VantreU3DMaterial& m) {
  if (!materials_.insert(m.name).second) return false;
  // The bits do not simply follow the index: flags[4] sets 0x20 and flags[5] sets 0x10, so flags 0
  // and 4 together give 0x21.
  static constexpr uint32_t kBits[6] = {0x1, 0x2, 0x4, 0x8, 0x20, 0x10};
  uint32_t attributes = 0;
  for (int i = 0; i < 6; ++i)
    if (m.flags[i]) attributes |= kBits[i];
  VantreU3DBitWriter out(false);
  out.String(m.name);
  out.U32(attributes);
  PutColour(out, m.ambient);
  PutColour(out, m.diffuse);
  PutColour(out, m.specular);
  PutColour(out, m.emissive);
  out.F32(m.reflectivity);
  out.F32(m.opacity);
  AddBlock(Block(kMaterialResource, out.Finish()));
  return true;
}

bool VantreU3DWriter::AddShader(const VantreU3DShader& s) {
  // The name is registered only once the material is known, so a refused shader can be added again
  // after its material.
  if (shaders_.count(s.name) || !materials_.count(s.material)) return false;
  shaders_.insert(s.name);
  VantreU3DBitWriter out(false);
  out.String(s.name);
  out.U32((s.lighting ? 0x1 : 0) | (s.alphaTest ? 0x2 : 0) | (s.vertexColours ? 0x4 : 0));
  out.F32(0.0f);     // alpha test reference
  out.U32(0x617);    // alpha test: always
  out.U32(0x606);    // colour blend: alpha blend
  out.U32(1);        // render pass 0
  out.U32(0);        // texture channels
  out.U32(0);        // alpha texture channels
  out.String(s.material);
  AddBlock(Block(kLitTextureShader, out.Finish()));
  return true;
}

bool VantreU3DWriter::AddShadingModifier(int targetKind, const std::string& target,
                                         const std::vector<std::vector<std::string>>& shaderLists) {
  // Resources and nodes have separate name maps, so the kind decides which one is searched; any
  // kind other than the model resource means nodes.
  const auto& targets = targetKind == kTargetModelResource ? resources_ : nodes_;
  const auto found = targets.find(target);
  if (found == targets.end()) return false;
  // All shader names are checked before the chain is touched. Each inner list becomes one shader
  // list in the block, written with its own length.
  for (const auto& list : shaderLists)
    for (const std::string& name : list)
      if (!shaders_.count(name)) return false;
  Chain& chain = chains_[found->second];
  VantreU3DBitWriter out(false);
  out.String(chain.name);
  // The index is the block's place in its chain: the resource or node itself is 0, so the first
  // modifier gets 1 and the next 2. It must be read before the push below.
  out.U32(static_cast<uint32_t>(chain.modifiers.size()));  // chain index
  out.U32(0xF);  // shades meshes, lines, points and glyphs
  out.U32(static_cast<uint32_t>(shaderLists.size()));
  for (const auto& list : shaderLists) {
    out.U32(static_cast<uint32_t>(list.size()));
    for (const std::string& name : list) out.String(name);
  }
  chain.modifiers.push_back(Block(kShadingModifier, out.Finish()));
  return true;
}

// Needs the resource and all parents added earlier. The node opens a chain of its own, apart from
// the resource's, so several nodes can show one mesh.
bool VantreU3DWriter::AddModelNode(const VantreU3DNodeRecord& node, const std::string& resource) {
  if (HasNode(node.name) || !ParentsKnown(node) || !resources_.count(resource)) return false;
  VantreU3DBitWriter out(false);
  out.String(node.name);
  PutParents(out, node);
  out.String(resource);
  out.U32(3);  // visible from the front and the back
  nodes_[node.name] = AddChain(node.name, kChainNode, Block(kModelNode, out.Finish()));
  return true;
}

Bytes VantreU3DWriter::ChainBlock(const Chain& chain) const {
  VantreU3DBitWriter out(false);
  out.String(chain.name);
  out.U32(chain.type);
  out.U32(0);  // no bounding volumes
  // Aligns the modifier count to four bytes. A name of three letters takes 5 bytes, the two words
  // after it 8, and three zero bytes bring 13 up to 16.
  out.PadTo4();
  out.U32(static_cast<uint32_t>(chain.modifiers.size()));
  Bytes data = out.Finish();
  // Each modifier is a complete block already padded to four bytes, so nested blocks stay aligned
  // when joined.
  for (const Bytes& m : chain.modifiers) data.insert(data.end(), m.begin(), m.end());
  return Block(kModifierChain, std::move(data));
}

void VantreU3DWriter::WriteTo(const std::function<void(const uint8_t*, size_t)>& put) const {
  // Chains are built before anything is put out, because the header at the front holds sizes that
  // depend on them. Nothing in the writer changes, so the file can be written again.
  std::vector<Bytes> chainBlocks;
  chainBlocks.reserve(chains_.size());
  for (const Chain& c : chains_) chainBlocks.push_back(ChainBlock(c));
  const auto declaration = [&](const Declaration& d) -> const Bytes& {
    return d.chain < 0 ? d.block : chainBlocks[d.chain];
  };
  // The header's own block counts in both sizes: 12 bytes of head and 24 of data (2 + 2 + 4 + 4 +
  // 8 + 4). A field added to the header must be added here too.
  constexpr uint64_t kHeaderSize = 12 + 24;
  uint64_t declarations = kHeaderSize;
  for (const Declaration& d : declarations_) declarations += declaration(d).size();
  uint64_t total = declarations;
  for (const Bytes& c : continuations_) total += c.size();

  VantreU3DBitWriter header(false);
  header.U16(0);  // major version
  header.U16(0);  // minor version
  header.U32(compress_ ? 0 : kProfileNoCompression);
  header.U32(static_cast<uint32_t>(declarations));
  header.U64(total);
  header.U32(kUtf8);
  const Bytes head = Block(kFileHeader, header.Finish());
  put(head.data(), head.size());
  // Declarations keep the order of the Add calls, so a block comes after those it refers to.
  for (const Declaration& d : declarations_) put(declaration(d).data(), declaration(d).size());
  for (const Bytes& c : continuations_) put(c.data(), c.size());
}

// Gathers the pieces WriteTo puts out into one array, for callers that want the whole file in
// memory.
Bytes VantreU3DWriter::FileBytes() const {
  Bytes file;
  WriteTo([&](const uint8_t* p, size_t n) { file.insert(file.end(), p, p + n); });
  return file;
}
