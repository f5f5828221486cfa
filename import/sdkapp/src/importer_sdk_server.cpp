// The KS_ImporterSDK server: the importers' result, registrar and progress
// classes (the 2D importer object model joins them), the type library and
// the COM entry points.
#include "import/sdkapp/ks_importersdk_ids.h"
#include "import/sdkapp/src/ks_importer_progress.h"
#include "import/sdkapp/src/ks_importer_registrar.h"
#include "import/sdkapp/src/ks_importer_result.h"
#include "platform/com/server.h"

namespace {

#define SDK_CLASS(cls)                                                                       \
  ks::ServerClass {                                                                          \
    .getClassObject = ks::ClassFactory<sdkapp::cls>::GetClassObject, .clsid = CLSID_##cls, \
    .name = u"" #cls                                                                         \
  }

const ks::ServerClass kClasses[] = {
    SDK_CLASS(KS_ImporterResult),
    SDK_CLASS(KS_ImporterRegistrar),
    SDK_CLASS(KS_ImporterProgress),
};

const ks::InterfaceRegistration kInterfaces[] = {
    {ks::IidOf<IKS_ImporterResult>(), u"IKS_ImporterResult", /*dispatch=*/true},
    {ks::IidOf<IKS_ImporterRegistrar>(), u"IKS_ImporterRegistrar", /*dispatch=*/true},
    {ks::IidOf<IKS_ImporterProgress>(), u"IKS_ImporterProgress", /*dispatch=*/true},
};

const ks::TypeLibRegistration kTypeLib{LIBID_KS_ImporterSDKLib, 1, 0, u"KS_ImporterSDK 1.0 Type Library"};
const ks::ServerDescription kServer{
    .module = u"KS_ImporterSDK", .classes = kClasses, .typeLib = &kTypeLib, .interfaces = kInterfaces};

}  // namespace

KS_COM_SERVER_EXPORTS(kServer)
