// The KSGraphics server: its one class, Renderer, its type library and the
// COM entry points.
#include "platform/com/server.h"
#include "renderer/ksgraphics_ids.h"
#include "renderer/src/renderer.h"

namespace {

const ks::ServerClass kClasses[] = {
    {ks::ClassFactory<Renderer>::GetClassObject,
     {.clsid = CLSID_Renderer,
      .description = u"KSGraphics Renderer Class",
      .progId = kRendererProgId,
      .versionIndependentProgId = kRendererVersionIndependentProgId,
      .threadingModel = u"Apartment",
      .typeLib = &LIBID_KSGraphicsLib,
      .version = u"1.1",
      .programmable = true}},
};
const ks::TypeLibRegistration kTypeLib{LIBID_KSGraphicsLib, 1, 1, u"KSGraphicsLib"};
const ks::InterfaceRegistration kInterfaces[] = {{IID_IKSGraphics, u"IKSGraphics"}};
const ks::ServerDescription kServer{kClasses, &kTypeLib, kInterfaces};

}  // namespace

KS_COM_SERVER_EXPORTS(kServer)
