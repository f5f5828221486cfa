// Windows-metafile DCs: the records of the few calls they take, the DC's
// life from CreateMetaFileW to CloseMetaFile, the handles of the pictures,
// and the mapping and DIB calls on any DC.
#include "platform/gdi/wmf_dc.h"

#include <cstring>
#include <limits>
#include <mutex>
#include <span>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/base/lasterror.h"
#include "platform/base/path.h"
#include "platform/base/wholefile.h"
#include "platform/base/winerror.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/enh_metafile.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/metafile_dc.h"
#include "platform/gdi/src/gdi_table.h"
#include "platform/gdi/src/printer_job.h"
#include "platform/gdi/wmf_reader.h"

// The object behind a metafile handle. MakeMetafile creates it with bytes that have passed the
// record walk, and DeleteMetaFile frees it.
struct HMETAFILE__ {
  std::vector<uint8_t> bytes;
};

namespace ks::gdi {
namespace {

enum WmfFunction : uint16_t {
  kWmfDcSetMapMode = 0x0103,
  kWmfDcSelectObject = 0x012D,
  kWmfDcDeleteObject = 0x01F0,
  kWmfDcSetWindowOrg = 0x020B,
  kWmfDcSetWindowExt = 0x020C,
  kWmfDcCreatePen = 0x02FA,
  kWmfDcCreateBrush = 0x02FC,
  kWmfDcRectangle = 0x041B,
  kWmfDcStretchDib = 0x0F43,
};
// The object slots a fill uses: its brush and its null pen, deleted after it.
constexpr uint16_t kWmfDcSlots = 2;

std::mutex& MetafileTableLock() {
  static std::mutex m;
  return m;
}
// Kept on the heap and not destroyed, so handles can still be looked up while statics are torn
// down at exit. Callers hold MetafileTableLock while they use it.
std::unordered_set<HMETAFILE>& MetafileTable() {
  static auto* t = new std::unordered_set<HMETAFILE>();
  return *t;
}

// Compares the pointer with the table and does not read through it, so a stale or foreign handle
// is turned down without touching its memory.
bool LiveMetafile(HMETAFILE h) {
  std::lock_guard lock(MetafileTableLock());
  if (MetafileTable().count(h)) return true;
  SetLastError(ERROR_INVALID_HANDLE);
  return false;
}

// The parsed records are thrown away: the walk serves only to refuse bytes that PlayMetaFile could
// not read later. The handle owns the bytes and is entered in the table before it is returned.
HMETAFILE MakeMetafile(std::vector<uint8_t> bytes) {
  WmfFile wmf;
  std::string error;
  if (!ReadWmfRecords(bytes, wmf, error)) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  auto* h = new HMETAFILE__{std::move(bytes)};
  std::lock_guard lock(MetafileTableLock());
  MetafileTable().insert(h);
  return h;
}

// Takes long long so that a sum such as right + 1 is formed without overflow before the test:
// 32767 passes, 32768 does not.
bool Fits16(std::initializer_list<long long> values) {
  for (long long v : values)
    if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max()) return false;
  return true;
}

// Low byte first, as metafiles store words: 0x0103 goes out as 03 01.
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, static_cast<uint16_t>(v));
  Put16(out, static_cast<uint16_t>(v >> 16));
}

// One record: its size in words, its function, its parameters.
void AddRecord(WmfRecording& r, uint16_t function, std::initializer_list<uint16_t> words,
               std::span<const uint8_t> tail = {}) {
  // The head takes three words, two for the size and one for the function. A tail of odd length is
  // rounded up to match the padding byte below: two parameter words and a tail of 5 bytes give 3 +
  // 2 + 3 = 8.
  const uint32_t size = static_cast<uint32_t>(3 + words.size() + (tail.size() + 1) / 2);
  Put32(r.records, size);
  Put16(r.records, function);
  for (uint16_t w : words) Put16(r.records, w);
  r.records.insert(r.records.end(), tail.begin(), tail.end());
  if (tail.size() % 2) r.records.push_back(0);
  // The header written by WholeMetafile has to name the largest record, so it is tracked while
  // recording.
  r.maxRecordWords = std::max(r.maxRecordWords, size);
}

