// Saving: "Save" of a package (its start view recorded once, a start view
// of the document's own kept), of files the control cannot write back,
// "SaveAs" to a new path and to a folder that cannot be written, the
// workspace's scene description and binaries before and after the load
// (the workspace's own file never copied onto itself), and the thumbnail.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "components/viewer3d/src/saving/preview_image.h"
#include "components/viewer3d/src/saving/whole_file_copy.h"
#include "components/viewer3d/tests/viewer_fixture.h"
#include "framework/src/documents/ks3_view_obj_descriptor.h"
#include "viewer3d/iorbis.h"

namespace {

using viewer_test::Shell;
using viewer_test::ViewerTest;

// Reads in binary mode so that comparisons are byte for byte. A file that cannot be opened comes
// back as an empty string.
std::string Slurp(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}


class ViewerSaveTest : public ViewerTest {
 protected:
  // A .3D package of one grid, as the open tests make it.
  std::string Package(const std::string& name) {
    // The grid is moved, not copied, into the source folder under the fixed name that the scene
    // description refers to. `name` keeps the folder, grid and package of one call apart from
    // those of another.
    const std::string folder = scratch.File(name + ".src");
    std::filesystem::create_directories(folder);
    std::filesystem::rename(Grid(name + ".qvm"), folder + "/grid.qvm");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the packer reads it.
    std::ofstream(folder + "/view3D.xml")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<ks:OXSCENE xmlns:ks=\"http://www.orvane.com/kestrane\" INFO=\"Kestrane \">\n"
           "<ks:GEOMETRY ID=\"grid\">grid.qvm</ks:GEOMETRY>\n</ks:OXSCENE>\n";
    const std::string package = scratch.File(name + ".3D");
    // The single quotes keep paths with blanks whole in the shell. EXPECT is used because ASSERT
    // cannot appear in a function that returns a value.
    EXPECT_EQ(std::system((std::string(KESTRANE_BIN_DIR) + "/package3d pack '" + folder + "' '" + package + "'").c_str()), 0);
    return package;
  }
  // Open can return before the model is there, so the helper also waits for the load. A failed
  // ASSERT leaves only this helper; the calling test goes on.
  void OpenLoaded(const std::string& file) {
    ASSERT_TRUE(Perform(u"Open", Quote(file)));
    ASSERT_TRUE(WaitFor([&] { return component->IsModelLoaded(); })) << file;
  }
  // The name of a view; "-" for none (or no name).
  std::string ViewName(LONG view) {
    ks::Bstr name;
    if (FAILED(component->GetOrbis()->ViewGetName(view, name.Out())) || ks::BstrView(name.Get()).empty()) return "-";
    return ks::ToUtf8(ks::BstrView(name.Get()));
  }
  // Stays -1 if the control hands back no start view.
  LONG StartView() {
    LONG start = -1;
    component->GetOrbis()->ViewGetStart(&start);
    return start;
  }
  bool Changed() {
    VARIANT_BOOL changed = VARIANT_FALSE;
    Viewer()->GetHasChanged(&changed);
    return changed == VARIANT_TRUE;
  }
};

// The empty classes share the helpers above and only give the tests separate suite names, so each
// group can be run by itself.
class ViewerSave : public ViewerSaveTest {};
class ViewerStartView : public ViewerSaveTest {};
class ViewerPreview : public ViewerSaveTest {};

TEST_F(ViewerStartView, ASaveRecordsOneHiddenStartViewAndKeepsTheDocumentsOwn) {
  const std::string package = Package("doc");
  Start();
  OpenLoaded(package);
  // Set by hand, as opening leaves nothing to save; the later check of Changed then shows that the
  // save cleared the mark.
  Viewer()->SetHasChanged(VARIANT_TRUE);
  VARIANT_BOOL saved = VARIANT_FALSE;
  ASSERT_EQ(Viewer()->Save(&saved), S_OK);
  EXPECT_EQ(saved, VARIANT_TRUE) << (answers.texts.empty() ? "" : answers.texts.front());
  EXPECT_FALSE(Changed());
  EXPECT_EQ(Status(), "The document is saved.");
  const LONG first = StartView();
  EXPECT_EQ(ViewName(first), "Panoptic40 Start View");
  // testzip returns None when every entry of the archive passes its checksum, so the saved package
  // is still a readable zip.
  EXPECT_EQ(Shell("python3 -c \"import zipfile,sys; print(zipfile.ZipFile(sys.argv[1]).testzip())\" '" + package + "'"),
            "None\n");

  // A second save replaces the component's start view by one from the camera.
  ASSERT_TRUE(Perform(u"Save"));
  const LONG second = StartView();
  EXPECT_EQ(ViewName(second), "Panoptic40 Start View");
  EXPECT_NE(second, first);
  EXPECT_EQ(ViewName(first), "-") << "the first one is gone";
  LONG view = -1;
  // `view` is both input and output: ViewGetNext receives the current id and replaces it with the
  // following one. The walk ends on a failed call or a negative id.
  for (HRESULT hr = component->GetOrbis()->ViewGetFirst(&view); SUCCEEDED(hr) && view >= 0;
       hr = component->GetOrbis()->ViewGetNext(&view))
    EXPECT_NE(view, second) << "hidden from the list of views";

  // A start view of the document's own stays.
  IOrbis* control = component->GetOrbis();
  LONG own = -1, answer = 0;
  ASSERT_EQ(control->NewView(&own), S_OK);
  control->ViewSetName(own, ks::Bstr(u"Front of the part"), &answer);
  control->ViewSetAsStart(own, &answer);
  ASSERT_TRUE(Perform(u"Save"));
  EXPECT_EQ(StartView(), own);
}

// Two different refusals: a QVM, which is not a package, and a package whose file is read-only.
// Both must end with the same message, the change mark still set and the bytes on disk untouched.
TEST_F(ViewerSave, FilesTheControlCannotWriteBackFailAndStayAsTheyWere) {
  const std::string qvm = Grid("part.qvm");
  const std::string locked = Package("locked");
  chmod(locked.c_str(), 0444);
  Start();
  for (const std::string& file : {qvm, locked}) {
    OpenLoaded(file);
    const std::string before = Slurp(file);
    Viewer()->SetHasChanged(VARIANT_TRUE);
    // Cleared for each file; otherwise the message from the first round would satisfy the search
    // in the second.
    answers.texts.clear();
    // Starts as true so that the false checked below must come from Save. The call itself still
    // returns S_OK: a refused save is reported through this argument, not through the HRESULT.
    VARIANT_BOOL saved = VARIANT_TRUE;
    ASSERT_EQ(Viewer()->Save(&saved), S_OK);
    EXPECT_EQ(saved, VARIANT_FALSE) << file;
    EXPECT_TRUE(Changed()) << file << ": a failed save keeps the change";
    EXPECT_EQ(Slurp(file), before) << file;
    EXPECT_NE(std::find(answers.texts.begin(), answers.texts.end(), "The document cannot be saved."),
              answers.texts.end())
        << file;
    EXPECT_NE(Status().find("could not be saved"), std::string::npos) << Status();
  }
}

TEST_F(ViewerSave, SaveAsMovesTheDocumentOrLeavesItWhenTheFolderRefuses) {
  const std::string qvm = Grid("part.qvm");
  // A folder that cannot be written, whoever runs the test: a file's name.
  const std::string refusing = scratch.File("not a folder");
  std::ofstream(refusing) << "x";
  Start();
  OpenLoaded(qvm);
  EXPECT_FALSE(Perform(u"SaveAs", Quote(refusing + "/part.3D")));
  EXPECT_EQ(ks::ToUtf8(ks::WView(component->GetDocument()->GetSource())), qvm) << "the document stays";
  EXPECT_FALSE(std::filesystem::exists(refusing + "/part.3D"));
  EXPECT_NE(Status().find("could not be saved"), std::string::npos) << Status();
  EXPECT_FALSE(Perform(u"SaveAs")) << "no path";

  // The comma and blanks in the name check that a quoted path reaches the save as one argument.
  const std::string copy = scratch.File("copy, of part.3D");
  Viewer()->SetHasChanged(VARIANT_TRUE);
  VARIANT_BOOL saved = VARIANT_FALSE;
  ASSERT_EQ(Viewer()->SaveAs(ks::Bstr(Quote(copy)), &saved), S_OK);
  EXPECT_EQ(saved, VARIANT_TRUE);
  EXPECT_EQ(ks::ToUtf8(ks::WView(component->GetDocument()->GetSource())), copy);
  EXPECT_FALSE(Changed());
  EXPECT_TRUE(Called("UpdateInterface 20"));
  // The document was opened from a QVM, yet the new file must be a package, so the scene
  // description is looked for among its entries.
  EXPECT_EQ(Shell("python3 -c \"import zipfile,sys; print('view3D.xml' in zipfile.ZipFile(sys.argv[1]).namelist())\" '" + copy + "'"),
            "True\n");
}

// A workspace scene: SaveXML and SaveBinaries copy its files while it was
// never loaded (the workspace's own file left as it is), and ask the
// control once it is.
TEST_F(ViewerSave, WorkspaceFilesBeforeAndAfterTheLoad) {
  // Both folders end in a slash because file names are appended to them directly.
  const std::string folder = scratch.File("work") + "/";
  const std::string other = scratch.File("other") + "/";
  std::filesystem::create_directories(folder);
  std::filesystem::create_directories(other);
  std::filesystem::rename(Grid("grid.qvm"), folder + "grid.qvm");
  std::ofstream(folder + "plv_{u1}.xml")
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<ks:OXSCENE xmlns:ks=\"http://www.orvane.com/kestrane\" INFO=\"Kestrane \">\n"
         "<ks:GEOMETRY ID=\"grid\">grid.qvm</ks:GEOMETRY>\n</ks:OXSCENE>\n";
  // The workspace's binary shares the stem of its scene, "plv_" and the UID set below.
  // SaveBinaries is expected to find it by that name.
  std::filesystem::copy_file(folder + "grid.qvm", folder + "plv_{u1}.QVM");
  const std::string scene = Slurp(folder + "plv_{u1}.xml");
  Start();
  Viewer()->SetUID(ks::Bstr(u"{u1}"));
  Viewer()->SetWorkingFolder(ks::Bstr(Quote(folder)));
  // This only names the scene. All the checks up to the second SaveBinaries depend on the load
  // still being deferred.
  ASSERT_TRUE(Perform(u"OpenXML", Quote(folder + "plv_{u1}.xml")));
  ASSERT_TRUE(component->IsDeferredLoad());

  EXPECT_FALSE(Perform(u"SaveXML")) << "no folder: nothing done";
  // Source and target are the same file here, so a plain copy could empty it before reading it;
  // the next check compares it with the text taken at the start.
  EXPECT_TRUE(Perform(u"SaveXML", Quote(folder))) << "into its own folder";
  EXPECT_EQ(Slurp(folder + "plv_{u1}.xml"), scene) << "the scene file left whole";
  EXPECT_TRUE(Perform(u"SaveXML", Quote(other)));
  EXPECT_EQ(Slurp(other + "plv_{u1}.xml"), scene);
  EXPECT_TRUE(Called("SetDocSetting {u1} SplitbarPos 250")) << "the settings follow the scene";
  EXPECT_TRUE(Perform(u"SaveBinaries", Quote(other)));
  // The source was written above and is not empty, so a missing copy, which Slurp reads as empty,
  // cannot pass.
  EXPECT_EQ(Slurp(other + "plv_{u1}.QVM"), Slurp(folder + "plv_{u1}.QVM")) << "the binaries beside the scene";
  EXPECT_TRUE(component->IsDeferredLoad()) << "the verbs never load";
  for (const auto& entry : std::filesystem::directory_iterator(other))
    EXPECT_EQ(entry.path().extension() == ".part", false) << entry.path();

  // The member loads first; then the control writes.
  const std::string loaded = scratch.File("loaded") + "/";
  std::filesystem::create_directories(loaded);
  VARIANT_BOOL saved = VARIANT_FALSE;
  // Called as a member, SaveBinaries loads the deferred scene before writing, unlike the verb of
  // the same name run through Perform above. This is the step that ends the deferred state.
  ASSERT_EQ(Viewer()->SaveBinaries(ks::Bstr(ks::ToUtf16(loaded)), &saved), S_OK);
  EXPECT_EQ(saved, VARIANT_TRUE);
  EXPECT_FALSE(component->IsDeferredLoad());
  // The load may finish after the call returns, and the SaveXML below is meant to test the
  // control's own writing of a loaded scene.
  ASSERT_TRUE(WaitFor([&] { return component->IsModelLoaded(); }));
  EXPECT_TRUE(Perform(u"SaveXML", Quote(loaded)));
  // With --noout xmllint prints nothing for well-formed XML, so empty output means the file
  // parses.
  EXPECT_EQ(Shell("xmllint --noout '" + loaded + "plv_{u1}.xml'"), "");
  EXPECT_NE(Slurp(loaded + "plv_{u1}.xml").find("GEOMETRY"), std::string::npos);
}

TEST(ViewerPreviewSize, ScalesToAHundredAndTwentyWide) {
  // The width becomes 120 and the height is scaled by the same factor, rounded down: 150 * 120 /
  // 200 = 90, while 5 * 120 / 1000 = 0.6 gives 0. A zero width gives 0 x 0, as there is nothing to
  // divide by.
  struct Case {
    UINT width, height, thumbWidth, thumbHeight;
  } cases[] = {{200, 150, 120, 90}, {300, 100, 120, 40}, {1000, 5, 120, 0}, {0, 10, 0, 0}};
  for (const Case& c : cases) {
    const ksviewer::PreviewSize size = ksviewer::PreviewSizeOf(c.width, c.height);
    EXPECT_EQ(size.width, c.thumbWidth) << c.width << "x" << c.height;
    EXPECT_EQ(size.height, c.thumbHeight) << c.width << "x" << c.height;
  }
}

TEST_F(ViewerPreview, LeavesOnlyTheThumbnailAndNoFullImageOnAFailure) {
  Start();
  OpenLoaded(Grid("part.qvm"));
  const std::string folder = scratch.File("preview") + "/";
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(Perform(u"SavePreview", Quote(folder)));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  // Comparing the whole list also proves that the full-size image is gone after a successful save.
  EXPECT_EQ(names, std::vector<std::string>{"BirdEye.bmp"});
  const std::string size = Shell("identify -format '%m %w' '" + folder + "BirdEye.bmp'");
  // Only the start of the format name is compared, so a variant such as BMP3 passes too; the width
  // must be exactly 120.
  EXPECT_TRUE(size.starts_with("BMP") && size.ends_with(" 120")) << size;

  // This folder is never created, so the preview has nowhere to write. The last two checks call
  // the scaling step directly with a source that does not exist: it must return false and leave no
  // target file.
  const std::string missing = scratch.File("missing") + "/";
  EXPECT_FALSE(Perform(u"SavePreview", Quote(missing)));
  EXPECT_FALSE(std::filesystem::exists(missing + "BirdEyeFull.bmp"));
  EXPECT_FALSE(ksviewer::WritePreviewImage(ks::ToUtf16(missing + "none.bmp"), ks::ToUtf16(folder + "x.bmp")));
  EXPECT_FALSE(std::filesystem::exists(folder + "x.bmp"));
}

}  // namespace
