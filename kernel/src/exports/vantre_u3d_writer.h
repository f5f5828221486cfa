// VantreU3DWriter: builds a U3D scene (the Universal 3D file format,
// ECMA-363) and writes it as one file: the file header, then the
// declaration blocks in the order they were added (view resources,
// materials and lit-texture shaders as blocks of their own; view nodes,
// model nodes and CLOD mesh resources each in a modifier chain of that
// name), then a base-mesh continuation block per mesh.
//
// Objects are found by name as the format links them: a shader names its
// material, a shading modifier joins the chain of the model resource (or
// node) it shades, a node names its parents ("<NULL>" is the world node,
// written as the empty name) and the resource it shows. An operation whose
// name is taken or whose target is missing adds nothing and answers false.
// A mesh is encoded when it is added, so its record can go right after.
//
//   VantreU3DWriter writer(true);
//   writer.AddViewResource("VR_Default");
//   writer.AddViewNode(view, "VR_Default");
//   writer.AddMeshResource(mesh);   writer.AddModelNode(node, mesh.name);
//   writer.WriteTo([&](const uint8_t* p, size_t n) { file.Bytes(p, n); });
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "kernel/src/exports/vantre_u3d_mesh_data.h"

// The world node's name in node records.
inline constexpr char kVantreU3DWorld[] = "<NULL>";

struct VantreU3DParent {
  std::string name;
  float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // translation in 12..14
};

struct VantreU3DNodeRecord {
  std::string name;
  std::vector<VantreU3DParent> parents;
};

struct VantreU3DViewNode {
  VantreU3DNodeRecord node;
  bool perspective = true;
  // Degrees of the field of view, or the height of an orthographic view.
  float projection = 40.0f;
};

struct VantreU3DMaterial {
  std::string name;
  float opacity = 1.0f;
  float reflectivity = 0.0f;
  float ambient[3] = {};
  float diffuse[3] = {};
  float specular[3] = {};
  float emissive[3] = {};
  // Which values a reader takes: ambient, diffuse, specular, emissive,
  // opacity, reflectivity (a non-zero byte each).
  uint8_t flags[6] = {};
};

struct VantreU3DShader {
  std::string name;
  std::string material;
  bool lighting = true;
  bool vertexColours = true;
  uint8_t alphaTest = 0;
};

class VantreU3DWriter {
 public:
  // Block types and the values the blocks carry.
  static constexpr uint32_t kFileHeader = 0x00443355;
  static constexpr uint32_t kModifierChain = 0xFFFFFF14;
  static constexpr uint32_t kModelNode = 0xFFFFFF22;
  static constexpr uint32_t kViewNode = 0xFFFFFF24;
  static constexpr uint32_t kClodMeshDeclaration = 0xFFFFFF31;
  static constexpr uint32_t kClodBaseMesh = 0xFFFFFF3B;
  static constexpr uint32_t kShadingModifier = 0xFFFFFF45;
  static constexpr uint32_t kViewResource = 0xFFFFFF52;
  static constexpr uint32_t kLitTextureShader = 0xFFFFFF53;
  static constexpr uint32_t kMaterialResource = 0xFFFFFF54;
  static constexpr uint32_t kProfileNoCompression = 0x4;
  static constexpr uint32_t kUtf8 = 106;
  static constexpr uint32_t kChainNode = 0;
  static constexpr uint32_t kChainModelResource = 1;
  // The adaptive context of a face's shading id.
  static constexpr uint32_t kContextShading = 1;

  // Target kinds of AddShadingModifier.
  static constexpr int kTargetNode = 0;
  static constexpr int kTargetModelResource = 1;

  explicit VantreU3DWriter(bool compress) : compress_(compress) {}

  bool AddViewResource(const std::string& name);
  bool AddViewNode(const VantreU3DViewNode& view, const std::string& resource);
  // Encodes the mesh under its name; false for a taken name or a record
  // whose arrays do not hold its counts.
  bool AddMeshResource(const VantreU3DMeshData& mesh);
  bool AddMaterial(const VantreU3DMaterial& material);
  bool AddShader(const VantreU3DShader& shader);
  bool AddShadingModifier(int targetKind, const std::string& target,
                          const std::vector<std::vector<std::string>>& shaderLists);
  bool AddModelNode(const VantreU3DNodeRecord& node, const std::string& resource);

  // Hands the file's bytes to put, in order, in a few large pieces.
  void WriteTo(const std::function<void(const uint8_t*, size_t)>& put) const;
  std::vector<uint8_t> FileBytes() const;

 private:
  struct Chain {
    std::string name;
    uint32_t type = kChainNode;
    std::vector<std::vector<uint8_t>> modifiers;  // whole blocks
  };
  // A declaration: a block of its own, or a modifier chain.
  struct Declaration {
    std::vector<uint8_t> block;
    int chain = -1;
  };

  bool HasNode(const std::string& name) const;
  bool ParentsKnown(const VantreU3DNodeRecord& node) const;
  void AddBlock(std::vector<uint8_t> block);
  int AddChain(const std::string& name, uint32_t type, std::vector<uint8_t> first);
  std::vector<uint8_t> ChainBlock(const Chain& chain) const;

  bool compress_;
  std::vector<Declaration> declarations_;
  std::vector<Chain> chains_;
  std::vector<std::vector<uint8_t>> continuations_;
  std::set<std::string> materials_, shaders_, views_;
  std::map<std::string, int> resources_, nodes_;  // name -> chain
};
