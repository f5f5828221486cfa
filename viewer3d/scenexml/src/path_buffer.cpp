/*
 * Converts and joins paths by letting the shell path functions work in scratch arrays one
 * character longer than the limit, then passes the outcome to Assign, which refuses a text that
 * does not fit.
 */
#include "viewer3d/scenexml/path_buffer.h"

#include "platform/base/shell_path.h"
#include "platform/base/winerror.h"
#include "utility/file_or_folder_exists.h"

bool PathFromUrl(const WCHAR* url, VelPathBuffer& path) {
  WCHAR converted[VelPathBuffer::kLength + 1] = {};
  DWORD size = VelPathBuffer::kLength + 1;
  if (!url || FAILED(PathCreateFromUrlW(url, converted, &size, 0))) return false;
  return path.Assign(converted);
}

PathBuffer PathBuffer::FileNamePart() const {
  PathBuffer part;
  const WCHAR* name = PathFindFileNameW(value_.Text());
  // A value without separator is all name; one ending in its separator has none.
  if (name && *name) part.value_.Assign(name);
  return part;
}

bool PathBuffer::IsUrl() const { return PathIsURLW(value_.Text()) != FALSE; }

bool PathBuffer::Exists() const { return !value_.IsEmpty() && FileOrFolderExists(value_.Text()); }

PathBuffer& PathBuffer::Append(const WCHAR* component) {
  WCHAR joined[VelPathBuffer::kLength + 1] = {};
  ks::wstring_view(value_.Text()).copy(joined, value_.Length());
  // The steps stop at the first failure, so a null component or a failed join never reaches
  // Assign; the flag tells of the latest Append alone.
  appended_ = component && PathAppendW(joined, component) && value_.Assign(joined);
  return *this;
}
