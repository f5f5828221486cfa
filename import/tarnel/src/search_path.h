// The importer folder on the process's search path: importers that start
// helper programs find them there.
//
// The folder is the "Importerpath" value of "SOFTWARE\Orvane\General
// Options" (HKEY_LOCAL_MACHINE, else HKEY_CURRENT_USER). It is put at the
// front of PATH, joined with ':' (the separator child processes split on),
// unless PATH already holds it as a whole entry. A folder that holds ':'
// cannot be one PATH entry and is left out, so a registry value can never
// add a second folder to the search path.
#pragma once

#include "platform/base/wstr.h"

namespace tarnel {

// PATH with `folder` first, or `path` unchanged when an entry equals it.
ks::wstring PathWithFolderFirst(ks::wstring_view path, ks::wstring_view folder);
// Reads the registry value and updates the process's PATH.
void PutImporterFolderOnPath();

}  // namespace tarnel
