// The component's file-name dialog: its filter list (the native files, the
// extra filters, the import formats of the registry, a full buffer), the
// extension a Save As name gets, the export dialog's one filter and a
// cancelled dialog; the Asian languages of the note commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/viewer3d/src/dialogs/viewer_name_dialog.h"
#include "components/viewer3d/src/viewer_texts.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/dialog.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/window.h"
#include "testing/fresh_registry.h"
#include "utility/vel_resource_dll.h"

namespace {

using ksviewer::ViewerNameDialog;

// The list's pairs, text then pattern; empty when it is not closed by an
// empty entry.
std::vector<std::pair<std::u16string, std::u16string>> Pairs(const std::u16string& list) {
  // Each entry ends with a zero and one more zero closes the list. For "A\0*.a\0\0" the zeros at 1
  // and 5 give the pair A and *.a, at becomes 6, and 6 + 1 equals the size of 7.
  std::vector<std::pair<std::u16string, std::u16string>> pairs;
  size_t at = 0;
  while (at < list.size() && list[at]) {
    const size_t text = list.find(u'\0', at);
    const size_t pattern = list.find(u'\0', text + 1);
    if (pattern == std::u16string::npos) return {};
    pairs.emplace_back(list.substr(at, text - at), list.substr(text + 1, pattern - text - 1));
    at = pattern + 1;
  }
  // The closing zero must be the last character, so a list with padding or leftovers behind it
  // comes back empty and fails the comparison.
  if (at + 1 != list.size()) return {};
  return pairs;
}

class ViewerFilters : public ks::testing::FreshRegistryWithCom {
 protected:
  // The folder is set before a test can run a dialog, since dialogs take their resources from it.
  ViewerFilters() { VelSetResourceFolder(ks::ToUtf16(KESTRANE_BIN_DIR).c_str()); }
  // An import format and its extensions under HKEY_LOCAL_MACHINE.
  void AddFormat(const std::u16string& name, std::initializer_list<const char16_t*> extensions) {
    // A format is a key and its extensions are subkeys without values. The format's key stays open
    // until the subkeys have been made under it.
    HKEY format = Create(HKEY_LOCAL_MACHINE, (u"SOFTWARE\\Orvane\\Import Filters\\" + name).c_str());
    for (const char16_t* extension : extensions) RegCloseKey(Create(format, extension));
    RegCloseKey(format);
  }
  // Runs the dialog of `type` answered by `answer`; the path it chose or "-".
  std::u16string Chosen(ViewerNameDialog& dialog, ViewerNameDialog::Type type,
                        const std::function<void(ks::ui::ModalScript&)>& answer) {
    // Run does not return until the dialog closes, so all the answers are queued beforehand. The
    // title is read in the first step, before the steps of the test can close the dialog.
    ks::ui::ModalScript script;
    script.Inspect([&](HWND d) {
      WCHAR text[64] = {};
      GetWindowTextW(d, text, 64);
      title = text;
    });
    answer(script);
    // The buffer starts as "-", which is no path a dialog would give, so a test can tell an
    // untouched result from a chosen one.
    WCHAR result[ViewerNameDialog::kFileLength] = u"-";
    dialog.Run(nullptr, result, type);
    return result;
  }

