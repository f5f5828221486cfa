// Metafile DCs: what the drawing calls record, the files outside readers
// take, playback onto pixels, and the refusals.
#include "platform/gdi/metafile_dc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "platform/base/lasterror.h"
#include "platform/base/winerror.h"
#include "platform/gdi/device_caps.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/emf_reader.h"
#include "platform/gdi/emf_writer.h"
#include "platform/gdi/enh_metafile.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text.h"
#include "testing/scratch_folder.h"
#include "testing/tool_output.h"

namespace {

using ks::testing::ToolOutput;

// Records drawing into metafile DCs and checks the result by counting records, by handing the file
// to outside tools, and by playing it onto a memory DC and reading pixels. CreateEnhMetaFileW
// opens a recording, CloseEnhMetaFile ends it and deletes its DC, and the metafile handle it
// returns is deleted separately. A null file name keeps the metafile in memory; a named file
// appears only on closing. Record counts, bounds and sampled pixels all follow from the
// coordinates in DrawScene, so a change to the scene reaches several tests.
std::vector<uint8_t> BytesOf(HENHMETAFILE metafile) {
  // With a null buffer the call returns the size needed, which sizes the vector for the second
  // call.
  std::vector<uint8_t> bytes(GetEnhMetaFileBits(metafile, 0, nullptr));
  GetEnhMetaFileBits(metafile, static_cast<UINT>(bytes.size()), bytes.data());
  return bytes;
}

// Counts the records of each type. Data the walker refuses gives an empty map, which fails the
// tests through the counts they expect above zero.
std::map<uint32_t, int> RecordTypes(HENHMETAFILE metafile) {
  std::vector<uint8_t> bytes = BytesOf(metafile);
  std::vector<ks::EmfRecord> records;
  std::string error;
  std::map<uint32_t, int> types;
  if (!ks::ReadEmfRecords(bytes, records, error)) return types;
  for (const auto& r : records) ++types[r.type];
  return types;
}

// A red two-pixel line, a blue filled rectangle with a black frame, a
// green fill and a word of text.
void DrawScene(HDC dc) {
  HPEN red = CreatePen(PS_SOLID, 2, RGB(255, 0, 0));
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
  HGDIOBJ oldPen = SelectObject(dc, red);
  const POINT line[3] = {{10, 10}, {90, 10}, {90, 50}};
  // Polyline neither uses nor moves the current position, hence the MoveToEx before LineTo.
  Polyline(dc, line, 3);
  MoveToEx(dc, 10, 60, nullptr);
  LineTo(dc, 60, 60);
  // This also takes red out of the DC. The pen to restore at the end is still the one saved from
  // the first SelectObject.
  SelectObject(dc, GetStockObject(BLACK_PEN));
  HGDIOBJ oldBrush = SelectObject(dc, blue);
  Rectangle(dc, 100, 20, 140, 60);
  const RECT fill{20, 70, 60, 90};
  // FillRect takes its brush as an argument, so green is never selected; the fill is recorded as a
  // rectangle without an outline.
  FillRect(dc, &fill, green);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  TextOutW(dc, 10, 100, u"Kestrane", -1);
  // The created pen and brush must be out of the DC before they are deleted, because the caller's
  // DC stays open after this returns.
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(red);
  DeleteObject(blue);
  DeleteObject(green);
}

class EmfDc : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test, so each starts with a folder of its own.
  ks::testing::ScratchFolder dir_;
};

TEST_F(EmfDc, RecordsTheDrawingCallsAsVectorRecords) {
  // The description is two strings, each closed by a NUL. The literal's own final NUL follows the
  // written one and ends the list.
  HDC dc = CreateEnhMetaFileW(nullptr, dir_.Wide("scene.emf").c_str(), nullptr, u"Kestrane\0Scene\0");
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetObjectType(dc), OBJ_ENHMETADC);
  EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_METAFILE);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
  // A metafile DC records calls and keeps no pixels, so there is nothing to read.
  EXPECT_EQ(GetPixel(dc, 1, 1), CLR_INVALID);
  DrawScene(dc);
  EXPECT_FALSE(std::filesystem::exists(dir_.File("scene.emf")));  // only when whole
  HENHMETAFILE picture = CloseEnhMetaFile(dc);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(GetObjectType(dc), 0u);  // closing deleted the DC
  ASSERT_TRUE(std::filesystem::exists(dir_.File("scene.emf")));

  // Looking up a missing type with [] gives 0, so an absent record shows as a wrong count.
  std::map<uint32_t, int> types = RecordTypes(picture);
  EXPECT_EQ(types[ks::emf::kPolyline], 1);
  EXPECT_EQ(types[ks::emf::kLineTo], 1);
  EXPECT_EQ(types[ks::emf::kRectangle], 2);  // the framed one and the fill
  EXPECT_EQ(types[ks::emf::kExtTextOutW], 1);
  EXPECT_EQ(types[ks::emf::kExtCreateFontIndirectW], 1);
  // Pens are written when they change: red, black, then the stock null
  // pen for the fill.
  EXPECT_EQ(types[ks::emf::kCreatePen], 2);
  // Blue for the framed rectangle and green for the fill.
  EXPECT_EQ(types[ks::emf::kCreateBrushIndirect], 2);
  EXPECT_EQ(types.count(ks::emf::kStretchDiBits), 0u);
  ENHMETAHEADER header{};
  ASSERT_EQ(GetEnhMetaFileHeader(picture, sizeof header, &header), sizeof header);
  // The bounds start at the polyline's own coordinates, without the overhang of its two-pixel pen.
  EXPECT_EQ(header.bounds.left, 10);
  EXPECT_EQ(header.bounds.top, 10);
  EXPECT_GE(header.bounds.right, 140);
  EXPECT_GT(header.descriptionChars, 0u);
  DeleteEnhMetaFile(picture);
}