// Puts the 18-byte header before the records and the end record after them. The total counts
// words: a recording with one SetMapMode record of 4 words gives 9 + 4 + 3 = 16 words, or 32
// bytes.
std::vector<uint8_t> WholeMetafile(const WmfRecording& r, bool onDisk) {
  std::vector<uint8_t> out;
  // The type word is 2 for a metafile on disk and 1 for one in memory.
  Put16(out, onDisk ? 2 : 1);
  Put16(out, 9);
  Put16(out, 0x0300);
  const uint32_t words = static_cast<uint32_t>(9 + r.records.size() / 2 + 3);
  Put32(out, words);
  Put16(out, kWmfDcSlots);
  // At least 3, since the end record is written here and not through AddRecord.
  Put32(out, std::max<uint32_t>(r.maxRecordWords, 3));
  Put16(out, 0);
  out.insert(out.end(), r.records.begin(), r.records.end());
  Put32(out, 3);  // the end record
  Put16(out, 0);
  return out;
}

// The bytes of a BI_RGB DIB's colour table and bits; 0 when it is none.
size_t DibBytes(const BITMAPINFO& info, size_t& colourBytes) {
  const BITMAPINFOHEADER& h = info.bmiHeader;
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biCompression != BI_RGB || h.biWidth <= 0 || h.biHeight == 0 ||
      (h.biBitCount != 1 && h.biBitCount != 4 && h.biBitCount != 8 && h.biBitCount != 24 && h.biBitCount != 32))
    return 0;
  // With biClrUsed at 0, a depth of up to 8 bits means a full table, 256 entries for 8 bits.
  // Deeper pixels get no table.
  const size_t colours = h.biBitCount <= 8 ? (h.biClrUsed ? h.biClrUsed : size_t{1} << h.biBitCount) : 0;
  colourBytes = colours * sizeof(RGBQUAD);
  // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, which take 16 bytes.
  const uint64_t stride = ((uint64_t(h.biWidth) * h.biBitCount + 31) / 32) * 4;
  // A negative height marks a top-down DIB. It is widened before the sign is changed, as the
  // lowest 32-bit value has no positive counterpart in 32 bits.
  const uint64_t rows = h.biHeight < 0 ? uint64_t(-int64_t(h.biHeight)) : uint64_t(h.biHeight);
  const uint64_t bits = stride * rows;
  // Even the largest width and height give a product that fits 64 bits, so this limit of 2 GB
  // tests the true size.
  if (bits > (uint64_t{1} << 31)) return 0;
  return static_cast<size_t>(bits);
}

// Packs header, colour table and bits into one block that becomes the record's tail. Returns
// false, with nothing recorded, when DibBytes refuses the DIB or a coordinate does not fit a
// 16-bit word.
bool RecordStretchDib(WmfRecording& r, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc,
                      int srcWidth, int srcHeight, const void* bits, const BITMAPINFO& info, UINT usage, DWORD rop) {
  size_t colourBytes = 0;
  const size_t bitBytes = DibBytes(info, colourBytes);
  if (!bitBytes || !Fits16({xDest, yDest, destWidth, destHeight, xSrc, ySrc, srcWidth, srcHeight})) return false;
  std::vector<uint8_t> dib(sizeof(BITMAPINFOHEADER) + colourBytes + bitBytes);
  std::memcpy(dib.data(), &info.bmiHeader, sizeof(BITMAPINFOHEADER));
  reinterpret_cast<BITMAPINFOHEADER*>(dib.data())->biSize = sizeof(BITMAPINFOHEADER);
  std::memcpy(dib.data() + sizeof(BITMAPINFOHEADER), info.bmiColors, colourBytes);
  std::memcpy(dib.data() + sizeof(BITMAPINFOHEADER) + colourBytes, bits, bitBytes);
  const auto w = [](int v) { return static_cast<uint16_t>(static_cast<int16_t>(v)); };
  // After the raster operation, low word first, and the usage, the coordinates go out in the
  // reverse order of the call, from the source height to xDest. That makes 11 words before the
  // DIB.
  AddRecord(r, kWmfDcStretchDib,
            {static_cast<uint16_t>(rop), static_cast<uint16_t>(rop >> 16), static_cast<uint16_t>(usage), w(srcHeight),
             w(srcWidth), w(ySrc), w(xSrc), w(destHeight), w(destWidth), w(yDest), w(xDest)},
            dib);
  return true;
}

