// Builds small QVM/QWD files byte by byte for the importer tests, in the
// layout of each file version, without going through the kernel's writer.
//
//   QvmBytes f = QvmBytes::Header(1102);
//   f.Assembly(1102, "Top", kGuidA, [&] { f.PartInstance(1102, "Bolt", kGuidB, 5); });
//   f.Normals().Part(1102, 5, [&] { f.PointSet(1102, 2); }).U8(6);
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/com/guid.h"
#include "platform/base/wstr.h"

struct QvmPartLook {
  float transparency = 0.0f;
  int32_t displayFlag = 0;
  int32_t capping = 0;
  std::string name = "Part";
};

class QvmBytes {
 public:
  std::vector<uint8_t> data;

  // "QVM" with the version as five digits and the two bytes that follow.
  static QvmBytes Header(int version) {
    QvmBytes b;
    char digits[16];
    std::snprintf(digits, sizeof digits, "QVM%05d", version);
    return b.Text(digits).U16(518);
  }
  static QvmBytes QwdHeader(int version) { return QvmBytes().Text("QWD").I32(version); }

  QvmBytes& U8(uint8_t v) { return Raw(&v, 1); }
  QvmBytes& U16(uint16_t v) { return Raw(&v, 2); }
  QvmBytes& U32(uint32_t v) { return Raw(&v, 4); }
  QvmBytes& I32(int32_t v) { return Raw(&v, 4); }
  QvmBytes& F32(float v) { return Raw(&v, 4); }
  QvmBytes& F64(double v) { return Raw(&v, 8); }
  QvmBytes& Text(const std::string& s) { return Raw(s.data(), s.size()); }
  QvmBytes& Raw(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    data.insert(data.end(), b, b + n);
    return *this;
  }
  QvmBytes& Guid(const GUID& g) { return U32(g.Data1).U16(g.Data2).U16(g.Data3).Raw(g.Data4, 8); }

  // A tag: 32-bit in the flat layout (versions 2 and 3), else one byte.
  QvmBytes& Tag(int version, uint8_t tag) { return version <= 3 ? U32(tag) : U8(tag); }
  // Element tags inside a part section stay 32-bit up to version 422.
  QvmBytes& ElementTag(int version, uint8_t tag) { return version <= 422 ? U32(tag) : U8(tag); }

  // A counted 8-bit name (part records, and node strings before 1100).
  QvmBytes& Name(const std::string& s) { return I32(static_cast<int32_t>(s.size())).Text(s); }

  // Node payload: name, GUID, user name, property string, mirrored flag and
  // transform in the layout of the version.
  QvmBytes& NodePayload(int version, const std::string& name, const GUID& guid) {
    if (version >= 1100) {
      const ks::wstring wide = ks::ToUtf16(name);
      U32(static_cast<uint32_t>(wide.size())).Raw(wide.data(), 2 * wide.size());
      Guid(guid).U32(0).U32(0).U32(0);
      return U16(1);  // identity matrix record
    }
    Name(name);
    if (version >= 930) Guid(guid);
    U32(0).U32(0);
    if (version >= 704) U32(0);
    for (int m = 0; m < 2; ++m)
      for (int i = 0; i < 16; ++i) F64(i % 5 == 0 ? 1.0 : 0.0);
    return *this;
  }

  QvmBytes& Assembly(int version, const std::string& name, const GUID& guid, const std::function<void()>& children) {
    U8(9).NodePayload(version, name, guid);
    children();
    return U8(10);
  }
  QvmBytes& PartInstance(int version, const std::string& name, const GUID& guid, int32_t filePart) {
    return U8(11).NodePayload(version, name, guid).I32(filePart).U8(12);
  }
  // An empty normal table (its layout is the same in every version).
  QvmBytes& Normals() { return U8(13).U32(0); }

  // A normal table of float triples (the layout before 1100, which stores
  // two angles per normal).
  QvmBytes& FloatNormals(std::initializer_list<float> xyz) {
    U8(13).U32(static_cast<uint32_t>(xyz.size() / 3));
    for (const float f : xyz) F32(f);
    return *this;
  }

