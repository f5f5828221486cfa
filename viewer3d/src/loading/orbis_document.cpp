// One document on the load thread: readiness, the relative reference made
// whole, the URL cache, then by extension the scene reader, the package
// loader or an importer. Every failure text of the request is appended to
// the request's error text and reported with it.
//
// A file an importer reads is not looked for before the import: the
// import's own open finds it (the scene link and the importer open it
// anyway), and only when the import fails is the file looked for, so that
// a missing one is still reported as the cache reports it.
#include <set>

#include "platform/base/file.h"
#include "platform/base/url_cache.h"
#include "platform/com/activation.h"
#include "platform/net/url_download.h"
#include "utility/vel_error.h"
#include "viewer3d/scene/ox_loading_context.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/loading/orbis_references.h"
#include "viewer3d/src/ox_3d_directory.h"

namespace {

constexpr LONG kOrbisNotReady = static_cast<LONG>(0xC00401F4);
constexpr LONG kOrbisNoKernelScene = static_cast<LONG>(0xC00401FE);
constexpr LONG kOrbisGeometryUnread = static_cast<LONG>(0xC00403F2);
constexpr LONG kOrbisSceneUnread = static_cast<LONG>(0xC00403FC);
constexpr LONG kOrbisPackageUnread = 0x406;
constexpr DWORD kOrbisCacheNameSize = 260;

// The nodes directly under the scene root.
std::set<int> RootChildren(OX_SceneGraph3& scene) {
  std::set<int> children;
  // Each assembly keeps one child cursor: the next child is asked of the parent.
  for (int child = scene.GetFirstChild(0); child > 0; child = scene.GetNextChild(0)) children.insert(child);
  return children;
}

// An importer that writes its model under the scene root whatever parent it
// was given (the native QVM reader does) has the nodes it added there moved
// under that parent, where the scene description's colours and user ID
// look for them; the model's root is then the parent.
void AttachUnderParent(OX_SceneGraph3& scene, const std::set<int>& before, int parent, long& model) {
  if (model != 0) return;
  for (const int child : RootChildren(scene))
    if (child != parent && !before.count(child)) scene.SetParent(child, parent);
  model = parent;
}

ks::wstring DocumentFolderOf(ks::wstring_view path) {
  const size_t cut = path.find_last_of(u"/\\");
  return cut == ks::wstring_view::npos ? ks::wstring() : ks::wstring(path.substr(0, cut + 1));
}

}  // namespace

void Orbis::ResolveRelativeReference(OX_LoadingContext* context, ks::Bstr& path) {
  const ks::wstring reference(ks::BstrView(path.Get()));
  if (!orbis3d::IsRelativeReference(reference, context->GetStorage() != nullptr)) return;
  ks::wstring resolved;
  if (context->GetKind() == OX_LoadingContext::kObject) {
    // A package member: the package's own entries (the scene reader has
    // checked that the name stays inside the package).
    resolved = folder_ ? folder_->GetPath() + reference : reference;
  } else if (context->GetKind() == OX_LoadingContext::kLocal) {
    resolved = ks::wstring(context->GetFolder()) + reference;
  } else if (rootPathSet_) {
    resolved = DocumentFolderOf(rootPath_) + reference;
  } else {
    // The page address of a browser host is not reachable here: every host
    // resolves against the current folder.
    WCHAR current[OX_LoadingContext::kFolderSize] = {};
    GetCurrentDirectoryW(OX_LoadingContext::kFolderSize, current);
    resolved = ks::wstring(current) + u"/" + reference;
  }
  if (resolved.size() >= OX_LoadingContext::kFolderSize) return;
  if (context->GetKind() != OX_LoadingContext::kObject) context->SetFolder(resolved.c_str());
  path = ks::Bstr(resolved.c_str());
}

