// The PMI classes registered in process, through the server entry that the
// programs compile in (pmi/src/server.cpp).
#include "pmi/fuzz/pmi_classes_in_process.h"

#include <cstdio>
#include <cstdlib>

#include "platform/com/activation.h"
#include "platform/com/comptr.h"
#include "pmi/pmi_ids.h"

// Declared by hand to reach the server entry linked into the same program; the C linkage has to
// match its definition.
extern "C" HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv);

namespace pmi_fuzz {

// Asks the entry for the factory of each class and registers it with COM, keeping the cookies for
// the destructor. Any failure aborts the program, so no run goes on with part of the classes.
InProcessPmiClasses::InProcessPmiClasses() {
  static const CLSID kClasses[] = {
      CLSID_KS_AnnotationPlane, CLSID_KS_AnnotationPlanes,    CLSID_KS_Datum,         CLSID_KS_Datums,
      CLSID_KS_Dimension,       CLSID_KS_FeatureControlFrame, CLSID_KS_GeoProxy,      CLSID_KS_GeoProxys,
      CLSID_KS_Leader,          CLSID_KS_Leaders,             CLSID_KS_LineWeld,      CLSID_KS_Note,
      CLSID_KS_Annotations,     CLSID_KS_PMIText,             CLSID_KS_SurfaceFinish, CLSID_KS_View,
      CLSID_KS_Views,
  };
  for (const CLSID& clsid : kClasses) {
    ks::ComPtr<IUnknown> factory;
    DWORD cookie = 0;
    // The registration is tried only once the factory was obtained. REGCLS_MULTIPLEUSE lets one
    // registration serve repeated creations.
    if (FAILED(DllGetClassObject(clsid, ks::IidOf<IClassFactory>(), factory.PutVoid())) ||
        FAILED(CoRegisterClassObject(clsid, factory.Get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie))) {
      std::fprintf(stderr, "pmi fuzz: a PMI class cannot be registered in process\n");
      std::abort();
    }
    cookies_.push_back(cookie);
  }
}

// COM must still be initialized when this runs.
InProcessPmiClasses::~InProcessPmiClasses() {
  for (DWORD cookie : cookies_) CoRevokeClassObject(cookie);
}

}  // namespace pmi_fuzz
