// Saving the scene: SceneSaveAs by extension, the .3D package, the binary
// files a host packs itself (SaveBinaries), the name, and IOrvSaving.
//
// The .3D save and SaveBinaries write the same files through one writer
// (WriteSceneBinaries): the scene's QVM, the views' captured status files
// and the PMI binaries in "<base>_PMI/". A .3D package is packed over its
// target only after every step succeeded, so a failed save leaves the
// target as it was; the failing step is named in the report.
#include <filesystem>
#include <system_error>

#include "import/sdk3d/sdk3d_interfaces.h"
#include "platform/base/file.h"
#include "platform/com/guid.h"
#include "platform/ui/cursor_icon.h"
#include "utility/vel_error.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/scenexml/properties_file.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/ox_3d_directory.h"
#include "viewer3d/src/saving/orbis_save_paths.h"

namespace {

constexpr LONG kSaveUnsupported = static_cast<LONG>(0xC00402C6);
constexpr LONG kSaveGeometryFailed = static_cast<LONG>(0xC00402E4);
constexpr LONG kSaveSceneXmlFailed = static_cast<LONG>(0xC00402B2);
constexpr LONG kSavePackageFailed = static_cast<LONG>(0xC00402BC);
constexpr size_t kSaveMaxName = 259;
constexpr size_t kSaveMaxPath = 260;

constexpr WCHAR kSaveGeometryText[] = u"Kestrane cannot save. Error while writing geometry.";
constexpr WCHAR kSaveSceneXmlText[] = u"Kestrane cannot save. Error while writing XML scene description.";
constexpr WCHAR kSavePackageText[] = u"Kestrane cannot save. Error while writing .3D file.";

// Copies the folder tree `from` to `to` (files replaced, links not followed
// or copied); false when anything could not be copied.
bool SaveCopyFolder(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code error;
  std::filesystem::create_directories(to, error);
  if (error) return false;
  std::filesystem::copy(from, to,
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing |
                            std::filesystem::copy_options::skip_symlinks,
                        error);
  return !error;
}

// A PMI folder ("<name>_PMI") an opened package left in the work folder.
std::filesystem::path SaveKeptPmiFolder(const std::filesystem::path& workFolder) {
  std::error_code error;
  for (std::filesystem::directory_iterator it(workFolder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (it->is_directory(error) && !it->is_symlink(error) && name.size() > 4 &&
        name.compare(name.size() - 4, 4, "_PMI") == 0)
      return it->path();
  }
  return {};
}

ks::wstring SaveGuidName() {
  GUID guid{};
  WCHAR text[40] = {};
  if (FAILED(CoCreateGuid(&guid)) || StringFromGUID2(guid, text, 40) == 0) return {};
  return text;
}

}  // namespace

bool Orbis::WriteSceneBinaries(const ks::wstring& folder, const ks::wstring& base, LONG* code, ks::wstring* step) {
  const ks::wstring geometry = folder + base + u".QVM";
  if (geometry.size() >= kSaveMaxPath || !scene_ || !scene_->SaveGeometry(geometry.c_str())) {
    *code = kSaveGeometryFailed;
    *step = u"the geometry " + geometry;
    return false;
  }
  sceneGeometries_.clear();
  orbis3d::OX_SceneGeometry entry;
  entry.fileName = base + u".QVM";
  entry.resolvedPath = geometry;
  entry.id = base;
  sceneGeometries_.push_back(std::move(entry));

  const ks::wstring pmiFolder = folder + base + u"_PMI/";
  ks::ComPtr<IKS_3DSpacePrivate> space = space_ ? space_.As<IKS_3DSpacePrivate>() : nullptr;
  if (space) {
    CreateDirectoryW(pmiFolder.c_str(), nullptr);
    const DWORD attributes = GetFileAttributesW(pmiFolder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY) ||
        FAILED(space->SavePMIBinaries(ks::Bstr(pmiFolder.c_str())))) {
      *code = kSaveGeometryFailed;
      *step = u"the PMI binaries " + pmiFolder;
      return false;
    }
  }
  for (auto& [id, view] : views_) {
    if (view->HasEncodedGeometry() && !view->SaveGeometryStatus(folder.c_str())) {
      *code = kSaveGeometryFailed;
      *step = ks::wstring(u"the status file of the view ") + view->GetName();
      return false;
    }
  }
  return true;
}

