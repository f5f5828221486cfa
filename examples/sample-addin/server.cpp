// The sample add-in's server KestraneSampleAddin: the Connect class and the
// COM entry points. Registration writes the class keys only; the add-in key
// under the program's add-ins (with "LoadBehavior" and, for its log,
// "LogFile") is its installer's, written by the tests and the demo.
#include "platform/com/classfactory.h"
#include "platform/com/server.h"

#include "examples/sample-addin/connect.h"
#include "examples/sample-addin/sample_addin_ids.h"

namespace {

const ks::ServerClass kClasses[] = {
    {.getClassObject = ks::ClassFactory<sample_addin::Connect>::GetClassObject,
     .clsid = CLSID_SampleAddinConnect,
     .name = u"Connect"},
};
const ks::TypeLibRegistration kTypeLib{LIBID_KestraneSampleAddinLib, 1, 0, u"KestraneSampleAddin 1.0 Type Library"};
// The two interfaces are the add-in designer's and the main program's: an
// add-in implements them and registers neither.
const ks::ServerDescription kServer{
    .module = u"KestraneSampleAddin", .classes = kClasses, .typeLib = &kTypeLib, .interfaces = {}};

}  // namespace

KS_COM_SERVER_EXPORTS(kServer)
