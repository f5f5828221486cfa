// The file dialogs' filter list from its flag bits and the import
// manager's installed importers, its 5000-character limit, and the
// setters that refuse a text too long for their buffers.
#include <sys/stat.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/src/dialogs/ks3_get_open_file_dialog.h"
#include "framework/tests/documents_fixture.h"

namespace {

using Pairs = std::vector<std::pair<std::u16string, std::u16string>>;

// The filter text's pairs, read up to its closing empty text.
Pairs PairsOf(const KS3_GetFileDialogBase& dialog) {
  Pairs pairs;
  // The text is a row of description, zero, pattern, zero, and an empty description ends it. "All
  // Files (*.*)" has 15 characters, so p moves on 16 to reach its pattern "*.*", then 4 more to
  // the next pair.
  for (const WCHAR* p = dialog.GetFilter(); *p;) {
    std::u16string description(p);
    p += description.size() + 1;
    std::u16string pattern(p);
    p += pattern.size() + 1;
    pairs.emplace_back(std::move(description), std::move(pattern));
  }
  return pairs;
}

class FileDialogFilter : public DocumentsTest {};

TEST_F(FileDialogFilter, FlagsGiveTheirPairsInOrderAndTheImportersButTheNativeOne) {
  KS3_GetOpenFileDialog dialog(probe.Get());
  EXPECT_EQ(PairsOf(dialog), (Pairs{{u"All Files (*.*)", u"*.*"}}));  // the default
  // Adding a filter does not list it yet: the cases without kExtraFilters must come out without
  // the Notes pair.
  dialog.AddExtraFilter(u"Notes (*.txt)", u"*.txt");
  // The order of the pairs is fixed by the dialog and not by how the flags are written: the second
  // case names all files first and still expects it last.
  const struct {
    int flags;
    Pairs pairs;
  } cases[] = {
      {KS3_GetFileDialogBase::kProductFilter | KS3_GetFileDialogBase::kImporterFilters |
           KS3_GetFileDialogBase::kAllFilesFilter,
       {{u"Kestrane Files (*.3D)", u"*.3D"},
        {u"KSDEMO Files (*.KSDEMO)", u"*.KSDEMO"},
        {u"PROE Files (*.PRT;*.PRT.*;*.ASM;*.ASM.*)", u"*.PRT;*.PRT.*;*.ASM;*.ASM.*"},
        {u"All Files (*.*)", u"*.*"}}},
      {KS3_GetFileDialogBase::kAllFilesFilter | KS3_GetFileDialogBase::kExtraFilters |
           KS3_GetFileDialogBase::kImageFilter,
       {{u"Image Files (*.BMP;*.DIB;*.GIF;*.JPG;*.JPEG;*.PNG;*.TIF;*.TIFF;*.EXIF;*.EMF;*.WMF)",
         u"*.BMP;*.DIB;*.GIF;*.JPG;*.JPEG;*.PNG;*.TIF;*.TIFF;*.EXIF;*.EMF;*.WMF"},
        {u"Notes (*.txt)", u"*.txt"},
        {u"All Files (*.*)", u"*.*"}}},
      {KS3_GetFileDialogBase::kProductFilter, {{u"Kestrane Files (*.3D)", u"*.3D"}}},
  };
  // One dialog serves all cases, so each BuildFilter has to replace the list of the call before
  // and not append to it.
  for (const auto& c : cases) {
    dialog.BuildFilter(c.flags);
    EXPECT_EQ(PairsOf(dialog), c.pairs) << c.flags;
    EXPECT_EQ(dialog.GetFilterCount(), static_cast<int>(c.pairs.size())) << c.flags;
  }
  dialog.ClearFilterList();
  dialog.BuildFilter(KS3_GetFileDialogBase::kExtraFilters);
  EXPECT_EQ(dialog.GetFilterCount(), 0);
  // An empty list is still a readable text whose first character is the closing zero.
  EXPECT_EQ(dialog.GetFilter()[0], 0);
}

TEST_F(FileDialogFilter, WithoutTheImportManagerThereAreNoImporterPairs) {
  ks::testing::ScratchFolder empty;
  // The registry root now points to an empty folder, so no import manager is found there. The
  // folder is declared first and therefore outlives the root that uses it.
  ks::testing::ScopedRegistryRoot bare(empty.path());
  KS3_GetOpenFileDialog dialog(probe.Get());
  dialog.BuildFilter(KS3_GetFileDialogBase::kImporterFilters | KS3_GetFileDialogBase::kAllFilesFilter);
  EXPECT_EQ(PairsOf(dialog), (Pairs{{u"All Files (*.*)", u"*.*"}}));
}

TEST_F(FileDialogFilter, TheListEndsBeforeThePairThatDoesNotFit) {
  KS3_GetOpenFileDialog dialog(probe.Get());
  // 480 + 1 + 18 + 1 makes 500. Nine pairs take 4500 characters; a tenth would fill all 5000 and
  // push the closing zero to 5001.
  const std::u16string description(480, u'd'), pattern(18, u'p');  // 500 characters a pair with its terminators
  for (int i = 0; i < 12; ++i) dialog.AddExtraFilter(description.c_str(), pattern.c_str());
  dialog.BuildFilter(KS3_GetFileDialogBase::kExtraFilters | KS3_GetFileDialogBase::kAllFilesFilter);
  EXPECT_EQ(dialog.GetFilterCount(), 9);  // a tenth would leave no room for the closing empty text
  const Pairs pairs = PairsOf(dialog);
  EXPECT_EQ(pairs.size(), 9u);
  // The short "All Files" pair needs 20 characters and would still fit after 4500, but the list
  // ends at the first pair that does not, so the last one is an extra filter.
  EXPECT_EQ(pairs.back().second, pattern);
}

TEST_F(FileDialogFilter, TextsTooLongForTheirBuffersAreRefusedNotCut) {
  KS3_GetOpenFileDialog dialog(probe.Get());
  // With its terminator the first name takes 260 characters, the most that is accepted; the second
  // is one over.
  const std::u16string name259(259, u'f'), name260(260, u'f');
  EXPECT_TRUE(dialog.SetFileName(name259.c_str()));
  EXPECT_FALSE(dialog.SetFileName(name260.c_str()));
  WCHAR file[KS3_GetFileDialogBase::kFileLength];
  dialog.GetFileName(file);
  // The refused name has left the accepted one in place.
  EXPECT_EQ(std::u16string(file), name259);
  // Null is accepted and empties the name.
  EXPECT_TRUE(dialog.SetFileName(nullptr));
  dialog.GetFileName(file);
  EXPECT_EQ(file[0], 0);
  EXPECT_TRUE(dialog.SetTitle(std::u16string(255, u't').c_str()));
  EXPECT_FALSE(dialog.SetTitle(std::u16string(256, u't').c_str()));
  // The extension has the same limit as the title: 255 characters fit, 256 do not.
  EXPECT_FALSE(dialog.SetDefaultExtension(std::u16string(256, u'e').c_str()));
  EXPECT_TRUE(dialog.SetDefaultExtension(u"3D"));
  EXPECT_EQ(std::u16string(dialog.GetDefaultExtension()), u"3D");
}

TEST_F(FileDialogFilter, AReadOnlyFileIsSeenAsOne) {
  KS3_GetOpenFileDialog dialog(probe.Get());
  const std::string file = Write("Plan.3D");
  dialog.SetFileName(ks::ToUtf16(file).c_str());
  EXPECT_FALSE(dialog.IsReadOnlyFile());
  chmod(file.c_str(), 0444);
  // No new SetFileName since the first answer: the file is looked at on each call, so a change of
  // its mode shows at once.
  EXPECT_TRUE(dialog.IsReadOnlyFile());
  chmod(file.c_str(), 0644);
  dialog.SetFileName(ks::ToUtf16(scratch.File("missing.3D")).c_str());
  // A file that does not exist counts as writable, so a new name is not refused as read only.
  EXPECT_FALSE(dialog.IsReadOnlyFile());
}

}  // namespace
