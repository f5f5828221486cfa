// The Polythin server: the decimator class and its registration. The keys
// follow the usual derivation (the ProgID keys that lead to the class are
// "KSDecimator.KSDecimator" and its ".1") but for one value: the class key
// names the ProgID "Polythin.Reducer.1", for which no key is written.
#include "platform/com/server.h"

#include "decimator/polythin_ids.h"
#include "decimator/src/ks_decimator.h"

namespace {

const ks::ServerClass kClasses[] = {
    {.getClassObject = ks::ClassFactory<polythin::KSDecimator>::GetClassObject,
     .clsid = CLSID_KSDecimator,
     .name = u"KSDecimator",
     .description = u"Reducer Class",
     .programmable = false,
     .progIdDescription = u"KSDecimator Class",
     .progIdModule = u"KSDecimator"},
};
const ks::TypeLibRegistration kTypeLib{LIBID_POLYTHINLib, 1, 0, u"Polythin 1.0 Type Library"};
const ks::InterfaceRegistration kInterfaces[] = {
    {ks::IidOf<IKSDecimator>(), u"IKSDecimator", false},
};

// The class key's ProgID value names the reducer, as the suite's other
// tools know it, while its ProgID keys keep the decimator's name.
HRESULT NameTheReducer() {
  return ks::WriteClassesRootValue(u"CLSID\\" + ks::FormatGuid(CLSID_KSDecimator) + u"\\ProgID", nullptr,
                                   kReducerProgId);
}

const ks::ServerDescription kServer{.module = u"Polythin",
                                    .classes = kClasses,
                                    .typeLib = &kTypeLib,
                                    .interfaces = kInterfaces,
                                    .afterRegister = NameTheReducer};

}  // namespace

KS_COM_SERVER_EXPORTS(kServer)
