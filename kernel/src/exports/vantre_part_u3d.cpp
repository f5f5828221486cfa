/*
 * Turns one part instance into U3D records with two passes over its elements: the first adds up
 * the sizes of the triangle meshes, the second fills arrays allocated to those sums. The records
 * then go to the writer in the order mesh, material, shader, modifier, node, because the writer
 * refuses a reference to a name it has not met. The two counters are shared by all calls and
 * supply the numbers that keep names apart.
 */
#include "kernel/src/exports/vantre_part_u3d.h"

#include <atomic>

#include "kernel/src/meshes/vantre_tri_mesh.h"
#include "kernel/src/parts/vantre_part.h"

namespace {

// Both grow for the life of the process, so names stay unique across exports.
std::atomic<uint32_t> meshCounter{0};
std::atomic<uint32_t> nodeCounter{0};

template <class Visit>
void ForEachU3dMesh(VantrePart& part, Visit&& visit) {
  part.ForEachElement([&](VantreBasicElement& e) {
    if (e.GetElementType() == VantreBasicElement::kTriMesh) visit(static_cast<VantreTriMesh&>(e));
  });
}

// Above 0.9 a look counts as opaque.
float AlphaOf(float transparency) { return transparency > 0.9f ? 1.0f : transparency; }

}  // namespace

void VantreExportPartU3D(VantreU3DWriter& writer, VantrePart& part, const ks::wstring& key, const VantreMatrix& m) {
  VantreU3DMeshData mesh;
  ForEachU3dMesh(part, [&](VantreTriMesh& e) { e.CountForExport(mesh); });
  if (mesh.positionCount == 0) return;

  const auto elements = static_cast<uint32_t>(part.ElementCount());
  mesh.Allocate(elements);
  float opacity = 1.0f;
  for (uint32_t i = 0; i < elements; ++i) {
    // Looks are asked for by element numbers from 1, while the colour slots count from 0. External
    // holds red in its lowest byte: 0x0080FF gives red 255/255, green 128/255 and blue 0.
    const VantreAppearance look = part.GetAppearance(key, static_cast<int>(i + 1));
    float* colour = &mesh.diffuseColours[4 * size_t{i}];
    colour[0] = static_cast<float>(look.External & 0xFF) / 255.0f;
    colour[1] = static_cast<float>((look.External >> 8) & 0xFF) / 255.0f;
    colour[2] = static_cast<float>((look.External >> 16) & 0xFF) / 255.0f;
    colour[3] = opacity = AlphaOf(look.Transparency);
  }
  part.ForEachElement([&](VantreBasicElement& e) {
    if (e.GetElementType() == VantreBasicElement::kTriMesh) static_cast<VantreTriMesh&>(e).FillExportMesh(mesh);
    // Elements of other types advance the index too, so material keeps naming the colour slot
    // filled for the same element.
    ++mesh.material;
  });

  const std::string keyText = ks::ToUtf8(key);
  mesh.name = keyText + "_" + std::to_string(meshCounter++);
  if (!writer.AddMeshResource(mesh)) return;

  VantreU3DMaterial material;
  material.name = mesh.name + "_material";
  material.ambient[0] = material.ambient[1] = material.ambient[2] = 1.0f;
  material.diffuse[0] = material.diffuse[1] = material.diffuse[2] = 1.0f;
  material.opacity = opacity;
  material.reflectivity = 0.1f;
  writer.AddMaterial(material);

  VantreU3DShader shader;
  shader.name = mesh.name + "_shader";
  shader.material = material.name;
  writer.AddShader(shader);
  writer.AddShadingModifier(VantreU3DWriter::kTargetModelResource, mesh.name, {{shader.name}});

  VantreU3DNodeRecord node;
  node.name = mesh.name + "_" + std::to_string(nodeCounter++);
  VantreU3DParent world;
  world.name = kVantreU3DWorld;
  const double* matrix = m.m();
  for (int i = 0; i < 16; ++i) world.matrix[i] = static_cast<float>(matrix[i]);
  // The fourth column is forced to 0, 0, 0, 1; entries 12 to 14 pass through unchanged.
  world.matrix[3] = world.matrix[7] = world.matrix[11] = 0.0f;
  world.matrix[15] = 1.0f;
  node.parents.push_back(world);
  writer.AddModelNode(node, mesh.name);
}
