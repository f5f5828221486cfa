/*
 * Turns a component's registry values, or an object a script supplied, into a host side. The
 * registered kind is read in the constructor, so Create works from stored strings and may run long
 * after the key is closed.
 */
#include "app/src/components/ks3_component_factory.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "app/src/components/ks3_ext_component.h"
#include "app/src/components/ks3_std_component.h"

namespace kestrane {

KS3_StdComponentFactory::KS3_StdComponentFactory(KS3_App* app, KS3_ComponentTabWindow* tabWindow,
                                                 const VelRegKey& key, ks::wstring name)
    : m_app(app), m_tabWindow(tabWindow), m_name(std::move(name)) {
  WCHAR text[261] = {};
  key.QueryString(u"ProgID", text, 256, u"");
  m_progId = text;
  key.QueryString(u"dll", text, 261, u"");
  m_dll = text;
  key.QueryString(u"ID", text, 256, u"");
  m_id = ParseId(text);
}

int KS3_StdComponentFactory::ParseId(const WCHAR* text) {
  // As atoi reads it: blanks, a sign, the digits up to the first other
  // character; held within an int instead of overflowing.
  const WCHAR* c = text ? text : u"";
  while (*c == u' ' || (*c >= u'\t' && *c <= u'\r')) ++c;
  const bool negative = *c == u'-';
  if (*c == u'-' || *c == u'+') ++c;
  long long value = 0;
  // Holding the value at 2147483648 in every round keeps the next multiplication in range.
  // "99999999999" ends there and is clamped to 2147483647, while with a minus sign it becomes
  // INT_MIN unchanged.
  for (; *c >= u'0' && *c <= u'9'; ++c) value = std::min<long long>(value * 10 + (*c - u'0'), 1LL << 31);
  if (negative) value = -value;
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

KS3_BaseComponent* KS3_StdComponentFactory::Create() {
  auto component = std::make_unique<KS3_StdComponent>(m_app, m_tabWindow, m_name, m_dll);
  // This call may throw, so the unique_ptr keeps ownership until it has succeeded.
  component->CreateComponentObject(m_progId.c_str());
  return component.release();
}

KS3_BaseComponent* KS3_ExtComponentFactory::Create() {
  auto component = std::make_unique<KS3_ExtComponent>(m_app, m_tabWindow);
  component->CreateWindow(m_component.Get());
  return component.release();
}

}  // namespace kestrane
