// The Ombra server: the markup graph, the markup state and the markup
// kinds, their type library and the COM entry points. The graph's and the
// kinds' ProgIDs begin with "Kestrane" (the 3D note's is "Kestrane.KS_MNote",
// the screen note's "Kestrane.MarkupNote2D"), the state's with "Ombra".
#include "markups/imarkup_graph.h"
#include "markups/iks_markup.h"
#include "markups/iks_markup_3pt_angle.h"
#include "markups/iks_markup_3pt_circle.h"
#include "markups/iks_markup_bound_box.h"
#include "markups/iks_markup_distance.h"
#include "markups/iks_markup_draft_angle.h"
#include "markups/iks_markup_free_edge.h"
#include "markups/iks_markup_mass_properties.h"
#include "markups/iks_markup_note.h"
#include "markups/iks_markup_note2d.h"
#include "markups/iks_markup_vertex.h"
#include "markups/iombra_mkstate.h"
#include "markups/ombra_ids.h"
#include "markups/src/kinds/markup_3pt_angle.h"
#include "markups/src/kinds/markup_3pt_circle.h"
#include "markups/src/kinds/markup_bound_box.h"
#include "markups/src/kinds/markup_distance.h"
#include "markups/src/kinds/markup_draft_angle.h"
#include "markups/src/kinds/markup_free_edge.h"
#include "markups/src/markup_graph.h"
#include "markups/src/kinds/markup_mass_properties.h"
#include "markups/src/kinds/markup_note.h"
#include "markups/src/kinds/markup_note2d.h"
#include "markups/src/kinds/markup_vertex.h"
#include "markups/src/mk_state.h"
#include "platform/com/server.h"
#include "viewer3d/iox_event_sinks.h"

