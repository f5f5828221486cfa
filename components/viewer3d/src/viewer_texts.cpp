/*
 * Keeps one language module handle for the whole component and reads its texts through it.
 * ViewerLoadResources fills the handle once, and later calls return at once; until it succeeds,
 * ViewerText answers empty text.
 */
#include "components/viewer3d/src/viewer_texts.h"

#include "platform/base/lasterror.h"
#include "utility/vel_language.h"
#include "utility/vel_res_module.h"
#include "utility/vel_resource_dll.h"

namespace ksviewer {
namespace {

HMODULE g_resources = nullptr;
LANGID g_language = 1033;

}  // namespace

bool ViewerLoadResources(DWORD* error) {
  if (g_resources) return true;
  const LANGID language = VelGetProductLanguageId(kProductName);
  g_resources = VelLoadResourceDll(language, kResourceFileName);
  // The error code is read directly after the load, before another system call can replace it.
  if (!g_resources && error) *error = GetLastError();
  // The language changes only with a loaded module, so after a failure ViewerLanguage still
  // answers 1033.
  if (g_resources) g_language = language;
  return g_resources != nullptr;
}

HMODULE ViewerResources() { return g_resources; }

LANGID ViewerLanguage() { return g_language; }

ks::wstring ViewerText(UINT id, size_t limit) {
  ks::wstring text;
  if (g_resources) VelLoadStringResource(g_resources, id, text);
  if (text.size() > limit) text.resize(limit);
  return text;
}

ks::wstring ViewerFormat(UINT id, const WCHAR* insert) {
  // The buffer starts zeroed, so it reads as empty text if nothing is written to it.
  WCHAR buffer[1024] = {};
  VelResModule(g_resources).FormatString(buffer, 1024, id, u"", insert ? insert : u"");
  return buffer;
}

ks::wstring ViewerFormat(UINT id, const WCHAR* insert, const WCHAR* second) {
  WCHAR buffer[1024] = {};
  VelResModule(g_resources).FormatString(buffer, 1024, id, u"", insert ? insert : u"", second ? second : u"");
  return buffer;
}

bool IsAsianLanguage(LANGID language) {
  return language == 1028 || language == 1041 || language == 1042 || language == 1054 || language == 2052;
}

}  // namespace ksviewer
