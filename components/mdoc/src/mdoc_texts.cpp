/*
 * Holds one module handle for the whole process and reads the texts through it. MDocLoadResources
 * fills the handle, and MDocText and both MDocFormat overloads look ids up in it, so loading comes
 * first.
 */
#include "components/mdoc/src/mdoc_texts.h"

#include "platform/base/lasterror.h"
#include "utility/vel_language.h"
#include "utility/vel_res_module.h"
#include "utility/vel_resource_dll.h"

namespace mdoc {
namespace {

HMODULE g_mdocResources = nullptr;

}  // namespace

bool MDocLoadResources(DWORD* error) {
  // Once loaded, later calls succeed at once and leave *error untouched.
  if (g_mdocResources) return true;
  const LANGID language = VelGetProductLanguageId(u"Kestrane Professional");
  g_mdocResources = VelLoadResourceDll(language, kResourceFileName);
  // The code is read directly after the failed load, before another system call can replace it.
  if (!g_mdocResources && error) *error = GetLastError();
  return g_mdocResources != nullptr;
}

HMODULE MDocResources() { return g_mdocResources; }

ks::wstring MDocText(UINT id, size_t limit) {
  ks::wstring text;
  if (g_mdocResources) VelLoadStringResource(g_mdocResources, id, text);
  if (text.size() > limit) text.resize(limit);
  return text;
}

ks::wstring MDocFormat(UINT id, const WCHAR* insert) {
  WCHAR buffer[1024] = {};
  // A null insert is formatted as an empty text.
  VelResModule(g_mdocResources).FormatString(buffer, 1024, id, u"", insert ? insert : u"");
  return buffer;
}

ks::wstring MDocFormat(UINT id, const WCHAR* insert, const WCHAR* second) {
  WCHAR buffer[1024] = {};
  VelResModule(g_mdocResources).FormatString(buffer, 1024, id, u"", insert ? insert : u"", second ? second : u"");
  return buffer;
}

}  // namespace mdoc