TEST_F(EmfDc, OutsideReadersTakeTheFile) {
  // Both tools are needed, and a machine without them skips the test instead of failing it.
  if (!ks::testing::HaveTool("printemf") || !ks::testing::HaveTool("emf2svg-conv"))
    GTEST_SKIP() << "printemf or emf2svg is not installed";
  HDC dc = CreateEnhMetaFileW(nullptr, dir_.Wide("scene.emf").c_str(), nullptr, nullptr);
  DrawScene(dc);
  // Closing writes the file; deleting the handle leaves that file in place for the tools to read.
  DeleteEnhMetaFile(CloseEnhMetaFile(dc));
  const std::string listing = ToolOutput("printemf '" + dir_.File("scene.emf") + "'");
  // The asterisks are looked for literally, as part of the listing's text; find knows no
  // wildcards.
  for (const char* record : {"*POLYLINE*", "*LINETO*", "*RECTANGLE*", "*EXTCREATEFONTINDIRECTW*", "*EXTTEXTOUTW*", "*EOF*"})
    EXPECT_NE(listing.find(record), std::string::npos) << record << "\n" << listing;
  ToolOutput("emf2svg-conv -i '" + dir_.File("scene.emf") + "' -o '" + dir_.File("scene.svg") + "'");
  const std::string svg = ToolOutput("cat '" + dir_.File("scene.svg") + "'");
  EXPECT_NE(svg.find("<svg"), std::string::npos) << svg;
  EXPECT_NE(svg.find("Kestrane"), std::string::npos) << svg;
}

TEST_F(EmfDc, PlaysBackStretchedOntoTheTargetRectangle) {
  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  DrawScene(dc);
  HENHMETAFILE picture = CloseEnhMetaFile(dc);
  ASSERT_NE(picture, nullptr);
  ENHMETAHEADER header{};
  GetEnhMetaFileHeader(picture, sizeof header, &header);

  HDC memory = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(memory, 400, 300);
  HGDIOBJ old = SelectObject(memory, bitmap);
  PatBlt(memory, 0, 0, 400, 300, WHITENESS);
  // The bounds at twice their size from (0, 0).
  const RECT area{0, 0, 2 * (header.bounds.right - header.bounds.left + 1),
                  2 * (header.bounds.bottom - header.bounds.top + 1)};
  ks::MetafileCounts counts;
  ASSERT_TRUE(ks::gdi::PlayEnhMetaFileCounted(memory, picture, &area, &counts));
  EXPECT_EQ(counts.skipped, 0u);
  // Takes a scene position to its place on the bitmap: (50, 10) less the bounds' corner (10, 10),
  // doubled, is (80, 0).
  const auto at = [&](int x, int y) { return GetPixel(memory, 2 * (x - header.bounds.left), 2 * (y - header.bounds.top)); };
  EXPECT_EQ(at(50, 10), RGB(255, 0, 0));   // the polyline's first run
  EXPECT_EQ(at(120, 40), RGB(0, 0, 255));  // inside the rectangle
  EXPECT_EQ(at(40, 80), RGB(0, 255, 0));   // the fill
  // Lies between the polyline and the rectangle, inside the bounds but never drawn on, so the
  // white shows through.
  EXPECT_EQ(at(70, 40), RGB(255, 255, 255));
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  DeleteEnhMetaFile(picture);
}

