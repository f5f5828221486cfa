// The Quillon server deliverable: the QVMParser class, its type library and
// the entry points DllGetClassObject, DllCanUnloadNow, DllRegisterServer and
// DllUnregisterServer. Registration enters the class, its ProgIDs and the
// type library.
#include "import/quillon/quillon_ids.h"
#include "import/quillon/src/qvm_parser.h"
#include "platform/com/server.h"

namespace {

const ks::ServerClass kClasses[] = {
    {ks::ClassFactory<QVMParser>::GetClassObject,
     {.clsid = CLSID_QVMParser,
      .description = kQVMParserDescription,
      .progId = kQVMParserProgId,
      .versionIndependentProgId = kQVMParserVersionIndependentProgId,
      .typeLib = &LIBID_QuillonLib}},
};
const ks::TypeLibRegistration kTypeLib{LIBID_QuillonLib, 1, 0, u"Quillon 1.0 Type Library"};
const ks::InterfaceRegistration kInterfaces[] = {
    {IID_IPanopticImport, u"IPanopticImport", /*dispatch=*/false},
    {IID_IPanopticExtImport, u"IPanopticExtImport", /*dispatch=*/false},
    {IID_IPanopticStorageImport, u"IPanopticStorageImport", /*dispatch=*/false},
};
const ks::ServerDescription kServer{kClasses, &kTypeLib, kInterfaces};

}  // namespace

KS_COM_SERVER_EXPORTS(kServer)
