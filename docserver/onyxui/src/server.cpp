// The Onyxui server: the document opener of the document-library server's
// web pages, the module's application identifier and the COM entry points.
#include "platform/com/server.h"

#include "docserver/onyxui/onyxui_ids.h"
#include "docserver/onyxui/src/ows_new_document.h"

namespace {

const ks::ServerClass kClasses[] = {
    {.getClassObject = ks::ClassFactory<onyxui::COWSNewDocument>::GetClassObject,
     .clsid = CLSID_OWSNewDocument,
     .name = u"OWSNewDocument",
     .description = u"COWSNewDocument Object"},
};
const ks::ServerDescription kServer{.module = u"Onyxui",
                                    .classes = kClasses,
                                    .typeLib = nullptr,
                                    .interfaces = {},
                                    .appId = &APPID_Onyxui,
                                    .progIdVersion = 2};

}  // namespace

KS_COM_SERVER_EXPORTS(kServer)
