// What the drawable tests share: a sited (ready) control, its owner
// VARIANT, a stand-in layer, image files written by the test (PNG, BMP,
// JPEG through the libraries, EMF byte by byte) and the working folder set
// to a scratch folder.
#pragma once

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/file.h"
#include "platform/base/wholefile.h"
#include "platform/com/bstr.h"
#include "platform/gdi/emf_records.h"
#include "testing/fake_unknown.h"
#include "testing/scratch_folder.h"
#include "viewer2d/iplv_drawable.h"
#include "viewer2d/src/control/plover_module.h"
#include "viewer2d/src/documents/plv_owner.h"
#include "viewer2d/tests/plover_site.h"
#include "viewer2d/tests/stand_in_layer.h"

namespace plover_test {

// RGBA rows, top down; dpi 0 writes no pHYs chunk.
inline bool WriteTestPng(const std::string& path, int w, int h, const std::vector<uint32_t>& rgba, double dpi = 0) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (dpi > 0) {
    const auto ppm = static_cast<png_uint_32>(dpi / 0.0254 + 0.5);
    png_set_pHYs(png, info, ppm, ppm, PNG_RESOLUTION_METER);
  }
  png_write_info(png, info);
  std::vector<uint8_t> row(static_cast<size_t>(w) * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint32_t p = rgba.empty() ? 0xFF0000FFu : rgba[static_cast<size_t>(y) * w + x];
      row[4 * x] = p & 0xFF, row[4 * x + 1] = (p >> 8) & 0xFF, row[4 * x + 2] = (p >> 16) & 0xFF,
      row[4 * x + 3] = p >> 24;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0;
}

// An enhanced metafile written record by record.
class EmfBytes {
 public:
  // bounds in device pixels (inclusive), frame in 0.01 mm.
  EmfBytes(ks::emf::RectL bounds, ks::emf::RectL frame) {
    ks::emf::Header h;
    h.bounds = bounds;
    h.frame = frame;
    Put(&h, sizeof h);
  }
  EmfBytes& Record(uint32_t type, std::initializer_list<int32_t> values) {
    const uint32_t head[2] = {type, static_cast<uint32_t>(8 + 4 * values.size())};
    Put(head, sizeof head);
    for (int32_t v : values) Put(&v, 4);
    ++records_;
    return *this;
  }
  // Raw 32-bit words after the record head (16-bit pairs packed by the caller).
  EmfBytes& Words(uint32_t type, const std::vector<uint32_t>& words) {
    const uint32_t head[2] = {type, static_cast<uint32_t>(8 + 4 * words.size())};
    Put(head, sizeof head);
    for (uint32_t v : words) Put(&v, 4);
    ++records_;
    return *this;
  }
  std::vector<uint8_t> Finish() {
    ks::emf::Eof eof;
    Put(&eof, sizeof eof);
    std::vector<uint8_t> out = bytes_;
    ks::emf::Header h;
    std::memcpy(&h, out.data(), sizeof h);
    h.bytes = static_cast<uint32_t>(out.size());
    h.records = records_ + 2;
    std::memcpy(out.data(), &h, sizeof h);
    return out;
  }

 private:
  void Put(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    bytes_.insert(bytes_.end(), b, b + n);
  }
  std::vector<uint8_t> bytes_;
  uint32_t records_ = 0;
};

inline bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  return ks::WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

class DrawableHost : public SitedPlover {
 protected:
  void SetUp() override {
    SitedPlover::SetUp();
    Site();
    ASSERT_TRUE(control_->Ready());
    plover::SetProcessWorkingFolder(ks::ToUtf16(scratch_.File("work")));
    CreateDirectoryW(scratch_.Wide("work").c_str(), nullptr);
  }
  void TearDown() override {
    plover::SetProcessWorkingFolder({});
    SitedPlover::TearDown();
  }
  VARIANT Owner() { return plover::PlvOwnerVariant(control_.Get()); }
  // A drawable of the class, bound to the control (and to the layer).
  template <class T>
  ks::ComPtr<T> Make(bool inLayer = true) {
    ks::ComPtr<T> object = ks::MakeComObject<T>();
    VARIANT_BOOL ok = VARIANT_FALSE;
    EXPECT_EQ(object->Init(Owner(), &ok), S_OK);
    if (inLayer) object->SetLayer(&layer_);
    return object;
  }
  // The names in the working folder that begin with ks_.
  std::vector<std::string> WorkingCopies() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(scratch_.File("work"))) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("ks_", 0) == 0) names.push_back(name);
    }
    return names;
  }

  ks::testing::ScratchFolder scratch_;
  StandInLayer layer_;
};

}  // namespace plover_test
