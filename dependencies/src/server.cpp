// The Palisade server: the dependency reader, the dependency XML reader
// and writer, their type library and interfaces, the application
// identifier and the COM entry points.
#include "platform/com/server.h"

#include "dependencies/palisade_ids.h"
#include "dependencies/src/dependency_reader.h"
#include "dependencies/src/dxml_reader.h"
#include "dependencies/src/dxml_writer.h"

namespace {

const ks::ServerClass kClasses[] = {
    {.getClassObject = ks::ClassFactory<palisade::DependencyReader>::GetClassObject,
     .clsid = CLSID_DependencyReader,
     .name = u"DependencyReader"},
    {.getClassObject = ks::ClassFactory<palisade::DXMLReader>::GetClassObject,
     .clsid = CLSID_DXMLReader,
     .name = u"DXMLReader"},
    {.getClassObject = ks::ClassFactory<palisade::DXMLWriter>::GetClassObject,
     .clsid = CLSID_DXMLWriter,
     .name = u"DXMLWriter"},
};
const ks::TypeLibRegistration kTypeLib{LIBID_PalisadeLib, 1, 0, u"Palisade 1.0 Type Library"};
const ks::InterfaceRegistration kInterfaces[] = {
    {IID_IDependencyReader, u"IDependencyReader", /*dispatch=*/true},
    {IID_IDXMLReader, u"IDXMLReader", /*dispatch=*/true},
    {IID_IDXMLWriter, u"IDXMLWriter", /*dispatch=*/true},
    {IID_IDependencyImporter, u"IDependencyImporter", /*dispatch=*/false},
};
const ks::ServerDescription kServer{.module = u"Palisade",
                                    .classes = kClasses,
                                    .typeLib = &kTypeLib,
                                    .interfaces = kInterfaces,
                                    .appId = &APPID_Palisade};

}  // namespace

KS_COM_SERVER_EXPORTS(kServer)