  // One triangle mesh in the triangle form before 1100: a unit square of
  // two triangles. From 424 the corners name normal 0 of the table and an
  // empty level list precedes the triangles; before that each corner
  // carries its normal as floats. From 930 an empty colour block follows.
  QvmBytes& TriangleMesh(int version) {
    ElementTag(version, 3);
    if (version >= 930) {
      U32(0);
    } else {
      F32(0.5f).F32(0.5f).F32(0.5f);
      if (version >= 719) F32(0.25f).F32(0.25f).F32(0.25f);
    }
    U32(4);
    for (const float f : {0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 1.f, 1.f, 0.f, 0.f, 1.f, 0.f}) F32(f);
    if (version >= 424) U8(15);
    U32(2);
    for (const uint32_t corners : {0x000102u, 0x000203u}) {
      for (int c = 0; c < 3; ++c) version >= 424 ? U32(0) : F32(0.f).F32(0.f).F32(1.f);
      for (int c = 2; c >= 0; --c) U32((corners >> (8 * c)) & 0xFF);
    }
    if (version >= 930) U8(0);
    return *this;
  }

  // One point set of n points (element payload without instance entries, or
  // one colour before 930).
  QvmBytes& PointSet(int version, uint32_t n) {
    ElementTag(version, 8);
    if (version >= 930) {
      U32(0);
    } else {
      F32(0.5f).F32(0.5f).F32(0.5f);
    }
    U32(n);
    for (uint32_t i = 0; i < 3 * n; ++i) F32(static_cast<float>(i));
    return *this;
  }

  // Tree part record for the version, its elements, the end of its elements
  // (from 448) and the end of the part (32-bit with the element tags up to
  // 422, as it then ends the part section).
  QvmBytes& Part(int version, int32_t filePart, const std::function<void()>& elements, const QvmPartLook& look = {}) {
    PartRecord(version, filePart, look);
    elements();
    if (version >= 448) U8(17);
    return ElementTag(version, 2);
  }
  QvmBytes& PartRecord(int version, int32_t filePart, const QvmPartLook& look = {}) {
    U8(1).I32(filePart);
    if (version >= 1100) return *this;
    Name(look.name);
    if (version < 930) {
      for (int i = 0; i < 12; ++i) F32(0.25f);
      F32(look.transparency);
    }
    if (version >= 719 && version < 930) I32(look.displayFlag).I32(look.capping);
    return *this;
  }

  // Flat part record (32-bit tag 1): name, and a material block in version 3.
  QvmBytes& FlatPart(int version, const std::string& name) {
    U32(1).Name(name);
    if (version == 3)
      for (int i = 0; i < 13; ++i) F32(0.5f);
    return *this;
  }
};

inline constexpr GUID kGuidTop = ks::GuidLiteral("{0B9C5F21-7D1A-4C3E-9A11-2F6E8D0A4B01}");
inline constexpr GUID kGuidBoltA = ks::GuidLiteral("{0B9C5F21-7D1A-4C3E-9A11-2F6E8D0A4B02}");
inline constexpr GUID kGuidBoltB = ks::GuidLiteral("{0B9C5F21-7D1A-4C3E-9A11-2F6E8D0A4B03}");
inline constexpr GUID kGuidSub = ks::GuidLiteral("{0B9C5F21-7D1A-4C3E-9A11-2F6E8D0A4B04}");

// A file of the version: Top { BoltA -> part 5, BoltB -> part 5 }, the
// normal table and part 5 with one point set of two points.
inline QvmBytes SharedPartFile(int version = 1102, const QvmPartLook& look = {}, bool qwd = false) {
  QvmBytes f = qwd ? QvmBytes::QwdHeader(version) : QvmBytes::Header(version);
  f.Assembly(version, "Top", kGuidTop, [&] {
    f.PartInstance(version, "BoltA", kGuidBoltA, 5);
    f.PartInstance(version, "BoltB", kGuidBoltB, 5);
  });
  f.Normals();
  f.Part(
      version, 5, [&] { f.PointSet(version, 2); }, look);
  f.U8(6);
  return f;
}

// SharedPartFile with a triangle mesh in its part and one float normal in
// its table, for the versions before 1100.
inline QvmBytes SharedMeshFile(int version) {
  QvmBytes f = QvmBytes::Header(version);
  f.Assembly(version, "Top", kGuidTop, [&] {
    f.PartInstance(version, "BoltA", kGuidBoltA, 5);
    f.PartInstance(version, "BoltB", kGuidBoltB, 5);
  });
  f.FloatNormals({0, 0, 1});
  f.Part(version, 5, [&] { f.TriangleMesh(version); });
  f.U8(6);
  return f;
}
