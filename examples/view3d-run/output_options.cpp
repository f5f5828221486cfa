#include "examples/view3d-run/output_options.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "examples/common/arguments.h"
#include "examples/qvm-render/png_file.h"
#include "platform/base/tempfile.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "viewer3d/iorv_saving.h"

namespace view3d_run {

namespace {

enum class ImageKind { kNone, kBmp, kJpeg, kPng };

ImageKind KindOf(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension == ".bmp") return ImageKind::kBmp;
  if (extension == ".jpg" || extension == ".jpeg") return ImageKind::kJpeg;
  if (extension == ".png") return ImageKind::kPng;
  return ImageKind::kNone;
}

const char* ExtensionOf(ImageKind kind) {
  switch (kind) {
    case ImageKind::kBmp: return ".bmp";
    case ImageKind::kJpeg: return ".jpg";
    default: return ".png";
  }
}

// The control's snapshot in the control's own spelling of the type, at a
// temporary name beside nothing the caller sees.
std::string TemporaryName(const char* extension) {
  WCHAR folder[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, folder);
  static int serial = 0;
  return ks::ToUtf8(folder) + "view3d-run-" + std::to_string(getpid()) + "-" + std::to_string(++serial) + extension;
}

bool Snapshot(IOrbis& control, const std::string& path, ImageKind kind, const Outputs& o) {
  VARIANT_BOOL res = VARIANT_FALSE;
  const ks::Bstr name(ks::ToUtf16(path).c_str());
  if (kind == ImageKind::kJpeg) {
    control.SnapshotForOffice(name, static_cast<ULONG>(o.width), static_cast<ULONG>(o.height), o.dpi, &res);
  } else {
    control.RasterSnapshot(name, static_cast<ULONG>(o.width), static_cast<ULONG>(o.height), o.dpi, &res);
  }
  return res != VARIANT_FALSE;
}

// The BMP snapshot (24 bits, bottom-up, as the control writes it)
// re-encoded as PNG with its resolution, a row at a time: a snapshot of
// 16384 x 16384 pixels is never whole in memory a second time.
bool PngFromBmp(const std::string& bmp, const std::string& png, unsigned dpi) {
  std::ifstream in(bmp, std::ios::binary);
  uint8_t header[54] = {};
  if (!in.read(reinterpret_cast<char*>(header), sizeof header) || header[0] != 'B' || header[1] != 'M') return false;
  const auto field = [&](int at, int bytes) {
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | header[at + i];
    return value;
  };
  const uint32_t offset = field(10, 4), bits = field(28, 2), compression = field(30, 4);
  const auto width = static_cast<int32_t>(field(18, 4)), height = static_cast<int32_t>(field(22, 4));
  if (bits != 24 || compression != 0 || width < 1 || height < 1) return false;
  const uint64_t stride = (static_cast<uint64_t>(width) * 3 + 3) & ~uint64_t{3};
  std::vector<uint8_t> row(static_cast<size_t>(stride));
  std::string error;
  const bool written = WritePngRows(png, width, height, dpi, [&](int y, uint8_t* out, std::string& why) {
    // The file's last row is the image's top one.
    in.seekg(static_cast<std::streamoff>(offset + stride * static_cast<uint64_t>(height - 1 - y)));
    if (!in.read(reinterpret_cast<char*>(row.data()), static_cast<std::streamsize>(stride))) {
      why = "the snapshot ends early";
      return false;
    }
    for (int x = 0; x < width; ++x) {
      out[3 * x] = row[3 * x + 2];
      out[3 * x + 1] = row[3 * x + 1];
      out[3 * x + 2] = row[3 * x];
    }
    return true;
  }, error);
  if (!written) std::fprintf(stderr, "view3d-run: %s: %s\n", png.c_str(), error.c_str());
  return written;
}

// One image of the view as it is; "wrote FILE" when it is there.
bool WriteImage(IOrbis& control, const std::string& path, const Outputs& o) {
  const ImageKind kind = KindOf(path);
  // The control takes only its own spellings of the extensions: it writes
  // a temporary file, moved into place whole.
  const std::string temporary = TemporaryName(kind == ImageKind::kJpeg ? ".jpg" : ".bmp");
  bool ok = Snapshot(control, temporary, kind, o);
  std::error_code error;
  if (ok && kind == ImageKind::kPng) {
    ok = PngFromBmp(temporary, path, o.dpi);
  } else if (ok) {
    std::filesystem::rename(temporary, path, error);
    if (error) {
      // Another file system: copied beside the target, then renamed.
      const std::string beside = path + ".part";
      ok = std::filesystem::copy_file(temporary, beside, std::filesystem::copy_options::overwrite_existing, error);
      if (ok) std::filesystem::rename(beside, path, error);
      if (error) std::filesystem::remove(beside, error);
      ok = ok && !error;
    }
  }
  std::filesystem::remove(temporary, error);
  if (!ok) {
    std::fprintf(stderr, "view3d-run: %s could not be written\n", path.c_str());
    return false;
  }
  std::printf("wrote %s\n", path.c_str());
  std::fflush(stdout);
  return true;
}

bool WriteViews(IOrbis& control, const Outputs& o) {
  const char* extension = ExtensionOf(o.image.empty() ? ImageKind::kPng : KindOf(o.image));
  // The folder is the caller's, as an image's folder is: never made here.
  std::error_code error;
  if (!std::filesystem::is_directory(o.viewsFolder, error)) {
    std::fprintf(stderr, "view3d-run: %s is not a folder\n", o.viewsFolder.c_str());
    return false;
  }
  control.put_AnimateTransitions(VARIANT_FALSE);
  std::vector<LONG> ids;
  LONG id = -1;
  for (control.ViewGetFirst(&id); id != -1; control.ViewGetNext(&id)) ids.push_back(id);
  bool ok = true;
  for (LONG view : ids) {
    LONG shown = -1;
    control.ViewApply(view, -1, &shown);
    const std::string path =
        (std::filesystem::path(o.viewsFolder) / ("view-" + std::to_string(view) + extension)).string();
    ok = WriteImage(control, path, o) && ok;
  }
  return ok;
}

bool WritePackage(IOrbis& control, const std::string& path) {
  ks::ComPtr<IOrvSaving> saving;
  VARIANT_BOOL res = VARIANT_FALSE;
  if (SUCCEEDED(control.QueryInterface(ks::IidOf<IOrvSaving>(), saving.PutVoid())) && saving)
    saving->orvSaveAs(ks::Bstr(ks::ToUtf16(path).c_str()), &res);
  if (res == VARIANT_FALSE) {
    std::fprintf(stderr, "view3d-run: %s could not be saved\n", path.c_str());
    return false;
  }
  std::printf("wrote %s\n", path.c_str());
  std::fflush(stdout);
  return true;
}

}  // namespace

