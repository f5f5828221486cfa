/*
 * Keeps one document source at a time and unlinks its file if it is marked. Both setters run
 * ClearSource first, so the old source is dealt with while its path and mark are still in place.
 * The mark only asks for deletion: MayDeleteMarkedFile looks at the file system when the source is
 * cleared and decides.
 */
#include "app/src/reader/kso_ole_base.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/base/tempfile.h"

namespace kestrane {
namespace {

constexpr size_t kNameScope = 260;

// The cut to 260 characters comes before the search for a separator, so a later separator is not
// seen. Example: "/tmp/~ksoem12.3D" leaves "~ksoem12.3D", whose first six characters match in any
// case.
bool BeginsMarked(const ks::wstring& text) {
  const ks::wstring scope = text.substr(0, kNameScope);
  const size_t slash = scope.find_last_of(u"/\\");
  const ks::wstring_view name = slash == ks::wstring::npos ? ks::wstring_view(scope)
                                                           : ks::wstring_view(scope).substr(slash + 1);
  const ks::wstring_view prefix(KSOOleBase::kMarkedPrefix);
  return name.size() >= prefix.size() && ks::WCompareNoCase(name.substr(0, prefix.size()), prefix) == 0;
}

// The folder as the system names it, without a trailing separator.
std::string RealFolder(const std::string& folder) {
  // Given a null buffer, realpath allocates the result, which must be freed here. It also resolves
  // links, so two spellings of one folder compare equal.
  char* real = realpath(folder.c_str(), nullptr);
  if (!real) return {};
  std::string text(real);
  std::free(real);
  return text;
}

}  // namespace

KSOOleBase::~KSOOleBase() = default;

void KSOOleBase::OnDocumentActivated(BSTR) {}
void KSOOleBase::OnDocumentActivatedEx(BSTR) {}
void KSOOleBase::OnWorkspaceOpened() {}
void KSOOleBase::OnWorkspaceBeforeClose() {}
void KSOOleBase::OnReserved8() {}
void KSOOleBase::OnReserved9() {}
void KSOOleBase::OnWorkspaceBeforeSave(VARIANT_BOOL* cancel) {
  if (cancel) *cancel = VARIANT_FALSE;
}
void KSOOleBase::OnWorkspaceSaved() {}
void KSOOleBase::OnReserved12() {}

bool KSOOleBase::MayDeleteMarkedFile(const ks::wstring& path) {
  const std::string file = ks::ToUtf8(path);
  struct stat info {};
  // lstat examines the entry itself, so a symbolic link fails the S_ISREG test.
  if (file.empty() || lstat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  const size_t slash = file.find_last_of('/');
  if (slash == std::string::npos) return false;
  const std::string folder = RealFolder(slash == 0 ? "/" : file.substr(0, slash));
  // Two folders that cannot be resolved would both be empty and compare equal, so an empty one is
  // refused first.
  if (folder.empty()) return false;
  const char* tmpdir = std::getenv("TMPDIR");
  for (const std::string& temporary : {std::string(tmpdir && *tmpdir ? tmpdir : "/tmp"), ks::TempFolder()}) {
    if (temporary.empty()) continue;
    // Only the direct parent counts: with /tmp as the temporary folder, /tmp/x/~KSOEM1.3D is
    // refused.
    if (RealFolder(temporary) == folder) return true;
  }
  return false;
}

void KSOOleBase::ClearSource() {
  if (m_deleteOnClose) {
    // The path has to be read before m_source is cleared below.
    const ks::wstring path = m_source.GetLocation();
    if (MayDeleteMarkedFile(path)) unlink(ks::ToUtf8(path).c_str());
  }
  m_deleteOnClose = false;
  m_source.Clear();
  m_source.SetObject(nullptr);
  m_held = nullptr;
}

void KSOOleBase::SetSource(const WCHAR* text, IOleClientSite* site, bool deleteOnClose) {
  ClearSource();
  m_held = site;
  m_source.SetSource(text, site);
  m_deleteOnClose = deleteOnClose || BeginsMarked(ks::wstring(ks::WView(text)));
}

void KSOOleBase::SetSourceStorage(IStorage* storage, IOleClientSite* site, bool deleteOnClose) {
  ClearSource();
  m_held = site;
  m_source.SetStorage(storage);
  // A storage comes without a name to test, so the caller's flag alone sets the mark.
  m_deleteOnClose = deleteOnClose;
}

}  // namespace kestrane
