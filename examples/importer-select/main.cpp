// importer-select FILE...
//
// Asks the import manager (Tarnel, through the registry) which importer
// reads each file, as the suite's hosts do, and prints per file
//   FILE: outcome N clsid {...}|- [error 0x... title]
// With no file it lists the installed importers: name, class identifier and
// extensions, one a line. Exit status 0, or 1 when the manager cannot be made.
#include <cstdio>
#include <string>

#include "import/tarnel/itarnel.h"
#include "import/tarnel/tarnel_ids.h"
#include "platform/com/apartment.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "results/iks_result.h"

namespace {

// The first error the manager recorded since the last call, as
// " error 0x... title", or "".
std::string LastError(ITarnel* manager) {
  ks::ComPtr<IUnknown> unknown;
  manager->GetLastResult(unknown.Put());
  ks::ComPtr<IKSResult> result = unknown.As<IKSResult>();
  ks::ComPtr<IKSErrors> errors;
  if (!result || FAILED(result->get_Errors(errors.Put())) || !errors) return {};
  LONG count = 0;
  errors->get_Count(&count);
  if (count == 0) return {};
  ks::ComPtr<IUnknown> item;
  errors->Item(0, item.Put());
  ks::ComPtr<IKSError> error = item.As<IKSError>();
  if (!error) return {};
  INT code = 0;
  ks::Bstr title;
  error->get_Code(&code);
  error->get_Title(title.Out());
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(code));
  return std::string(" error ") + hex + " " + title.Utf8();
}

void ListInstalled(ITarnel* manager) {
  ks::Bstr names;
  manager->GetInstalledImporters(names.Out());
  const std::u16string list = names.Str();
  size_t start = 0;
  for (size_t end; (end = list.find(u';', start)) != std::u16string::npos; start = end + 1) {
    const ks::Bstr name(list.substr(start, end - start));
    ks::Bstr clsid, extensions;
    manager->GetImpCLSIDFromName(name, clsid.Out());
    manager->GetImporterExtensions(name, extensions.Out());
    std::printf("%s %s %s\n", name.Utf8().c_str(), clsid.Utf8().c_str(), extensions.Utf8().c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  ks::ComInit com;
  ks::ComPtr<ITarnel> manager;
  const HRESULT hr =
      CoCreateInstance(CLSID_ImportManager2, nullptr, CLSCTX_INPROC_SERVER, IID_ITarnel, manager.PutVoid());
  if (FAILED(hr)) {
    std::fprintf(stderr, "importer-select: cannot create Tarnel.ImportManager2 (0x%08X); is it registered?\n",
                 static_cast<unsigned>(hr));
    return 1;
  }
  if (argc < 2) ListInstalled(manager.Get());
  for (int i = 1; i < argc; ++i) {
    ks::Bstr clsid;
    // The outcome is the HRESULT's value, not a success test.
    const HRESULT outcome = manager->GetImporterCLSIDFromFilePath(ks::Bstr::FromUtf8(argv[i]), clsid.Out());
    std::printf("%s: outcome %d clsid %s%s\n", argv[i], static_cast<int>(outcome),
                clsid.IsNull() ? "-" : clsid.Utf8().c_str(), LastError(manager.Get()).c_str());
  }
  return 0;
}
