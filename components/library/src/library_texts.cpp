#include "components/library/src/library_texts.h"

#include <vector>

#include "platform/base/lasterror.h"
#include "utility/vel_language.h"
#include "utility/vel_res_module.h"
#include "utility/vel_resource_dll.h"
#include "utility/vel_system_error.h"

namespace ksdrep {
namespace {

HMODULE g_resources = nullptr;

}  // namespace

bool LibraryLoadResources(DWORD* error) {
  if (g_resources) return true;
  g_resources = VelLoadResourceDll(VelGetProductLanguageId(kProductName), kResourceFileName);
  if (!g_resources && error) *error = GetLastError();
  return g_resources != nullptr;
}

HMODULE LibraryResources() { return g_resources; }

ks::wstring LibraryText(UINT id) {
  ks::wstring text;
  if (g_resources) VelLoadStringResource(g_resources, id, text);
  return text;
}

ks::wstring LibraryFormat(UINT id, std::initializer_list<const WCHAR*> inserts) {
  const ks::wstring pattern = LibraryText(id);
  std::vector<const WCHAR*> texts;
  for (const WCHAR* insert : inserts) texts.push_back(insert ? insert : u"");
  auto formatted = VelFormatMessageText(pattern.c_str(), std::span<const WCHAR* const>(texts.data(), texts.size()));
  return formatted ? *formatted : pattern;
}

long LibraryNumber(const WCHAR* text) {
  if (!text) return 0;
  while (*text == u' ' || *text == u'\t') ++text;
  bool negative = false;
  if (*text == u'+' || *text == u'-') negative = *text++ == u'-';
  long long value = 0;
  for (; *text >= u'0' && *text <= u'9'; ++text)
    if (value < 0x7FFFFFFF) value = value * 10 + (*text - u'0');
  if (value > 0x7FFFFFFF) value = 0x7FFFFFFF;
  return static_cast<long>(negative ? -value : value);
}

}  // namespace ksdrep
