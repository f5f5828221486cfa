// The sample component's server KestraneSample: the Notes class, its type
// library and interface, and the COM entry points. Registration writes the
// class keys only; a host that shows it as a tab writes the installed
// application's subkey ("ID", "ProgID", "dll") itself.
#include "platform/com/classfactory.h"
#include "platform/com/server.h"

#include "examples/sample-component/notes.h"
#include "examples/sample-component/sample_component_ids.h"

namespace {

const ks::ServerClass kClasses[] = {
    {.getClassObject = ks::ClassFactory<sample_component::Notes>::GetClassObject,
     .clsid = CLSID_Notes,
     .name = u"Notes"},
};
const ks::TypeLibRegistration kTypeLib{LIBID_KestraneSampleLib, 1, 0, u"KestraneSample 1.0 Type Library"};
const ks::InterfaceRegistration kInterfaces[] = {
    {IID_IKSSampleComponent, u"IKSSampleComponent", /*dispatch=*/true},
};
const ks::ServerDescription kServer{.module = u"KestraneSample",
                                    .classes = kClasses,
                                    .typeLib = &kTypeLib,
                                    .interfaces = kInterfaces};

}  // namespace

KS_COM_SERVER_EXPORTS(kServer)
