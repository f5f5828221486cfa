/*
 * Writes the control's scene out as an image, a saved document and one image per view, and parses
 * the options that ask for them. TakeOutputOptions checks the values and fills an Outputs, which
 * WriteOutputs reads later. The image's extension picks the route: PNG pixels come through a sink
 * that encodes them here, while BMP and JPEG are written by the control under a temporary name and
 * then moved. The per-view images reuse that route after applying each view to the control, so
 * they change what it shows.
 */
#include "examples/view3d-run/output_options.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "examples/common/arguments.h"
#include "examples/qvm-render/png_file.h"
#include "platform/base/tempfile.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "platform/com/comobject.h"
#include "viewer3d/iks_snapshot_pixels.h"
#include "viewer3d/iorv_saving.h"

namespace view3d_run {

namespace {

// kNone is an extension that is not written. TakeOutputOptions turns it away for --image, so an
// Outputs filled there leads only to the other three.
enum class ImageKind { kNone, kBmp, kJpeg, kPng };

// Only the last extension counts and its case does not: "a.bmp.PNG" is kPng. A bare ".png" is
// kNone, because std::filesystem treats a leading dot as part of the name.
ImageKind KindOf(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  // The cast to unsigned char matters for UTF-8 bytes above 127, since std::tolower is undefined
  // for negative values.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension == ".bmp") return ImageKind::kBmp;
  if (extension == ".jpg" || extension == ".jpeg") return ImageKind::kJpeg;
  if (extension == ".png") return ImageKind::kPng;
  return ImageKind::kNone;
}

// Gives one spelling per kind, so an --image of "x.jpeg" makes the views "view-3.jpg".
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
  // The name is appended without a separator, as GetTempPathW's result ends in one. The process id
  // keeps parallel runs apart and the serial keeps calls within a run apart: the second JPEG-only
  // call in process 70 ends in "view3d-run-70-2.jpg".
  WCHAR folder[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, folder);
  static int serial = 0;
  return ks::ToUtf8(folder) + "view3d-run-" + std::to_string(getpid()) + "-" + std::to_string(++serial) + extension;
}

// The HRESULTs are not looked at: res starts as VARIANT_FALSE, so a call that fails without
// setting it counts as a failed snapshot. The path must already have an extension the control
// accepts, which SnapshotFile sees to.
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

// Encodes the control's snapshot pixels (bottom-up, 4 bytes a pixel) as a
// PNG file with its resolution, a row at a time: a snapshot of 16384 x
// 16384 pixels is never whole in memory a second time, and no BMP goes
// through a temporary file.
class PngEncoder final : public ks::ComObject<PngEncoder, IKS_SnapshotPixelSink> {
 public:
  // The resolution is kept here because SnapshotPixels takes only a size and the sink; the encoder
  // is what passes it on to the PNG writer.
  PngEncoder(std::string path, unsigned dpi) : path_(std::move(path)), dpi_(dpi) {}

  // WritePngRows asks for rows from the top while the buffer starts at the bottom, so with a
  // height of 3, y = 0 reads from stride * 2 and y = 2 from offset 0. The pixels are read only
  // during this call, and the result tells the caller whether the file was written.
  HRESULT STDMETHODCALLTYPE TakePixels(ULONG width, ULONG height, const BYTE* pixels) override {
    const size_t stride = size_t{width} * 4;
    std::string error;
    const bool written = WritePngRows(path_, static_cast<int>(width), static_cast<int>(height), dpi_,
                                      [&](int y, uint8_t* out, std::string&) {
      // The pixels' last row is the image's top one.
      const BYTE* row = pixels + stride * (height - 1 - static_cast<size_t>(y));
      // Blue, green, red and a fourth byte become red, green, blue; the fourth byte is dropped, so
      // the PNG has no alpha.
      for (ULONG x = 0; x < width; ++x, row += 4, out += 3) {
        out[0] = row[2];
        out[1] = row[1];
        out[2] = row[0];
      }
      return true;
    }, error);
    if (!written) std::fprintf(stderr, "view3d-run: %s: %s\n", path_.c_str(), error.c_str());
    return written ? S_OK : E_FAIL;
  }

