// OLE pictures: each format loads from a path and from a stream with its
// type, HIMETRIC size and attributes, draws upright or mirrored from a
// HIMETRIC source rectangle, saves its own file bytes, answers late binding,
// and bad bytes or paths get clear errors.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "platform/com/comptr.h"
#include "platform/com/variant.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/ole/ole_picture.h"
#include "platform/ole/tests/picture_samples.h"
#include "testing/scratch_folder.h"

namespace {

// One row per sample picture. The name finds the bytes in AllSamples(), and a width of 0 relaxes
// the check of both width and height to "greater than zero".
struct Expected {
  const char* name;
  SHORT type;
  LONG width, height;  // HIMETRIC; 0: only positive
  DWORD attributes;
  bool rowsRedBlue;  // the top half red and the bottom half blue
};

// HIMETRIC counts 2540 units per inch, so at 96 dpi 4 pixels are 4 * 2540 / 96 = 105.8, rounded to
// 106, and 2 pixels are 53. The WMF's 200 units at 96 per inch give 5292 the same way. The JPEG
// has the red and blue rows too, but its lossy coding rules out an exact colour check.
const Expected kPictures[] = {
    {"red-blue.bmp", PICTYPE_BITMAP, 106, 53, 0, true},
    {"red-blue.png", PICTYPE_BITMAP, 106, 53, 0, true},
    {"red-blue.jpg", PICTYPE_BITMAP, 106, 53, 0, false},
    {"red.gif", PICTYPE_BITMAP, 26, 26, 0, false},
    {"png.ico", PICTYPE_ICON, 106, 53, PICTURE_TRANSPARENT, true},
    {"dib.ico", PICTYPE_ICON, 53, 53, PICTURE_TRANSPARENT, true},
    {"drawing.wmf", PICTYPE_METAFILE, 5292, 3969, PICTURE_SCALABLE | PICTURE_TRANSPARENT, false},
    {"drawing.emf", PICTYPE_ENHMETAFILE, 0, 0, PICTURE_SCALABLE | PICTURE_TRANSPARENT, false},
};

// Every call builds all the samples again and picks one by name. An unknown name gives an empty
// string, as does a sample whose encoding failed.
std::string SampleBytes(const std::string& name) {
  for (const auto& s : ole_picture_samples::AllSamples())
    if (s.name == name) return s.bytes;
  return {};
}

// A 40 x 20 white target the picture is rendered onto.
class Target {
 public:
  // Members are initialised in the order they are declared, so dc_ must stay declared before
  // bitmap_, which is created from it.
  Target() : dc_(CreateCompatibleDC(nullptr)), bitmap_(CreateCompatibleBitmap(dc_, 40, 20)) {
    old_ = SelectObject(dc_, bitmap_);
    PatBlt(dc_, 0, 0, 40, 20, WHITENESS);
  }
  ~Target() {
    // The bitmap has to leave the DC before it is deleted, since GDI does not delete a bitmap that
    // is still selected.
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }
  // The mask keeps the three colour bytes. A point outside the bitmap yields CLR_INVALID, which
  // reads as white after masking.
  COLORREF At(int x, int y) const { return GetPixel(dc_, x, y) & 0xFFFFFF; }
  // Counts the pixels that are no longer white, which shows that something was drawn even where no
  // exact colours are expected.
  int Inked() const {
    int n = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 40; ++x) n += At(x, y) != 0xFFFFFF;
    return n;
  }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

// A COLORREF holds red in its lowest byte and blue in its third, the reverse of the usual RRGGBB.
constexpr COLORREF kRed = 0x0000FF, kBlue = 0xFF0000;

TEST(OlePicture, EachFormatLoadsSizesDrawsAndSaves) {
  ks::testing::ScratchFolder dir;
  for (const Expected& e : kPictures) {
    SCOPED_TRACE(e.name);
    const std::string bytes = SampleBytes(e.name);
    ASSERT_FALSE(bytes.empty());
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before the loader opens it.
    std::ofstream(dir.File(e.name), std::ios::binary) << bytes;
    ks::ComPtr<IPicture> picture;
    // The path parameter is not const, so the text needs a named string whose data() is writable.
    ks::wstring path = dir.Wide(e.name);
    ASSERT_EQ(OleLoadPicturePath(path.data(), nullptr, 0, 0, ks::IidOf<IPicture>(), picture.PutVoid()), S_OK);
    SHORT type = 0;
    OLE_XSIZE_HIMETRIC w = 0;
    OLE_YSIZE_HIMETRIC h = 0;
    // Starts at a value no row expects, so that an expected 0 must really have been written by
    // get_Attributes.
    DWORD attributes = 99;
    OLE_HANDLE handle = 0;
    picture->get_Type(&type);
    picture->get_Width(&w);
    picture->get_Height(&h);
    picture->get_Attributes(&attributes);
    picture->get_Handle(&handle);
    EXPECT_EQ(type, e.type);
    EXPECT_NE(handle, 0u);
    EXPECT_EQ(attributes, e.attributes);
    if (e.width) {
      EXPECT_EQ(w, e.width);
      EXPECT_EQ(h, e.height);
    } else {
      EXPECT_GT(w, 0);
      EXPECT_GT(h, 0);
    }
    Target upright, mirrored;
    // Source y runs up from the picture's bottom edge. Starting at h with height -h reads from the
    // top down and draws upright; starting at 0 with height h turns the picture upside down.
    ASSERT_EQ(picture->Render(upright.dc(), 0, 0, 40, 20, 0, h, w, -h, nullptr), S_OK);
    ASSERT_EQ(picture->Render(mirrored.dc(), 0, 0, 40, 20, 0, 0, w, h, nullptr), S_OK);
    EXPECT_GT(upright.Inked(), 0);
    if (e.rowsRedBlue) {
      // The two picture rows stretch to ten target rows each, so y = 3 lies well inside the upper
      // half and y = 16 inside the lower.
      EXPECT_EQ(upright.At(20, 3), kRed);
      EXPECT_EQ(upright.At(20, 16), kBlue);
      EXPECT_EQ(mirrored.At(20, 3), kBlue);
    }
    // SaveAsFile gives the file back byte for byte.
    ks::ComPtr<IStream> saved;
    ASSERT_EQ(ks::CreateMemoryStream(saved.Put()), S_OK);
    LONG size = 0;
    ASSERT_EQ(picture->SaveAsFile(saved.Get(), TRUE, &size), S_OK);
    EXPECT_EQ(size, static_cast<LONG>(bytes.size()));
    std::string back(bytes.size(), '\0');
    // Saving left the position behind the written bytes, so the stream is rewound before reading.
    // A short read would leave zeros in the presized buffer and fail the comparison.
    saved->Seek(0, STREAM_SEEK_SET, nullptr);
    saved->Read(back.data(), static_cast<ULONG>(back.size()), nullptr);
    EXPECT_EQ(back, bytes);
    // The same bytes from a stream, after something else in it.
    saved->Seek(0, STREAM_SEEK_SET, nullptr);
    ks::ComPtr<IPictureDisp> again;
    // Here the length is passed explicitly, while the other tests pass 0 and let the loader read
    // to the end of the stream.
    EXPECT_EQ(OleLoadPicture(saved.Get(), static_cast<LONG>(bytes.size()), FALSE, ks::IidOf<IPictureDisp>(),
                             again.PutVoid()),
              S_OK);
  }
}

TEST(OlePicture, SourceRectangleChoosesThePart) {
  ks::ComPtr<IStream> stream;
  ASSERT_EQ(ks::CreateMemoryStream(stream.Put()), S_OK);
  const std::string bytes = SampleBytes("red-blue.png");
  stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
  stream->Seek(0, STREAM_SEEK_SET, nullptr);
  ks::ComPtr<IPicture> picture;
  ASSERT_EQ(OleLoadPicture(stream.Get(), 0, FALSE, ks::IidOf<IPicture>(), picture.PutVoid()), S_OK);
  OLE_XSIZE_HIMETRIC w = 0;
  OLE_YSIZE_HIMETRIC h = 0;
  picture->get_Width(&w);
  picture->get_Height(&h);
  // The lower half of the picture (HIMETRIC y from the bottom) fills the target blue.
  Target lower;
  // With h = 53 the source starts at 26 and has height -26, so it covers 26 down to 0, the blue
  // half. The two points checked lie near opposite corners of the target.
  ASSERT_EQ(picture->Render(lower.dc(), 0, 0, 40, 20, 0, h / 2, w, -h / 2, nullptr), S_OK);
  EXPECT_EQ(lower.At(5, 2), kBlue);
  EXPECT_EQ(lower.At(35, 18), kBlue);
  // A null DC and a source width of zero are both argument errors.
  EXPECT_EQ(picture->Render(nullptr, 0, 0, 40, 20, 0, h, w, -h, nullptr), E_INVALIDARG);
  EXPECT_EQ(picture->Render(lower.dc(), 0, 0, 40, 20, 0, h, 0, -h, nullptr), E_INVALIDARG);
  // Selected into a DC, the bitmap draws from it; taken out, from its own.
  HDC memory = CreateCompatibleDC(nullptr);
  // A non-null start value proves that SelectPicture itself reports "no previous DC" as null.
  HDC was = reinterpret_cast<HDC>(1);
  OLE_HANDLE bitmap = 0;
  ASSERT_EQ(picture->SelectPicture(memory, &was, &bitmap), S_OK);
  EXPECT_EQ(was, nullptr);
  HDC current = nullptr;
  picture->get_CurDC(&current);
  EXPECT_EQ(current, memory);
  EXPECT_EQ(GetPixel(memory, 0, 0) & 0xFFFFFF, kRed);
  // Passing null takes the bitmap out of the memory DC and returns that DC as the previous one.
  // This comes before DeleteDC, so the picture is not left pointing at a deleted DC.
  ASSERT_EQ(picture->SelectPicture(nullptr, &was, nullptr), S_OK);
  EXPECT_EQ(was, memory);
  DeleteDC(memory);
  EXPECT_EQ(picture->set_hPal(0), E_NOTIMPL);
}

TEST(OlePicture, LateBindingReadsTheProperties) {
  ks::ComPtr<IStream> stream;
  ASSERT_EQ(ks::CreateMemoryStream(stream.Put()), S_OK);
  const std::string bytes = SampleBytes("drawing.wmf");
  stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
  stream->Seek(0, STREAM_SEEK_SET, nullptr);
  ks::ComPtr<IDispatch> picture;
  ASSERT_EQ(OleLoadPicture(stream.Get(), 0, FALSE, ks::IidOf<IDispatch>(), picture.PutVoid()), S_OK);
  DISPPARAMS none{};
  ks::Variant type, width;
  // Member 3 is the type and member 4 the width, each read as a property without arguments.
  ASSERT_EQ(picture->Invoke(3, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &type, nullptr, nullptr), S_OK);
  ASSERT_EQ(picture->Invoke(4, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &width, nullptr, nullptr), S_OK);
  EXPECT_EQ(type.vt, VT_I2);
  EXPECT_EQ(type.iVal, PICTYPE_METAFILE);
  EXPECT_EQ(width.lVal, 5292);
}

TEST(OlePicture, BadBytesAndPathsAreRefused) {
  std::string truncatedIcon = ole_picture_samples::IconOf(SampleBytes("red-blue.png"), 4, 2, 32);
  // The icon header takes 22 bytes, so 18 bytes of the image remain while the directory entry
  // still states its full size.
  truncatedIcon.resize(40);
  std::string badWmfBox = SampleBytes("drawing.wmf");
  badWmfBox[14] = badWmfBox[15] = 0;  // no units per inch
  std::string hugeEmf = SampleBytes("drawing.emf");
  const int32_t hugeBounds[] = {-1409285995, 0, 1073741823, 10};  // wider than any picture
  // The bounds follow the record's type and size fields, at offset 8. Right minus left is
  // 1073741823 + 1409285995 = 2483027818, which overflows a signed 32-bit integer.
  std::memcpy(hugeEmf.data() + 8, hugeBounds, sizeof hugeBounds);
  // Entries containing zero bytes pass their length, because a plain literal would end at the
  // first zero.
  const struct {
    const char* name;
    std::string bytes;
  } bad[] = {
      {"empty", ""},
      {"text", "not a picture at all"},
      {"truncated png", SampleBytes("red-blue.png").substr(0, 40)},
      {"icon past its end", truncatedIcon},
      {"icon without images", std::string("\0\0\1\0\0\0", 6)},
      {"wmf without units", badWmfBox},
      {"emf header only", SampleBytes("drawing.emf").substr(0, 100)},
      {"emf bounds past any size", hugeEmf},
      {"gif canvas of 100 M pixels", std::string("GIF89a\x03\x2c\x2e\x23\x80\0\0\x7f\xff\xff\xff\0\0,\0\0\0\0\x01\0"
                                                  "\x01\0\0\x02\x02\x44\x01\0;", 35)},
  };
  for (const auto& b : bad) {
    ks::ComPtr<IStream> stream;
    ASSERT_EQ(ks::CreateMemoryStream(stream.Put()), S_OK);
    stream->Write(b.bytes.data(), static_cast<ULONG>(b.bytes.size()), nullptr);
    stream->Seek(0, STREAM_SEEK_SET, nullptr);
    ks::ComPtr<IPicture> picture;
    EXPECT_EQ(OleLoadPicture(stream.Get(), 0, FALSE, ks::IidOf<IPicture>(), picture.PutVoid()), CTL_E_INVALIDPICTURE)
        << b.name;
    // A refused load must also leave the caller's pointer null.
    EXPECT_FALSE(picture) << b.name;
  }
  ks::testing::ScratchFolder dir;
  ks::ComPtr<IPicture> picture;
  ks::wstring missing = dir.Wide("missing.png"), folder = dir.Wide(), url = u"http://example.com/a.png";
  EXPECT_EQ(OleLoadPicturePath(missing.data(), nullptr, 0, 0, ks::IidOf<IPicture>(), picture.PutVoid()),
            CTL_E_FILENOTFOUND);
  // A folder gets the same error as a missing file.
  EXPECT_EQ(OleLoadPicturePath(folder.data(), nullptr, 0, 0, ks::IidOf<IPicture>(), picture.PutVoid()),
            CTL_E_FILENOTFOUND);
  EXPECT_EQ(OleLoadPicturePath(url.data(), nullptr, 0, 0, ks::IidOf<IPicture>(), picture.PutVoid()),
            INET_E_UNKNOWN_PROTOCOL);
  std::ofstream(dir.File("a.png"), std::ios::binary) << SampleBytes("red-blue.png");
  ks::wstring fileUrl = u"file://" + dir.Wide("a.png");
  EXPECT_EQ(OleLoadPicturePath(fileUrl.data(), nullptr, 0, 0, ks::IidOf<IPicture>(), picture.PutVoid()), S_OK);
  ks::ComPtr<IStorage> wrong;
  // This URL has just loaded as a picture, so only the requested interface can cause the failure.
  EXPECT_EQ(OleLoadPicturePath(fileUrl.data(), nullptr, 0, 0, ks::IidOf<IStorage>(), wrong.PutVoid()), E_NOINTERFACE);
}

}  // namespace