TEST_F(EmfDc, CopiedPixelsBecomeOneStretchedBitmap) {
  HDC source = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(source, 4, 2);
  HGDIOBJ old = SelectObject(source, bitmap);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  const RECT left{0, 0, 2, 2};
  FillRect(source, &left, red);
  PatBlt(source, 2, 0, 2, 2, WHITENESS);

  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  // Ten times enlarged, the two red columns cover x 0 to 19 and the two white ones 20 to 39; the
  // playback is sampled in the middle of that range's halves, near 5 and 35.
  EXPECT_TRUE(StretchBlt(dc, 0, 0, 40, 20, source, 0, 0, 4, 2, SRCCOPY));
  EXPECT_TRUE(BitBlt(dc, 50, 0, 4, 2, source, 0, 0, SRCCOPY));
  // Cleared first, so the code read below can only come from the refused BitBlt.
  SetLastError(0);
  // DSTINVERT takes no source, hence the null DC; the refusal concerns the operation itself.
  EXPECT_FALSE(BitBlt(dc, 0, 0, 4, 2, nullptr, 0, 0, DSTINVERT));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
  // A metafile DC has no pixels to copy from.
  EXPECT_FALSE(BitBlt(source, 0, 0, 2, 2, dc, 0, 0, SRCCOPY));
  HENHMETAFILE picture = CloseEnhMetaFile(dc);
  // One record for each of the two copies that succeeded; the refused calls leave none.
  EXPECT_EQ(RecordTypes(picture)[ks::emf::kStretchDiBits], 2);

  HBITMAP target = CreateCompatibleBitmap(source, 60, 20);
  // The small bitmap can leave the DC now, because the metafile carries its own copy of the
  // pixels.
  SelectObject(source, target);
  PatBlt(source, 0, 0, 60, 20, BLACKNESS);
  const RECT area{0, 0, 54, 20};  // the bounds (0, 0)-(54, 20) inclusive, nearly 1:1
  ASSERT_TRUE(PlayEnhMetaFile(source, picture, &area));
  EXPECT_EQ(GetPixel(source, 5, 10), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(source, 35, 10), RGB(255, 255, 255));
  SelectObject(source, old);
  DeleteObject(target);
  DeleteObject(bitmap);
  DeleteObject(red);
  DeleteDC(source);
  DeleteEnhMetaFile(picture);
}

TEST_F(EmfDc, ADualFilesEmfPlusGivesWayToItsFallback) {
  ks::EmfWriter out;
  ASSERT_TRUE(out.OpenMemory({1920, 1080}, {508, 286}));
  const uint32_t header[4] = {ks::emfplus::kVersion, 0, 96, 96};
  out.EmfPlus(ks::emfplus::kHeader, ks::emfplus::kFlagDual,
              {reinterpret_cast<const uint8_t*>(header), sizeof header});
  out.SelectObject(ks::emf::kStockBlackBrush);
  out.SelectObject(ks::emf::kStockNullPen);
  out.Rectangle({0, 0, 10, 10});
  out.EmfPlus(ks::emfplus::kEndOfFile, 0, {});
  ASSERT_TRUE(out.Close());
  const std::vector<uint8_t> bytes = out.TakeBytes();
  HENHMETAFILE picture = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
  ASSERT_NE(picture, nullptr);
  HDC memory = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(memory, 20, 20);
  HGDIOBJ old = SelectObject(memory, bitmap);
  PatBlt(memory, 0, 0, 20, 20, WHITENESS);
  const RECT area{0, 0, 11, 11};
  ks::MetafileCounts counts;
  ASSERT_TRUE(ks::gdi::PlayEnhMetaFileCounted(memory, picture, &area, &counts));
  // The two EmfPlus calls account for this count, while the plain rectangle between them supplies
  // the black pixel.
  EXPECT_EQ(counts.fallback, 2u);
  EXPECT_EQ(GetPixel(memory, 5, 5), RGB(0, 0, 0));
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  DeleteEnhMetaFile(picture);
}

TEST_F(EmfDc, RefusesWhatItCannotRecordOrPlay) {
  // No folder, no file.
  EXPECT_EQ(CreateEnhMetaFileW(nullptr, dir_.Wide("missing/a.emf").c_str(), nullptr, nullptr), nullptr);
  // A DC deleted before it is closed leaves nothing behind.
  HDC dc = CreateEnhMetaFileW(nullptr, dir_.Wide("dropped.emf").c_str(), nullptr, nullptr);
  ASSERT_NE(dc, nullptr);
  DrawScene(dc);
  // Deleted without CloseEnhMetaFile, the recording is dropped: neither the named file nor a
  // temporary one may remain.
  DeleteDC(dc);
  EXPECT_TRUE(std::filesystem::is_empty(dir_.File()));
  // Only a metafile DC closes.
  HDC memory = CreateCompatibleDC(nullptr);
  // The refusal leaves the memory DC alive; it serves as playback target below and is deleted at
  // the end.
  EXPECT_EQ(CloseEnhMetaFile(memory), nullptr);
  const RECT area{0, 0, 10, 10};
  EXPECT_FALSE(PlayEnhMetaFile(memory, nullptr, &area));
  HDC recording = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  // Closing an empty recording still gives a metafile, so the refusals below come from the null
  // rectangle and the wrong target.
  HENHMETAFILE picture = CloseEnhMetaFile(recording);
  ASSERT_NE(picture, nullptr);
  EXPECT_FALSE(PlayEnhMetaFile(memory, picture, nullptr));
  // A metafile DC is no target for playback.
  HDC second = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  EXPECT_FALSE(PlayEnhMetaFile(second, picture, &area));
  DeleteDC(second);
  DeleteEnhMetaFile(picture);
  DeleteDC(memory);
}

}  // namespace
