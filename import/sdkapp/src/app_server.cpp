// The KSImporterApp server: the application object handed to SDK importers
// and its entity factory, the type library, the AppID and the COM entry
// points.
#include "import/sdkapp/ksimporterapp_ids.h"
#include "import/sdkapp/src/ks_app.h"
#include "import/sdkapp/src/ks_entity_factory.h"
#include "platform/com/server.h"

namespace {

const ks::ServerClass kClasses[] = {
    {.getClassObject = ks::ClassFactory<sdkapp::KS_App>::GetClassObject, .clsid = CLSID_KS_App, .name = u"KS_App"},
    {.getClassObject = ks::ClassFactory<sdkapp::KS_EntityFactory>::GetClassObject,
     .clsid = CLSID_KS_EntityFactory,
     .name = u"KS_EntityFactory"},
};

const ks::InterfaceRegistration kInterfaces[] = {
    {ks::IidOf<IKS_App>(), u"IKS_App", /*dispatch=*/true},
    {ks::IidOf<IKS_App2>(), u"IKS_App2", /*dispatch=*/true},
    {ks::IidOf<IKS_AppInternal>(), u"IKS_AppInternal", /*dispatch=*/false},
    {ks::IidOf<IKS_EntityFactory>(), u"IKS_EntityFactory", /*dispatch=*/true},
};

const ks::TypeLibRegistration kTypeLib{LIBID_KSImporterAppLib, 1, 0, u"KSImporterApp 1.0 Type Library"};
const ks::ServerDescription kServer{.module = u"KSImporterApp",
                                   .classes = kClasses,
                                   .typeLib = &kTypeLib,
                                   .interfaces = kInterfaces,
                                   .appId = &APPID_KSImporterApp};

}  // namespace

KS_COM_SERVER_EXPORTS(kServer)
