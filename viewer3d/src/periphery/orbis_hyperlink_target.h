// The address a hyperlink of the 3D control leads to, and whether the
// control may hand it to the browser program.
//
//   const ks::wstring target = orbis3d::HyperlinkTarget(u"parts/b.3D", rootPath, pageUrl);
//   if (orbis3d::MayLaunch(target)) ...
//
// A name that is a URL or a path by itself stays as it is; a name that
// reads as a web address without its scheme ("www.h.com", "h.com/page")
// gets "http://"; any other name is relative: to the folder of the root
// path the host gave, and inside a browser page to the page's folder
// instead. The target is built whole, however long.
#pragma once

#include "platform/base/wstr.h"

namespace orbis3d {

// Empty rootPath: none given; empty pageUrl: not in a browser page.
ks::wstring HyperlinkTarget(const ks::wstring& name, const ks::wstring& rootPath, const ks::wstring& pageUrl);

// Addresses a page may have the control start a program on: http, https,
// ftp and mailto URLs and existing local .3D documents (a path or a
// "file:" URL).
bool MayLaunch(const ks::wstring& target);

}  // namespace orbis3d
