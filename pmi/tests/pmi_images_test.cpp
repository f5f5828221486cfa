// The label cells as PNG files: names, what outside readers see in them,
// loading them back (colour kept, alpha from the colour, cells that hold
// pixels kept), storages, and folders that cannot be written.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/com/storage.h"
#include "platform/gdiplus/image_encoders.h"
#include "pmi/src/labels/image_encoder_clsid.h"
#include "pmi/tests/note_fixture.h"
#include "testing/scratch_folder.h"

namespace {

using PmiImages = pmi_test::ComTest;

using pmi_test::LayOut;
using pmi_test::MakeNote;

// The name of a one-cell note's file. A note of several cells adds column and row before the
// extension, so this name does not fit it.
std::string ImageFile(pmi::KS_Note& note) {
  LONG id = 0;
  note.get_ID(&id);
  return "NOTE_" + std::to_string(id) + ".png";
}

// What a command prints, and whether it succeeded.
bool RunCommand(const std::string& command, std::string* output) {
  // The error output is joined to the normal output, so a failing command shows its reason in the
  // test's message.
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return false;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe)) *output += buffer;
  // pclose gives the command's exit status, so a command that ran but failed also counts as false.
  // The output is appended, so a caller that reuses its string must clear it first.
  return pclose(pipe) == 0;
}

TEST_F(PmiImages, EncoderClsidFindsThePngEncoderOnly) {
  CLSID clsid{};
  EXPECT_GE(pmi::GetEncoderClsid(u"image/png", &clsid), 0);
  EXPECT_EQ(clsid, Gdiplus::kPngEncoderClsid);
  // Set to another encoder beforehand, so that a write on the failing path would show. The type is
  // matched with its case, and a miss returns -1 and leaves the id as it was.
  CLSID untouched = Gdiplus::kBmpEncoderClsid;
  EXPECT_EQ(pmi::GetEncoderClsid(u"image/PNG", &untouched), -1);
  EXPECT_EQ(untouched, Gdiplus::kBmpEncoderClsid);
}

TEST_F(PmiImages, AOneCellNoteSavesOneOpaquePngThatReadersTake) {
  ks::testing::ScratchFolder dir;
  auto note = MakeNote({u"Hole 12"});
  LayOut(*note);
  ASSERT_EQ(note->SaveBinaries(ks::Bstr(dir.Wide() + u"/")), S_OK);
  const std::string file = dir.File(ImageFile(*note));
  std::string out;
  EXPECT_TRUE(RunCommand("pngcheck " + file, &out)) << out;
  out.clear();
  // Prints width, height, mode, the smallest alpha and whether all pixels are grey. The script
  // uses single quotes only, because the command line wraps it in double quotes.
  const std::string script =
      "from PIL import Image; im = Image.open('" + file +
      "'); print(im.size[0], im.size[1], im.mode, min(im.getchannel('A').getdata()),"
      " all(p[0] == p[1] == p[2] for p in im.getdata()))";
  ASSERT_TRUE(RunCommand("/usr/bin/python3 -c \"" + script + "\"", &out)) << out;
  const pmi::KS_AnnotationLabel& cell = *note->FirstCell();
  // A smallest alpha of 255 means that every pixel in the file is opaque.
  EXPECT_EQ(out, std::to_string(cell.ImageWidth()) + " " + std::to_string(cell.ImageHeight()) + " RGBA 255 True\n");
}

TEST_F(PmiImages, GridCellsAreNamedByColumnAndRow) {
  ks::testing::ScratchFolder dir;
  auto note = MakeNote({std::u16string(40, u'M')});
  LayOut(*note);
  ASSERT_EQ(note->Columns(), 2);
  ASSERT_EQ(note->SaveBinaries(ks::Bstr(dir.Wide() + u"/")), S_OK);
  LONG id = 0;
  note->get_ID(&id);
  // Column first, then row: the 40 wide letters take two columns of one row, so the first number
  // changes.
  for (const char* suffix : {"_0_0.png", "_1_0.png"}) {
    struct stat st{};
    EXPECT_EQ(stat(dir.File("NOTE_" + std::to_string(id) + suffix).c_str(), &st), 0) << suffix;
  }
}

