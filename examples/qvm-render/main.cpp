// qvm-render: draws a native QVM or QWD file into a PNG image, off-screen.
//
//   qvm-render [--size WxH] [--markups IN.xml] [--markups-out OUT.xml] [--print-markups]
//              IN.qvm|IN.qwd OUT.png                   (default 1024x768)
//
// With markups, the frame is drawn on the markup graph's host (markups/host):
// the model, then the markups of IN.xml (every root child "ks:MARKUP" or
// "MARKUP"; a rejected one prints a line on stderr). --print-markups lists
// them, one line each: TYPE, a tab, the user id, a tab and the label text
// as a JSON string; --markups-out writes them in walk order.
//
// The scene (Vantre.SceneGraph3), the importer (Quillon, by class id) and
// the renderer (KSGraphicsLib.Renderer) are created through the registry
// (KESTRANE_REGISTRY_ROOT=<build>/registry), as the viewer creates them.
// The file is read through the importer and drawn in one off-screen frame
// with the default background and lights, seen from an isometric
// perspective camera fitted to the scene; an empty scene gives the
// background alone. Any failure (a bad size, a file the importer cannot
// read, a renderer that cannot start, an output that cannot be written or
// that is the input file itself)
// prints one line on stderr and exits with status 1, leaving no PNG.
//
// The run's memory comes in huge pages: it starts itself once more with
// GLIBC_TUNABLES=glibc.malloc.hugetlb=1, unless GLIBC_TUNABLES is set
// (examples/common/huge_pages.h).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "examples/qvm-render/markup_pass.h"
#include "examples/qvm-render/png_file.h"
#include "examples/qvm-render/scene_image.h"
#include "import/ipanoptic_import.h"
#include "import/quillon/quillon_ids.h"
#include "kernel/iscenegraph3.h"
#include "kernel/vantre_ids.h"
#include "platform/base/path.h"
#include "platform/registry/registry_root.h"
#include "platform/com/com.h"
#include "platform/com/errorinfo.h"
#include "examples/common/huge_pages.h"
#include "platform/gl/rasterizer_threads.h"

