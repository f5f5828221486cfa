// The document hosts of the multi-document component, each under a key
// given at creation (counting up from 1, so the key order is the creation
// order), with the active one. A key identifies a host everywhere: nothing
// keeps a host's address in a 32-bit value.
//
//   mdoc::KS_MDCompHostMgr hosts;
//   hosts.Init(component, app);
//   KS_MDCompHost* host = hosts.CreateHost(1, u"{...}");   // a 3D host with its viewer
//   hosts.SetActive(host->GetKey());
//   for (KS_MDCompHost* h = hosts.First(); h; h = hosts.Next()) ...
//   hosts.CloseAll();   // false, all kept, when a viewer refuses "Close"
//
// Deleting the manager deletes every host.
#pragma once

#include <map>
#include <memory>

#include "components/mdoc/src/md_comp_host.h"
#include "workspace/iworksheet.h"

class VelApp;

namespace mdoc {

class KS_MDCompHostMgr {
 public:
  KS_MDCompHostMgr() = default;
  ~KS_MDCompHostMgr();
  KS_MDCompHostMgr(const KS_MDCompHostMgr&) = delete;
  KS_MDCompHostMgr& operator=(const KS_MDCompHostMgr&) = delete;

  void Init(KS_MDocComponent* component, VelApp* app);
  // A host of the type's kind, added and attached; null when the component
  // gives no IUnknown. A VelError of Attach passes out, the host already
  // in the manager without a viewer.
  KS_MDCompHost* CreateHost(int worksheetType, const WCHAR* uidText);
  // The host of a worksheet the workspace reports, named and loaded
  // ("OpenXML" with its file); null when none could be made.
  KS_MDCompHost* OpenWorksheet(IWorksheet* worksheet);
  LONG Add(std::unique_ptr<KS_MDCompHost> host);
  // Takes the host's entry out and hands the host to the caller; null for
  // an unknown host.
  std::unique_ptr<KS_MDCompHost> Remove(KS_MDCompHost* host);
  // Removes the host's worksheet from the workspace and the host's entry;
  // false when either fails. The caller destroys the host.
  std::unique_ptr<KS_MDCompHost> CloseDocument(KS_MDCompHost* host);
  // Every viewer is asked "Close"; only when all answer true are all hosts
  // destroyed.
  bool CloseAll();
  // A viewer answers "GetHasChanged" true.
  bool AnyChanged();

  size_t GetCount() const { return m_hosts.size(); }
  KS_MDCompHost* First();
  KS_MDCompHost* Next();
  KS_MDCompHost* Prev();
  // 1-based position in key order.
  KS_MDCompHost* GetAt(size_t position) const;
  // The host of the last key given; null when it was removed.
  KS_MDCompHost* GetLast() const { return FindByKey(m_lastKey); }
  KS_MDCompHost* FindByKey(LONG key) const;
  // Names compared without regard to case.
  KS_MDCompHost* FindByName(const WCHAR* name) const;
  KS_MDCompHost* FindByUID(const GUID& uid) const;
  KS_MDCompHost* FindByUIDText(const WCHAR* uidText) const;
  KS_MDCompHost* GetActive() const { return FindByKey(m_activeKey); }
  LONG GetActiveKey() const { return m_activeKey; }
  // The previous active key.
  LONG SetActive(LONG key);

 private:
  using Hosts = std::map<LONG, std::unique_ptr<KS_MDCompHost>>;

  Hosts m_hosts;
  Hosts::iterator m_cursor = m_hosts.end();
  LONG m_activeKey = 0;
  LONG m_lastKey = 0;
  KS_MDocComponent* m_component = nullptr;
  VelApp* m_app = nullptr;
};

}  // namespace mdoc