bool TakeOutputOptions(int& argc, char** argv, Outputs& outputs, std::string& error) {
  std::string size, dpi;
  bool hasSize = false, hasDpi = false, hasImage = false, hasViews = false, hasSave = false;
  if (!examples::TakeValue(argc, argv, "--size", size, hasSize) ||
      !examples::TakeValue(argc, argv, "--dpi", dpi, hasDpi) ||
      !examples::TakeValue(argc, argv, "--image", outputs.image, hasImage) ||
      !examples::TakeValue(argc, argv, "--views", outputs.viewsFolder, hasViews) ||
      !examples::TakeValue(argc, argv, "--save", outputs.package, hasSave)) {
    error = "an option lacks its value";
    return false;
  }
  if (hasSize && !examples::ParseSize(size, outputs.width, outputs.height)) {
    error = "--size takes WxH, each 1 to 16384: " + size;
    return false;
  }
  if (hasDpi) {
    char* end = nullptr;
    const unsigned long value = std::strtoul(dpi.c_str(), &end, 10);
    if (dpi.empty() || *end != 0 || value > 100000) {
      error = "--dpi takes a whole number: " + dpi;
      return false;
    }
    outputs.dpi = static_cast<unsigned>(value);
  }
  if (hasImage && KindOf(outputs.image) == ImageKind::kNone) {
    error = "--image writes .png, .bmp or .jpg files: " + outputs.image;
    return false;
  }
  if (hasSave) {
    const std::string extension = std::filesystem::path(outputs.package).extension().string();
    if (extension != ".3D" && extension != ".3d") {
      error = "--save writes .3D documents: " + outputs.package;
      return false;
    }
  }
  return true;
}

bool Outputs::LeavesAlone(const std::string& input) const {
  std::error_code error;
  for (const std::string* output : {&image, &package}) {
    if (output->empty()) continue;
    if (std::filesystem::weakly_canonical(*output, error) == std::filesystem::weakly_canonical(input, error))
      return false;
  }
  return true;
}

int WriteOutputs(IOrbis& control, const Outputs& outputs) {
  bool ok = true;
  if (!outputs.image.empty()) ok = WriteImage(control, outputs.image, outputs) && ok;
  if (!outputs.package.empty()) ok = WritePackage(control, outputs.package) && ok;
  if (!outputs.viewsFolder.empty()) ok = WriteViews(control, outputs) && ok;
  return ok ? 0 : 4;
}

}  // namespace view3d_run
