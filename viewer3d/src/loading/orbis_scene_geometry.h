// OX_SceneGeometry: one geometry file of the 3D control's scene, as the
// scene description named it and as the writer names it again.
//
//   OX_SceneGeometry g;  g.fileName = u"pump.QVM";  g.id = u"pump";
#pragma once

#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "platform/base/wstr.h"
#include "viewer3d/gl/gl_color.h"

namespace orbis3d {

struct OX_SceneGeometry {
  ks::wstring fileName;      // what the writer puts into the element text
  ks::wstring resolvedPath;  // where the reader imported it from
  ks::wstring id;            // also the user ID of its node
  int spare = -1;
  int displayMode = 1;
  ks::wstring shadingName;
  std::optional<GL_Color> exteriorColor;
  std::optional<GL_Color> interiorColor;
  float transparency = 0.0f;  // -1: not given
  bool assemblyRoot = false;
  long nodeId = -1;           // the kernel node the file went under
};

// The file searches of one load: (folder, sub-folders searched, file name)
// to the hit, "" for none, and the search settings (ORVANE_SEARCH_PATH,
// ORVANE_SUB_FOLDERS, ORVANE_DEFAULT_SEARCH) as the load first read them.
struct SceneSearchMemo {
  std::map<std::tuple<ks::wstring, bool, std::string>, ks::wstring> hits;
  std::optional<ks::wstring> searchPath, subFolders, defaultSearch;
};

// The display-mode code of a SHADING name (-1 for "Hide", which hides the
// node instead); any other name gives 1 and is stored as "Smooth".
int ShadingNameCode(const ks::wstring& name);

}  // namespace orbis3d
