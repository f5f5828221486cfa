/*
 * Finds and creates importers through two separately installed COM managers. The newer one maps a
 * file name to a class id, from which the importer is created; the older one enumerates importers
 * and their extensions and creates them by name. Either may be absent: the methods that depend on
 * it then fail, while the others go on working.
 */
#include "viewer3d/scene/ox_importer_manager.h"

#include "import/tarnel/tarnel_ids.h"
#include "platform/com/activation.h"
#include "utility/vel_error.h"
#include "viewer3d/scene/src/older_import_manager.h"

OX_ImporterManager::OX_ImporterManager() { OX_ImporterManager::CreateObjects(); }

OX_ImporterManager::~OX_ImporterManager() { OX_ImporterManager::ReleaseObjects(); }

void OX_ImporterManager::CreateObjects() {
  // One manager is enough to count as created, so each method still tests the pointer it uses.
  if (SUCCEEDED(CoCreateInstance(CLSID_KS_OlderImportManager, nullptr, CLSCTX_ALL,
                                 ks::IidOf<IKS_OlderImportManager>(), m_older.PutVoid())) &&
      m_older)
    m_created = true;
  if (SUCCEEDED(CoCreateInstance(CLSID_ImportManager2, nullptr, CLSCTX_ALL, IID_ITarnel, m_tarnel.PutVoid())) &&
      m_tarnel)
    m_created = true;
}

void OX_ImporterManager::ReleaseObjects() {
  m_older.Reset();
  m_tarnel.Reset();
}

IUnknown* OX_ImporterManager::GetInterface() { return m_older.Get(); }

// Throws VelError when no class id can be found, but returns null when the id is malformed or the
// importer cannot be created. The caller owns the returned reference.
IUnknown* OX_ImporterManager::FindImporterForFile(const WCHAR* path) {
  ks::Bstr clsidText;
  if (!m_tarnel || FAILED(m_tarnel->GetImporterCLSIDFromFileName(ks::Bstr(path), clsidText.Out())) ||
      clsidText.Length() == 0)
    throw VelError(u"Connection with the Importer is not available");
  CLSID clsid{};
  IUnknown* importer = nullptr;
  if (FAILED(CLSIDFromString(clsidText, &clsid))) return nullptr;
  if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&importer))))
    return nullptr;
  return importer;
}

bool OX_ImporterManager::GetFirstImporter(int& id) {
  int found = 0;
  // The end of the list comes as a successful call with found at 0, so the HRESULT alone does not
  // tell whether the id is valid.
  if (!m_older || FAILED(m_older->GetFirstImporter(&id, &found)) || found != 1) {
    id = -1;
    return false;
  }
  return true;
}

bool OX_ImporterManager::GetNextImporter(int& id) {
  int found = 0;
  if (!m_older || FAILED(m_older->GetNextImporter(&id, &found)) || found != 1) {
    id = -1;
    return false;
  }
  return true;
}

bool OX_ImporterManager::GetImporterName(int id, BSTR* name) {
  return m_older && SUCCEEDED(m_older->GetImporterName(id, name)) && name && *name;
}

bool OX_ImporterManager::GetFirstExtension(int id, BSTR* extension) {
  return m_older && SUCCEEDED(m_older->GetFirstExtension(id, extension)) && extension && *extension;
}

bool OX_ImporterManager::GetNextExtension(int id, BSTR* extension) {
  return m_older && SUCCEEDED(m_older->GetNextExtension(id, extension)) && extension && *extension;
}

IPanopticImport* OX_ImporterManager::CreateImporterByName(BSTR name) {
  if (!m_older) return nullptr;
  ks::ComPtr<IUnknown> importer;
  if (FAILED(m_older->CreateImporter(name, importer.Put())) || !importer) return nullptr;
  IPanopticImport* legacy = nullptr;
  // The query adds a reference for the caller, and the local pointer releases its own on return.
  // An importer without this interface gives null.
  importer->QueryInterface(IID_IPanopticImport, reinterpret_cast<void**>(&legacy));
  return legacy;
}
