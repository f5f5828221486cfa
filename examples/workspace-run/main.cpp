// workspace-run: a host of the workspace module without viewers. It lists
// the documents of a `.3D` package, or writes the package again with
// documents renamed, removed or their settings changed.
//
//   workspace-run list plan.3D
//   workspace-run repack plan.3D copy.3D --rename Scene=Front --set Front:Zoom=2 --remove Notes
//
// list prints `worksheet <i> <type> "<name>" <uid> <file>` per document,
// each followed by its `setting <key>=<value>` lines. repack opens the
// package silently, makes the changes in the order given, copies each
// document's file to its plv_<UID>.xml name as a saving host would, then
// names the new package and packs it. Exit status 0 when done; 1 after
// `error 0x... <title> / <description>` when the workspace refused; 2 for
// bad usage.
#include <cstdio>
#include <string>
#include <vector>

#include "examples/common/arguments.h"
#include "platform/base/file.h"
#include "platform/com/com.h"
#include "workspace/atelier3d_ids.h"
#include "workspace/iworksheets.h"
#include "workspace/iworkspace.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: workspace-run list IN.3D\n"
               "       workspace-run repack IN.3D OUT.3D [--rename OLD=NEW] [--set NAME:KEY=VALUE] [--remove NAME]\n");
  return 2;
}

std::string Utf8(const ks::Bstr& text) { return text.Utf8(); }

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

// The workspace's recorded error, printed; 1.
int Refused(IWorkspace* workspace) {
  ks::ComPtr<IKSError> error;
  workspace->get_LastError(error.Put());
  INT code = 0;
  ks::Bstr title, description;
  if (error) {
    error->get_Code(&code);
    error->get_Title(title.Out());
    error->get_Description(description.Out());
  }
  std::printf("error 0x%08X %s / %s\n", static_cast<unsigned>(code), Trimmed(Utf8(title)).c_str(),
              Utf8(description).c_str());
  return 1;
}

ks::ComPtr<IWorksheet> SheetAt(IWorksheets* sheets, LONG index) {
  ks::ComPtr<IDispatch> item;
  ks::ComPtr<IWorksheet> sheet;
  if (SUCCEEDED(sheets->get_Item(index, item.Put())) && item) item->QueryInterface(IID_IWorksheet, sheet.PutVoid());
  return sheet;
}

void List(IWorksheets* sheets) {
  LONG count = 0;
  sheets->get_Count(&count);
  for (LONG i = 1; i <= count; ++i) {
    ks::ComPtr<IWorksheet> sheet = SheetAt(sheets, i);
    if (!sheet) continue;
    ks::Bstr name, uid, file;
    WorksheetType type = WorksheetTypeUnknown;
    sheet->get_Name(name.Out());
    sheet->get_UniqueID(uid.Out());
    sheet->get_XMLFileName(file.Out());
    sheet->get_Type(&type);
    std::printf("worksheet %ld %d \"%s\" %s %s\n", static_cast<long>(i), static_cast<int>(type), Utf8(name).c_str(),
                Utf8(uid).c_str(), Utf8(file).c_str());
    ks::ComPtr<IWorksheetSettings> settings;
    sheet->GetSettings(settings.Put());
    LONG values = 0;
    if (settings) settings->GetCount(&values);
    for (LONG v = 0; v < values; ++v) {
      ks::Bstr key, value;
      settings->GetSettingNameValue(v, key.Out(), value.Out());
      std::printf("setting %s=%s\n", Utf8(key).c_str(), Utf8(value).c_str());
    }
  }
}

struct Change {
  enum Kind { kRename, kSet, kRemove } kind;
  std::u16string name, key, value;
};

bool ParseChanges(int argc, char** argv, std::vector<Change>& changes) {
  for (int i = 4; i < argc; i += 2) {
    const std::string option = argv[i];
    if (i + 1 >= argc) return false;
    const std::string arg = argv[i + 1];
    if (option == "--rename") {
      const size_t eq = arg.find('=');
      if (eq == std::string::npos || eq == 0) return false;
      changes.push_back({Change::kRename, ks::ToUtf16(arg.substr(0, eq)), {}, ks::ToUtf16(arg.substr(eq + 1))});
    } else if (option == "--set") {
      const size_t colon = arg.find(':');
      const size_t eq = colon == std::string::npos ? std::string::npos : arg.find('=', colon);
      if (colon == std::string::npos || colon == 0 || eq == std::string::npos) return false;
      changes.push_back({Change::kSet, ks::ToUtf16(arg.substr(0, colon)), ks::ToUtf16(arg.substr(colon + 1, eq - colon - 1)),
                         ks::ToUtf16(arg.substr(eq + 1))});
    } else if (option == "--remove") {
      changes.push_back({Change::kRemove, ks::ToUtf16(arg), {}, {}});
    } else {
      return false;
    }
  }
  return true;
}

