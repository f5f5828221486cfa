// Hand-made native record bytes for reader tests, and the helpers that run
// a part's element reader over them.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "kernel/src/parts/vantre_part.h"
#include "platform/com/guid.h"

struct RecordBytes {
  std::vector<uint8_t> b;

  RecordBytes& U8(uint8_t v) {
    b.push_back(v);
    return *this;
  }
  RecordBytes& U16(uint16_t v) { return Raw(&v, 2); }
  RecordBytes& U32(uint32_t v) { return Raw(&v, 4); }
  RecordBytes& F32(float v) { return Raw(&v, 4); }
  RecordBytes& Floats(std::initializer_list<float> values) {
    for (float v : values) F32(v);
    return *this;
  }
  RecordBytes& Words(std::initializer_list<uint32_t> values) {
    for (uint32_t v : values) U32(v);
    return *this;
  }
  RecordBytes& Raw(const void* p, size_t n) {
    const auto* bytes = static_cast<const uint8_t*>(p);
    b.insert(b.end(), bytes, bytes + n);
    return *this;
  }
  RecordBytes& Append(const std::vector<uint8_t>& more) {
    b.insert(b.end(), more.begin(), more.end());
    return *this;
  }
};

// A part linked to a normal table, as the scene makes them.
struct PartUnderTest {
  explicit PartUnderTest(VantreNormalTable& table) : part(std::make_unique<VantrePart>(1)) {
    part->SetNormalTable(&table);
  }
  std::unique_ptr<VantrePart> part;
};

// Reads bytes as a part record body of the given version; the error text
// (empty on success) and how many bytes were consumed come back.
struct ImportResult {
  bool ok = false;
  std::string error;
  size_t consumed = 0;
  bool levelsFound = false;
};

inline ImportResult Import(VantrePart& part, const std::vector<uint8_t>& bytes, int version,
                           const ks::wstring& key = u"{00000000-0000-0000-0000-0000000000AA}",
                           const std::map<uint32_t, uint32_t>* normalMap = nullptr) {
  VantreMemorySource source(bytes.data(), bytes.size());
  VantreRecordReader in(source);
  VantreRecordContext context;
  context.version = version;
  context.normalMap = normalMap;
  ImportResult r;
  r.ok = part.ImportElements(in, key, context);
  r.error = in.error();
  r.consumed = bytes.size() - source.remaining();
  r.levelsFound = context.levelsFound;
  return r;
}

inline std::vector<uint8_t> Written(VantrePart& part) {
  VantreRecordWriter out;
  part.WriteRecord(out);
  return out.buffer();
}
