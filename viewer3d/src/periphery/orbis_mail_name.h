// The file name a mailed scene goes under: the document's name and
// extension, with ".3D" after it unless it is a .3D document already
// ("gear.3d" stays, "gear.stp" becomes "gear.stp.3D").
#pragma once

#include "platform/base/wstr.h"

namespace orbis3d {

ks::wstring MailedFileName(const ks::wstring& documentPath);

}  // namespace orbis3d
