// The KS_Viewer server: the 3D viewer component, its type library and
// interface, and the COM entry points.
#include "components/viewer3d/iks_viewer_component.h"
#include "components/viewer3d/ks_viewer_ids.h"
#include "components/viewer3d/src/component/ks3_viewer_component.h"
#include "platform/com/classfactory.h"
#include "platform/com/server.h"

namespace {

// One row per class the server can create, tying its CLSID to the factory function that makes it.
const ks::ServerClass kClasses[] = {
    {.getClassObject = ks::ClassFactory<ksviewer::KS3_ViewerComponent>::GetClassObject,
     .clsid = CLSID_KS3_ViewerComponent,
     .name = u"Viewer",
     .description = u"KS3_ViewerComponent Object"},
};
// The numbers 1, 0 and the "1.0" in the title state the same version and must change together.
const ks::TypeLibRegistration kTypeLib{LIBID_KS_ViewerLib, 1, 0, u"KS_Viewer 1.0 Type Library"};
const ks::InterfaceRegistration kInterfaces[] = {
    {IID_IKSViewerComponent, u"IKSViewerComponent", /*dispatch=*/true},
};
// Keeps the address of kTypeLib, which therefore has to be a namespace-scope object rather than a
// temporary. The ProgID module and version are set apart from the server's module name and the
// type library's version.
const ks::ServerDescription kServer{.module = u"KS_Viewer",
                                    .classes = kClasses,
                                    .typeLib = &kTypeLib,
                                    .interfaces = kInterfaces,
                                    .progIdModule = u"KestranePro",
                                    .progIdVersion = 9};

}  // namespace

KS_COM_SERVER_EXPORTS(kServer)
