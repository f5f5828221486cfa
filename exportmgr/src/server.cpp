// The Sendoff server: the ExportManager class, its type library and
// interface, its application identifier, and the COM entry points.
#include "platform/com/server.h"

#include "exportmgr/sendoff_ids.h"
#include "exportmgr/src/export_manager.h"

namespace {

const ks::ServerClass kClasses[] = {
    {.getClassObject = ks::ClassFactory<sendoff::ExportManager>::GetClassObject,
     .clsid = CLSID_ExportManager,
     .name = u"ExportManager"},
};
const ks::TypeLibRegistration kTypeLib{LIBID_SendoffLib, 1, 0, u"Sendoff 1.0 Type Library"};
const ks::InterfaceRegistration kInterfaces[] = {{IID_ISendoff, u"ISendoff", /*dispatch=*/true}};
const ks::ServerDescription kServer{.module = u"Sendoff",
                                    .classes = kClasses,
                                    .typeLib = &kTypeLib,
                                    .interfaces = kInterfaces,
                                    .appId = &APPID_Sendoff};

}  // namespace

KS_COM_SERVER_EXPORTS(kServer)