// StretchDIBits on a DC with pixels: the DIB as a DIB section, copied
// through StretchBlt.
bool DrawStretchDib(HDC dc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
                    int srcHeight, const void* bits, const BITMAPINFO& info) {
  size_t colourBytes = 0;
  const size_t bitBytes = DibBytes(info, colourBytes);
  if (!bitBytes) return false;
  void* sectionBits = nullptr;
  HBITMAP section = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &sectionBits, nullptr, 0);
  if (!section || !sectionBits) return false;
  // The section is created from the same BITMAPINFO, so its bits have the caller's layout and one
  // copy fills them.
  std::memcpy(sectionBits, bits, bitBytes);
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(source, section);
  // A bottom-up DIB counts its source rows from the bottom.
  const int height = info.bmiHeader.biHeight;
  // For a height of 100, ySrc 0 and 30 source rows, the top row to copy is 100 - 0 - 30 = 70. A
  // top-down DIB uses ySrc as it is.
  const int top = height > 0 ? height - ySrc - srcHeight : ySrc;
  const BOOL drawn = StretchBlt(dc, xDest, yDest, destWidth, destHeight, source, xSrc, top, srcWidth, srcHeight, SRCCOPY);
  // The old bitmap is selected back first, so that the section is not in use by a DC when it is
  // deleted.
  SelectObject(source, old);
  DeleteDC(source);
  DeleteObject(section);
  return drawn != FALSE;
}

}  // namespace

// Writes one fill as a closed group of records: brush and pen are created, selected, used and
// deleted again. Both slots are therefore free for the next fill, and the header's object count
// can stay at kWmfDcSlots. The DC must be a recording one, as dc.wmf is used unchecked.
bool RecordWmfFill(DcObject& dc, const BrushObject& brush, const RECT& rect) {
  // The right and bottom edges are tested with the 1 that is added to them below, so an edge at
  // 32767 is already refused.
  if (brush.hollow || brush.patterned || !Fits16({rect.left, rect.top, rect.right + 1LL, rect.bottom + 1LL})) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return false;
  }
  WmfRecording& r = *dc.wmf;
  const auto w = [](long v) { return static_cast<uint16_t>(static_cast<int16_t>(v)); };
  // Style 0 is a solid brush; the colour follows as two words, low word first.
  AddRecord(r, kWmfDcCreateBrush, {0, static_cast<uint16_t>(brush.color), static_cast<uint16_t>(brush.color >> 16), 0});
  // Create records carry no slot number: an object takes the lowest free slot, so with both slots
  // free the brush is 0 and the pen is 1. A change in the order of creation would change these
  // indices.
  AddRecord(r, kWmfDcSelectObject, {0});
  AddRecord(r, kWmfDcCreatePen, {static_cast<uint16_t>(PS_NULL), 0, 0, 0, 0});
  AddRecord(r, kWmfDcSelectObject, {1});
  // Without a pen GDI fills one less on the right and bottom.
  AddRecord(r, kWmfDcRectangle, {w(rect.bottom + 1), w(rect.right + 1), w(rect.top), w(rect.left)});
  AddRecord(r, kWmfDcDeleteObject, {0});
  AddRecord(r, kWmfDcDeleteObject, {1});
  return true;
}

}  // namespace ks::gdi

