#include "framework/src/enterprise/ks3_connection.h"

#include "utility/vel_reg_key.h"

ks::wstring KS3_ReadConnectionText(const VelRegKey& key, const WCHAR* name) {
  WCHAR text[260] = {};
  return key.QueryString(name, text, 260, nullptr) ? ks::wstring(ks::WView(text)) : ks::wstring();
}

KS3_LocalConnection::KS3_LocalConnection(const VelRegKey& key)
    : m_name(KS3_ReadConnectionText(key, u"Name")), m_path(KS3_ReadConnectionText(key, u"Path")) {}
