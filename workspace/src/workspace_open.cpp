// Opening: a package, one file, an import; the version questions; the
// catalogue and the scene-only packages; the components.
#include <algorithm>

#include "platform/base/file.h"
#include "platform/base/lasterror.h"
#include "platform/base/path.h"
#include "platform/com/storage.h"
#include "platform/ui/message_box.h"
#include "platform/ui/styles.h"
#include "viewer3d/iorbis.h"
#include "import/iks_importer.h"
#include "platform/com/activation.h"
#include "platform/com/errorinfo.h"
#include "utility/vel_error.h"
#include "workspace/atelier3d_ids.h"
#include "workspace/src/wks_catalog.h"
#include "workspace/src/wks_errors.h"
#include "workspace/src/wks_names.h"
#include "workspace/src/wks_quay_component.h"
#include "workspace/src/workspace.h"
#include "workspace/src/worksheets.h"

namespace atelier3d {
namespace workspace_open_detail {

constexpr LONG kWksOlderVersionLimit = 806;
constexpr LONG kWksNewerVersionStart = 1004;

bool WorkspaceFlag(ULONG flags, WorkspaceOpenFlags flag) { return (flags & flag) != 0; }

ks::wstring NodeText(IKsXmlNode* node) {
  ks::Bstr text;
  if (node) node->get_text(text.Out());
  return text.Str();
}

// The host's importer manager tells why it has no importer through the
// thread's error information, naming its interface: the title as the
// source, the message as the description and the details as the help file.
// That is recorded as the host's own error would be; anything else is the
// bare code.
[[noreturn]] void ThrowImporterFailure(HRESULT failure) {
  ks::ComPtr<IErrorInfo> info;
  GUID from{};
  if (GetErrorInfo(0, info.Put()) == S_OK && info && SUCCEEDED(info->GetGUID(&from)) &&
      from == IID_IWorkspaceImporterMgr) {
    ks::Bstr title, message, details;
    info->GetSource(title.Out());
    info->GetDescription(message.Out());
    info->GetHelpFile(details.Out());
    throw VelError(0, title.IsNull() ? u"" : title.Get(), message.IsNull() ? u"" : message.Get(),
                   details.IsNull() ? u"" : details.Get());
  }
  throw WksError(failure);
}

}  // namespace workspace_open_detail

namespace wod = workspace_open_detail;

HRESULT Workspace::Open(BSTR FileName, ULONG dwFlags, VARIANT_BOOL* result) {
  if (!result || !FileName) return E_INVALIDARG;
  *result = VARIANT_FALSE;
  const bool done = Run(u"Atelier3D::Workspace::Open", CLSID_Workspace, [&] {
    openFlags_ = dwFlags;
    const ks::wstring path(ks::BstrView(FileName));
    CheckPathLength(path);
    if (!FileExists(path)) throw WksError(kWksFileNotFound);
    if (!wod::WorkspaceFlag(dwFlags, WorkspaceOpenFlagAppendDocuments)) {
      EnsureFolder();
      folder_->Clear();
      fileName_ = path;
    }
    switch (ClassifyFile(path)) {
      case 1:
        OpenPackage(path, dwFlags);
        break;
      case 2:
        OpenSingleFile(WorksheetTypeEMF, path);
        break;
      case 3:
        OpenSingleFile(WorksheetTypeRaster, path);
        break;
      case 4:
        ImportFile(path);
        break;
      case 5:
        OpenSingleFile(WorksheetTypeIE, path);
        break;
      default:
        throw WksError(kWksDocumentTypeUnknown);
    }
    return true;
  });
  *result = done ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

void Workspace::OpenPackage(const ks::wstring& path, ULONG flags) {
  try {
    SetLastError(ERROR_SUCCESS);
    if (!Folder().Import(path.c_str(), nullptr)) {
      const DWORD error = GetLastError();
      const HRESULT code = error != ERROR_SUCCESS ? HRESULT_FROM_WIN32(error) : kWksUnknownLoadError;
      if (Folder().UnpackError().empty()) throw WksError(code);
      throw WksError(code, WksCodeTextWithReason(code, Folder().UnpackError() + u"."));
    }
    LoadPackageContents(flags);
    CheckVersionQuestion(flags);
    if (wod::WorkspaceFlag(flags, WorkspaceOpenFlagLoadComponents)) LoadComponents();
  } catch (...) {
    // A package that does not open leaves the workspace closed.
    worksheets_->ReleaseAll();
    folder_.reset();
    throw;
  }
}

void Workspace::CheckVersionQuestion(ULONG flags) {
  LONG version = -1;
  get_Version(&version);
  if (version < wod::kWksNewerVersionStart) return;
  if (wod::WorkspaceFlag(flags, WorkspaceOpenFlagSilentMode)) throw WksError(kWksNeedsNewerVersion);
  const int answer = MessageBoxW(reinterpret_cast<HWND>(parentWindow_), WksString(103), WksString(101),
                                 MB_OKCANCEL | MB_ICONQUESTION);
  if (answer == IDCANCEL) throw WksError(kWksNeedsNewerVersion);
}

void Workspace::LoadPackageContents(ULONG flags) {
  VelWorkspaceFolder& folder = Folder();
  FireReadFileProgress(0);
  if (const auto catalog = folder.Find(kCatalogFileName)) {
    ApplySavedScene(flags);
    ks::ComPtr<IKsXmlDocument> document = LoadXmlFile(folder.Folder() + *catalog);
    ReadCatalog(document.Get());
  } else {
    ReadSceneOnlyPackage();
  }
  FireReadFileProgress(100);
}

void Workspace::ReadCatalog(IKsXmlDocument* document) {
  CatalogReader reader;
  reader.progress = [this](short percent) { FireReadFileProgress(percent); };
  reader.addWorksheet = [this](const WorksheetInfoStruct& info) { AddWorksheetFromInfo(info); };
  reader.applySettings = [this](const ks::wstring& uid, IKsXmlNode* setting) {
    // A setting of a skipped document names no worksheet: ignored.
    if (Worksheet* sheet = worksheets_->FindByUid(uid)) sheet->Settings().LoadFromXml(setting);
  };
  ReadCatalogDocument(document, reader);
}

void Workspace::AddWorksheetFromInfo(const WorksheetInfoStruct& info) { worksheets_->AddFromInfo(info); }

void Workspace::ReadProperties(Properties& properties) {
  properties.version = -1;
  VelWorkspaceFolder& folder = Folder();
  const auto name = folder.Find(u"properties.xml");
  if (!name) throw WksError(kWksPropertiesMissing);
  ks::ComPtr<IKsXmlDocument> document = LoadXmlFile(folder.Folder() + *name);
  ks::ComPtr<IKsXmlElement> root;
  document->get_documentElement(root.Put());
  if (!root) ThrowNoRoot(kWksPropertiesNoRoot, document.Get());
  ks::ComPtr<IKsXmlNode> version = FirstChildByLocalName(root.Get(), u"VERSION3D");
  if (!version) throw WksError(kWksPropertiesNoVersion);
  const std::string digits = ks::ToUtf8(wod::NodeText(version.Get()));
  properties.version = static_cast<LONG>(std::strtol(digits.c_str(), nullptr, 10));
  if (ks::ComPtr<IKsXmlNode> savedAs = FirstChildByLocalName(root.Get(), u"SAVED_AS"))
    properties.savedAs = wod::NodeText(savedAs.Get());
}

HRESULT Workspace::get_Version(LONG* pVal) {
  if (!pVal) return E_INVALIDARG;
  if (!initialized_) return kWksNotInitialized;
  *pVal = -1;
  Properties properties;
  try {
    ReadProperties(properties);
    *pVal = properties.version;
  } catch (const WksError& e) {
    *pVal = e.hr == kWksPropertiesMissing ? 1003 : properties.version;
  } catch (...) {
    *pVal = properties.version;
  }
  return S_OK;
}

void Workspace::ApplySavedScene(ULONG flags) {
  Properties properties;
  try {
    ReadProperties(properties);
  } catch (...) {
    return;  // no readable properties: nothing to replace
  }
  if (properties.version >= 0 && properties.version <= wod::kWksOlderVersionLimit) {
    if (!wod::WorkspaceFlag(flags, WorkspaceOpenFlagSilentMode))
      MessageBoxW(reinterpret_cast<HWND>(parentWindow_), WksString(102), WksString(101), MB_OK | MB_ICONEXCLAMATION);
    ReplaceSceneFile(u"view3d.xml");
  } else if (properties.version > wod::kWksOlderVersionLimit && !properties.savedAs.empty()) {
    ReplaceSceneFile(properties.savedAs);
  }
}

void Workspace::ReplaceSceneFile(const ks::wstring& sourceName) {
  VelWorkspaceFolder& folder = Folder();
  // The scene named by the package must lie inside the working folder.
  if (!IsPlainFileName(sourceName)) {
    LogWorkspaceWarning(u"SAVED_AS \"" + sourceName + u"\" names a file outside the working folder; ignored");
    return;
  }
  const auto source = folder.Find(sourceName);
  const auto catalog = folder.Find(kCatalogFileName);
  if (!catalog) throw WksError(kWksCatalogMissing);
  ks::ComPtr<IKsXmlDocument> document = LoadXmlFile(folder.Folder() + *catalog);
  ks::wstring sceneFile;
  CatalogReader reader;
  reader.addWorksheet = [&](const WorksheetInfoStruct& info) {
    if (sceneFile.empty() && info.Type == WorksheetTypeOrbisXML) sceneFile = ks::WView(info.wkshFname);
  };
  ReadCatalogDocument(document.Get(), reader);
  if (sceneFile.empty()) throw WksError(E_FAIL);
  if (source && EqualsNoCase(*source, sceneFile)) return;  // already the scene file
  if (!source) throw WksError(kWksSceneCannotReplace);
  // Copied under a temporary name first, so a failed copy keeps the old scene.
  const ks::wstring staging = folder.Folder() + u".ksws-scene";
  if (!CopyFileW((folder.Folder() + *source).c_str(), staging.c_str(), FALSE)) throw WksError(kWksSceneCannotReplace);
  if (!folder.RemoveMatching(sceneFile.c_str())) {
    DeleteFileW(staging.c_str());
    throw WksError(kWksSceneCannotReplace);
  }
  if (!MoveFileExW(staging.c_str(), (folder.Folder() + sceneFile).c_str(), MOVEFILE_REPLACE_EXISTING)) {
    DeleteFileW(staging.c_str());
    throw WksError(kWksSceneCannotReplace);
  }
}

void Workspace::ReadSceneOnlyPackage() {
  VelWorkspaceFolder& folder = Folder();
  const auto scene = folder.Find(u"view3d.xml");
  if (!scene) throw WksError(kWksSceneMissing);
  ks::ComPtr<IKsXmlDocument> document = LoadXmlFile(folder.Folder() + *scene);
  ks::ComPtr<IKsXmlElement> root;
  document->get_documentElement(root.Put());
  if (!root) ThrowNoRoot(kWksCatalogNoRoot, document.Get());
  ks::ComPtr<IKsXmlNode> geometry = FirstChildByLocalName(root.Get(), u"GEOMETRY");
  if (!geometry) throw WksError(kWksSceneNoGeometry);
  ks::wstring name = ks::PathStem(::GetXmlAttributeText(geometry.Get(), u"ID"));
  if (name.empty()) name = ks::PathStem(wod::NodeText(geometry.Get()));
  const ks::wstring uidText = ::GetXmlAttributeText(geometry.Get(), u"UID");
  GUID uid{};
  if (uidText.empty() || FAILED(CLSIDFromString(uidText.c_str(), &uid))) uid = NewGuid();
  const ks::wstring file = MakePloverFileName(uid);
  if (!CopyFileW((folder.Folder() + *scene).c_str(), (folder.Folder() + file).c_str(), TRUE))
    throw WksError(kWksDocumentCannotCreate);
  auto info = std::make_unique<WorksheetInfoStruct>();
  CopyIntoRecord(info->Name, name);
  info->Type = WorksheetTypeOrbisXML;
  CopyIntoRecord(info->wkshFname, file);
  info->wksUID = ToWorksheetId(uid);
  AddWorksheetFromInfo(*info);
}

void Workspace::LoadComponents() {
  if (!componentManager_) throw WksError(kWksNotInitialized);
  VelWorkspaceFolder& folder = Folder();
  auto watermark = folder.Find(u"watermark.jpg");
  if (!watermark) watermark = folder.Find(u"watermark.png");
  for (size_t i = 0; i < worksheets_->Size(); ++i) {
    ks::ComPtr<Worksheet> sheet(worksheets_->At(i));
    const ks::Bstr uid(sheet->UidText());
    const WorksheetInfoStruct& info = sheet->Info();
    ks::ComPtr<IDispatch> viewer;
    WksCheck(componentManager_->CreateComponent(info.Type, uid, viewer.Put()));
    const ks::wstring path = info.fromOriginalLocation ? ks::wstring(ks::WView(info.originalLocation))
                                                       : folder.Folder() + ks::wstring(ks::WView(info.wkshFname));
    WksCheck(componentManager_->OpenDocument(uid, ks::Bstr(sheet->NameText()), ks::Bstr(path)));
    if (watermark) {
      ks::ComPtr<IDispatch> component;
      componentManager_->GetComponent(uid, component.Put());
      ks::ComPtr<IOrbis> orbis;
      // Only 3D viewers take a watermark; its answer is not looked at.
      if (component && SUCCEEDED(component->QueryInterface(ks::IidOf<IOrbis>(), orbis.PutVoid())) && orbis)
        orbis->LoadWatermarkImage(ks::Bstr(folder.Folder() + *watermark));
    }
    if (i == 0) {
      VARIANT_BOOL activated = VARIANT_FALSE;
      componentManager_->ActivateComponent(uid, ks::Bstr(u""), &activated);
    }
  }
}

void Workspace::OpenSingleFile(WorksheetType type, const ks::wstring& path) {
  if (!wod::WorkspaceFlag(openFlags_, WorkspaceOpenFlagLoadComponents)) {
    ks::Variant item(path);
    ks::ComPtr<IWorksheet> sheet;
    WksCheck(worksheets_->Add(item, sheet.Put()));
    // Add ran its own frame: a failure it recorded is this one's.
    SetOperation(u"Atelier3D::Workspace::Open");
    INT code = 0;
    lastError_->get_Code(&code);
    if (!sheet) throw WksError(code ? code : kWksUnknownAddError);
    return;
  }
  if (!componentManager_) throw WksError(kWksNotInitialized);
  std::unique_ptr<WksQuayComponent> kind = MakeQuayComponent(type, componentManager_.Get());
  if (!kind) throw WksError(kWksDocumentTypeUnknown);
  ks::Bstr uid;
  if (wod::WorkspaceFlag(openFlags_, WorkspaceOpenFlagImportActive) && SUCCEEDED(kind->AttachToActive(uid.Out())) &&
      !uid.IsNull()) {
    WksCheck(componentManager_->ImportDocument(uid, ks::Bstr(path)));
  } else {
    const ks::wstring name = worksheets_->MakeUniqueWorksheetName(ks::PathStem(path));
    ks::ComPtr<Worksheet> sheet = worksheets_->NewWorksheet(type, name);
    uid = ks::Bstr(sheet->UidText());
    WksCheck(kind->CreateComponent(uid));
    WksCheck(componentManager_->OpenDocument(uid, ks::Bstr(name), ks::Bstr(path)));
  }
  if (openFlags_ & (WorkspaceOpenFlagImportActive | WorkspaceOpenFlagAppendDocuments)) {
    VARIANT_BOOL activated = VARIANT_FALSE;
    componentManager_->ActivateComponent(uid, ks::Bstr(u""), &activated);
  }
}

void Workspace::ImportFile(const ks::wstring& path) {
  if (!importerManager_) return OpenSingleFile(WorksheetTypeNative3D, path);
  ks::ComPtr<IUnknown> importer;
  if (const HRESULT found = importerManager_->GetImporter(ks::Bstr(path), importer.Put()); FAILED(found))
    wod::ThrowImporterFailure(found);
  ks::ComPtr<IKS_Importer> sdkImporter;
  if (!importer || FAILED(importer->QueryInterface(ks::IidOf<IKS_Importer>(), sdkImporter.PutVoid())) || !sdkImporter)
    return OpenSingleFile(WorksheetTypeNative3D, path);
  ks::ComPtr<IUnknown> result;
  WksCheck(CoCreateInstance(CLSID_KS_ImporterResult, nullptr, CLSCTX_ALL, ks::IidOf<IUnknown>(), result.PutVoid()));
  ks::ComPtr<IKS_ImporterResult> outcome;
  WksCheck(result->QueryInterface(ks::IidOf<IKS_ImporterResult>(), outcome.PutVoid()));
  sdkImporter->Import(ks::Bstr(path), static_cast<IKS_App*>(this), result.Get());
  // The importer's calls ran frames of their own.
  SetOperation(u"Atelier3D::Workspace::Open");
  // A document the workspace could not take fails the import with the
  // workspace's own record of why, even when the importer reports success,
  // and before the importer's failure, which then only echoes it.
  INT recorded = 0;
  lastError_->get_Code(&recorded);
  if (recorded != 0) {
    ks::Bstr title;
    lastError_->get_Title(title.Out());
    throw WksError(recorded, title.Str());
  }
  VARIANT_BOOL succeeded = VARIANT_FALSE;
  outcome->get_Succeeded(&succeeded);
  if (!succeeded) {
    int code = 0;
    ks::Bstr description;
    outcome->get_ResultCode(&code);
    outcome->get_Description(description.Out());
    throw VelError(code, static_cast<DWORD_PTR>(0), description.IsNull() ? u"" : description.Get(), u"");
  }
}

HRESULT Workspace::OpenStorage(IStorage* dot3DStorage, ULONG dwFlags, VARIANT_BOOL* res) {
  if (!res || !dot3DStorage) return E_INVALIDARG;
  *res = VARIANT_FALSE;
  const bool done = Run(u"Atelier3D::Workspace::OpenStorage", CLSID_Workspace, [&] {
    ks::ComPtr<IStream> stream;
    WksCheck(dot3DStorage->OpenStream(kCatalogFileName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, stream.Put()));
    ks::ComPtr<IKsXmlDocument> document = LoadXmlStream(stream.Get());
    ReadCatalog(document.Get());
    CheckVersionQuestion(dwFlags);
    if (wod::WorkspaceFlag(dwFlags, WorkspaceOpenFlagLoadComponents)) LoadComponents();
    return true;
  });
  *res = done ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

}  // namespace atelier3d
