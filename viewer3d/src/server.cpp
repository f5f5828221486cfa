// The Orbis3D server: the 3D viewer control Orbis, its scene objects (node,
// point, vector, free edge, reference frame and the frames' collection), its
// type library, its interfaces, and the control's own registry keys.
#include "platform/com/control_registration.h"
#include "platform/com/module.h"
#include "platform/com/server.h"
#include "viewer3d/iks_orbis_private.h"
#include "viewer3d/iorbis.h"
#include "viewer3d/orbis3d_ids.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/objects/ks_free_edge.h"
#include "viewer3d/src/frames/ks_reference_frame.h"
#include "viewer3d/src/frames/ks_reference_frames.h"
#include "viewer3d/src/objects/ks_node.h"
#include "viewer3d/src/objects/ks_point.h"
#include "viewer3d/src/printing/orbis_print_options.h"

namespace {

const ks::ServerClass kOrbisClasses[] = {
    {.getClassObject = ks::ClassFactory<Orbis>::GetClassObject,
     .clsid = CLSID_Orbis,
     .name = u"Orbis",
     .version = u"1.0"},
    {.getClassObject = ks::ClassFactory<KS_Node>::GetClassObject,
     .clsid = CLSID_KS_Node,
     .name = u"ks_node",
     .description = u"KS_Node Class"},
    {.getClassObject = ks::ClassFactory<KS_Point>::GetClassObject, .clsid = CLSID_KS_Point, .name = u"KS_Point"},
    {.getClassObject = ks::ClassFactory<KS_Vector>::GetClassObject, .clsid = CLSID_KS_Vector, .name = u"KS_Vector"},
    {.getClassObject = ks::ClassFactory<KS_FreeEdge>::GetClassObject,
     .clsid = CLSID_KS_FreeEdge,
     .name = u"KS_FreeEdge"},
    {.getClassObject = ks::ClassFactory<KS_ReferenceFrame>::GetClassObject,
     .clsid = CLSID_KS_ReferenceFrame,
     .name = u"KS_ReferenceFrame"},
    {.getClassObject = ks::ClassFactory<KS_ReferenceFrames>::GetClassObject,
     .clsid = CLSID_KS_ReferenceFrames,
     .name = u"KS_ReferenceFrameColl",
     .progIdModule = u"Kestrane"},
    // Only the control makes one for itself; creatable so that its
    // registered ProgIDs make their class.
    {.getClassObject = ks::ClassFactory<OrbisPrintOptions>::GetClassObject,
     .clsid = CLSID_KSOrbisPrintOptions,
     .name = u"PrintOptions",
     .description = u"Orbis Print Options Class",
     .progIdModule = u"Orbis"},
};
const ks::TypeLibRegistration kOrbisTypeLib{LIBID_Orbis3DLib, 1, 0, u"Orbis3D 1.0 Type Library"};
const ks::InterfaceRegistration kOrbisInterfaces[] = {
    {IID_IOrbis, u"IOrbis"},
    {ks::IidOf<_IOrbisEvents>(), u"_IOrbisEvents"},
    {ks::IidOf<IKS_OrbisPrivate>(), u"IKS_OrbisPrivate", false},
    {ks::IidOf<IKS_Node>(), u"IKS_Node"},
    {ks::IidOf<IKS_NodeMaker>(), u"IKS_NodeMaker", false},
    {ks::IidOf<IKS_Point>(), u"IKS_Point"},
    {ks::IidOf<IKS_PointMaker>(), u"IKS_PointMaker", false},
    {ks::IidOf<IKS_Vector>(), u"IKS_Vector"},
    {ks::IidOf<IKS_FreeEdge>(), u"IKS_FreeEdge"},
    {ks::IidOf<IKS_FreeEdgeMaker>(), u"IKS_FreeEdgeMaker", false},
    {ks::IidOf<IKS_FreeEdgePrivate>(), u"IKS_FreeEdgePrivate", false},
    {ks::IidOf<IKS_ReferenceFrame>(), u"IKS_ReferenceFrame"},
    {ks::IidOf<IKS_ReferenceFrames>(), u"IKS_ReferenceFrames"},
    {ks::IidOf<IKS_RefFramePrivate>(), u"IKS_RefFramePrivate", false},
    {ks::IidOf<IKSOrbisPrintOptions>(), u"IKSOrbisPrintOptions"},
};

// What a web browser and a container need to know of the control. The
// user's ".3D" association with a web browser is not written: files of the
// user are not handed to another program on our behalf.
const ks::ControlFileType kOrbisFileTypes[] = {
    {.extension = u".QVM", .contentType = u"application/Orbis3D-QVM", .extensionKey = true},
    {.extension = u".3D", .contentType = u"application/Orbis3D-3D"},
};
const OLECHAR* const kOrbisFullPage[] = {u".3D", u".QVM", u".prt"};
const ks::ControlRegistration kOrbisControl{.clsid = CLSID_Orbis,
                                            .progId = kOrbisProgId,
                                            .versionIndependentProgId = kOrbisVersionIndependentProgId,
                                            .toolboxBitmap = 101,
                                            .miscStatus = Orbis::kMiscStatus,
                                            .fullPageExtensions = kOrbisFullPage,
                                            .fileTypes = kOrbisFileTypes};

// The control's keys follow its class key (which registration rewrites
// whole) and go before it.
HRESULT RegisterControl() { return ks::RegisterControlKeys(kOrbisControl, ks::ComModule::Instance().PathW()); }
HRESULT UnregisterControl() { return ks::UnregisterControlKeys(kOrbisControl); }

const ks::ServerDescription kOrbisServer{.module = u"Orbis3D",
                                         .classes = kOrbisClasses,
                                         .typeLib = &kOrbisTypeLib,
                                         .interfaces = kOrbisInterfaces,
                                         .afterRegister = RegisterControl,
                                         .beforeUnregister = UnregisterControl};

}  // namespace

KS_COM_SERVER_EXPORTS(kOrbisServer)
