// FindFileInFolder: looks for a file by name in a folder and, when asked,
// depth first through its sub-folders; the scene reader uses it when a
// geometry file is not where its description says.
//
//   WCHAR found[MAX_PATH + 1];
//   if (FindFileInFolder(u"/models", u"part.qvm", found, true)) open(found);
//
// Names compare exactly (letter case counts). Candidates whose path would
// exceed 260 characters are passed over. A folder reached through a link is
// never entered, so a link loop cannot make the search run for ever.
#pragma once

#include "platform/base/types.h"

// result: at least 261 characters; unchanged when nothing is found. The
// found path is folder + "\" + name.
bool FindFileInFolder(const WCHAR* folder, const WCHAR* name, WCHAR* result, bool recurse);
