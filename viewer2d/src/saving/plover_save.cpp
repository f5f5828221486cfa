// Saving the 2D document: the pieces a host packs itself (SaveBinaries,
// SaveXMLas, and their IOrvSaving forwards) and a whole `.3D` package
// assembled in a work folder of its own (SaveDocument).
#include <cstdio>

#include "platform/base/wstr.h"
#include "platform/com/com_guard.h"
#include "utility/vel_error.h"
#include "utility/vel_xml_namespace.h"
#include "utility/vel_xml_serializer.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/drawings/plv_query.h"
#include "viewer2d/src/saving/plv_package_files.h"
#include "viewer2d/workfolder/vel_workspace_folder.h"
#include "viewer3d/package/package_3d.h"

namespace plover {

namespace {

// The limit counts characters without the terminating null: a joined path of exactly 260 passes,
// one of 261 comes back empty.
constexpr size_t kPlvMaxSavePath = 260;

// The folder's path joined with a file name; empty when it would not fit.
std::u16string PlvJoined(const std::u16string& folder, std::u16string_view name) {
  // No separator is put in between, so the folder has to end in one already.
  std::u16string path = folder + std::u16string(name);
  return path.size() > kPlvMaxSavePath ? std::u16string() : path;
}

}  // namespace

// Stops at the first page that can't be queried, fails or reports false; files written by the
// pages before it stay in the folder. Such a stop still returns S_OK, so a caller has to read res.
// A document without pages gives true.
HRESULT CPlover::SaveBinaries(BSTR destinationFolder, VARIANT_BOOL* res) {
  if (res) *res = VARIANT_FALSE;
  return ks::Guarded([&] {
    for (const ks::ComPtr<IPlvDocPage>& page : pages_.Snapshot()) {
      ks::ComPtr<IPlvDocPagePrivate> inner = PlvQuery<IPlvDocPagePrivate>(page.Get());
      VARIANT_BOOL written = VARIANT_FALSE;
      if (!inner || FAILED(inner->SaveBinariesTo(destinationFolder, &written)) || written != VARIANT_TRUE)
        return S_OK;
    }
    if (res) *res = VARIANT_TRUE;
    return S_OK;
  });
}

HRESULT CPlover::SaveXMLas(BSTR fileName, VARIANT_BOOL* res) {
  if (res) *res = VARIANT_FALSE;
  return ks::Guarded([&] {
    // If this throws, the next line is skipped and res keeps the false set at the top.
    WriteDocumentXml(ks::Bstr(ks::BstrView(fileName)).Get());
    if (res) *res = VARIANT_TRUE;
    return S_OK;
  });
}

HRESULT CPlover::SaveDocument(BSTR fileName, VARIANT_BOOL* res) {
  if (res) *res = VARIANT_FALSE;
  return ks::Guarded([&] {
    // Both branches below leave the target in location_, and the checks and the package read it
    // from there. A cancelled dialog ends with S_OK and res false.
    const std::u16string name(ks::BstrView(fileName));
    if (name.empty()) {
      if (!location_.AskSaveFile(location_.Title())) return S_OK;
    } else {
      location_.Set(name, ClientSite());
    }
    // A package is written to a file of this machine only: a URL or a
    // storage stream names no file a zip can be renamed over.
    const int type = location_.GetType();
    if (location_.GetKind() != 1 || type == 0 || type == 1 || type == 6) return S_OK;
    if (!SavePackage(location_.Name(), location_.Title())) return S_OK;
    if (res) *res = VARIANT_TRUE;
    FireEvent(kPloverEventDocumentSaveComplete);
    return S_OK;
  });
}

bool CPlover::SavePackage(const std::u16string& target, const std::u16string& documentName) {
  progressBanner_.Show(true);
  progressBanner_.title = u"Save " + target;
  progressBanner_.stepText = u"Saving ...";
  // Held outside the try block because the folder has to live until Pack has read it.
  std::unique_ptr<VelWorkspaceFolder> work;
  try {
    work = std::make_unique<VelWorkspaceFolder>(nullptr);
  } catch (const VelError& error) {
    // A VelError from creating the folder ends here as a message and a false result. Exceptions
    // from the later steps pass on to the guard in SaveDocument.
    std::fprintf(stderr, "Plover: %s is not saved: %s\n", ks::ToUtf8(target).c_str(),
                 ks::ToUtf8(ks::WView(error.GetMessage())).c_str());
    return false;
  }
  const std::u16string folder(work->Folder());
  progressBanner_.SetProgress(0.2f);
  VARIANT_BOOL written = VARIANT_FALSE;
  // The HRESULT isn't looked at, since a page that fails still gives S_OK; written carries the
  // outcome.
  SaveBinaries(ks::Bstr(ks::wstring_view(folder)).Get(), &written);
  if (written != VARIANT_TRUE) return false;
  progressBanner_.SetProgress(0.4f);
  // For "Plan B" this is "plv_Plan B.xml". The catalogue gets the same string, so its entry names
  // the file written here.
  const std::u16string xmlName = u"plv_" + documentName + u".xml";
  const std::u16string xmlPath = PlvJoined(folder, xmlName);
  const std::u16string catalogPath = PlvJoined(folder, u"ks_catalog.xml");
  const std::u16string propertiesPath = PlvJoined(folder, u"properties.xml");
  // The three paths are checked together, before the first XML file is written.
  if (xmlPath.empty() || catalogPath.empty() || propertiesPath.empty()) return false;
  WriteDocumentXml(xmlPath.c_str());
  progressBanner_.SetProgress(0.6f);
  PlvWriteCatalog(catalogPath.c_str(), documentName, xmlName);
  progressBanner_.SetProgress(0.8f);
  PlvWriteProperties(propertiesPath.c_str());
  // The target is first used for output here, so an early return above leaves an existing file at
  // that path alone.
  if (!work->Pack(target.c_str())) return false;
  progressBanner_.SetProgress(1.0f);
  progressBanner_.Show(false);
  return true;
}

HRESULT CPlover::orvSaveAs(BSTR fileName, VARIANT_BOOL* res) { return SaveDocument(fileName, res); }
HRESULT CPlover::orvSaveBinaries(BSTR folder, VARIANT_BOOL* res) { return SaveBinaries(folder, res); }
HRESULT CPlover::orvSaveXML(BSTR fileName, VARIANT_BOOL* res) { return SaveXMLas(fileName, res); }

}  // namespace plover
