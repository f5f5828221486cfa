// The PMI server: its class table (in the order it registers, unregisters
// and creates), the type library, the interfaces and the COM entry points.
// A class joins the table once it is built; none can be aggregated.
#include "platform/com/server.h"
#include "pmi/iks_pmi.h"
#include "pmi/pmi_ids.h"
#include "pmi/src/annotations/ks_annotations.h"
#include "pmi/src/annotations/ks_geo_proxy.h"
#include "pmi/src/annotations/ks_geo_proxys.h"
#include "pmi/src/annotations/ks_leader.h"
#include "pmi/src/annotations/ks_leaders.h"
#include "pmi/src/annotations/ks_pmi_text.h"
#include "pmi/src/kinds/ks_datum.h"
#include "pmi/src/kinds/ks_datums.h"
#include "pmi/src/kinds/ks_dimension.h"
#include "pmi/src/kinds/ks_feature_control_frame.h"
#include "pmi/src/kinds/ks_line_weld.h"
#include "pmi/src/kinds/ks_note.h"
#include "pmi/src/kinds/ks_surface_finish.h"
#include "pmi/src/planes/ks_annotation_plane.h"
#include "pmi/src/planes/ks_annotation_planes.h"
#include "pmi/src/planes/ks_view.h"
#include "pmi/src/planes/ks_views.h"

