/*
 * Gathers a scene's facets in memory and writes them out as one binary STL file. BeginExport
 * empties the store; a facet then arrives as BeginFacet, a normal, three corners and EndFacet,
 * which appends the twelve floats in current_ to facets_. The file is not touched before
 * EndExport, whose outcome stays readable through Written and Error.
 */
#include "examples/sample-exporter/stl_scene_target.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace sample_exporter {

HRESULT StlSceneTarget::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT StlSceneTarget::BeginExport(int triangleCount) {
  facets_.clear();
  // Room for twelve floats a triangle, so 100 triangles reserve 1200. The count is a hint: the
  // store still grows past it, and zero or less reserves nothing.
  if (triangleCount > 0) facets_.reserve(12 * size_t(triangleCount));
  // Stays false until EndExport has flushed the file, so a pass broken off earlier counts as not
  // written.
  written_ = false;
  error_.clear();
  return S_OK;
}

HRESULT StlSceneTarget::EndExport() {
  // The file is an 80-byte header, a 4-byte count and 50 bytes a facet: two facets make 184 bytes.
  // An existing file is replaced.
  std::ofstream out(path_, std::ios::binary | std::ios::trunc);
  char header[80] = {};
  std::strncpy(header, "Kestrane sample STL exporter", sizeof header);
  const uint32_t count = static_cast<uint32_t>(FacetCount());
  out.write(header, sizeof header);
  out.write(reinterpret_cast<const char*>(&count), 4);
  const uint16_t attributes = 0;
  for (size_t f = 0; f < count; ++f) {
    // Twelve floats of 4 bytes go out in one piece, in the order STL wants: normal, then corners.
    out.write(reinterpret_cast<const char*>(&facets_[12 * f]), 48);
    out.write(reinterpret_cast<const char*>(&attributes), 2);
  }
  // Flushing first brings out errors still hidden in the buffer; a failed open or an earlier
  // failed write shows here too.
  written_ = static_cast<bool>(out.flush());
  if (!written_) error_ = "cannot write " + path_;
  return written_ ? S_OK : HRESULT_FROM_WIN32(ERROR_WRITE_FAULT);
}

// Facets, not arrays; corners already placed in the world.
HRESULT StlSceneTarget::GetArrayMode(short* arrayFlag) {
  if (!arrayFlag) return E_POINTER;
  *arrayFlag = 0;
  return S_OK;
}

HRESULT StlSceneTarget::GetTransformMode(short* transformFlag) {
  if (!transformFlag) return E_POINTER;
  *transformFlag = -1;
  return S_OK;
}

// Array mode is never asked for (GetArrayMode answers 0).
HRESULT StlSceneTarget::ElementArrays(double*, ULONG*, double*, ULONG*, unsigned char*, ULONG) { return E_UNEXPECTED; }

HRESULT StlSceneTarget::BeginFacet() {
  corners_ = 0;
  return S_OK;
}

HRESULT StlSceneTarget::FacetNormal(float x, float y, float z) {
  current_[0] = x, current_[1] = y, current_[2] = z;
  return S_OK;
}

HRESULT StlSceneTarget::FacetVertex(float x, float y, float z) {
  if (corners_ >= 3) return E_UNEXPECTED;  // a facet has three corners
  // Skips the normal's three floats: the corners land at 3, 6 and 9. The check above keeps a
  // fourth from writing past the twelve.
  float* c = current_ + 3 + 3 * corners_++;
  c[0] = x, c[1] = y, c[2] = z;
  return S_OK;
}

HRESULT StlSceneTarget::EndFacet() {
  // A facet with fewer than three corners is dropped without an error, which keeps the store a
  // multiple of twelve, as FacetCount and EndExport need.
  if (corners_ == 3) facets_.insert(facets_.end(), current_, current_ + 12);
  corners_ = 0;
  return S_OK;
}

// STL has no structure and no colour: the tree, the elements and their
// colours pass without a trace.
HRESULT StlSceneTarget::BeginElement(ULONG) { return S_OK; }
HRESULT StlSceneTarget::EndElement() { return S_OK; }
HRESULT StlSceneTarget::BeginAssembly(BSTR, double*) { return S_OK; }
HRESULT StlSceneTarget::EndAssembly() { return S_OK; }
HRESULT StlSceneTarget::SetElementColor(float, float, float, float) { return S_OK; }
HRESULT StlSceneTarget::BeginPartInstance(BSTR, double*) { return S_OK; }
HRESULT StlSceneTarget::EndPartInstance() { return S_OK; }

}  // namespace sample_exporter
