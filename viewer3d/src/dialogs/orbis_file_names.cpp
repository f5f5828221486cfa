/*
 * Completes a chosen path with an extension, turns the percent escapes of a document name into
 * plain characters, and edits the name in a dialog's buffer when the file type changes. The two
 * string functions build their result in a local copy and assign it only on success, so a false
 * result leaves the caller's string as it was. The hook keeps what it must remember in the state
 * behind lCustData.
 */
#include "viewer3d/src/dialogs/orbis_file_names.h"

#include "platform/base/path.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/messages.h"

namespace orbis3d {
namespace {

// The extension of the name part (with its dot), empty when it has none.
ks::wstring_view ExtensionOf(ks::wstring_view path) {
  size_t name = path.size();
  while (name > 0 && !ks::IsPathSeparator(path[name - 1])) --name;
  // The last dot of the whole path may lie in a folder name. In "/d/My.3D/part" it is at 5 while
  // the name starts at 9, so the result is empty.
  const size_t dot = path.rfind(u'.');
  return dot == ks::wstring_view::npos || dot < name ? ks::wstring_view() : path.substr(dot);
}

}  // namespace

bool CompleteChosenPath(ks::wstring& path, DWORD filterIndex) {
  const ks::wstring_view extension = ExtensionOf(path);
  const bool complete = extension == u".3D" || extension == u".3d" || extension == u".jpg" || extension == u".JPG";
  ks::wstring completed = path;
  if (!complete) completed += filterIndex == 1 ? u".3D" : u".jpg";
  if (completed.size() > kOrbisLongestPath) return false;
  path = std::move(completed);
  return true;
}

bool DecodeDocumentName(ks::wstring_view name, ks::wstring* decoded) {
  ks::wstring out;
  for (size_t i = 0; i < name.size(); ++i) {
    // The doubled percent must be tested first: the next branch would turn "%%b" into one space.
    if (name[i] == u'%' && i + 1 < name.size() && name[i + 1] == u'%') {
      out += u'%';
      ++i;
    } else if (name[i] == u'%' && i + 2 < name.size()) {
      out += u' ';
      i += 2;
    } else if (name[i] == 0) {
      return false;  // no file name holds one
    } else {
      out += name[i];
    }
  }
  if (out.empty() || out == u"." || out == u"..") return false;
  *decoded = std::move(out);
  return true;
}

UINT_PTR OrbisFileDialogHook(HWND, UINT message, WPARAM, LPARAM l) {
  if (message != WM_NOTIFY || !l) return 0;
  const auto* notify = reinterpret_cast<const OFNOTIFYW*>(l);
  OPENFILENAMEW* ofn = notify->lpOFN;
  if (notify->hdr.code != CDN_TYPECHANGE || !ofn || !ofn->lpstrFile || !ofn->lCustData) return 0;
  auto* state = reinterpret_cast<OrbisDialogHookState*>(ofn->lCustData);
  if (ofn->nFilterIndex == state->lastFilter) return 0;
  // Recorded before the checks below, so a change that adds nothing still counts as seen.
  state->lastFilter = ofn->nFilterIndex;
  const WCHAR* extension = ofn->nFilterIndex == 1 ? u".3D" : ofn->nFilterIndex == 2 ? u".jpg" : nullptr;
  if (!extension) return 0;
  ks::wstring name(ks::WView(ofn->lpstrFile));
  // Found anywhere, not just at the end, so switching types back and forth does not pile up
  // extensions.
  if (name.find(extension) != ks::wstring::npos) return 0;
  name += extension;
  if (name.size() + 1 > ofn->nMaxFile) return 0;  // no room: the name stays as typed
  name.copy(ofn->lpstrFile, name.size());
  ofn->lpstrFile[name.size()] = 0;
  return 0;
}

}  // namespace orbis3d
