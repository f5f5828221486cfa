/*
 * Keeps the document hosts in a map ordered by key and ties their life to the workspace's
 * worksheets. CreateHost builds a host of the right kind, stores it and attaches it; OpenWorksheet
 * does the same from a worksheet's data and then loads its file. Removal hands ownership back to
 * the caller, while CloseAll destroys the hosts itself. First, Next and Prev share one cursor, so
 * two walks cannot run at once. The active document is stored as a key and looked up on each
 * request, so it reads as null once its host is gone.
 */
#include "components/mdoc/src/md_comp_host_mgr.h"

#include "components/mdoc/src/md_back_link.h"
#include "components/mdoc/src/md_member_call.h"
#include "components/mdoc/src/md_workspace.h"
#include "components/mdoc/src/mdoc_component.h"
#include "platform/com/bstr.h"
#include "platform/com/guid.h"
#include "workspace/iworkspace.h"

namespace mdoc {
namespace {

std::unique_ptr<KS_MDCompHost> MakeHostOfKind(HostType kind, VelApp* app, KS_MDocComponent* component,
                                              IUnknown* mainFrame, IDispatch* automation) {
  switch (kind) {
    case kHost3D: return std::make_unique<KS_MD3DHost>(app, component, mainFrame, automation);
    case kHost2D: return std::make_unique<KS_MD2DHost>(app, component, mainFrame, automation);
    case kHostGeneric: break;
  }
  return std::make_unique<KS_MDGenHost>(app, component, mainFrame, automation);
}

ks::wstring WorksheetTextOf(BSTR text) { return text ? ks::wstring(ks::BstrView(text)) : ks::wstring(); }

}  // namespace

KS_MDCompHostMgr::~KS_MDCompHostMgr() {
  // Add gives out keys from 1, so 0 matches no host, and GetActive answers null while the hosts
  // are being destroyed.
  m_activeKey = 0;
  m_hosts.clear();
}

// Must come before CreateHost, OpenWorksheet and CloseDocument, which answer null without a
// component. Neither pointer is owned.
void KS_MDCompHostMgr::Init(KS_MDocComponent* component, VelApp* app) {
  m_component = component;
  m_app = app;
}

KS_MDCompHost* KS_MDCompHostMgr::CreateHost(int worksheetType, const WCHAR* uidText) {
  if (!m_component) return nullptr;
  KS_MDBackLink* link = m_component->GetBackLink();
  IUnknown* frame = link ? link->Identity() : nullptr;
  if (!frame) return nullptr;
  auto made = MakeHostOfKind(HostTypeOfWorksheet(worksheetType), m_app, m_component, frame,
                             m_component->GetAutomationApplication());
  KS_MDCompHost* host = made.get();
  // Stored before Attach, which needs the key. Lookups by key can therefore find the host while
  // its viewer is still starting.
  const LONG key = Add(std::move(made));
  host->Attach(key, uidText);
  return host;
}

KS_MDCompHost* KS_MDCompHostMgr::OpenWorksheet(IWorksheet* worksheet) {
  if (!worksheet || !m_component) return nullptr;
  WorksheetType type = WorksheetTypeUnknown;
  ks::Bstr uid;
  worksheet->get_Type(&type);
  worksheet->get_UniqueID(uid.Out());
  KS_MDCompHost* host = CreateHost(type, WorksheetTextOf(uid.Get()).c_str());
  if (!host) return nullptr;
  ks::Bstr name;
  worksheet->get_Name(name.Out());
  host->SetName(WorksheetTextOf(name.Get()).c_str());
  ks::wstring path;
  VARIANT_BOOL linked = VARIANT_FALSE;
  worksheet->get_HasLinkedDocument(&linked);
  // A linked document brings its full path. Otherwise the path is the workspace's working folder
  // plus the worksheet's file name.
  if (linked == VARIANT_TRUE) {
    ks::Bstr linkedPath;
    worksheet->get_LinkedDocumentPath(linkedPath.Out());
    path = WorksheetTextOf(linkedPath.Get());
  } else {
    ks::Bstr folder;
    VARIANT_BOOL ok = VARIANT_FALSE;
    if (IWorkspace* workspace = m_component->GetCurrentWorkspace())
      workspace->GetWorkingFolder(folder.Out(), &ok);
    ks::Bstr file;
    worksheet->get_XMLFileName(file.Out());
    // Joined without adding a separator, so the folder text has to end in one: "C:\Work\" and
    // "Part1.xml" give "C:\Work\Part1.xml".
    path = WorksheetTextOf(folder.Get()) + WorksheetTextOf(file.Get());
  }
  CallByName(host->GetComponent(), u"OpenXML", QuotedPath(path).c_str());
  return host;
}

LONG KS_MDCompHostMgr::Add(std::unique_ptr<KS_MDCompHost> host) {
  // Keys of removed hosts are not given out again: after hosts 1 and 2, with 2 removed, the next
  // is 3. An old key kept elsewhere finds nothing rather than a different document.
  const LONG key = ++m_lastKey;
  m_hosts[key] = std::move(host);
  return key;
}

std::unique_ptr<KS_MDCompHost> KS_MDCompHostMgr::Remove(KS_MDCompHost* host) {
  if (!host) return nullptr;
  auto entry = m_hosts.find(host->GetKey());
  // The key alone is not enough: a host that was never added here could carry a key in use, so the
  // pointer must match too.
  if (entry == m_hosts.end() || entry->second.get() != host) return nullptr;
  // Erasing invalidates the iterator to this entry. Parked at the end, the cursor makes a
  // following Next answer null; a walk has to start again with First.
  if (m_cursor == entry) m_cursor = m_hosts.end();
  std::unique_ptr<KS_MDCompHost> taken = std::move(entry->second);
  m_hosts.erase(entry);
  return taken;
}

// The worksheet goes first and the host entry last, so a refusal by the workspace leaves the
// document open in both.
std::unique_ptr<KS_MDCompHost> KS_MDCompHostMgr::CloseDocument(KS_MDCompHost* host) {
  if (!host || FindByKey(host->GetKey()) != host || !m_component) return nullptr;
  IWorkspace* workspace = m_component->GetCurrentWorkspace();
  ks::ComPtr<IWorksheets> worksheets;
  if (!workspace || FAILED(workspace->GetWorksheets(worksheets.Put())) || !worksheets) return nullptr;
  VARIANT_BOOL removed = VARIANT_FALSE;
  worksheets->Remove(ks::Bstr(GuidText(host->GetUID())).Get(), &removed);
  if (removed != VARIANT_TRUE) return nullptr;
  LONG count = 0;
  worksheets->get_Count(&count);
  if (count == 0) m_component->ReplaceWithEmptyWorkspace();
  return Remove(host);
}

// Asks all before destroying any: if the second of three viewers refuses, all three entries stay.
// Hosts without a viewer have nobody to ask and do not block closing.
bool KS_MDCompHostMgr::CloseAll() {
  for (auto& [key, host] : m_hosts) {
    if (!host->GetComponent()) continue;
    if (!IsTrue(CallByName(host->GetComponent(), u"Close"))) return false;
  }
  // The manager is already empty when the host destructors run, so a lookup made during them finds
  // nothing. The cursor is reset because its iterator would belong to the moved map.
  Hosts closing = std::move(m_hosts);
  m_hosts.clear();
  m_cursor = m_hosts.end();
  for (auto& [key, host] : closing) {
    try {
      host.reset();
    } catch (...) {
    }
  }
  return true;
}

bool KS_MDCompHostMgr::AnyChanged() {
  for (auto& [key, host] : m_hosts)
    if (host->GetComponent() && IsTrue(CallByName(host->GetComponent(), u"GetHasChanged"))) return true;
  return false;
}

KS_MDCompHost* KS_MDCompHostMgr::First() {
  m_cursor = m_hosts.begin();
  return m_cursor == m_hosts.end() ? nullptr : m_cursor->second.get();
}

KS_MDCompHost* KS_MDCompHostMgr::Next() {
  if (m_cursor == m_hosts.end()) return nullptr;
  ++m_cursor;
  return m_cursor == m_hosts.end() ? nullptr : m_cursor->second.get();
}

KS_MDCompHost* KS_MDCompHostMgr::Prev() {
  // Stepping back from the first host parks the cursor at the end, and from there neither Prev nor
  // Next moves. With keys 1, 2 and 3, First, Next, Prev gives host 1; another Prev gives null, and
  // so does Next until First is called.
  if (m_cursor == m_hosts.end() || m_cursor == m_hosts.begin()) {
    m_cursor = m_hosts.end();
    return nullptr;
  }
  --m_cursor;
  return m_cursor->second.get();
}

KS_MDCompHost* KS_MDCompHostMgr::GetAt(size_t position) const {
  if (position == 0 || position > m_hosts.size()) return nullptr;
  auto entry = m_hosts.begin();
  // Positions are not keys: with keys 2 and 5 left, position 2 is the host with key 5.
  std::advance(entry, static_cast<std::ptrdiff_t>(position - 1));
  return entry->second.get();
}

KS_MDCompHost* KS_MDCompHostMgr::FindByKey(LONG key) const {
  auto entry = m_hosts.find(key);
  return entry == m_hosts.end() ? nullptr : entry->second.get();
}

KS_MDCompHost* KS_MDCompHostMgr::FindByName(const WCHAR* name) const {
  const ks::wstring_view wanted = ks::WView(name);
  // With equal names the lowest key wins, which is the host created first.
  for (const auto& [key, host] : m_hosts)
    if (ks::WCompareNoCase(host->GetName(), wanted) == 0) return host.get();
  return nullptr;
}

KS_MDCompHost* KS_MDCompHostMgr::FindByUID(const GUID& uid) const {
  for (const auto& [key, host] : m_hosts)
    if (host->GetUID() == uid) return host.get();
  return nullptr;
}

KS_MDCompHost* KS_MDCompHostMgr::FindByUIDText(const WCHAR* uidText) const {
  const auto uid = ks::ParseGuid(ks::WView(uidText));
  return uid ? FindByUID(*uid) : nullptr;
}

// Only records the key, without checking that a host has it; the viewers are not told here.
LONG KS_MDCompHostMgr::SetActive(LONG key) { return std::exchange(m_activeKey, key); }

}  // namespace mdoc
