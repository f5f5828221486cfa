// The KSGraphics server: its one class, Renderer, its type library and the
// COM entry points.
#include "platform/com/server.h"
#include "renderer/ksgraphics_ids.h"
#include "renderer/src/renderer.h"

namespace {

// Each row pairs a CLSID with the function that hands out its class object, so a further class
// needs its own row here.
const ks::ServerClass kClasses[] = {
    {.getClassObject = ks::ClassFactory<Renderer>::GetClassObject,
     .clsid = CLSID_Renderer,
     .name = u"Renderer",
     .description = u"KSGraphics Renderer Class",
     .version = u"1.1"},
};
const ks::TypeLibRegistration kTypeLib{LIBID_KSGraphicsLib, 1, 1, u"KSGraphicsLib"};
const ks::InterfaceRegistration kInterfaces[] = {{IID_IKSGraphics, u"IKSGraphics"}};
// Holds the address of kTypeLib, which therefore has to live as long as this description;
// namespace scope gives both the module's lifetime.
const ks::ServerDescription kServer{.module = u"KSGraphics",
                                    .classes = kClasses,
                                    .typeLib = &kTypeLib,
                                    .interfaces = kInterfaces,
                                    .progIdModule = u"KSGraphicsLib"};

}  // namespace

// Stands outside the unnamed namespace, where functions it defines would get internal linkage.
KS_COM_SERVER_EXPORTS(kServer)
