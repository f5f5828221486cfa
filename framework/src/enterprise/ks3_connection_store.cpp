#include "framework/src/enterprise/ks3_connection_store.h"

#include "framework/src/enterprise/ks3_enterprise_logon_info.h"
#include "utility/vel_app_management.h"
#include "utility/vel_reg_key.h"

namespace {

constexpr const WCHAR* kApplication = u"Kestrane Professional";
constexpr const WCHAR* kConnectionsKey = u"Design Repository\\ConnectedFolder";
constexpr REGSAM kConnectionsAccess =
    KEY_READ | KEY_WRITE | KEY_CREATE_SUB_KEY | KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY;

struct ConnectionStore {
  std::unique_ptr<VelAppManagement> apps;
  VelRegKey connections;
  DWORD index = 0;
  bool skipped = false;
};

ConnectionStore& Store() {
  static ConnectionStore store;
  return store;
}

}  // namespace

std::unique_ptr<KS3_Connection> KS3_OpenConnections() {
  KS3_CloseConnections();
  ConnectionStore& store = Store();
  store.apps = std::make_unique<VelAppManagement>();
  if (!store.apps->SelectApplication(kApplication, HKEY_CURRENT_USER, KEY_ALL_ACCESS) ||
      !store.connections.Open(store.apps->ApplicationKey(), kConnectionsKey, kConnectionsAccess)) {
    KS3_CloseConnections();
    return nullptr;
  }
  store.index = 0;
  return KS3_NextConnection();
}

std::unique_ptr<KS3_Connection> KS3_NextConnection() {
  ConnectionStore& store = Store();
  store.skipped = false;
  WCHAR name[256] = {};
  if (!store.connections.IsOpen() || !store.connections.EnumSubKey(store.index, name, 255)) return nullptr;
  VelRegKey key;
  if (!key.Open(store.connections, name, KEY_READ)) return nullptr;
  WCHAR kind[256] = {};
  key.QueryString(nullptr, kind, 255, nullptr);
  ++store.index;
  const ks::wstring_view kindText = ks::WView(kind);
  if (kindText == KS3_LocalConnection::kKind) return std::make_unique<KS3_LocalConnection>(key);
  if (kindText == KS3_EnterpriseLogonInfo::kKind) return std::make_unique<KS3_EnterpriseLogonInfo>(key);
  store.skipped = true;
  return nullptr;
}

bool KS3_SkippedConnection() { return Store().skipped; }

void KS3_CloseConnections() {
  ConnectionStore& store = Store();
  store.connections.Close();
  if (store.apps) store.apps->CloseApplication();
  store.apps.reset();
  store.index = 0;
  store.skipped = false;
}
