/*
 * Prints the control's scene to a file through its Print dialog, and separately draws the control
 * into an enhanced metafile whose records it counts. TakePrintOptions fills the PrintRequest that
 * both Print and DrawEmf read. Print passes the settings to the control before ScenePrint and
 * answers the dialog from a script; DrawEmf needs neither the settings nor the dialog.
 */
#include "examples/view3d-run/print_options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/base/wstr.h"
#include "platform/com/comptr.h"
#include "platform/com/view_object.h"
#include "platform/gdi/emf_reader.h"
#include "platform/gdi/enh_metafile.h"
#include "platform/gdi/metafile_dc.h"
#include "platform/ui/dialog.h"
#include "examples/common/arguments.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/print_dialog.h"
#include "platform/ui/styles.h"
#include "viewer3d/iks_orbis_print_options.h"

namespace view3d_run {
namespace {

// The extra %c catches trailing text: "210x297" converts two values and passes, "210x297mm"
// converts three and fails. The comparisons are written so that a NaN fails them too.
bool ParseMillimetres(const std::string& text, float& width, float& height) {
  char tail = 0;
  if (std::sscanf(text.c_str(), "%fx%f%c", &width, &height, &tail) != 2) return false;
  return width >= 1 && height >= 1 && width <= 5000 && height <= 5000;
}

}  // namespace

bool TakePrintOptions(int& argc, char** argv, PrintRequest& print, std::string& error) {
  std::string size, dpi;
  bool hasPrint = false, hasSize = false, hasDpi = false;
  bool hasEmf = false;
  if (!examples::TakeValue(argc, argv, "--draw-emf", print.emf, hasEmf)) {
    error = "--draw-emf lacks its file";
    return false;
  }
  if (!examples::TakeValue(argc, argv, "--print", print.pdf, hasPrint) ||
      !examples::TakeValue(argc, argv, "--print-size", size, hasSize) ||
      !examples::TakeValue(argc, argv, "--print-dpi", dpi, hasDpi)) {
    error = "a print option lacks its value";
    return false;
  }
  print.vector = examples::TakeFlag(argc, argv, "--print-vector");
  // Checked once all three settings are known. --draw-emf is not part of it and may stand alone.
  if ((hasSize || hasDpi || print.vector) && !hasPrint) {
    error = "--print-size, --print-dpi and --print-vector go with --print";
    return false;
  }
  if (hasSize && !ParseMillimetres(size, print.widthMm, print.heightMm)) {
    error = "--print-size takes WxH in millimetres, each 1 to 5000: " + size;
    return false;
  }
  if (hasDpi) {
    char* end = nullptr;
    const long value = std::strtol(dpi.c_str(), &end, 10);
    if (dpi.empty() || *end != 0 || value < 1 || value > 4800) {
      error = "--print-dpi takes a whole number from 1 to 4800: " + dpi;
      return false;
    }
    print.dpi = static_cast<int>(value);
  }
  return true;
}

// A control without the print options interface still prints, with whatever settings it has.
int Print(IOrbis& control, const PrintRequest& print) {
  ks::ComPtr<IUnknown> unknown;
  ks::ComPtr<IKSOrbisPrintOptions> options;
  if (SUCCEEDED(control.GetPrintOptions(unknown.Put())) && unknown)
    unknown->QueryInterface(IID_IKSOrbisPrintOptions, options.PutVoid());
  if (options) {
    // A width of 0, the default, means no --print-size was given; a parsed size is at least 1, so
    // the two cannot be confused.
    const bool fit = print.widthMm <= 0;
    options->SetOptions(print.vector ? 0 : 1, print.dpi, print.widthMm, print.heightMm, VARIANT_TRUE,
                        fit ? VARIANT_TRUE : VARIANT_FALSE, 0);
  }
  const ks::wstring target = ks::ToUtf16(print.pdf);
  VARIANT_BOOL result = VARIANT_FALSE;
  {
    // The script has to be in place before ScenePrint, as the dialog opens and closes inside that
    // call. The block ends its life right after, so it cannot answer a later dialog.
    ks::ui::ModalScript answer;
    answer.Inspect([&](HWND dialog) { SetDlgItemTextW(dialog, kPrintOutputField, target.c_str()); }).Click(IDOK);
    control.ScenePrint(&result);
  }
  std::printf("printed %s: result %d\n", print.pdf.c_str(), static_cast<int>(result));
  std::fflush(stdout);
  // VARIANT_TRUE is -1, so a successful print shows "result -1" and returns 0.
  return result == VARIANT_TRUE ? 0 : 1;
}

int DrawEmf(IOrbis& control, const PrintRequest& print, int width, int height) {
  ks::ComPtr<IViewObject> view;
  if (FAILED(control.QueryInterface(ks::IidOf<IViewObject>(), view.PutVoid())) || !view) {
    std::fprintf(stderr, "view3d-run: the control cannot be drawn by a host\n");
    return 4;
  }
  HDC dc = CreateEnhMetaFileW(nullptr, ks::ToUtf16(print.emf).c_str(), nullptr, nullptr);
  if (!dc) {
    std::fprintf(stderr, "view3d-run: %s cannot be written\n", print.emf.c_str());
    return 4;
  }
  const RECTL bounds{0, 0, width, height};
  const HRESULT drawn = view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, dc, &bounds, nullptr, nullptr, 0);
  // The DC is closed before the result is tested, so a failed drawing does not leak it. From here
  // the metafile handle is owned here and is deleted on both ways out.
  HENHMETAFILE picture = CloseEnhMetaFile(dc);
  if (FAILED(drawn) || !picture) {
    if (picture) DeleteEnhMetaFile(picture);
    std::fprintf(stderr, "view3d-run: the control's drawing into %s failed\n", print.emf.c_str());
    return 4;
  }
  // The first call, without a buffer, returns the size in bytes; the second fills the buffer.
  std::vector<uint8_t> bytes(GetEnhMetaFileBits(picture, 0, nullptr));
  GetEnhMetaFileBits(picture, static_cast<UINT>(bytes.size()), bytes.data());
  DeleteEnhMetaFile(picture);
  std::vector<ks::EmfRecord> records;
  std::string error;
  ks::ReadEmfRecords(bytes, records, error);
  size_t bitmaps = 0;
  // Each comparison adds 1 or 0, so this counts the records that draw a bitmap.
  for (const auto& r : records) bitmaps += r.type == ks::emf::kStretchDiBits;
  std::printf("drew %s: %zu records, %zu bitmaps\n", print.emf.c_str(), records.size(), bitmaps);
  std::fflush(stdout);
  return 0;
}

}  // namespace view3d_run
