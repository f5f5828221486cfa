// Images of the view: the frame as a BMP or JPEG, raster snapshots at any
// size with their resolution, the snapshot flag on every way out, the
// clipboard, mail, and the encoder search.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "platform/base/memstatus.h"
#include "platform/base/tempfile.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdiplus/image.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/modal_script.h"
#include "testing/box_model.h"
#include "platform/com/comobject.h"
#include "viewer3d/iks_snapshot_pixels.h"
#include "viewer3d/src/saving/orbis_snapshot_image.h"
#include "viewer3d/src/saving/ox_find_image_encoder.h"
#include "viewer3d/tests/orbis_fixture.h"

namespace {

using orbis_test::OrbisFixture;

// A file that cannot be opened gives an empty string, so a test should check the size before it
// reads at an offset.
std::string ImageTestRead(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Reads a header field in the machine's own byte order, which must be little-endian to match a
// BMP. memcpy is used because the fields at 2, 10, 18 and so on need not be aligned in the string.
// The range is not checked here.
uint32_t ImageTestU32(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  std::memcpy(&v, bytes.data() + at, 4);
  return v;
}

// How many pixels of the middle row differ clearly from its eighth pixel
// (the background, inside a snapshot's white frame; JPEG noise stays below
// the margin), the frame left out: the width of the model across the picture.
int ModelWidthAcross(const Gdiplus::Image& image) {
  const UINT w = image.GetWidth(), row = image.GetHeight() / 2;
  const Gdiplus::ARGB* line = image.Pixels().data() + static_cast<size_t>(row) * w;
  const auto channel = [](Gdiplus::ARGB p, int shift) { return static_cast<int>((p >> shift) & 0xFF); };
  int count = 0;
  // Written as x + 4 < w because w - 4 would wrap round for an unsigned width below 4. The picture
  // must still be at least 9 pixels wide, since line[8] is the reference.
  for (UINT x = 4; x + 4 < w; ++x) {
    int difference = 0;
    for (int shift : {0, 8, 16}) difference = std::max(difference, std::abs(channel(line[x], shift) - channel(line[8], shift)));
    // The largest of the three channel differences decides: 24 still counts as background, 25 as
    // model.
    count += difference > 24;
  }
  return count;
}

class OrbisImage : public OrbisFixture {
 protected:
  // Checks with EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
  // `result` starts at -2, so an import that never writes it fails the check as well.
  Orbis* LoadBox(const RECT& position) {
    EXPECT_TRUE(ks::testing::WriteBoxQvm(dir.File("box.qvm")));
    Orbis* control = Start(u"errorevent:on", position);
    LONG result = -2;
    control->SceneImportFile(ks::Bstr(ks::ToUtf16(dir.File("box.qvm")).c_str()), &result);
    EXPECT_GE(result, 0);
    return control;
  }
  // The result is null when the picture cannot be read, so callers assert it before use.
  std::unique_ptr<Gdiplus::Image> ReadImage(const std::string& path) {
    return std::unique_ptr<Gdiplus::Image>(Gdiplus::Image::FromFile(ks::ToUtf16(path).c_str()));
  }

  // gtest builds a new fixture for each test, so the file names used in one test do not meet those
  // of another.
  ks::testing::ScratchFolder dir;
};

TEST_F(OrbisImage, TheFrameIsABmpWithA58ByteHeaderAndAWidthOfAMultipleOf4) {
  Orbis* control = LoadBox(RECT{0, 0, 403, 300});
  const std::string bmp = dir.File("frame.bmp");
  ASSERT_TRUE(control->SaveFrameImage(ks::ToUtf16(bmp)));
  const std::string bytes = ImageTestRead(bmp);
  ASSERT_GE(bytes.size(), 58u);
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  // Byte 10 holds the offset of the pixels. The two usual headers take 14 + 40 = 54 bytes; here
  // the pixels start 4 bytes later.
  EXPECT_EQ(ImageTestU32(bytes, 10), 58u);
  EXPECT_EQ(ImageTestU32(bytes, 18), 396u) << "403 - 4 = 399, lowered to 396";
  EXPECT_EQ(ImageTestU32(bytes, 22), 296u);
  // A row is 396 x 3 = 1188 bytes, already a multiple of 4, so no padding enters the sum: 58 +
  // 1188 x 296 = 351706.
  EXPECT_EQ(ImageTestU32(bytes, 2), 58u + 396u * 296u * 3u);
  EXPECT_EQ(bytes.size(), 58u + 396u * 296u * 3u);
  const auto image = ReadImage(bmp);
  ASSERT_TRUE(image);
  EXPECT_GT(ModelWidthAcross(*image), 20) << "the box is in the picture";

  // JPEG, the top row first like the screen; odd spellings fail quietly.
  const std::string jpg = dir.File("frame.JPEG");
  ASSERT_TRUE(control->SaveFrameImage(ks::ToUtf16(jpg)));
  const auto jpeg = ReadImage(jpg);
  ASSERT_TRUE(jpeg);
  EXPECT_EQ(jpeg->Format(), Gdiplus::ImageFormat::Jpeg);
  EXPECT_EQ(jpeg->GetWidth(), 396u);
  // Compression blurs the edges of the box, so the two widths may differ by a few pixels.
  EXPECT_NEAR(ModelWidthAcross(*jpeg), ModelWidthAcross(*image), 8);
  EXPECT_FALSE(control->SaveFrameImage(ks::ToUtf16(dir.File("frame.Jpg"))));
  EXPECT_FALSE(std::filesystem::exists(dir.File("frame.Jpg")));
  EXPECT_TRUE(events.ErrorCodes().empty());
  // A folder that is not there is reported.
  EXPECT_FALSE(control->SaveFrameImage(ks::ToUtf16(dir.File("none/frame.bmp"))));
  // The list holds exactly one code, so the refused frame.Jpg above added none and the missing
  // folder added one.
  EXPECT_EQ(events.ErrorCodes(), std::vector<LONG>{static_cast<LONG>(0xC00402D0)});
}

TEST_F(OrbisImage, ARasterSnapshotScalesTheViewAndRecordsItsResolution) {
  Orbis* control = LoadBox(RECT{0, 0, 1000, 500});
  const std::string frame = dir.File("frame.bmp");
  ASSERT_TRUE(control->SaveFrameImage(ks::ToUtf16(frame)));
  const std::string bmp = dir.File("snap.BMP");
  VARIANT_BOOL res = VARIANT_FALSE;
  ASSERT_EQ(control->RasterSnapshot(ks::Bstr(ks::ToUtf16(bmp).c_str()), 2000, 1000, 300, &res), S_OK);
  // RasterSnapshot answers 1 and not VARIANT_TRUE, which is -1, hence the comparison as a number.
  // SceneSaveAsRaster, tested further down, does answer VARIANT_TRUE.
  EXPECT_EQ(static_cast<int>(res), 1);
  EXPECT_FALSE(control->SnapshotForDocuments());
  const std::string bytes = ImageTestRead(bmp);
  ASSERT_GE(bytes.size(), 54u);
  EXPECT_EQ(ImageTestU32(bytes, 18), 2000u);
  EXPECT_EQ(ImageTestU32(bytes, 22), 1000u);
  EXPECT_EQ(bytes[28], 24) << "24 bits a pixel";
  // Bytes 38 and 42 hold the pixels per metre across and down; the single resolution of 300 goes
  // into both.
  EXPECT_EQ(ImageTestU32(bytes, 38), 11811u) << "trunc(300 x 39.3700787)";
  EXPECT_EQ(ImageTestU32(bytes, 42), 11811u);
  const auto snapshot = ReadImage(bmp);
  const auto window = ReadImage(frame);
  ASSERT_TRUE(snapshot && window);
  EXPECT_NEAR(snapshot->GetHorizontalResolution(), 300.0f, 0.05f);
  // Every viewport doubles: the box is twice as wide across.
  const int small = ModelWidthAcross(*window), large = ModelWidthAcross(*snapshot);
  // Without this a picture with no box in either file would pass the next check, as 0 is twice 0.
  EXPECT_GT(small, 20);
  EXPECT_NEAR(large, 2 * small, 12) << small << " then " << large;
}

TEST_F(OrbisImage, SnapshotsChooseByExtensionAndClearTheFlagOnEveryWayOut) {
  Orbis* control = LoadBox(RECT{0, 0, 400, 300});
  struct Case {
    const char* name;
    ULONG width, height;
    int expected;
  };
  // Three refusals, then two successes: an extension in mixed case, a width one above the limit of
  // 16384, a folder that does not exist, and the two plain names.
  for (const Case& c : {Case{"a.Bmp", 80, 60, 0}, Case{"big.bmp", 16385, 10, 0}, Case{"none/a.bmp", 80, 60, 0},
                        Case{"a.bmp", 80, 60, 1}, Case{"a.jpg", 80, 60, 1}}) {
    // Starts at VARIANT_TRUE, which is -1 and so neither of the expected numbers: a call that
    // leaves `res` alone fails the test.
    VARIANT_BOOL res = VARIANT_TRUE;
    const std::string path = dir.File(c.name);
    control->SnapshotForOffice(ks::Bstr(ks::ToUtf16(path).c_str()), c.width, c.height, 96, &res);
    EXPECT_EQ(static_cast<int>(res), c.expected) << c.name;
    EXPECT_FALSE(control->SnapshotForDocuments()) << c.name;
    EXPECT_EQ(std::filesystem::exists(path), c.expected == 1) << c.name;
  }
  VARIANT_BOOL res = VARIANT_FALSE;
  control->SceneSaveAsRaster(ks::Bstr(ks::ToUtf16(dir.File("r.bmp")).c_str()), 64, 48, &res);
  EXPECT_EQ(res, VARIANT_TRUE);
  ULONG w = 0, h = 0;
  // The snapshots above had other sizes; the view must still report the size of its window.
  control->SceneGetWidthHeight(&w, &h);
  EXPECT_EQ(w, 400u);
  EXPECT_EQ(h, 300u);
}

// Keeps the pixels it is handed, answering `answer`.
class KeptPixels final : public ks::ComObject<KeptPixels, IKS_SnapshotPixelSink> {
 public:
  // Copies the pixels so that the test can compare them after the call has returned. They come as
  // 4 bytes each with no padding between rows, and size_t{w} makes the whole product a size_t.
  HRESULT STDMETHODCALLTYPE TakePixels(ULONG w, ULONG h, const BYTE* pixels) override {
    ++calls;
    width = w;
    height = h;
    bytes.assign(pixels, pixels + size_t{w} * h * 4);
    return answer;
  }
  HRESULT answer = S_OK;
  int calls = 0;
  ULONG width = 0, height = 0;
  std::vector<BYTE> bytes;
};

TEST_F(OrbisImage, SnapshotPixelsAreTheRasterSnapshotsPicture) {
  Orbis* control = LoadBox(RECT{0, 0, 400, 300});
  const std::string bmp = dir.File("snap.bmp");
  VARIANT_BOOL res = VARIANT_FALSE;
  // A width of 81 is chosen well for this test: the file's rows need padding while the sink's rows
  // have none, so a mix-up of the two layouts would show.
  ASSERT_EQ(control->RasterSnapshot(ks::Bstr(ks::ToUtf16(bmp).c_str()), 81, 60, 96, &res), S_OK);
  ASSERT_EQ(static_cast<int>(res), 1);
  ks::ComPtr<IKS_SnapshotPixels> snapshots;
  ASSERT_EQ(control->QueryInterface(ks::IidOf<IKS_SnapshotPixels>(), snapshots.PutVoid()), S_OK);
  ks::ComPtr<KeptPixels> sink = ks::MakeComObject<KeptPixels>();
  VARIANT_BOOL drawn = VARIANT_FALSE;
  ASSERT_EQ(snapshots->SnapshotPixels(81, 60, sink.Get(), &drawn), S_OK);
  EXPECT_EQ(drawn, VARIANT_TRUE);
  EXPECT_FALSE(control->SnapshotForDocuments());
  ASSERT_EQ(sink->width, 81u);
  ASSERT_EQ(sink->height, 60u);
  // Both bottom-up; the file's rows are 3 bytes a pixel, padded to 4.
  const std::string file = ImageTestRead(bmp);
  // 81 x 3 = 243 bytes are rounded up to 244 in the file; a row in the sink is 81 x 4 = 324 bytes.
  const size_t offset = ImageTestU32(file, 10), stride = (81 * 3 + 3) / 4 * 4;
  ASSERT_EQ(file.size(), offset + stride * 60);
  // Counting gives one failure with a total instead of up to 81 x 60 x 3 = 14580 separate ones.
  // The sink's fourth byte is not compared.
  int differing = 0;
  for (size_t y = 0; y < 60; ++y)
    for (size_t x = 0; x < 81; ++x)
      for (size_t c = 0; c < 3; ++c)
        differing += static_cast<BYTE>(file[offset + y * stride + x * 3 + c]) != sink->bytes[(y * 81 + x) * 4 + c];
  EXPECT_EQ(differing, 0);

  // A size refused reaches no sink; a sink that fails is no picture.
  ks::ComPtr<KeptPixels> refused = ks::MakeComObject<KeptPixels>();
  drawn = VARIANT_TRUE;
  EXPECT_EQ(snapshots->SnapshotPixels(16385, 10, refused.Get(), &drawn), S_OK);
  EXPECT_EQ(drawn, VARIANT_FALSE);
  EXPECT_EQ(refused->calls, 0);
  // The same sink is used again: it had 0 calls after the refused size, so the 1 expected below
  // shows that the pixels did reach it and that its own failure turned `drawn` to false.
  refused->answer = E_FAIL;
  drawn = VARIANT_TRUE;
  EXPECT_EQ(snapshots->SnapshotPixels(8, 8, refused.Get(), &drawn), S_OK);
  EXPECT_EQ(drawn, VARIANT_FALSE);
  EXPECT_EQ(refused->calls, 1);
  EXPECT_FALSE(control->SnapshotForDocuments());
  EXPECT_EQ(snapshots->SnapshotPixels(8, 8, nullptr, &drawn), E_POINTER);
  EXPECT_EQ(snapshots->SnapshotPixels(8, 8, sink.Get(), nullptr), E_POINTER);
}

TEST_F(OrbisImage, AJpegSnapshotIsABaselineJpegOfQuality80) {
  Orbis* control = LoadBox(RECT{0, 0, 400, 300});
  const std::string jpg = dir.File("office.jpg");
  VARIANT_BOOL res = VARIANT_FALSE;
  control->SnapshotForOffice(ks::Bstr(ks::ToUtf16(jpg).c_str()), 320, 240, 96, &res);
  ASSERT_EQ(static_cast<int>(res), 1);
  const std::string bytes = ImageTestRead(jpg);
  ASSERT_GT(bytes.size(), 4u);
  EXPECT_EQ(bytes.substr(0, 2), "\xFF\xD8");
  EXPECT_NE(bytes.find("\xFF\xC0"), std::string::npos) << "baseline frame";
  // The first luminance quantiser of quality 80: 16 scaled by 40 %.
  const size_t table = bytes.find("\xFF\xDB");
  ASSERT_NE(table, std::string::npos);
  // After the marker's two bytes come two of length and one that describes the table, so the first
  // quantiser is at 5. libjpeg scales quality 80 by 200 - 2 x 80 = 40, and (16 x 40 + 50) / 100 is
  // 6 in whole numbers.
  EXPECT_EQ(static_cast<uint8_t>(bytes[table + 5]), 6);
  const auto image = ReadImage(jpg);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->GetWidth(), 320u);
  EXPECT_EQ(image->GetHeight(), 240u);
}

TEST_F(OrbisImage, TheClipboardGetsABitmapOfTheView) {
  Orbis* control = LoadBox(RECT{0, 0, 200, 100});
  VARIANT_BOOL res = VARIANT_FALSE;
  ASSERT_EQ(control->SceneCopyBitmapToClipboard(&res), S_OK);
  EXPECT_EQ(res, VARIANT_TRUE);
  ASSERT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
  ASSERT_TRUE(OpenClipboard(nullptr));
  // The handle still belongs to the clipboard, so the test does not delete it, and it must be done
  // with it before EmptyClipboard.
  HGDIOBJ bitmap = GetClipboardData(CF_BITMAP);
  BITMAP info{};
  EXPECT_EQ(GetObjectW(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
  EXPECT_EQ(info.bmWidth, 200) << "the view's size";
  EXPECT_EQ(info.bmHeight, 100);
  // The view itself: the fitted box in the middle, the background at the corner.
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  EXPECT_NE(GetPixel(dc, 100, 50), GetPixel(dc, 3, 3));
  // The bitmap has to leave the device context before the context is deleted and the clipboard
  // lets go of the bitmap.
  SelectObject(dc, old);
  DeleteDC(dc);
  // Emptied while the clipboard is still open, as it must be, so that no later test finds this
  // picture.
  EmptyClipboard();
  CloseClipboard();
}

TEST_F(OrbisImage, ThePlaneViewMembersDoNothing) {
  Orbis* control = LoadBox(RECT{0, 0, 200, 100});
  EXPECT_EQ(control->SceneViewByPMIPlane(nullptr), S_OK);
  EXPECT_EQ(control->SceneViewByAnnotationPlane(nullptr), S_OK);
}

// A stand-in converter: keeps the one-bit picture it is given as the
// metafile the caller asked for (or does the `body` given instead).
std::string WriteStubConverter(const ks::testing::ScratchFolder& dir, const std::string& name, const std::string& body) {
  const std::string path = dir.File(name);
  std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
  // The script is started directly and not through a shell, so its file needs the right to
  // execute.
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  return path;
}

TEST_F(OrbisImage, VectorSnapshotsGoThroughTheConverterWithinItsTimeLimit) {
  Orbis* control = LoadBox(RECT{0, 0, 400, 300});
  const std::string emf = dir.File("part.emf");
  VARIANT_BOOL res = VARIANT_TRUE;
  // No converter set: no vector snapshot.
  control->SceneSaveAsVector(ks::Bstr(ks::ToUtf16(emf).c_str()), 500, &res);
  EXPECT_EQ(res, VARIANT_FALSE);

  // The stub checks the argument order: anything but -m -o ends with exit code 9, and the snapshot
  // would fail. It joins folder and name without a slash, so the folder in $3 must end in one;
  // part.bmp is then copied to part.emf.
  const std::string keep = WriteStubConverter(dir, "keep.sh", "[ \"$1 $2\" = \"-m -o\" ] || exit 9\n"
                                                               "cp \"$4\" \"$3$(basename \"$4\" .bmp).emf\"");
  control->SetVectorConverter(ks::ToUtf16(keep), 20000);
  control->VectorSnapshot(ks::Bstr(ks::ToUtf16(emf).c_str()), 500, &res);
  EXPECT_EQ(res, VARIANT_TRUE);
  EXPECT_FALSE(control->SnapshotForDocuments());
  // The converter got a square one-bit picture: black lines on white.
  const std::string bytes = ImageTestRead(emf);
  // 54 bytes of headers and two palette entries of 4 bytes make 62, where the rows begin.
  ASSERT_GT(bytes.size(), 62u);
  EXPECT_EQ(ImageTestU32(bytes, 18), 500u);
  EXPECT_EQ(ImageTestU32(bytes, 22), 500u);
  EXPECT_EQ(bytes[28], 1);
  EXPECT_EQ(ImageTestU32(bytes, 54), 0x00FFFFFFu) << "palette entry 0 is white";
  const std::string rows = bytes.substr(62);
  // Palette entry 0 is white, so a row byte other than zero holds at least one black pixel. An
  // all-white picture would be zeros throughout.
  EXPECT_NE(rows.find_first_not_of('\0'), std::string::npos) << "some pixels are black";
  WCHAR folder[MAX_PATH] = {};
  // This is the folder SaveVectorSnapshot falls back to when the control has no work folder; the
  // title part gives part.bmp.
  GetTempPathW(MAX_PATH, folder);
  EXPECT_FALSE(std::filesystem::exists(ks::ToUtf8(folder) + "part.bmp")) << "the temporary picture goes";

  // A converter that fails, one that is missing, one that hangs past its limit.
  struct Case {
    std::string converter;
    DWORD limit;
  };
  // The first ends in time with exit code 2, the second cannot be started, and the third would
  // sleep 30 seconds against a limit of 300 ms. `exec` puts sleep in the shell's place, so that
  // stopping the started process stops the sleep itself.
  for (const Case& c : {Case{WriteStubConverter(dir, "fail.sh", "exit 2"), 20000}, Case{dir.File("absent.sh"), 20000},
                        Case{WriteStubConverter(dir, "hang.sh", "exec sleep 30"), 300}}) {
    control->SetVectorConverter(ks::ToUtf16(c.converter), c.limit);
    res = VARIANT_TRUE;
    control->VectorSnapshot(ks::Bstr(ks::ToUtf16(dir.File("other.emf")).c_str()), 200, &res);
    EXPECT_EQ(res, VARIANT_FALSE) << c.converter;
    EXPECT_FALSE(control->SnapshotForDocuments());
  }
  control->SceneSaveAsVector(ks::Bstr(ks::ToUtf16(dir.File("a.Emf")).c_str()), 200, &res);
  EXPECT_EQ(res, VARIANT_FALSE) << "only .emf and .EMF";
}

TEST(OrbisSnapshotImage, SizesBeyondTheLimitOrTheFreeMemoryAreRefusedBeforeAllocating) {
  std::string why;
  orbis3d::OrbisSnapshotImage wide;
  EXPECT_FALSE(wide.Allocate(16385, 10, &why));
  EXPECT_NE(why.find("16384"), std::string::npos) << why;
  // 4000 x 3000 needs 137 MiB in all; 64 MiB free is not enough.
  ks::SetProcTextsForTesting("MemTotal: 1000000 kB\nMemAvailable: 65536 kB\nSwapTotal: 0 kB\nSwapFree: 0 kB\n",
                             "VmPeak: 1 kB\nVmSize: 1 kB\nVmHWM: 1 kB\nVmRSS: 1 kB\n");
  orbis3d::OrbisSnapshotImage large;
  const bool allocated = large.Allocate(4000, 3000, &why);
  // The real figures come back before the checks, so the made-up memory cannot reach a later test.
  ks::SetProcTextsForTesting(std::nullopt, std::nullopt);
  EXPECT_FALSE(allocated);
  EXPECT_NE(why.find("MiB free"), std::string::npos) << why;
  // A refusal must leave the image without a buffer, which shows that the size was turned down
  // before the allocation.
  EXPECT_TRUE(large.Pixels().empty());
  EXPECT_EQ(orbis3d::PixelsPerMetre(300), 11811);
  // 96 x 39.3700787 is 3779.53, so this value tells cutting from rounding, which would give 3780;
  // 300 would give 11811 either way.
  EXPECT_EQ(orbis3d::PixelsPerMetre(96), 3779);
}

TEST(OrbisImageEncoders, AreFoundByTheirMimeType) {
  CLSID found{};
  EXPECT_GE(OX_FindImageEncoder(u"image/bmp", &found), 0);
  EXPECT_GE(OX_FindImageEncoder(u"image/jpeg", &found), 0);
  // The MIME type exists in another case, so -1 here comes from the comparison and not from a
  // missing encoder, as it does for image/gif below.
  EXPECT_EQ(OX_FindImageEncoder(u"image/JPEG", &found), -1) << "compared exactly";
  EXPECT_EQ(OX_FindImageEncoder(u"image/gif", &found), -1);
}

}  // namespace
