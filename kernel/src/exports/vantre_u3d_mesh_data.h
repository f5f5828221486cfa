// VantreU3DMeshData: the geometry of one part instance for the U3D writer,
// filled by the part's elements (counts first, then their shares) and read
// once by VantreU3DWriter::AddMeshResource. Every face has three indices
// into each of positions, normals and diffuse colours; the counts are
// what the arrays hold.
//
//   VantreU3DMeshData mesh;
//   for (element : part) element.CountForExport(mesh);
//   mesh.Allocate(elementCount);
//   for (element : part) { element.FillExportMesh(mesh); ++mesh.material; }
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct VantreU3DMeshData {
  std::string name;  // UTF-8: the mesh resource's name
  uint32_t positionCount = 0;
  uint32_t normalCount = 0;
  uint32_t faceCount = 0;
  uint32_t diffuseCount = 0;
  // One shading (material) whose diffuse colours are per corner.
  uint32_t materialCount = 1;

  std::vector<uint32_t> positionFaces;  // 3 per face
  std::vector<uint32_t> normalFaces;    // 3 per face
  std::vector<uint32_t> diffuseFaces;   // 3 per face
  std::vector<uint32_t> faceMaterials;  // 1 per face
  std::vector<float> positions;         // 3 per position
  std::vector<float> normals;           // 3 per normal
  std::vector<float> diffuseColours;    // red, green, blue, alpha per colour

  // Running bases while the elements fill their shares, and the diffuse
  // colour (element) the next share uses.
  uint32_t faceBase = 0;
  uint32_t positionBase = 0;
  uint32_t normalBase = 0;
  uint32_t material = 0;

  // Sizes the arrays for the counted faces, positions and normals and for
  // diffuseColourCount colours.
  void Allocate(uint32_t diffuseColourCount) {
    diffuseCount = diffuseColourCount;
    positionFaces.assign(size_t{faceCount} * 3, 0);
    normalFaces.assign(size_t{faceCount} * 3, 0);
    diffuseFaces.assign(size_t{faceCount} * 3, 0);
    faceMaterials.assign(faceCount, 0);
    positions.assign(size_t{positionCount} * 3, 0.0f);
    normals.assign(size_t{normalCount} * 3, 0.0f);
    diffuseColours.assign(size_t{diffuseCount} * 4, 0.0f);
  }
};
