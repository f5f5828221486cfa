// The parts of a path as text (either separator): its file name, its
// folder with the separator kept, a name without its extension.
//
//   ksviewer::PathFolder(u"/ws/a.qvm") + ksviewer::PathStem(u"a.qvm") + u".3D"   // "/ws/a.3D"
#pragma once

#include "platform/base/wstr.h"

namespace ksviewer {

inline ks::wstring PathFileName(const ks::wstring& path) {
  const size_t slash = path.find_last_of(u"/\\");
  return slash == ks::wstring::npos ? path : path.substr(slash + 1);
}

inline ks::wstring PathFolder(const ks::wstring& path) {
  const size_t slash = path.find_last_of(u"/\\");
  return slash == ks::wstring::npos ? ks::wstring() : path.substr(0, slash + 1);
}

// A leading dot alone makes no extension.
inline ks::wstring PathStem(const ks::wstring& name) {
  const size_t dot = name.find_last_of(u'.');
  return dot == ks::wstring::npos || dot == 0 ? name : name.substr(0, dot);
}

}  // namespace ksviewer