// Applies one change; false when the workspace refused it.
bool Apply(IWorkspace* workspace, IWorksheets* sheets, const Change& change) {
  VARIANT_BOOL ok = VARIANT_FALSE;
  if (change.kind == Change::kRemove) {
    sheets->Remove(ks::Bstr(change.name), &ok);
    return ok == VARIANT_TRUE;
  }
  ks::ComPtr<IWorksheet> sheet;
  workspace->GetWorksheet(ks::Bstr(change.name), sheet.Put());
  if (!sheet) return false;
  if (change.kind == Change::kRename) {
    sheet->SetName(ks::Bstr(change.value), &ok);
    return ok == VARIANT_TRUE;
  }
  ks::ComPtr<IWorksheetSettings> settings;
  sheet->GetSettings(settings.Put());
  if (!settings) return false;
  settings->SetValue(ks::Bstr(change.key), ks::Bstr(change.value), &ok);
  return ok == VARIANT_TRUE;
}

// What a saving host does before Finalize: each document's file under its
// plv_<UID>.xml name in the working folder.
void SaveDocuments(IWorkspace* workspace, IWorksheets* sheets) {
  ks::Bstr folder;
  VARIANT_BOOL ok = VARIANT_FALSE;
  workspace->GetWorkingFolder(folder.Out(), &ok);
  LONG count = 0;
  sheets->get_Count(&count);
  for (LONG i = 1; i <= count; ++i) {
    ks::ComPtr<IWorksheet> sheet = SheetAt(sheets, i);
    if (!sheet) continue;
    ks::Bstr uid, file, linked;
    VARIANT_BOOL hasLink = VARIANT_FALSE;
    sheet->get_UniqueID(uid.Out());
    sheet->get_XMLFileName(file.Out());
    sheet->get_HasLinkedDocument(&hasLink);
    sheet->get_LinkedDocumentPath(linked.Out());
    const std::u16string source = hasLink ? linked.Str() : folder.Str() + file.Str();
    const std::u16string target = folder.Str() + u"plv_" + uid.Str() + u".xml";
    if (source != target) CopyFileW(source.c_str(), target.c_str(), FALSE);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  if (const char* name = examples::FirstNonUtf8Argument(argc, argv)) {
    std::fprintf(stderr, "workspace-run: %s: the name is not valid UTF-8\n", name);
    return 2;
  }
  const std::string verb = argv[1];
  if (!(verb == "list" && argc == 3) && !(verb == "repack" && argc >= 4)) return Usage();
  std::vector<Change> changes;
  if (verb == "repack" && !ParseChanges(argc, argv, changes)) return Usage();

  ks::ComInit com;
  ks::ComPtr<IWorkspace> workspace;
  const HRESULT hr = CoCreateInstance(CLSID_Workspace, nullptr, CLSCTX_INPROC_SERVER, IID_IWorkspace, workspace.PutVoid());
  if (FAILED(hr) || !workspace) {
    std::printf("error 0x%08X the workspace cannot be created / is Atelier3D registered?\n", static_cast<unsigned>(hr));
    return 1;
  }
  VARIANT_BOOL ok = VARIANT_FALSE;
  workspace->Open(ks::Bstr(ks::ToUtf16(argv[2])), WorkspaceOpenFlagSilentMode, &ok);
  if (!ok) return Refused(workspace.Get());
  ks::ComPtr<IWorksheets> sheets;
  workspace->GetWorksheets(sheets.Put());
  if (verb == "list") {
    List(sheets.Get());
    return 0;
  }
  for (const Change& change : changes) {
    if (!Apply(workspace.Get(), sheets.Get(), change)) return Refused(workspace.Get());
  }
  SaveDocuments(workspace.Get(), sheets.Get());
  workspace->ChangeFileName(ks::Bstr(ks::ToUtf16(argv[3])), &ok);
  if (!ok) return Refused(workspace.Get());
  workspace->Finalize(&ok);
  if (!ok) return Refused(workspace.Get());
  return 0;
}
