// The Quayside server: the QuayHostComp class ("Both" threading: a host
// lives on whichever thread makes it), its type library and interfaces,
// its AppID keys, and the COM entry points.
#include "convert/quayside/quayside_ids.h"
#include "convert/quayside/src/quay_host_comp.h"
#include "platform/com/classfactory.h"
#include "platform/com/server.h"

namespace {

const ks::ServerClass kClasses[] = {
    {.getClassObject = ks::ClassFactory<quayside::QuayHostComp>::GetClassObject,
     .clsid = CLSID_QuayHostComp,
     .name = u"QuayHostComp",
     .threadingModel = u"Both",
     .progIdDescription = u"QuayHostComp Object"},
};
const ks::TypeLibRegistration kTypeLib{LIBID_QuaysideLib, 1, 0, u"Quayside 1.0 Type Library"};
const ks::InterfaceRegistration kInterfaces[] = {
    {IID_IQuayHostComp, u"IQuayHostComp", /*dispatch=*/true},
};
const ks::ServerDescription kServer{.module = u"Quayside",
                                    .classes = kClasses,
                                    .typeLib = &kTypeLib,
                                    .interfaces = kInterfaces,
                                    .appId = &APPID_Quayside};

}  // namespace

KS_COM_SERVER_EXPORTS(kServer)
