// The Tarnel server: the ImportManager2 class, its type library and
// interface, its application identifier, and the COM entry points.
#include "import/tarnel/src/import_manager.h"
#include "import/tarnel/tarnel_ids.h"
#include "platform/com/server.h"

namespace {

const ks::ServerClass kClasses[] = {
    {.getClassObject = ks::ClassFactory<tarnel::ImportManager2>::GetClassObject,
     .clsid = CLSID_ImportManager2,
     .name = u"ImportManager2"},
};
const ks::TypeLibRegistration kTypeLib{LIBID_TarnelLib, 1, 0, u"Tarnel 1.0 Type Library"};
const ks::InterfaceRegistration kInterfaces[] = {{IID_ITarnel, u"ITarnel", /*dispatch=*/true}};
const ks::ServerDescription kServer{.module = u"Tarnel",
                                    .classes = kClasses,
                                    .typeLib = &kTypeLib,
                                    .interfaces = kInterfaces,
                                    .appId = &APPID_Tarnel};

}  // namespace

KS_COM_SERVER_EXPORTS(kServer)
