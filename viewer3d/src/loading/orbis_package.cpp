// Opening a .3D package on the load thread: the space rules, the unpack into
// the work folder, the version check and the scene description read with a
// loading context over the package's own entries.
//
// Only this package's entries count: files an earlier package left in the
// work folder are neither its properties, nor its scene, nor its geometry.
#include "platform/base/file.h"
#include "platform/base/handle.h"
#include "platform/base/lasterror.h"
#include "platform/base/wintime.h"
#include "platform/ui/message_box.h"
#include "viewer3d/package/package_3d.h"
#include "viewer3d/scene/ox_loading_context.h"
#include "viewer3d/scenexml/properties_file.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/loading/orbis_package_rules.h"
#include "viewer3d/src/ox_3d_directory.h"
#include "viewer3d/src/periphery/orbis_update_check.h"

namespace {

constexpr UINT kOrbisPackageBoxFlags = MB_OK | MB_SETFOREGROUND | MB_TOPMOST;

// The package's size in bytes, after up to three tries 1 s and 2 s apart;
// false when it never opened.
bool OrbisPackageSize(const WCHAR* path, uint64_t& bytes, DWORD& error) {
  static constexpr DWORD kWaits[] = {1000, 2000};
  for (int attempt = 0;; ++attempt) {
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      LARGE_INTEGER size{};
      GetFileSizeEx(file, &size);
      CloseHandle(file);
      bytes = static_cast<uint64_t>(size.QuadPart);
      return true;
    }
    error = GetLastError();
    if (attempt == 2) return false;
    Sleep(kWaits[attempt]);
  }
}

}  // namespace

bool Orbis::OpenPackage(OX_LoadingContext*, const ks::Bstr& path, long parentId, long* result) {
  const WCHAR* package = path.Get();
  if (!folder_) return false;
  ks::wstring text;
  LONG code = orbis3d::CheckPackageSpace(folder_->GetFreeSpace(), 0, text);
  if (code) {
    ReportError(code, text);
    return false;
  }
  uint64_t bytes = 0;
  DWORD error = 0;
  if (!OrbisPackageSize(package, bytes, error)) {
    ReportError(orbis3d::kOrbisPackageUnopened, u"Kestrane cannot create temporary file.\r\n" +
                                                    ks::ToUtf16(std::to_string(error)));
    return false;
  }
  code = orbis3d::CheckPackageSpace(folder_->GetFreeSpace(), bytes, text);
  if (code) {
    ReportError(code, text);
    return false;
  }
  std::vector<std::string> names;
  ks::wstring why;
  {
    Package3D reader(package, Package3D::kRead);
    std::vector<Package3D::EntryInfo> entries;
    if (reader.IsOpen() && reader.ListEntries(entries))
      for (const Package3D::EntryInfo& entry : entries) names.push_back(entry.name);
    why = names.empty() && reader.LastError().empty() ? u"the package holds no entry" : reader.LastError();
  }
  if (names.empty() || !folder_->ExtractPackage(package, &why)) {
    // The text callers know first, then the package's reason.
    ReportError(orbis3d::kOrbisPackageUnpackFailed, u"Kestrane was not able to uncompress the source 3D file: " + why);
    return false;
  }
  // A package inside a package's scene has entries of its own; the outer
  // ones count again once it is read.
  std::vector<ks::wstring> outer = std::move(packageEntries_);
  packageEntries_ = orbis3d::PackageEntryPaths(names);
  struct RestoreEntries {
    std::vector<ks::wstring>& entries;
    std::vector<ks::wstring>& outer;
    ~RestoreEntries() { entries = std::move(outer); }
  } restore{packageEntries_, outer};

  int version = orbis3d::kOrbisPackageDefaultVersion;
  const ks::wstring properties = orbis3d::FindPackageEntry(packageEntries_, u"properties.xml");
  if (!properties.empty() && properties.find(u'/') == ks::wstring::npos &&
      !ReadPackageVersion((folder_->GetPath() + properties).c_str(), &version))
    version = orbis3d::kOrbisPackageDefaultVersion;
  // A user who just accepted an update offer is not warned again.
  if (orbis3d::PackageVersionWarns(version, orbis3d::UpdateCheckFlags::Process().updateAccepted.load(), openMode_))
    MessageBoxW(nullptr, orbis3d::kOrbisVersionText, orbis3d::kOrbisVersionCaption, kOrbisPackageBoxFlags);

  const ks::wstring scene = orbis3d::FindPackageEntry(packageEntries_, u"view3D.xml");
  if (scene.empty() || scene.find(u'/') != ks::wstring::npos) {
    ReportError(orbis3d::kOrbisPackageNoScene, orbis3d::kOrbisNoSceneText);
    MessageBoxW(nullptr, orbis3d::kOrbisNoSceneText, orbis3d::kOrbisNoSceneCaption, kOrbisPackageBoxFlags);
    return false;
  }
  OX_LoadingContext member(OX_LoadingContext::kPackage, folder_->GetPath().c_str(), version);
  // The member's folder stays the work folder: names resolve among the
  // package's entries, never beside the package.
  SetProgress(97.0f);
  return ReadSceneXml(&member, (folder_->GetPath() + scene).c_str(), parentId, result);
}

bool Orbis::ReadPackageVersion(const WCHAR* path, int* version) {
  // Its parse failures are drawn over the view, not sent as Error events;
  // the host's own error-event choice stays as it was.
  return orbis3d::ReadPackageVersion(path, *version, [this](HRESULT code, const ks::wstring& text) {
    ReportError(code, text, false);
  });
}