TEST_F(PmiImages, LoadedImagesGiveTheColourBackAndAlphaItsMean) {
  ks::testing::ScratchFolder dir;
  auto note = MakeNote({u"Hole 12"});
  LayOut(*note);
  ASSERT_EQ(note->SaveBinaries(ks::Bstr(dir.Wide() + u"/")), S_OK);
  // A new cell loads the saved file the way LoadBinaries does.
  pmi::KS_AnnotationLabel loaded;
  ASSERT_TRUE(loaded.LoadFromFile(dir.Wide(ImageFile(*note))));
  const auto& drawn = note->FirstCell()->Pixels();
  // Must stop the test on a mismatch, because the loop below reads both arrays with one index.
  ASSERT_EQ(loaded.Pixels().size(), drawn.size());
  EXPECT_EQ(loaded.Pixels(), drawn);  // alpha was the mean on both sides
  // The file holds alpha 255 throughout, so the loaded alpha is worked out anew as the
  // whole-number mean of the three colours: white gives 255, black 0.
  for (size_t i = 0; i < drawn.size(); i += 4)
    ASSERT_EQ(loaded.Pixels()[i + 3], (drawn[i] + drawn[i + 1] + drawn[i + 2]) / 3);
}

TEST_F(PmiImages, LoadBinariesKeepsCellsThatHoldPixels) {
  ks::testing::ScratchFolder dir;
  auto note = MakeNote({u"Hole 12"});
  LayOut(*note);
  // A copy, not a reference, so the comparison at the end is with the pixels from before the
  // loads.
  const auto before = note->FirstCell()->Pixels();
  // A picture of another size under the note's own name: not loaded again.
  Gdiplus::Bitmap other(4, 4);
  ASSERT_EQ(other.Save(dir.Wide(ImageFile(*note)).c_str(), &Gdiplus::kPngEncoderClsid), Gdiplus::Ok);
  // Loaded twice, so that a repeated load is covered as well. Had the 4 by 4 picture been taken,
  // the cell would hold only 64 bytes.
  for (int i = 0; i < 2; ++i) ASSERT_EQ(note->LoadBinaries(ks::Bstr(dir.Wide())), S_OK);
  EXPECT_EQ(note->FirstCell()->Pixels(), before);
}

TEST_F(PmiImages, ImagesLoadFromADocumentsStorage) {
  ks::testing::ScratchFolder dir;
  auto note = MakeNote({u"Hole 12"});
  LayOut(*note);
  ASSERT_EQ(note->SaveBinaries(ks::Bstr(dir.Wide() + u"/")), S_OK);
  std::ifstream in(dir.File(ImageFile(*note)), std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ks::ComPtr<IStorage> storage;
  ASSERT_EQ(ks::CreateMemoryStorage(storage.Put()), S_OK);
  ks::ComPtr<IStream> stream;
  // Folder and file form one stream name joined by a backslash, and LoadFromStream is given the
  // same name.
  const ks::wstring name = u"part_PMI\\" + ks::ToUtf16(ImageFile(*note));
  ASSERT_EQ(storage->CreateStream(name.c_str(), STGM_CREATE | STGM_READWRITE, 0, 0, stream.Put()), S_OK);
  stream->Write(bytes.data(), ULONG(bytes.size()), nullptr);
  // Lets go of the written stream before the cell opens it for reading.
  stream.Reset();
  pmi::KS_AnnotationLabel loaded;
  ASSERT_TRUE(loaded.LoadFromStream(storage.Get(), name));
  EXPECT_EQ(loaded.Pixels(), note->FirstCell()->Pixels());
  // A name that is not in the storage gives false.
  EXPECT_FALSE(loaded.LoadFromStream(storage.Get(), u"part_PMI\\NOTE_0.png"));
}

TEST_F(PmiImages, AFolderThatCannotBeWrittenIsReported) {
  ks::testing::ScratchFolder dir;
  auto note = MakeNote({u"Hole 12"});
  LayOut(*note);
  // The test never creates this folder, and any failure code will do.
  EXPECT_TRUE(FAILED(note->SaveBinaries(ks::Bstr(dir.Wide("missing") + u"/"))));
  const ks::wstring longFolder = dir.Wide() + u"/" + ks::wstring(300, u'a') + u"/";
  // Here the code itself matters: a path that is too long is reported as such and not as a general
  // failure to write.
  EXPECT_EQ(note->SaveBinaries(ks::Bstr(longFolder)), HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE));
}

}  // namespace
