// The KSErr server: the result and error classes, their type library, the
// application entry and the COM entry points.
#include "platform/com/server.h"
#include "results/kserr_ids.h"
#include "results/src/ks_error.h"
#include "results/src/ks_errors.h"
#include "results/src/ks_result.h"

namespace {

// Each entry ties a CLSID to the factory function that makes its class, so a further class that
// clients can create by CLSID needs its own entry here.
const ks::ServerClass kClasses[] = {
    {.getClassObject = ks::ClassFactory<kserr::KSError>::GetClassObject, .clsid = CLSID_KSError, .name = u"KSError"},
    {.getClassObject = ks::ClassFactory<kserr::KSErrors>::GetClassObject, .clsid = CLSID_KSErrors, .name = u"KSErrors"},
    {.getClassObject = ks::ClassFactory<kserr::KSResult>::GetClassObject, .clsid = CLSID_KSResult, .name = u"KSResult"},
};
const ks::TypeLibRegistration kTypeLib{LIBID_KSErrLib, 1, 0, u"KSErr 1.0 Type Library"};
const ks::InterfaceRegistration kInterfaces[] = {
    {ks::IidOf<IKSError>(), u"IKSError"},
    {ks::IidOf<IKSErrors>(), u"IKSErrors"},
    {ks::IidOf<IKSResult>(), u"IKSResult"},
};
// The description points at the type library record and the application id instead of holding
// them, so they must last as long as it does; namespace scope gives them that.
const ks::ServerDescription kServer{.module = u"KSErr",
                                    .classes = kClasses,
                                    .typeLib = &kTypeLib,
                                    .interfaces = kInterfaces,
                                    .appId = &APPID_KSErr};

}  // namespace

// The macro takes kServer alone, so whatever the entry points should know has to be reachable from
// it.
KS_COM_SERVER_EXPORTS(kServer)
