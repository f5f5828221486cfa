// The connections a component keeps per user (Design Repository\ConnectedFolder):
// KS3_Connection is their base, deleted through it and told apart by type;
// KS3_LocalConnection is a linked local folder; a server logon is a
// KS3_EnterpriseLogonInfo (ks3_enterprise_logon_info.h).
//
//   std::unique_ptr<KS3_Connection> connection = KS3_NextConnection();   // ks3_connection_store.h
//   if (auto* local = dynamic_cast<KS3_LocalConnection*>(connection.get())) Link(local->GetName(), local->GetPath());
#pragma once

#include "platform/base/wstr.h"

class VelRegKey;

class KS3_Connection {
 public:
  virtual ~KS3_Connection() = default;
};

// A text value of a connection's open key (at most 259 characters); empty
// when the value is missing.
ks::wstring KS3_ReadConnectionText(const VelRegKey& key, const WCHAR* name);

class KS3_LocalConnection : public KS3_Connection {
 public:
  // The kind (default value) of its key.
  static constexpr const WCHAR* kKind = u"Local Folder";

  // Reads "Name" and "Path" of an open key; a missing value leaves its text empty.
  explicit KS3_LocalConnection(const VelRegKey& key);

  const ks::wstring& GetName() const { return m_name; }
  const ks::wstring& GetPath() const { return m_path; }

 private:
  ks::wstring m_name;
  ks::wstring m_path;
};
