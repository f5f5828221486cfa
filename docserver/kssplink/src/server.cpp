// The KSSPLink server: the SharePoint link's upload and publish extensions,
// site, document library and document, their type library "KSSPLink" 1.0,
// interfaces and the COM entry points.
#include "platform/com/server.h"

#include "docserver/kssplink/kssplink_ids.h"
#include "docserver/kssplink/src/onyx_extensions.h"
#include "docserver/kssplink/src/sharepoint_doc.h"
#include "docserver/kssplink/src/sharepoint_library.h"
#include "docserver/kssplink/src/sharepoint_site.h"

namespace {

// The classes a client can create by CLSID or ProgID. Each name is joined to the ProgID module
// below, so the library class is registered as "Orvane.KSSharePointLibrary" although its C++ class
// and CLSID say DocumentLibrary. Changing a name breaks scripts that create the object by it.
const ks::ServerClass kClasses[] = {
    {.getClassObject = ks::ClassFactory<kssplink::KSSharePointOnyxExtensions>::GetClassObject,
     .clsid = CLSID_KSSharePointOnyxExtensions,
     .name = u"KSSharePointOnyxExtensions",
     .description = u"KSSharePointOnyxExtensions Object"},
    {.getClassObject = ks::ClassFactory<kssplink::KSSharePointSite>::GetClassObject,
     .clsid = CLSID_KSSharePointSite,
     .name = u"KSSharePointSite",
     .description = u"KSSharePointSite Object"},
    {.getClassObject = ks::ClassFactory<kssplink::KSSharePointDocumentLibrary>::GetClassObject,
     .clsid = CLSID_KSSharePointDocumentLibrary,
     .name = u"KSSharePointLibrary",
     .description = u"KSSharePointDocumentLibrary Object"},
    {.getClassObject = ks::ClassFactory<kssplink::KSSharePointDoc>::GetClassObject,
     .clsid = CLSID_KSSharePointDoc,
     .name = u"KSSharePointDoc",
     .description = u"KSSharePointDoc Object"},
};
// The two numbers are the major and minor version, 1.0, under which the type library is
// registered.
const ks::TypeLibRegistration kTypeLib{LIBID_KSSPLinkLib, 1, 0, u"KSSPLink"};
// Interfaces marked true can be called through IDispatch, the two event interfaces among them. The
// Private ones are marked false: the link's objects call them on each other directly through the
// vtable.
const ks::InterfaceRegistration kInterfaces[] = {
    {IID_IKSSharePointOnyxExtensions, u"IKSSharePointOnyxExtensions", /*dispatch=*/true},
    {DIID_IKSSharePointOnyxEvents, u"IKSSharePointOnyxEvents", /*dispatch=*/true},
    {IID_IKSSharePointSite, u"IKSSharePointSite", /*dispatch=*/true},
    {IID_IKSSharePointSitePrivate, u"IKSSharePointSitePrivate", /*dispatch=*/false},
    {DIID__IKSSharePointSiteEvents, u"_IKSSharePointSiteEvents", /*dispatch=*/true},
    {IID_IKSSharePointDocumentLibrary, u"IKSSharePointDocumentLibrary", /*dispatch=*/true},
    {IID_IKSSharePointDocumentLibraryPrivate, u"IKSSharePointDocumentLibraryPrivate", /*dispatch=*/false},
    {IID_IKSSharePointDoc, u"IKSSharePointDoc", /*dispatch=*/true},
    {IID_IKSSharePointDocPrivate, u"IKSSharePointDocPrivate", /*dispatch=*/false},
};
// Points at the tables above rather than copying the type library entry, so they must live as long
// as the module. The module name and the ProgID prefix differ on purpose of use: "KSSPLink" names
// the server, "Orvane" begins the ProgIDs.
const ks::ServerDescription kServer{.module = u"KSSPLink",
                                    .classes = kClasses,
                                    .typeLib = &kTypeLib,
                                    .interfaces = kInterfaces,
                                    .progIdModule = u"Orvane"};

}  // namespace

KS_COM_SERVER_EXPORTS(kServer)
