// The Quillon server: the QVMParser class, its type library and the COM
// entry points.
#include "import/quillon/quillon_ids.h"
#include "import/quillon/src/qvm_parser.h"
#include "platform/com/server.h"

namespace {

const ks::ServerClass kClasses[] = {
    {.getClassObject = ks::ClassFactory<QVMParser>::GetClassObject,
     .clsid = CLSID_QVMParser,
     .name = u"QVMParser"},
};
const ks::TypeLibRegistration kTypeLib{LIBID_QuillonLib, 1, 0, u"Quillon 1.0 Type Library"};
const ks::InterfaceRegistration kInterfaces[] = {
    {IID_IPanopticImport, u"IPanopticImport", /*dispatch=*/false},
    {IID_IPanopticExtImport, u"IPanopticExtImport", /*dispatch=*/false},
    {IID_IPanopticStorageImport, u"IPanopticStorageImport", /*dispatch=*/false},
};
const ks::ServerDescription kServer{
    .module = u"Quillon", .classes = kClasses, .typeLib = &kTypeLib, .interfaces = kInterfaces};

}  // namespace

KS_COM_SERVER_EXPORTS(kServer)
