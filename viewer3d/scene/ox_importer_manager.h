// OX_ImporterManager: the 3D control's link to the import managers, one per
// control. It finds the importer of a file through Tarnel (ITarnel) and
// offers the enumeration and creation of importers of the older import
// manager Tarn, an outside component no deliverable of the suite provides:
// without it those operations fail (false, -1, null).
//
//   OX_ImporterManager importers;              // creates both managers
//   if (!importers.IsCreated()) ...            // neither could be made
//   ks::ComPtr<IUnknown> importer;
//   importer.Attach(importers.FindImporterForFile(path));   // may throw VelError
#pragma once

#include "import/ipanoptic_import.h"
#include "import/tarnel/itarnel.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "viewer3d/scene/ox_com_wrapper.h"

struct IKS_OlderImportManager;

class OX_ImporterManager : public OX_COMWrapper {
 public:
  OX_ImporterManager();
  ~OX_ImporterManager() override;

  void ReleaseObjects() override;
  void CreateObjects() override;
  // The older manager's pointer (null when it is not installed).
  IUnknown* GetInterface() override;

  // The importer Tarnel chooses for the file, with one reference; null
  // when it cannot be created. Throws VelError "Connection with the
  // Importer is not available" when Tarnel names none.
  IUnknown* FindImporterForFile(const WCHAR* path);
  bool GetFirstImporter(int& id);
  bool GetNextImporter(int& id);
  bool GetImporterName(int id, BSTR* name);
  bool GetFirstExtension(int id, BSTR* extension);
  bool GetNextExtension(int id, BSTR* extension);
  // The importer of that name asked for IPanopticImport (one reference), or null.
  IPanopticImport* CreateImporterByName(BSTR name);

  ITarnel* Tarnel() const { return m_tarnel.Get(); }

 private:
  ks::ComPtr<IKS_OlderImportManager> m_older;
  ks::ComPtr<ITarnel> m_tarnel;
};