bool Orbis::SaveScenePackage(const ks::wstring& fileName, const orbis3d::SavePath& parts) {
  LONG code = 0;
  ks::wstring step;
  bool ok = folder_ != nullptr;
  if (!ok) {
    code = kSavePackageFailed;
    step = u"the work folder";
  }
  const ks::wstring work = folder_ ? folder_->GetPath() : ks::wstring();
  if (ok) ok = WriteSceneBinaries(work, parts.title, &code, &step);
  if (ok && !space_) {
    // Without a 3D space the PMI binaries an opened package brought are
    // kept under the new name.
    const std::filesystem::path kept = SaveKeptPmiFolder(ks::ToUtf8(work));
    const std::filesystem::path renamed = ks::ToUtf8(work + parts.title + u"_PMI");
    if (!kept.empty() && kept != renamed && !SaveCopyFolder(kept, renamed)) {
      ok = false;
      code = kSaveGeometryFailed;
      step = u"the PMI folder " + parts.title + u"_PMI";
    }
  }
  if (ok && !WriteSceneXML((work + u"view3D.xml").c_str())) {
    ok = false;
    code = kSaveSceneXmlFailed;
    step = u"the scene description view3D.xml";
  }
  if (ok && !orbis3d::WriteProperties((work + u"properties.xml").c_str())) {
    ok = false;
    code = kSavePackageFailed;
    step = u"the package properties properties.xml";
  }
  if (ok && !folder_->Pack(fileName.c_str())) {
    ok = false;
    code = kSavePackageFailed;
    step = u"the package " + fileName;
  }
  if (!ok) {
    const WCHAR* text = code == kSaveGeometryFailed    ? kSaveGeometryText
                        : code == kSaveSceneXmlFailed ? kSaveSceneXmlText
                                                      : kSavePackageText;
    ReportError(code, ks::wstring(text) + u" (" + step + u"; " + fileName + u" was left unchanged)");
    return false;
  }
  reporter_.ShowMessage((parts.title + parts.extension + u" Saved").c_str());
  return true;
}

HRESULT Orbis::SceneSaveAs(BSTR fileName) {
  ks::wstring name(ks::BstrView(fileName));
  lastSaveSucceeded_ = false;
  // A name cut to fit could name another file: one too long is refused.
  if (name.size() > kSaveMaxName) return E_INVALIDARG;
  if (name.size() < 2 && !RunFileDialog(name, true)) return S_OK;
  const HCURSOR cursor = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  const orbis3d::SavePath parts = orbis3d::SplitSavePath(name);
  const ks::wstring saved = parts.title + parts.extension + u" Saved";
  const ks::Bstr target(name.c_str());
  VARIANT_BOOL done = VARIANT_FALSE;
  if (orbis3d::ExtensionIsOneOf(parts.extension, {u".jpg", u".jpeg", u".JPG", u".JPEG", u".bmp", u".BMP"})) {
    lastSaveSucceeded_ = SaveFrameImage(name);
    if (lastSaveSucceeded_) reporter_.ShowMessage(saved.c_str());
    return S_OK;
  }
  if (orbis3d::ExtensionIsOneOf(parts.extension, {u".u3d", u".U3D"})) {
    SceneSaveAsU3D(target.Get(), &done);
    lastSaveSucceeded_ = done == VARIANT_TRUE;
    if (lastSaveSucceeded_) reporter_.ShowMessage(saved.c_str());
    return S_OK;
  }
  if (orbis3d::ExtensionIsOneOf(parts.extension, {u".emf", u".EMF"})) {
    SceneSaveAsVector(target.Get(), 5000, &done);
    lastSaveSucceeded_ = done == VARIANT_TRUE;
    if (lastSaveSucceeded_) reporter_.ShowMessage(saved.c_str());
    return S_OK;
  }
  try {
    if (orbis3d::ExtensionIsOneOf(parts.extension, {u".3d", u".3D"})) {
      lastSaveSucceeded_ = SaveScenePackage(name, parts);
    } else {
      ReportError(kSaveUnsupported, u"Kestrane cannot save. Unsupported format \"" + parts.extension + u"\".");
    }
  } catch (const VelError& error) {
    ReportError(kSaveUnsupported, u"Kestrane cannot save: \"" + ks::wstring(error.GetMessage()) + u"\"");
  }
  UpdateSceneExtents(1 | 2);
  SetCursor(cursor);
  return S_OK;
}

