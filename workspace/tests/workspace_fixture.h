// What the workspace tests share: a workspace made through the build's
// registry, whose working folders go below a scratch root; files and
// packages written for it; the error it recorded; and the outside
// checks (Python's zipfile, xmllint) of the packages and XML it writes.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/com/apartment.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "platform/com/variant.h"
#include "testing/file_bytes.h"
#include "testing/scratch_folder.h"
#include "viewer3d/package/package_3d.h"
#include "workspace/atelier3d_ids.h"
#include "workspace/iworksheets.h"
#include "workspace/iworkspace.h"

namespace atelier3d_test {

// Gives each test a fresh workspace below its own scratch root, and wraps the COM calls so that
// tests work with plain strings, counts and flags. The static helpers take a workspace, for tests
// that compare two of them, while the overloads without one use the member. Input goes in through
// Write, Package, Properties and Catalog; output comes back through Folder, Sheet and LastError.
// Finalize also runs the outside checks on what was written. SetUp must have run before the member
// workspace is used.
class WorkspaceTest : public ::testing::Test {
 public:
  // Makes the parent folders first, so tests can name files in subfolders that do not exist yet.
  // Binary mode keeps the bytes as given, and an existing file is replaced.
  static void Write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

 protected:
  void SetUp() override {
    // The folder is made before the workspace, because MakeWorkspace hands it over as the
    // temporary folder.
    std::filesystem::create_directories(root.File("work"));
    workspace = MakeWorkspace();
  }
  void TearDown() override {
    // The reference must go before the unload call: a library whose object is still alive cannot
    // be freed.
    workspace.Reset();
    CoFreeUnusedLibraries();
  }

  ks::ComPtr<IWorkspace> MakeWorkspace() {
    ks::ComPtr<IWorkspace> ws;
    EXPECT_EQ(CoCreateInstance(CLSID_Workspace, nullptr, CLSCTX_INPROC_SERVER, IID_IWorkspace, ws.PutVoid()), S_OK);
    // EXPECT_EQ does not stop the function, so a failed creation gets here with a null pointer and
    // is returned as null.
    if (ws) ws->SetTemporaryFolder(ks::Bstr(root.Wide("work")));
    return ws;
  }

  // Callers append a file name straight to the result, so they rely on the path ending in a
  // separator. Empty means that the workspace reported no folder.
  static std::string Folder(IWorkspace* ws) {
    ks::Bstr path;
    VARIANT_BOOL ok = VARIANT_FALSE;
    EXPECT_EQ(ws->GetWorkingFolder(path.Out(), &ok), S_OK);
    return ok ? path.Utf8() : std::string();
  }
  std::string Folder() { return Folder(workspace.Get()); }

  static ks::ComPtr<IWorksheets> Sheets(IWorkspace* ws) {
    ks::ComPtr<IWorksheets> sheets;
    EXPECT_EQ(ws->GetWorksheets(sheets.Put()), S_OK);
    return sheets;
  }
  ks::ComPtr<IWorksheets> Sheets() { return Sheets(workspace.Get()); }

  static LONG Count(IWorkspace* ws) {
    // Starts at -1 so that a call that sets nothing is not mistaken for an empty list.
    LONG count = -1;
    Sheets(ws)->get_Count(&count);
    return count;
  }

  // The index counts from 1, as get_Item does. The collection hands out IDispatch, so the
  // worksheet interface is asked for separately; the result is null when either step fails.
  static ks::ComPtr<IWorksheet> Sheet(IWorkspace* ws, LONG index) {
    ks::ComPtr<IDispatch> item;
    ks::ComPtr<IWorksheet> sheet;
    if (SUCCEEDED(Sheets(ws)->get_Item(index, item.Put())) && item)
      item->QueryInterface(IID_IWorksheet, sheet.PutVoid());
    return sheet;
  }

  // Takes the getter as a member pointer, so that the name, identifier and file name share one
  // checked read.
  static std::u16string Text(IWorksheet* sheet, HRESULT (STDMETHODCALLTYPE IWorksheet::*get)(BSTR*)) {
    ks::Bstr out;
    EXPECT_EQ((sheet->*get)(out.Out()), S_OK);
    return out.Str();
  }
  static std::u16string Name(IWorksheet* sheet) { return Text(sheet, &IWorksheet::get_Name); }
  static std::u16string Uid(IWorksheet* sheet) { return Text(sheet, &IWorksheet::get_UniqueID); }
  static std::u16string File(IWorksheet* sheet) { return Text(sheet, &IWorksheet::get_XMLFileName); }
  static WorksheetType Type(IWorksheet* sheet) {
    WorksheetType type = WorksheetTypeUnknown;
    sheet->get_Type(&type);
    return type;
  }

  // The name the sheet ends up with can differ from the one asked for: a second "scene" becomes
  // "scene(1)".
  ks::ComPtr<IWorksheet> New(WorksheetType type, const char16_t* name) {
    ks::ComPtr<IWorksheet> sheet;
    EXPECT_EQ(Sheets()->New(type, ks::Bstr(name), sheet.Put()), S_OK);
    return sheet;
  }

  // The recorded error: code, title and description.
  struct Recorded {
    INT code = 0;
    std::u16string title, description;
  };
  // With no error object the result keeps code 0 and empty strings, so a test can compare the
  // fields without a null check.
  static Recorded LastError(IWorkspace* ws) {
    Recorded r;
    ks::ComPtr<IKSError> error;
    EXPECT_EQ(ws->get_LastError(error.Put()), S_OK);
    if (!error) return r;
    ks::Bstr title, description;
    error->get_Code(&r.code);
    error->get_Title(title.Out());
    error->get_Description(description.Out());
    r.title = title.Str();
    r.description = description.Str();
    return r;
  }
  Recorded LastError() { return LastError(workspace.Get()); }

