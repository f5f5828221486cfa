// The deletion behind VelDeleteTree, with one top-level name spared (the
// folder owner's lock file).
#pragma once

#include "platform/base/wstr.h"

namespace plover::workfolder_detail {

// Deletes the content of `folder` below it except a top-level entry named
// `keep` (none when empty). False when anything else stayed.
bool DeleteTreeKeeping(ks::wstring_view folder, ks::wstring_view keep);

}  // namespace plover::workfolder_detail