// Starts a recording DC. Without a file name the metafile stays in memory; with one, the path is
// only resolved here and the file is written by CloseMetaFile.
HDC CreateMetaFileW(LPCWSTR fileName) {
  using namespace ks::gdi;
  auto recording = std::make_unique<WmfRecording>();
  if (fileName && *fileName && !ks::ToLocalPathOrFail(fileName, recording->path)) return nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  DcObject* found = FindDc(dc);
  if (!found) return nullptr;
  // A metafile DC draws into no bitmap of its own.
  found->memory = false;
  if (found->ownBitmap) {
    // As the DC gives up the bitmap, its selection count goes down before it is unregistered.
    --found->ownBitmap->selections;
    Unregister(std::exchange(found->ownBitmap, nullptr));
    found->bitmap = nullptr;
  }
  // From here on a non-null wmf marks the DC as a recording one, which is what the mapping and DIB
  // calls below test.
  found->wmf = std::move(recording);
  return dc;
}

// Ends the recording and returns its bytes as a handle, also for a metafile on disk, which is
// written first. The DC is gone afterwards even when the write fails and null is returned.
HMETAFILE CloseMetaFile(HDC dc) {
  using namespace ks::gdi;
  DcObject* found = FindDc(dc);
  if (!found || !found->wmf) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // Taken out of the DC first, because DeleteDC ends the DC's life and the records are still
  // needed.
  std::unique_ptr<WmfRecording> recording = std::move(found->wmf);
  DeleteDC(dc);
  const bool onDisk = !recording->path.empty();
  std::vector<uint8_t> bytes = WholeMetafile(*recording, onDisk);
  if (onDisk && !ks::WriteFileAtomically(recording->path,
                                         std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
    return nullptr;
  return MakeMetafile(std::move(bytes));
}

BOOL DeleteMetaFile(HMETAFILE metafile) {
  using namespace ks::gdi;
  if (!LiveMetafile(metafile)) return FALSE;
  {
    std::lock_guard lock(MetafileTableLock());
    MetafileTable().erase(metafile);
  }
  // Freed after it has left the table, so the table does not hold a pointer to freed memory.
  delete metafile;
  return TRUE;
}

UINT GetMetaFileBitsEx(HMETAFILE metafile, UINT size, LPVOID data) {
  using namespace ks::gdi;
  if (!LiveMetafile(metafile)) return 0;
  const auto& bytes = metafile->bytes;
  // Null data asks for the size needed, and the size argument is then ignored. A buffer that is
  // too small gets nothing and the result is 0.
  if (!data) return static_cast<UINT>(bytes.size());
  if (size < bytes.size()) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(data, bytes.data(), bytes.size());
  return static_cast<UINT>(bytes.size());
}

HMETAFILE SetMetaFileBitsEx(UINT size, const BYTE* data) {
  using namespace ks::gdi;
  if (!data || !size) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // ReadWmfRecords would accept a placeable header, so it has to be turned down before
  // MakeMetafile. Data shorter than 4 bytes goes on and fails there.
  if (size >= 4 && (data[0] | data[1] << 8 | data[2] << 16 | uint32_t(data[3]) << 24) == ks::kWmfPlaceableKey) {
    SetLastError(ERROR_INVALID_DATA);  // a handle holds the records alone
    return nullptr;
  }
  // The caller's bytes are copied, so its buffer may go away after the call.
  return MakeMetafile(std::vector<uint8_t>(data, data + size));
}

// Plays a metafile by way of a temporary enhanced metafile. The records are parsed here just to
// find the picture's box; the conversion itself works from the raw bytes.
BOOL PlayMetaFile(HDC dc, HMETAFILE metafile) {
  using namespace ks::gdi;
  if (!LiveMetafile(metafile) || !FindDc(dc)) return FALSE;
  ks::WmfFile wmf;
  ks::WmfPictureBox box;
  std::string error;
  if (!ks::ReadWmfRecords(metafile->bytes, wmf, error) || !ks::FindWmfPictureBox(wmf, box, error)) {
    SetLastError(ERROR_INVALID_DATA);
    return FALSE;
  }
  HENHMETAFILE emf = SetWinMetaFileBits(static_cast<UINT>(metafile->bytes.size()), metafile->bytes.data(), dc, nullptr);
  if (!emf) return FALSE;
  // The box is used as the destination without scaling: a left of 10 and a width of 200 cover 10
  // to 210 on the target DC.
  const RECT where{box.left, box.top, box.left + box.width, box.top + box.height};
  const BOOL played = PlayEnhMetaFile(dc, emf, &where);
  DeleteEnhMetaFile(emf);
  return played;
}

// Returns the previous mode, or 0 on failure. A DC with pixels knows MM_TEXT alone, so setting
// that succeeds as a change of nothing; a recording DC takes the whole range and stores it as a
// record.
int SetMapMode(HDC dc, int mode) {
  using namespace ks::gdi;
  DcObject* found = FindDc(dc);
  if (!found) return 0;
  if (mode < MM_TEXT || mode > MM_ANISOTROPIC) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (!found->wmf) {
    if (mode == MM_TEXT) return MM_TEXT;
    SetLastError(ERROR_NOT_SUPPORTED);
    return 0;
  }
  AddRecord(*found->wmf, kWmfDcSetMapMode, {static_cast<uint16_t>(mode)});
  return std::exchange(found->wmf->mapMode, mode);
}

BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* previous) {
  using namespace ks::gdi;
  DcObject* found = FindDc(dc);
  if (!found) return FALSE;
  if (!found->wmf) {
    // The origin of a DC with pixels stays at (0, 0): that is reported as the previous one, and
    // asking for it again succeeds.
    if (previous) *previous = POINT{0, 0};
    if (x == 0 && y == 0) return TRUE;
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  if (!Fits16({x, y})) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (previous) *previous = found->wmf->windowOrg;
  found->wmf->windowOrg = POINT{x, y};
  // The record holds y before x, the reverse of the call's order.
  AddRecord(*found->wmf, kWmfDcSetWindowOrg,
            {static_cast<uint16_t>(static_cast<int16_t>(y)), static_cast<uint16_t>(static_cast<int16_t>(x))});
  return TRUE;
}

BOOL SetWindowExtEx(HDC dc, int x, int y, SIZE* previous) {
  using namespace ks::gdi;
  DcObject* found = FindDc(dc);
  if (!found) return FALSE;
  if (!found->wmf) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  // An extent is a divisor when the window is mapped to the viewport, so 0 is refused. Negative
  // extents pass, as they flip an axis.
  if (!Fits16({x, y}) || x == 0 || y == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (previous) *previous = found->wmf->windowExt;
  found->wmf->windowExt = SIZE{x, y};
  AddRecord(*found->wmf, kWmfDcSetWindowExt,
            {static_cast<uint16_t>(static_cast<int16_t>(y)), static_cast<uint16_t>(static_cast<int16_t>(x))});
  return TRUE;
}

// Sends the DIB to the recording or to the DC's pixels. Both paths support plain copies with RGB
// colours only, so other usages and raster operations fail before either is tried.
int StretchDIBits(HDC dc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
                  int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
  using namespace ks::gdi;
  DcObject* found = FindDc(dc);
  if (!found) return 0;
  if (!bits || !info || usage != DIB_RGB_COLORS || rop != SRCCOPY) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const bool done = found->wmf ? RecordStretchDib(*found->wmf, xDest, yDest, destWidth, destHeight, xSrc, ySrc,
                                                  srcWidth, srcHeight, bits, *info, usage, rop)
                               : DrawStretchDib(dc, xDest, yDest, destWidth, destHeight, xSrc, ySrc, srcWidth,
                                                srcHeight, bits, *info);
  if (!done) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Success is reported as a count of rows, without the sign that a mirrored source height
  // carries.
  return srcHeight < 0 ? -srcHeight : srcHeight;
}
