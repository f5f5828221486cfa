#include "framework/src/enterprise/ks3_connection.h"

#include "utility/vel_reg_key.h"

namespace {

ks::wstring ReadText(const VelRegKey& key, const WCHAR* name) {
  WCHAR text[260] = {};
  return key.QueryString(name, text, 260, nullptr) ? ks::wstring(ks::WView(text)) : ks::wstring();
}

}  // namespace

KS3_LocalConnection::KS3_LocalConnection(const VelRegKey& key)
    : m_name(ReadText(key, u"Name")), m_path(ReadText(key, u"Path")) {}
