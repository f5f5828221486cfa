// How the 3D control's document loader reads a document reference: its
// kind by extension, whether it is relative, whether it goes through the
// URL cache, and whether a name a package's scene gives stays inside that
// package.
//
//   orbis3d::DocumentKind(u"/a/b.XML") == orbis3d::kOrbisSceneDocument
//   ks::wstring ref = u"file:///tmp/a.qvm";
//   orbis3d::IsRemoteReference(ref);   // true: the cache hands back /tmp/a.qvm
//
// An absolute POSIX path counts as a path with a drive letter: not
// relative, remote (the cache returns it unchanged), of kind 0.
#pragma once

#include "platform/base/wstr.h"

namespace orbis3d {

enum OrbisDocumentKind : int { kOrbisOtherDocument = 0, kOrbisSceneDocument = 1, kOrbisPackageDocument = 2 };

// The text after the last "." (not a leading one), any case: ".XML" 1,
// ".3D" 2, anything else 0.
int DocumentKind(ks::wstring_view path);

// Relative: no storage, no leading "\\" or "/", no ":" as second
// character, and either no ":" at all or rejected by the URL test.
bool IsRelativeReference(ks::wstring_view path, bool hasStorage);

// Whether the reference is fetched through the URL cache. A reference the
// URL test rejects that begins "file:///" or "file://" loses that prefix.
bool IsRemoteReference(ks::wstring& path);

// A reference a scene inside a package may give: a plain relative name
// (no leading separator, no drive, no scheme, no "." or ".." component).
bool IsPackageLocalReference(ks::wstring_view path);

// The part after the last "/" or "\".
ks::wstring_view FileNamePart(ks::wstring_view path);

}  // namespace orbis3d