  std::u16string title;
};

// The formats and their extensions come in the registry's order (by name).
TEST_F(ViewerFilters, ListsNativeExtraAndImportFormatsInOrder) {
  AddFormat(u"IGES", {u".igs", u".iges"});
  AddFormat(u"PROE", {u".prt"});
  ViewerNameDialog dialog;
  dialog.AddFilter(u"Text Files (*.txt)", u"*.txt");
  using Pair = std::pair<std::u16string, std::u16string>;
  // The patterns follow the registry's order, not the order of adding: .igs was added first but
  // *.iges is listed first. The .prt format brings a second pattern, so that a name such as
  // bracket.prt.3 matches too.
  EXPECT_EQ(Pairs(dialog.BuildFilter(false)), (std::vector<Pair>{
                                                  {u"Kestrane Files (*.3D)", u"*.3D"},
                                                  {u"Text Files (*.txt)", u"*.txt"},
                                                  {u"IGES Files (*.iges;*.igs)", u"*.iges;*.igs"},
                                                  {u"PROE Files (*.prt;*.prt.*)", u"*.prt;*.prt.*"},
                                              }));
  // The same dialog is asked again, so the list is built anew from the current switches. The
  // import formats vanish although their keys still exist, while the added text filter stays.
  dialog.SetNoNativeFiles(true);
  dialog.SetNoImportFilters(true);
  EXPECT_EQ(Pairs(dialog.BuildFilter(true)),
            (std::vector<Pair>{{u"All Files (*.*)", u"*.*"}, {u"Text Files (*.txt)", u"*.txt"}}));
}

TEST_F(ViewerFilters, AFullListLeavesOutWhatDoesNotFit) {
  ViewerNameDialog dialog;
  // This entry takes 4900 + 3 characters and two zeros, 4905 in all. The next would need 4 + 200 +
  // 2 = 206 and is left out, but the last needs just 5 + 3 + 2 = 10 and still fits, so one refused
  // entry does not end the list.
  dialog.AddFilter(std::u16string(4900, u'x').c_str(), u"*.x");
  dialog.AddFilter(u"Long", std::u16string(200, u'y').c_str());
  dialog.AddFilter(u"Short", u"*.s");
  const std::u16string list = dialog.BuildFilter(false);
  EXPECT_LE(list.size(), ViewerNameDialog::kFilterLength);
  const auto pairs = Pairs(list);
  ASSERT_EQ(pairs.size(), 3u) << "the native files, the long text and the short filter: the long pattern is left out";
  EXPECT_EQ(pairs[2].first, u"Short");
}

TEST_F(ViewerFilters, SaveAsNamesGetTheNativeExtensionOnlyUnderItsFilter) {
  ViewerNameDialog dialog;
  dialog.SetNoImportFilters(true);
  dialog.AddFilter(u"Text Files (*.txt)", u"*.txt");
  dialog.SetInitialPath(u"/tmp/Bracket.3D");
  const std::u16string folder = ks::ToUtf16(folder_.path());
  EXPECT_EQ(Chosen(dialog, ViewerNameDialog::kSaveAs,
                   [&](ks::ui::ModalScript& s) {
                     s.Inspect([&](HWND d) {
                        // The type buttons are numbered from kFileDialogFirstType in filter order:
                        // + 0 is the native files, + 1 the text files, and + 2 would be a third
                        // filter.
                        EXPECT_EQ(GetDlgItem(d, kFileDialogFirstType + 2), nullptr) << "two filters, no all files";
                        // The name is typed without an extension while the first filter is still
                        // selected, so .3D is added.
                        SetDlgItemTextW(d, kSaveFileNameField, (folder + u"/Plan").c_str());
                      }).Click(IDOK);
                   }),
            folder + u"/Plan.3D");
  EXPECT_EQ(title, u"Save As");
  EXPECT_EQ(Chosen(dialog, ViewerNameDialog::kSaveAs,
                   [&](ks::ui::ModalScript& s) {
                     // The text filter is selected before OK. The name then stays as typed, and no
                     // .txt is added either.
                     s.Click(kFileDialogFirstType + 1)
                         .Inspect([&](HWND d) { SetDlgItemTextW(d, kSaveFileNameField, (folder + u"/Notes").c_str()); })
                         .Click(IDOK);
                   }),
            folder + u"/Notes");
  EXPECT_EQ(Chosen(dialog, ViewerNameDialog::kSaveAs, [](ks::ui::ModalScript& s) { s.Click(IDCANCEL); }), u"-")
      << "a cancelled dialog leaves the result as it was";
}

TEST_F(ViewerFilters, ExportShowsItsOneFilterAndKeepsTheNameAsTyped) {
  ViewerNameDialog dialog;
  dialog.SetExportFilter(u"Bitmap Files (*.bmp)", u"*.bmp");
  const std::u16string folder = ks::ToUtf16(folder_.path());
  std::u16string type;
  EXPECT_EQ(Chosen(dialog, ViewerNameDialog::kExport,
                   [&](ks::ui::ModalScript& s) {
                     s.Inspect([&](HWND d) {
                        WCHAR text[64] = {};
                        GetDlgItemTextW(d, kFileDialogFirstType, text, 64);
                        type = text;
                        // The export filter stands alone: neither the native files nor an import
                        // format gets a button beside it.
                        EXPECT_EQ(GetDlgItem(d, kFileDialogFirstType + 1), nullptr);
                        SetDlgItemTextW(d, kSaveFileNameField, (folder + u"/Shot").c_str());
                      }).Click(IDOK);
                   }),
            folder + u"/Shot");
  EXPECT_EQ(title, u"Export");
  EXPECT_EQ(type, u"Bitmap Files (*.bmp)");
}

TEST(ViewerLanguage, AsianLanguages) {
  // The whole identifier decides, not just its language part: 1028 and 3076 share the same low ten
  // bits (the value 4), yet the first is accepted here and the second refused below.
  for (LANGID id : {1028, 1041, 1042, 1054, 2052}) EXPECT_TRUE(ksviewer::IsAsianLanguage(id)) << id;
  for (LANGID id : {1033, 1031, 3076, 0}) EXPECT_FALSE(ksviewer::IsAsianLanguage(id)) << id;
}

}  // namespace