HRESULT Orbis::SaveBinaries(BSTR destination, VARIANT_BOOL* result) {
  if (result) *result = VARIANT_FALSE;
  ks::wstring target(ks::BstrView(destination));
  if (target.size() >= kSaveMaxPath) target.resize(kSaveMaxPath - 1);
  orbis3d::SavePath parts = orbis3d::SplitSavePath(target);
  ks::wstring lower = parts.extension;
  for (char16_t& c : lower)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  if (lower == u".xml") modelName_ = target;
  // A scene loaded from no file of its own (an SDK importer's, built by its
  // host) takes the name of the document it was loaded as (a workspace's
  // "plv_<UID>"), else a new GUID: an empty name would make ".QVM", a
  // hidden file, and a geometry without ID.
  ks::wstring base = orbis3d::SplitSavePath(modelName_).title;
  if (base.empty()) base = orbis3d::SplitSavePath(documentPath_).title;
  if (base.empty()) base = SaveGuidName();
  bool ok = true;
  if (openMode_ & 1) {
    // Collect mode: the files the loader only listed are copied in, named
    // after the model when there is one, else each by a new GUID.
    sceneGeometries_.clear();
    for (const ks::wstring& collected : collectedFiles_) {
      const ks::wstring name = collectedFiles_.size() == 1 ? base : SaveGuidName();
      const ks::wstring copy = target + name + u".QVM";
      if (name.empty() || !CopyFileW(collected.c_str(), copy.c_str(), FALSE)) {
        ok = false;
        continue;
      }
      orbis3d::OX_SceneGeometry entry;
      entry.fileName = orbis3d::SplitSavePath(copy).title + u".QVM";
      entry.resolvedPath = copy;
      entry.id = orbis3d::SplitSavePath(copy).title;
      sceneGeometries_.push_back(std::move(entry));
    }
  } else {
    LONG code = 0;
    ks::wstring step;
    ok = WriteSceneBinaries(parts.folder, base, &code, &step);
    if (!ok) ReportError(code, ks::wstring(kSaveGeometryText) + u" (" + step + u")");
    const ks::wstring& watermark = watermarkCopy_;
    if (ok && !watermark.empty()) {
      const ks::wstring copy = parts.folder + u"watermark" + orbis3d::SplitSavePath(watermark).extension;
      ok = CopyFileW(watermark.c_str(), copy.c_str(), FALSE) != FALSE;
    }
  }
  if (result) *result = ok ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT Orbis::SceneSetName(BSTR name) {
  sceneName_ = ks::wstring(ks::BstrView(name));
  reporter_.ShowMessage(sceneName_.c_str());
  return S_OK;
}

HRESULT Orbis::SceneExportSTL(BSTR fileName, VARIANT_BOOL* result) {
  if (!result) return E_POINTER;
  const ks::wstring name(ks::BstrView(fileName));
  *result = !name.empty() && scene_ && scene_->ExportSTL(name.c_str()) ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT Orbis::orvSaveAs(BSTR fileName, VARIANT_BOOL* res) {
  if (res) *res = VARIANT_FALSE;
  lastSaveSucceeded_ = false;
  SceneSaveAs(fileName);
  if (res) *res = lastSaveSucceeded_ ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT Orbis::orvSaveBinaries(BSTR destinationFolder, VARIANT_BOOL* res) {
  if (res) *res = VARIANT_FALSE;
  return SaveBinaries(destinationFolder, res);
}

HRESULT Orbis::orvSaveXML(BSTR fileName, VARIANT_BOOL* res) {
  if (res) *res = VARIANT_FALSE;
  return SaveXML(fileName, res);
}