namespace {

// The largest side the off-screen target accepts.
constexpr int kMaxSide = 16384;

int Fail(const std::string& message) {
  std::fprintf(stderr, "qvm-render: %s\n", message.c_str());
  return 1;
}

// "WxH" with both sides in 1..kMaxSide.
bool ParseSize(const char* text, int& width, int& height) {
  char* end = nullptr;
  const long w = std::strtol(text, &end, 10);
  if (end == text || (*end != 'x' && *end != 'X')) return false;
  const char* second = end + 1;
  const long h = std::strtol(second, &end, 10);
  if (end == second || *end != '\0' || w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

std::string ErrorMessage() {
  ks::ComPtr<IErrorInfo> info;
  if (GetErrorInfo(0, info.Put()) != S_OK || !info) return "no further detail";
  ks::Bstr description;
  info->GetDescription(description.Out());
  return description.Get() ? ks::ToUtf8(description.Get()) : "no further detail";
}

// Reads the file into the scene; answers the importer's error code (0 read).
int Import(ISceneGraph3& scene, const std::string& path, std::string& message) {
  ks::ComPtr<IPanopticImport> importer;
  if (FAILED(CoCreateInstance(CLSID_QVMParser, nullptr, CLSCTX_INPROC_SERVER, IID_IPanopticImport,
                              importer.PutVoid()))) {
    message = ks::NotRegisteredMessage("the Quillon importer");
    return 4;
  }
  int err = 0, root = 0;
  importer->SetPtr2SG(&scene, &err);
  importer->SetQuietMode(0, &err);
  err = -100;
  const HRESULT hr = importer->Import(ks::Bstr(ks::ToUtf16(path)), &root, &err);
  if (FAILED(hr) || err != 0) {
    message = ErrorMessage();
    if (err == -100 || err == 0) err = 3;
  }
  return err;
}

int ImportInto(ISceneGraph3& scene, const std::string& path, std::string& message) {
  return Import(scene, path, message);
}

// The triangles a native file's size suggests, before it is read: its
// meshes are strips of some 12 to 14 bytes a triangle. 0 when it cannot be
// told.
uint64_t TrianglesBySize(const std::string& path) {
  std::error_code error;
  const uintmax_t bytes = std::filesystem::file_size(path, error);
  return error ? 0 : bytes / 13;
}

ks::ComPtr<ISceneGraph3> CreateScene() {
  ks::ComPtr<ISceneGraph3> scene;
  CLSID clsid{};
  if (SUCCEEDED(CLSIDFromProgID(kSceneGraph3VersionIndependentProgId, &clsid)))
    CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_ISceneGraph3, scene.PutVoid());
  return scene;
}

int Render(const std::string& in, const std::string& out, int width, int height, const MarkupPassOptions& markups) {
  if (ks::IsSameLocalFile(in, out)) return Fail(out + ": is the input file; refusing to overwrite it");
  if (!markups.markupsOut.empty() && (ks::IsSameLocalFile(in, markups.markupsOut) ||
                                      ks::IsSameLocalFile(markups.markupsIn, markups.markupsOut)))
    return Fail(markups.markupsOut + ": is an input file; refusing to overwrite it");
  if (!markups.markupsIn.empty() || !markups.markupsOut.empty() || markups.printMarkups ||
      markups.volumePrecision >= 0) {
    std::vector<uint8_t> rgb;
    std::string message;
    if (!RenderWithMarkups(in, markups, width, height, ImportInto, rgb, message)) return Fail(message);
    if (!WritePngFile(out, rgb, width, height, message)) return Fail(out + ": " + message);
    return 0;
  }
  ks::ComPtr<ISceneGraph3> scene = CreateScene();
  if (!scene) return Fail(ks::NotRegisteredMessage("the scene Vantre.SceneGraph3"));
  std::string message;
  if (const int code = Import(*scene, in, message); code != 0)
    return Fail("importer error " + std::to_string(code) + ": " + message);
  std::vector<uint8_t> rgb;
  if (!RenderSceneImage(*scene, width, height, rgb, message)) return Fail(message);
  if (!WritePngFile(out, rgb, width, height, message)) return Fail(out + ": " + message);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int width = 1024, height = 768;
  int first = 1;
  MarkupPassOptions markups;
  while (first < argc && std::strncmp(argv[first], "--", 2) == 0) {
    const std::string option = argv[first];
    const char* value = first + 1 < argc ? argv[first + 1] : nullptr;
    if (option == "--size") {
      if (!value || !ParseSize(value, width, height))
        return Fail(std::string("bad size '") + (value ? value : "") + "': expected WxH, each side 1 to " +
                    std::to_string(kMaxSide));
      first += 2;
    } else if (option == "--markups" || option == "--markups-out") {
      if (!value) return Fail(option + " needs a file");
      (option == "--markups" ? markups.markupsIn : markups.markupsOut) = value;
      first += 2;
    } else if (option == "--volume-precision") {
      char* end = nullptr;
      const long level = value ? std::strtol(value, &end, 10) : -1;
      if (!value || *end != '\0' || level < 0 || level > 4)
        return Fail(std::string("bad volume precision '") + (value ? value : "") + "': expected 0 to 4");
      markups.volumePrecision = static_cast<int>(level);
      first += 2;
    } else if (option == "--print-markups") {
      markups.printMarkups = true;
      first += 1;
    } else {
      return Fail("unknown option " + option);
    }
  }
  if (argc - first != 2) {
    std::fprintf(stderr,
                 "usage: qvm-render [--size WxH] [--markups IN.xml] [--markups-out OUT.xml] [--print-markups] "
                 "[--volume-precision 0-4] IN.qvm|IN.qwd OUT.png\n");
    return 1;
  }
  // One frame, then the process ends: its memory comes in huge pages (the
  // run starts again once, before anything else).
  examples::RestartWithHugePages(argv);
  // One frame, then the process ends: the driver's rasterizer threads are
  // counted for it before anything loads the driver.
  ks::gl::DeclareOneShotPicture({width, height, TrianglesBySize(argv[first])});
  ks::ComInit com;
  return Render(argv[first], argv[first + 1], width, height, markups);
}