bool Orbis::LoadDocument(OX_LoadingContext* context, ks::Bstr& path, long importerType, long parentId,
                         long* result, IUnknown* importer) {
  const ks::wstring requested(ks::BstrView(path.Get()));
  ks::Bstr reference(path);
  modelName_.clear();
  VARIANT_BOOL ready = VARIANT_TRUE;
  if (renderer_) renderer_->IsReady(&ready);
  if (!IsInitialized() || shutDown_ || !ready) {
    errorText_ += u"Kestrane is not ready.";
    ReportError(kOrbisNotReady, errorText_);
    return false;
  }
  if (!scene_ || !scene_->Kernel3()) {
    errorText_ += u"Kestrane cannot load an essential component (Vantre2.dll).";
    ReportError(kOrbisNoKernelScene, errorText_);
    return false;
  }
  // The user's tolerances decide how the importer's faces join.
  scene_->SetThresholdAngle(settings_.thresholdAngle);
  scene_->SetPointTolerance(settings_.pointTolerance);
  ResolveRelativeReference(context, reference);
  ks::wstring resolved(ks::BstrView(reference.Get()));
  if (resolved.find(u".qvm") == ks::wstring::npos && resolved.find(u".QVM") == ks::wstring::npos &&
      resolved.find(u".xml") == ks::wstring::npos)
    ShowLoadingOverlay(resolved);
  const bool remote = context->GetKind() != OX_LoadingContext::kStorage &&
                      context->GetKind() != OX_LoadingContext::kObject && orbis3d::IsRemoteReference(resolved);
  bool lookedFor = true;
  if (remote) {
    WCHAR cached[kOrbisCacheNameSize] = {};
    HRESULT named = ks::UrlCacheLocalName(resolved.c_str(), cached, kOrbisCacheNameSize);
    // Collect mode lists the file without opening it: it is looked for now.
    lookedFor = FAILED(named) || orbis3d::DocumentKind(cached) != orbis3d::kOrbisOtherDocument || (openMode_ & 1);
    if (lookedFor) {
      OX_DownloadTracking tracking(this);
      named = URLDownloadToCacheFileW(nullptr, resolved.c_str(), cached, kOrbisCacheNameSize, 0, &tracking);
    }
    if (FAILED(named)) return ReportMissingFile(requested);
    resolved = cached;
  }
  reference = ks::Bstr(resolved.c_str());
  bool ok = false;
  switch (orbis3d::DocumentKind(resolved)) {
    case orbis3d::kOrbisSceneDocument:
      ok = ReadSceneXml(context, resolved.c_str(), parentId, result);
      if (!ok) {
        errorText_ += u"Kestrane was not able to read the XML scene description for \"" + requested + u"\".\r\n";
        ReportError(kOrbisSceneUnread, errorText_);
      }
      break;
    case orbis3d::kOrbisPackageDocument:
      packageStack_.push_back(resolved);
      ok = OpenPackage(context, reference, parentId, result);
      packageStack_.pop_back();
      if (!ok) {
        errorText_ += u"Kestrane was not able to read " + requested + u"\r\n";
        ReportError(kOrbisPackageUnread, errorText_);
      }
      break;
    default:
      if (openMode_ & 1) {
        *result = 0;  // collect mode: the file is only listed
        collectedFiles_.push_back(resolved);
        ok = true;
        break;
      }
      {
        const bool drawing = scene_->drawingEnabled;
        try {
          ok = ImportThroughImporter(context, reference, importerType, parentId, result, importer);
        } catch (const VelError& error) {
          // The scene link throws when it has no importer to ask; its text
          // goes with the failure like an importer's own.
          scene_->SetErrorText(error.GetMessage());
          ok = false;
        }
        if (!ok && !lookedFor && GetFileAttributesW(resolved.c_str()) == INVALID_FILE_ATTRIBUTES) {
          // What the cache would have refused leaves the scene as it was.
          scene_->drawingEnabled = drawing;
          return ReportMissingFile(requested);
        }
      }
      if (!ok) {
        const ks::wstring importerText(scene_->errorText);
        errorText_ += importerText.empty()
                          ? u"Kestrane was not able to read geometry for \"" + requested + u"\"."
                          : u"Kestrane was not able to read the geometry for \"" + requested + u"\", " +
                                importerText + u".";
        ReportError(kOrbisGeometryUnread, errorText_);
      }
      break;
  }
  if (!ok) {
    modelName_.clear();
  } else {
    if (context->GetKind() == OX_LoadingContext::kLocal) modelName_ = requested;
  }
  // Once per request, not per file of a scene description.
  if (sceneStack_.empty()) CoFreeUnusedLibraries();
  return ok;
}

bool Orbis::ReportMissingFile(const ks::wstring& requested) {
  errorText_ += u"Missing File: " + requested + u" \r\n";
  ReportError(0, errorText_);
  return false;
}

bool Orbis::ImportThroughImporter(OX_LoadingContext* context, const ks::Bstr& path, long importerType,
                                  long parentId, long* result, IUnknown* importer) {
  ks::wstring reference(ks::BstrView(path.Get()));
  scene_->SetErrorText(u"");
  if (importHook_) {
    *result = importHook_(reference.c_str(), parentId);
    return *result >= 0;
  }
  // Only a parent other than the root needs to know what the import added.
  const std::set<int> before = parentId > 0 ? RootChildren(*scene_) : std::set<int>();
  switch (context->GetKind()) {
    case OX_LoadingContext::kStorage:
      *result = importerType != -1
                    ? scene_->ImportFileTyped(reference.c_str(), context->GetStorage(), parentId, importerType)
                    : scene_->ImportFile(reference.c_str(), context->GetStorage(), parentId);
      break;
    case OX_LoadingContext::kObject:
      *result = importerType != -1 ? scene_->ImportFileTyped(reference.c_str(), nullptr, parentId, importerType)
                                   : scene_->ImportFile(reference.c_str(), nullptr, parentId);
      break;
    default:
      if (!orbis3d::IsRemoteReference(reference)) return false;
      if (ks::wstring* target = context->GetResolvedName()) *target = reference;
      if (importer) {
        *result = scene_->ImportFileByImporter(reference.c_str(), nullptr, parentId, importer);
      } else if (importerType != -1) {
        *result = scene_->ImportFileTyped(reference.c_str(), nullptr, parentId, importerType);
      } else {
        *result = scene_->ImportFile(reference.c_str(), nullptr, parentId);
      }
      break;
  }
  if (*result < 0) return false;
  if (parentId > 0) AttachUnderParent(*scene_, before, int(parentId), *result);
  RecordImportedModel(context, reference.c_str(), *result);
  if (settings_.auto2DTopView) flatModel_ = scene_->IsFlat();
  return true;
}

void Orbis::RecordImportedModel(OX_LoadingContext* context, const WCHAR* path, long nodeId) {
  ks::wstring name = context->GetName();
  if (name.empty()) name = ks::wstring(path).substr(0, 260);
  importedModels_.emplace_back(name.substr(0, 240), nodeId);
}