  // A failed open still returns S_OK; the outcome is in the flag, and the reason is read with
  // LastError.
  bool Open(const std::string& path, ULONG flags = WorkspaceOpenFlagSilentMode) {
    VARIANT_BOOL ok = VARIANT_FALSE;
    EXPECT_EQ(workspace->Open(ks::Bstr(ks::ToUtf16(path)), flags, &ok), S_OK);
    return ok == VARIANT_TRUE;
  }
  // The target name is set first, because Finalize takes no path of its own. The package is
  // checked only after a reported success, so a test can expect false without extra failures.
  bool Finalize(IWorkspace* ws, const std::string& package) {
    VARIANT_BOOL ok = VARIANT_FALSE;
    EXPECT_EQ(ws->ChangeFileName(ks::Bstr(ks::ToUtf16(package)), &ok), S_OK);
    EXPECT_EQ(ws->Finalize(&ok), S_OK);
    if (ok == VARIANT_TRUE) ExpectSoundPackage(ws, package);
    return ok == VARIANT_TRUE;
  }
  // Every package the workspace writes: a zip Python reads whole, with the
  // package comment, and well-formed XML for its catalogue and properties.
  static void ExpectSoundPackage(IWorkspace* ws, const std::string& package) {
    // ZipNames prints the archive comment before the entries, so the text up to the first newline
    // is the comment. An empty result means that Python is missing, and the comment check is
    // skipped.
    const std::string names = ZipNames(package);
    EXPECT_NE(names, "bad") << package;
    if (!names.empty()) {
      EXPECT_EQ(names.substr(0, names.find('\n')), "3Dv1.0") << package;
    }
    for (const char* file : {"ks_catalog.xml", "properties.xml"})
      EXPECT_TRUE(WellFormed(Folder(ws) + file)) << package << " " << file;
  }

  // A package of the given files (name -> content).
  std::string Package(const std::string& name, const std::map<std::string, std::string>& files) {
    // The source folder is named after the package and emptied first. VersionRules builds "v.3D"
    // again for each case, and a properties.xml left from the case before would change the result.
    const std::string folder = root.File("src-" + name);
    std::filesystem::remove_all(folder);
    for (const auto& [file, text] : files) Write(folder + "/" + file, text);
    const std::string package = root.File(name);
    Package3D pack(ks::ToUtf16(package).c_str(), Package3D::kCreate);
    EXPECT_TRUE(pack.IsOpen() && pack.AddFolder(ks::ToUtf16(folder + "/").c_str()));
    // Closed before the path is returned, so that the caller opens a finished archive.
    pack.Close();
    return package;
  }

  // Properties(807, "Saved.XML") gives PROPERTIES holding VERSION3D 807 and SAVED_AS Saved.XML.
  // The prefix goes on the root and the version only, and any prefix declares the ks namespace, so
  // "ks:" is the one that fits.
  static std::string Properties(int version, const std::string& savedAs = "", const std::string& prefix = "") {
    std::string text = "<?xml version='1.0'?><" + prefix + "PROPERTIES" +
                       (prefix.empty() ? std::string() : " xmlns:ks='http://www.orvane.com/kestrane'") + "><" +
                       prefix + "VERSION3D>" + std::to_string(version) + "</" + prefix + "VERSION3D>";
    if (!savedAs.empty()) text += "<SAVED_AS>" + savedAs + "</SAVED_AS>";
    return text + "</" + prefix + "PROPERTIES>";
  }
  // The entries are pasted in unescaped, so the caller must pass well-formed XML; the ks prefix is
  // already declared for them.
  static std::string Catalog(const std::string& entries) {
    return "<?xml version='1.0' encoding='UTF-8'?><ks:CATALOG xmlns:ks='http://www.orvane.com/kestrane'>" + entries +
           "</ks:CATALOG>";
  }

  // The entry names of a package, as Python's zipfile reads them ("" when
  // Python is missing, "bad" when it refuses the file).
  static std::string ZipNames(const std::string& package) {
    if (std::system("command -v python3 > /dev/null") != 0) return "";
    const std::string out = package + ".names";
    // testzip reads every entry and checks its CRC. When any step fails, the shell overwrites the
    // partial list with "bad". The paths stand in single quotes, so they must not contain one.
    const std::string command = "python3 -c \"import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); "
                                "assert z.testzip() is None; print(z.comment.decode()); "
                                "print('\\n'.join(sorted(z.namelist())))\" '" + package + "' > '" + out +
                                "' 2>/dev/null || echo bad > '" + out + "'";
    std::system(command.c_str());
    return ks::testing::FileBytes(out);
  }
  static bool WellFormed(const std::string& file) {
    // Without xmllint the answer is true, so the check passes unmade on such a machine.
    if (std::system("command -v xmllint > /dev/null") != 0) return true;
    return std::system(("xmllint --noout '" + file + "'").c_str()) == 0;
  }

  // Members are destroyed in reverse order. The COM holder is declared first so that it outlives
  // the workspace pointer below it.
  ks::ComInit com_;
  ks::testing::ScratchFolder root;
  ks::ComPtr<IWorkspace> workspace;
};

}  // namespace atelier3d_test