namespace {

// Each entry ties a CLSID to the factory function that yields its class object. The name is the
// part of the ProgID after the dot, so the 3D note has KS_MNote there and keeps its class name in
// the description, as the screen note does. Changing a name therefore changes the ProgID that
// clients create by, while the CLSID stays the same. The state's entry is the only one without
// progIdModule and gets its prefix from the module named in kServer. Designated initializers must
// follow the declaration order of the struct, so keep the order used here when adding an entry.
const ks::ServerClass kClasses[] = {
    {.getClassObject = ks::ClassFactory<ombra::MarkupGraph>::GetClassObject,
     .clsid = CLSID_MarkupGraph,
     .name = u"MarkupGraph",
     .progIdModule = u"Kestrane"},
    {.getClassObject = ks::ClassFactory<ombra::Ombra_MKState>::GetClassObject,
     .clsid = CLSID_Ombra_MKState,
     .name = u"Ombra_MKState"},
    {.getClassObject = ks::ClassFactory<ombra::KS_MarkupDistance>::GetClassObject,
     .clsid = CLSID_KS_MarkupDistance,
     .name = u"KS_MarkupDistance",
     .progIdModule = u"Kestrane"},
    {.getClassObject = ks::ClassFactory<ombra::KS_MarkupNote>::GetClassObject,
     .clsid = CLSID_KS_MarkupNote,
     .name = u"KS_MNote",
     .description = u"KS_MarkupNote Class",
     .progIdModule = u"Kestrane"},
    {.getClassObject = ks::ClassFactory<ombra::KS_MarkupNote2D>::GetClassObject,
     .clsid = CLSID_KS_MarkupNote2D,
     .name = u"MarkupNote2D",
     .description = u"KS_MarkupNote2D Class",
     .progIdModule = u"Kestrane"},
    {.getClassObject = ks::ClassFactory<ombra::KS_Markup3PtAngle>::GetClassObject,
     .clsid = CLSID_KS_Markup3PtAngle,
     .name = u"KS_Markup3PtAngle",
     .progIdModule = u"Kestrane"},
    {.getClassObject = ks::ClassFactory<ombra::KS_Markup2PtDraftAngle>::GetClassObject,
     .clsid = CLSID_KS_Markup2PtDraftAngle,
     .name = u"KS_Markup2PtDraftAngle",
     .progIdModule = u"Kestrane"},
    {.getClassObject = ks::ClassFactory<ombra::KS_Markup3PtCircle>::GetClassObject,
     .clsid = CLSID_KS_Markup3PtCircle,
     .name = u"KS_Markup3PtCircle",
     .progIdModule = u"Kestrane"},
    {.getClassObject = ks::ClassFactory<ombra::KS_MarkupBoundBox>::GetClassObject,
     .clsid = CLSID_KS_MarkupBoundBox,
     .name = u"KS_MarkupBoundBox",
     .progIdModule = u"Kestrane"},
    {.getClassObject = ks::ClassFactory<ombra::KS_MarkupMassProperties>::GetClassObject,
     .clsid = CLSID_KS_MarkupMassProperties,
     .name = u"KS_MarkupMassProperties",
     .progIdModule = u"Kestrane"},
    {.getClassObject = ks::ClassFactory<ombra::KS_MarkupVertex>::GetClassObject,
     .clsid = CLSID_KS_MarkupVertex,
     .name = u"KS_MarkupVertex",
     .progIdModule = u"Kestrane"},
    {.getClassObject = ks::ClassFactory<ombra::KS_MarkupFreeEdge>::GetClassObject,
     .clsid = CLSID_KS_MarkupFreeEdge,
     .name = u"KS_MarkupFreeEdge",
     .progIdModule = u"Kestrane"},
};
// The version stands here twice, as the numbers 1 and 0 and inside the display name, so a version
// change has to touch both. This is a named object because kServer stores its address.
const ks::TypeLibRegistration kTypeLib{LIBID_OmbraLib, 1, 0, u"Ombra 1.0 Type Library"};
// The interface id comes from the type through IidOf, but the name is typed by hand, so the two
// must be kept in step. Besides one interface for each class, the list holds the shared ones that
// no class is registered under, such as IKS_Markup and IKS_MarkupMeasure, the graph's event
// interface, and the sink interfaces declared by the viewer.
const ks::InterfaceRegistration kInterfaces[] = {
    {ks::IidOf<IMarkupGraph>(), u"IMarkupGraph"},
    {ks::IidOf<_IMarkupGraphEvents>(), u"_IMarkupGraphEvents"},
    {ks::IidOf<IKS_Markup>(), u"IKS_Markup"},
    {ks::IidOf<IKS_Markup2>(), u"IKS_Markup2"},
    {ks::IidOf<IKS_MarkupObj>(), u"IKS_MarkupObj"},
    {ks::IidOf<IKS_MarkupMeasure>(), u"IKS_MarkupMeasure"},
    {ks::IidOf<IKS_MarkupDistance>(), u"IKS_MarkupDistance"},
    {ks::IidOf<IKS_MarkupNote>(), u"IKS_MarkupNote"},
    {ks::IidOf<IKS_MarkupNote2D>(), u"IKS_MarkupNote2D"},
    {ks::IidOf<IKS_Markup3PtAngle>(), u"IKS_Markup3PtAngle"},
    {ks::IidOf<IKS_Markup2PtDraftAngle>(), u"IKS_Markup2PtDraftAngle"},
    {ks::IidOf<IKS_Markup3PtCircle>(), u"IKS_Markup3PtCircle"},
    {ks::IidOf<IKS_MarkupBoundBox>(), u"IKS_MarkupBoundBox"},
    {ks::IidOf<IKS_MarkupMassProperties>(), u"IKS_MarkupMassProperties"},
    {ks::IidOf<IKS_MarkupVertex>(), u"IKS_MarkupVertex"},
    {ks::IidOf<IKS_MarkupFreeEdge>(), u"IKS_MarkupFreeEdge"},
    {ks::IidOf<IOmbra_MKState>(), u"IOmbra_MKState"},
    {ks::IidOf<IOX_UserEventSink>(), u"IOX_UserEventSink"},
    {ks::IidOf<IOX_UserEventSink2>(), u"IOX_UserEventSink2"},
    {ks::IidOf<IOX_KSEventSink>(), u"IOX_KSEventSink"},
};
// Gathers the three tables for the entry points. The tables are at namespace scope, so they live
// as long as the module and the address taken here stays valid; a table moved into a function
// would need static storage.
const ks::ServerDescription kServer{
    .module = u"Ombra", .classes = kClasses, .typeLib = &kTypeLib, .interfaces = kInterfaces};

}  // namespace

// Stands outside the unnamed namespace because COM looks up a server's entry points by name, which
// needs external linkage. It can still use kServer, since the names of an unnamed namespace are
// visible in the rest of the same source file.
KS_COM_SERVER_EXPORTS(kServer)