 private:
  std::string path_;
  unsigned dpi_;
};

bool SnapshotPng(IOrbis& control, const std::string& path, const Outputs& o) {
  ks::ComPtr<IKS_SnapshotPixels> snapshots;
  if (FAILED(control.QueryInterface(ks::IidOf<IKS_SnapshotPixels>(), snapshots.PutVoid())) || !snapshots)
    return false;
  ks::ComPtr<PngEncoder> encoder = ks::MakeComObject<PngEncoder>(path, o.dpi);
  VARIANT_BOOL drawn = VARIANT_FALSE;
  // Three things must hold: the encoder exists (tested before Get), the call succeeds, and the
  // control reports that it drew. A success code with drawn still VARIANT_FALSE is a failure.
  return encoder && SUCCEEDED(snapshots->SnapshotPixels(static_cast<ULONG>(o.width), static_cast<ULONG>(o.height),
                                                        encoder.Get(), &drawn)) &&
         drawn != VARIANT_FALSE;
}

// A BMP or JPEG snapshot: the control takes only its own spellings of the
// extensions, so it writes a temporary file, moved into place whole.
bool SnapshotFile(IOrbis& control, const std::string& path, ImageKind kind, const Outputs& o) {
  const std::string temporary = TemporaryName(kind == ImageKind::kJpeg ? ".jpg" : ".bmp");
  bool ok = Snapshot(control, temporary, kind, o);
  std::error_code error;
  if (ok) {
    // Within one file system the rename replaces an existing target in one step, so a reader never
    // sees half an image.
    std::filesystem::rename(temporary, path, error);
    if (error) {
      // Another file system: copied beside the target, then renamed.
      const std::string beside = path + ".part";
      // Overwriting lets a ".part" file left at this name by an earlier run be replaced instead of
      // stopping the copy.
      ok = std::filesystem::copy_file(temporary, beside, std::filesystem::copy_options::overwrite_existing, error);
      if (ok) std::filesystem::rename(beside, path, error);
      if (error) std::filesystem::remove(beside, error);
      ok = ok && !error;
    }
  }
  // After a successful rename nothing has this name and the call does nothing; otherwise it clears
  // the copied source or whatever a failed snapshot left.
  std::filesystem::remove(temporary, error);
  return ok;
}

// One image of the view as it is; "wrote FILE" when it is there.
bool WriteImage(IOrbis& control, const std::string& path, const Outputs& o) {
  const ImageKind kind = KindOf(path);
  const bool ok = kind == ImageKind::kPng ? SnapshotPng(control, path, o) : SnapshotFile(control, path, kind, o);
  if (!ok) {
    std::fprintf(stderr, "view3d-run: %s could not be written\n", path.c_str());
    return false;
  }
  std::printf("wrote %s\n", path.c_str());
  std::fflush(stdout);
  return true;
}

// Names each file after its view's id, so view 7 becomes "view-7.png" when there is no --image. A
// scene without views writes nothing and succeeds.
bool WriteViews(IOrbis& control, const Outputs& o) {
  const char* extension = ExtensionOf(o.image.empty() ? ImageKind::kPng : KindOf(o.image));
  // The folder is the caller's, as an image's folder is: never made here.
  std::error_code error;
  if (!std::filesystem::is_directory(o.viewsFolder, error)) {
    std::fprintf(stderr, "view3d-run: %s is not a folder\n", o.viewsFolder.c_str());
    return false;
  }
  // A snapshot follows each ViewApply at once, so the change of view must not be spread over an
  // animation. The setting stays off afterwards.
  control.put_AnimateTransitions(VARIANT_FALSE);
  std::vector<LONG> ids;
  LONG id = -1;
  // The ids are gathered before any view is applied, so that ViewApply cannot disturb the walk. An
  // id of -1 ends it, also when ViewGetFirst leaves the initial value alone.
  for (control.ViewGetFirst(&id); id != -1; control.ViewGetNext(&id)) ids.push_back(id);
  bool ok = true;
  for (LONG view : ids) {
    LONG shown = -1;
    control.ViewApply(view, -1, &shown);
    const std::string path =
        (std::filesystem::path(o.viewsFolder) / ("view-" + std::to_string(view) + extension)).string();
    // WriteImage stands before ok so that one failed view does not keep the later ones from being
    // written.
    ok = WriteImage(control, path, o) && ok;
  }
  return ok;
}

// A missing IOrvSaving interface and a refused save both leave res at VARIANT_FALSE and share one
// message.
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

// Values are stored as they pass, so outputs may be partly changed when this returns false; a bad
// --dpi, for instance, is found after the size was set.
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
    // An empty value needs its own test, because strtoul then stops at the terminator as if all
    // had been read. "300dpi" fails on its tail, and "-1" wraps to a huge number that the upper
    // limit catches.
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
    // The extension has a single letter, so these two spellings cover both cases without lowering
    // it.
    const std::string extension = std::filesystem::path(outputs.package).extension().string();
    if (extension != ".3D" && extension != ".3d") {
      error = "--save writes .3D documents: " + outputs.package;
      return false;
    }
  }
  return true;
}

// Comparing resolved paths catches different spellings and symbolic links: "./a.3D" and "a.3D" are
// the same file. Should neither path resolve, both come back empty, compare equal and give false.
bool Outputs::LeavesAlone(const std::string& input) const {
  std::error_code error;
  for (const std::string* output : {&image, &package}) {
    if (output->empty()) continue;
    if (std::filesystem::weakly_canonical(*output, error) == std::filesystem::weakly_canonical(input, error))
      return false;
  }
  return true;
}

// The views come last because WriteViews leaves another view applied; the image and the document
// have to be taken from the view as it was on entry. Each output is tried even after an earlier
// one failed.
int WriteOutputs(IOrbis& control, const Outputs& outputs) {
  bool ok = true;
  if (!outputs.image.empty()) ok = WriteImage(control, outputs.image, outputs) && ok;
  if (!outputs.package.empty()) ok = WritePackage(control, outputs.package) && ok;
  if (!outputs.viewsFolder.empty()) ok = WriteViews(control, outputs) && ok;
  return ok ? 0 : 4;
}

}  // namespace view3d_run
