// The label cells of an annotation as PNG images: their names, the save
// into a folder and the loads from a folder or from a document's storage.
// Saved cells are 32-bit ARGB, opaque, white on black; loading recomputes
// the alpha from the colour.
#include <cstdio>

#include "platform/base/winerror.h"
#include "pmi/src/annotations/ks_annotation.h"
#include "pmi/src/labels/image_encoder_clsid.h"
#include "pmi/src/pmi_guard.h"

namespace pmi {
namespace {

// Paths this long or longer do not reach the file system: they fail.
constexpr size_t kMaxPath = 259;

HRESULT FromStatus(Gdiplus::Status status) {
  switch (status) {
    case Gdiplus::Ok: return S_OK;
    case Gdiplus::OutOfMemory: return E_OUTOFMEMORY;
    case Gdiplus::FileNotFound: return HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED);
    default: return E_FAIL;
  }
}

// The cell's pixels as an opaque 32-bit ARGB PNG at `path`.
HRESULT WriteCell(const KS_AnnotationLabel& cell, const ks::wstring& path, const CLSID& png) {
  const int w = cell.ImageWidth(), h = cell.ImageHeight();
  Gdiplus::Bitmap bitmap(w, h, PixelFormat32bppARGB);
  if (bitmap.GetLastStatus() != Gdiplus::Ok) return E_OUTOFMEMORY;
  Gdiplus::BitmapData rows{};
  if (bitmap.LockBits(nullptr, Gdiplus::ImageLockModeWrite, PixelFormat32bppARGB, &rows) != Gdiplus::Ok) return E_FAIL;
  const uint8_t* source = cell.Pixels().data();
  for (int y = 0; y < h; ++y) {
    // Rows are stepped by the bitmap's stride, which may differ from w * 4, while the source runs
    // on with no padding between rows.
    auto* row = reinterpret_cast<Gdiplus::ARGB*>(static_cast<uint8_t*>(rows.Scan0) + size_t(y) * rows.Stride);
    // The cell's own alpha byte is skipped and 255 takes its place: bytes 0x10, 0x20, 0x30, 0x20
    // become 0xFF102030.
    for (int x = 0; x < w; ++x, source += 4)
      row[x] = 0xFF000000u | (uint32_t(source[0]) << 16) | (uint32_t(source[1]) << 8) | source[2];
  }
  // The lock has to end before Save, which needs the bitmap for itself.
  bitmap.UnlockBits(&rows);
  return FromStatus(bitmap.Save(path.c_str(), &png));
}

}  // namespace

ks::wstring KS_Annotation::ImageName(int column, int row) {
  char name[64];
  const std::string tag = ks::ToUtf8(GetTypeTag());
  // With id 12 and tag SURFACEFINISH, a single cell gives SURFACEFINISH_12.png; in a larger grid
  // column 1, row 0 gives SURFACEFINISH_12_1_0.png, column first.
  if (columns_ == 1 && rows_ == 1)
    std::snprintf(name, sizeof name, "_%d.png", int(id_));
  else
    std::snprintf(name, sizeof name, "_%d_%d_%d.png", int(id_), column, row);
  return ks::ToUtf16(tag) + ks::ToUtf16(name);
}

HRESULT KS_Annotation::SaveImages(const ks::wstring& path) {
  CLSID png{};
  if (GetEncoderClsid(u"image/png", &png) < 0) return E_FAIL;
  // Holds the first failure while the remaining cells are still written, so one bad cell does not
  // cost the others their images.
  HRESULT first = S_OK;
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < columns_; ++c) {
      const KS_AnnotationLabel* cell = Cell(c + r * columns_);
      if (!cell) return first;
      // A cell without pixels has no image; the cells after it still do.
      if (!cell->HasPixels()) continue;
      // The name is appended as it is, so a folder has to arrive with its closing separator;
      // LoadImages puts one in itself.
      const ks::wstring full = path + ImageName(c, r);
      // A full name of exactly 259 characters still goes through; 260 is refused.
      const HRESULT hr = full.size() > kMaxPath ? HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE)
                                                : WriteCell(*cell, full, png);
      if (FAILED(hr) && SUCCEEDED(first)) first = hr;
    }
  return first;
}

// For a cell outside the grid: the path is the complete file name, and pixels are not checked for
// here, so the caller passes a cell that has some.
HRESULT KS_Annotation::SaveCellImage(const KS_AnnotationLabel& cell, const ks::wstring& path) {
  CLSID png{};
  if (GetEncoderClsid(u"image/png", &png) < 0) return E_FAIL;
  if (path.size() > kMaxPath) return HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE);
  return WriteCell(cell, path, png);
}

void KS_Annotation::LoadCellImage(KS_AnnotationLabel& cell, const ks::wstring& path) {
  if (path.size() <= kMaxPath) cell.EnsurePixelsFromFile(path);
}

template <class Load>
void KS_Annotation::LoadCells(const Load& load) {
  if (columns_ != 0 && rows_ != 0) AllocateLabels();
  // Model units per image pixel. A size factor of 0.155, text height 2 and inverse plane scale 1
  // give 0.31, so 100 pixels of ink span 31 units.
  const double scale = GetSizeFactor() * GetTextHeight() * GetPlaneScaleInverse();
  const bool grid = !(columns_ == 1 && rows_ == 1);
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < columns_; ++c) {
      KS_AnnotationLabel* cell = Cell(c + r * columns_);
      if (!cell) return;
      // Placement comes before the load because decoding a picture ends by computing the cell's
      // corners from it.
      cell->SetPlacement(position_, xAxis_, upAxis_, PMIAlignLeft, PMIAlignTop, scale);
      // Also due before the load: a multi-cell label takes its whole area as ink instead of the
      // box found in the picture.
      if (grid) cell->SetMultiCell(true);
      load(*cell, sharedImage_ ? ks::wstring(u"HACK.png") : ImageName(c, r));
    }
}

void KS_Annotation::LoadImages(const ks::wstring& path) {
  LoadCells([&](KS_AnnotationLabel& cell, const ks::wstring& name) {
    const ks::wstring full = path + u"\\" + name;
    if (full.size() <= kMaxPath) cell.EnsurePixelsFromFile(full);
  });
}

void KS_Annotation::LoadImagesFromStorage(IStorage* storage, const ks::wstring& fileName) {
  if (!storage) return;
  LoadCells([&](KS_AnnotationLabel& cell, const ks::wstring& name) {
    cell.EnsurePixelsFromStream(storage, fileName + u"_PMI\\" + name);
  });
}

HRESULT KS_Annotation::SaveBinaries(BSTR path) {
  return PmiGuarded([&] { return SaveImages(ks::wstring(ks::BstrView(path))); });
}

HRESULT KS_Annotation::LoadBinaries(BSTR path) {
  return PmiGuarded([&] {
    // A picture that is absent or has too long a path is not reported; only an exception caught by
    // the guard can change the result.
    LoadImages(ks::wstring(ks::BstrView(path)));
    return S_OK;
  });
}

HRESULT KS_Annotation::LoadBinariesFromStorage(IStorage* storage, BSTR fileName) {
  return PmiGuarded([&] {
    LoadImagesFromStorage(storage, ks::wstring(ks::BstrView(fileName)));
    return S_OK;
  });
}

}  // namespace pmi