namespace {

// Each row ties a CLSID to the factory of the C++ class that answers it, and nothing but the row
// itself keeps the two together: a CLSID paired with another class's factory would still compile,
// and creating by that id would then make the wrong object. The name is a separate string that
// need not equal the class name: KS_FeatureControlFrame goes by KS_FCF and KS_Annotations by
// KS_PMIs, so renaming a C++ class must leave its string alone.
const ks::ServerClass kClasses[] = {
    {.getClassObject = ks::ClassFactory<pmi::KS_AnnotationPlane>::GetClassObject,
     .clsid = CLSID_KS_AnnotationPlane,
     .name = u"KS_AnnotationPlane"},
    {.getClassObject = ks::ClassFactory<pmi::KS_AnnotationPlanes>::GetClassObject,
     .clsid = CLSID_KS_AnnotationPlanes,
     .name = u"KS_AnnotationPlanes"},
    {.getClassObject = ks::ClassFactory<pmi::KS_Datum>::GetClassObject, .clsid = CLSID_KS_Datum, .name = u"KS_Datum"},
    {.getClassObject = ks::ClassFactory<pmi::KS_Datums>::GetClassObject, .clsid = CLSID_KS_Datums, .name = u"KS_Datums"},
    {.getClassObject = ks::ClassFactory<pmi::KS_Dimension>::GetClassObject,
     .clsid = CLSID_KS_Dimension,
     .name = u"KS_Dimension"},
    {.getClassObject = ks::ClassFactory<pmi::KS_FeatureControlFrame>::GetClassObject,
     .clsid = CLSID_KS_FeatureControlFrame,
     .name = u"KS_FCF"},
    {.getClassObject = ks::ClassFactory<pmi::KS_GeoProxy>::GetClassObject,
     .clsid = CLSID_KS_GeoProxy,
     .name = u"KS_GeoProxy"},
    {.getClassObject = ks::ClassFactory<pmi::KS_GeoProxys>::GetClassObject,
     .clsid = CLSID_KS_GeoProxys,
     .name = u"KS_GeoProxys"},
    {.getClassObject = ks::ClassFactory<pmi::KS_Leader>::GetClassObject, .clsid = CLSID_KS_Leader, .name = u"KS_Leader"},
    {.getClassObject = ks::ClassFactory<pmi::KS_Leaders>::GetClassObject,
     .clsid = CLSID_KS_Leaders,
     .name = u"KS_Leaders"},
    {.getClassObject = ks::ClassFactory<pmi::KS_LineWeld>::GetClassObject,
     .clsid = CLSID_KS_LineWeld,
     .name = u"KS_LineWeld"},
    {.getClassObject = ks::ClassFactory<pmi::KS_Note>::GetClassObject, .clsid = CLSID_KS_Note, .name = u"KS_Note"},
    {.getClassObject = ks::ClassFactory<pmi::KS_Annotations>::GetClassObject,
     .clsid = CLSID_KS_Annotations,
     .name = u"KS_PMIs"},
    {.getClassObject = ks::ClassFactory<pmi::KS_PMIText>::GetClassObject,
     .clsid = CLSID_KS_PMIText,
     .name = u"KS_PMIText"},
    {.getClassObject = ks::ClassFactory<pmi::KS_SurfaceFinish>::GetClassObject,
     .clsid = CLSID_KS_SurfaceFinish,
     .name = u"KS_SurfaceFinish"},
    {.getClassObject = ks::ClassFactory<pmi::KS_View>::GetClassObject, .clsid = CLSID_KS_View, .name = u"KS_View"},
    {.getClassObject = ks::ClassFactory<pmi::KS_Views>::GetClassObject, .clsid = CLSID_KS_Views, .name = u"KS_Views"},
};
// The numbers 1 and 0 are the library's major and minor version and stand again as "1.0" in the
// title, so a new version has to change both places.
const ks::TypeLibRegistration kTypeLib{LIBID_PMILib, 1, 0, u"KSPMI 1.0 Type Library"};
// The id of a row comes from the interface type and the name from a string beside it, so the two
// have to be kept in step by hand. The IEnum rows pass false as a third value, while the IKS_
// rows, the Private ones included, leave that member at its default. A new enumerator row needs
// the false written out, or it takes the default like the others.
const ks::InterfaceRegistration kInterfaces[] = {
    {ks::IidOf<IKS_AnnotationPlane>(), u"IKS_AnnotationPlane"},
    {ks::IidOf<IKS_AnnotationPlanePrivate>(), u"IKS_AnnotationPlanePrivate"},
    {ks::IidOf<IKS_AnnotationPlanes>(), u"IKS_AnnotationPlanes"},
    {ks::IidOf<IEnumAnnotationPlane>(), u"IEnumAnnotationPlane", false},
    {ks::IidOf<IKS_Datum>(), u"IKS_Datum"},
    {ks::IidOf<IKS_DatumPrivate>(), u"IKS_DatumPrivate"},
    {ks::IidOf<IKS_Datums>(), u"IKS_Datums"},
    {ks::IidOf<IEnumDatum>(), u"IEnumDatum", false},
    {ks::IidOf<IKS_Dimension>(), u"IKS_Dimension"},
    {ks::IidOf<IKS_FeatureControlFrame>(), u"IKS_FeatureControlFrame"},
    {ks::IidOf<IKS_FeatureControlFramePrivate>(), u"IKS_FeatureControlFramePrivate"},
    {ks::IidOf<IKS_GeoProxy>(), u"IKS_GeoProxy"},
    {ks::IidOf<IKS_GeoProxys>(), u"IKS_GeoProxys"},
    {ks::IidOf<IEnumGeoProxy>(), u"IEnumGeoProxy", false},
    {ks::IidOf<IKS_Leader>(), u"IKS_Leader"},
    {ks::IidOf<IKS_Leaders>(), u"IKS_Leaders"},
    {ks::IidOf<IEnumLeader>(), u"IEnumLeader", false},
    {ks::IidOf<IKS_LineWeld>(), u"IKS_LineWeld"},
    {ks::IidOf<IKS_Note>(), u"IKS_Note"},
    {ks::IidOf<IKS_NotePrivate>(), u"IKS_NotePrivate"},
    {ks::IidOf<IKS_Annotation>(), u"IKS_Annotation"},
    {ks::IidOf<IKS_AnnotationPrivate>(), u"IKS_AnnotationPrivate"},
    {ks::IidOf<IKS_Annotations>(), u"IKS_Annotations"},
    {ks::IidOf<IEnumAnnotation>(), u"IEnumAnnotation", false},
    {ks::IidOf<IKS_PMIText>(), u"IKS_PMIText"},
    {ks::IidOf<IKS_SurfaceFinish>(), u"IKS_SurfaceFinish"},
    {ks::IidOf<IKS_View>(), u"IKS_View"},
    {ks::IidOf<IKS_Views>(), u"IKS_Views"},
    {ks::IidOf<IEnumView>(), u"IEnumView", false},
};
// Brings the tables together for the entry points. It comes after them because objects of one
// source file are initialized in the order of their definitions. The type library and the
// application id are passed by address, which holds because both last as long as the module does.
// Designated initializers must follow the order in which the members are declared, so a new entry
// cannot be put just anywhere in this list.
const ks::ServerDescription kServer{.module = u"PMI",
                                    .classes = kClasses,
                                    .typeLib = &kTypeLib,
                                    .interfaces = kInterfaces,
                                    .appId = &APPID_PMI};

}  // namespace

// Stands outside the unnamed namespace because names declared inside one have internal linkage and
// could not be exported from the module. kServer is still visible here, as it belongs to the same
// source file.
KS_COM_SERVER_EXPORTS(kServer)
