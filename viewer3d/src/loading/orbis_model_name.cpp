// The ModelName and src properties: the file the control shows. A put
// names the document and loads it through SceneImportFile; the get
// answers the model last loaded from a local file.
#include "platform/com/bstr.h"
#include "viewer3d/src/control/orbis.h"

namespace {

constexpr DISPID kModelNameDispId = 1002;
constexpr size_t kModelNameLimit = 259;

// The name without the line ends a host's text may carry, cut to the
// longest path the control keeps.
ks::wstring TrimmedModelName(ks::wstring_view text) {
  text = text.substr(0, kModelNameLimit);
  while (!text.empty() && (text.back() == u'\r' || text.back() == u'\n')) text.remove_suffix(1);
  return ks::wstring(text);
}

}  // namespace

HRESULT Orbis::get_ModelName(BSTR* value) {
  if (!value) return E_POINTER;
  *value = ks::Bstr(modelName_).Detach();
  return *value ? S_OK : E_OUTOFMEMORY;
}

HRESULT Orbis::put_ModelName(BSTR value) {
  // Two characters or fewer name no file.
  if (ks::BstrView(value).size() <= 2) return S_OK;
  documentPath_ = TrimmedModelName(ks::BstrView(value));
  // The trimmed name is loaded: with its line ends the text names no file.
  return ChangeProperty(kModelNameDispId, 63, [this] {
    LONG result = 0;
    SceneImportFile(ks::Bstr(documentPath_), &result);
  });
}

HRESULT Orbis::get_src(BSTR* value) { return get_ModelName(value); }
HRESULT Orbis::put_src(BSTR value) { return put_ModelName(value); }
