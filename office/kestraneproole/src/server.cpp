// KestraneProOle: the Office OLE objects' server (libKestraneProOle.so):
// the Word and Excel object "Orvane.WorkSpace" (insertable, no control
// key) and the PowerPoint object "Orvane.Reader.PPT" (a control, not
// insertable), both with MiscStatus 133521 and no verbs, its type library
// and its application identifier.
#include "office/kestraneproole/kestraneproole_ids.h"
#include "office/kestraneproole/src/kestrane_ole_dll.h"
#include "office/kestraneproole/src/kestrane_ole_ppt.h"
#include "platform/com/classfactory.h"
#include "platform/com/control_registration.h"
#include "platform/com/server.h"

namespace {

const ks::ServerClass kClasses[] = {
    {.getClassObject = ks::ClassFactory<proole::KestraneOleDll>::GetClassObject,
     .clsid = CLSID_KestraneOleDll,
     .name = u"WorkSpace",
     .description = u"Kestrane Embedded Object",
     .version = u"1.0",
     .progIdDescription = u"KestraneOleDll Class",
     .progIdModule = u"Orvane"},
    {.getClassObject = ks::ClassFactory<proole::KestraneOlePPT>::GetClassObject,
     .clsid = CLSID_KestraneOlePPT,
     .name = u"PPT",
     .description = u"Kestrane Embedded Object",
     .version = u"1.0",
     .progIdDescription = u"Kestrane PowerPoint Control",
     .progIdModule = u"Orvane.Reader"},
};
const ks::TypeLibRegistration kLib{LIBID_KestraneProOle, 1, 0, u"KestraneProOle 1.0 Type Library"};
// The reader's interfaces belong to the main program, which registers them.
const ks::InterfaceRegistration kInterfaces[] = {
    {ks::IidOf<IKSReaderOlePrivate>(), u"IKSReaderOlePrivate"},
};

// Office's Insert Object dialog offers the Word and Excel object; the
// PowerPoint object is a control the slide inserter adds by ProgID.
const ks::ControlRegistration kControls[] = {
    {.clsid = CLSID_KestraneOleDll,
     .progId = kKestraneOleDllProgId,
     .versionIndependentProgId = kKestraneOleDllIndependentProgId,
     .toolboxBitmap = 102,
     .miscStatus = proole::kOleMiscStatus,
     .fullPageExtensions = {},
     .fileTypes = {},
     .controlKey = false,
     .insertableKey = true},
    {.clsid = CLSID_KestraneOlePPT,
     .progId = kKestraneOlePptProgId,
     .versionIndependentProgId = kKestraneOlePptIndependentProgId,
     .toolboxBitmap = 103,
     .miscStatus = proole::kOleMiscStatus,
     .fullPageExtensions = {},
     .fileTypes = {},
     .controlKey = true,
     .insertableKey = false},
};
const ks::ServerDescription kServer{.module = u"KestraneProOle",
                                    .classes = kClasses,
                                    .typeLib = &kLib,
                                    .interfaces = kInterfaces,
                                    .appId = &APPID_KestraneProOle,
                                    .controls = kControls};

}  // namespace

KS_COM_SERVER_EXPORTS(kServer)
