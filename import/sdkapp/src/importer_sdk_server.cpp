// The KS_ImporterSDK server: the importers' result, registrar and progress
// classes and the 2D importer object model, the type library and the COM
// entry points. KS_Drawable and KS_Duplicate stand in the type library only
// and are not registered.
#include "import/sdkapp/ks_importersdk_ids.h"
#include "import/sdkapp/src/ks_importer_progress.h"
#include "import/sdkapp/src/ks_importer_registrar.h"
#include "import/sdkapp/src/ks_importer_result.h"
#include "import/sdkapp/src/model/model_server.h"
#include "platform/com/server.h"

// The class factories are generated in the two class_objects_*.cpp files,
// which compile in parallel (the COM machinery of every class is the bulk of
// the server's code).
extern template class ks::ClassFactory<sdkapp::KS_ImporterResult>;
extern template class ks::ClassFactory<sdkapp::KS_ImporterRegistrar>;
// A class added to kClasses needs a line here and a matching definition in one of the
// class_objects files. A declaration without that definition leaves the linker without the
// factory's code.
extern template class ks::ClassFactory<sdkapp::KS_ImporterProgress>;
extern template class ks::ClassFactory<sdkapp::KS_Page>;
extern template class ks::ClassFactory<sdkapp::KS_PaperSpaces>;
extern template class ks::ClassFactory<sdkapp::KS_PaperSpace>;
extern template class ks::ClassFactory<sdkapp::KS_Layers>;
extern template class ks::ClassFactory<sdkapp::KS_Layer>;
extern template class ks::ClassFactory<sdkapp::KS_Drawables>;
// The definitions from this class to KS_BoundingBox2D are in class_objects_drawables.cpp.
extern template class ks::ClassFactory<sdkapp::KS_PolyLineMaker>;
extern template class ks::ClassFactory<sdkapp::KS_Arc2D>;
extern template class ks::ClassFactory<sdkapp::KS_Ellipse2D>;
extern template class ks::ClassFactory<sdkapp::KS_Polyline2D>;
extern template class ks::ClassFactory<sdkapp::KS_Polygon2D>;
extern template class ks::ClassFactory<sdkapp::KS_Composite>;
extern template class ks::ClassFactory<sdkapp::KS_Text2D>;
extern template class ks::ClassFactory<sdkapp::KS_RasterImage>;
extern template class ks::ClassFactory<sdkapp::KS_LineAppearance>;
extern template class ks::ClassFactory<sdkapp::KS_FillAppearance>;
extern template class ks::ClassFactory<sdkapp::KS_Text2DAppearance>;
extern template class ks::ClassFactory<sdkapp::KS_Transform>;
extern template class ks::ClassFactory<sdkapp::KS_BoundingBox2D>;
// The two attribute classes go with the documents group again: their factories are defined in
// class_objects_documents.cpp.
extern template class ks::ClassFactory<sdkapp::KS_Attributes>;
extern template class ks::ClassFactory<sdkapp::KS_Attribute>;

namespace {

// A model class whose ProgIDs use another name than its class.
#define SDK_NAMED_CLASS(cls, progName)                                                       \
  ks::ServerClass {                                                                          \
    .getClassObject = ks::ClassFactory<sdkapp::cls>::GetClassObject, .clsid = CLSID_##cls, \
    .name = progName, .description = u"" #cls " Class"                                       \
  }

// One argument supplies the factory, the CLSID and the registered name: KS_Page gives
// ClassFactory<sdkapp::KS_Page>, CLSID_KS_Page and u"KS_Page". The empty u"" is needed because
// #cls yields a narrow literal, which becomes UTF-16 only when joined to a u literal. The
// description is not set, so it keeps its default.
#define SDK_CLASS(cls)                                                                       \
  ks::ServerClass {                                                                          \
    .getClassObject = ks::ClassFactory<sdkapp::cls>::GetClassObject, .clsid = CLSID_##cls, \
    .name = u"" #cls                                                                         \
  }

// Each class declared extern above has a row here. SDK_NAMED_CLASS is for classes whose ProgID
// differs from the class name; using SDK_CLASS for KS_Arc2D would give the name "KS_Arc2D" where
// ks_importersdk_ids.h says "Arc".
const ks::ServerClass kClasses[] = {
    SDK_CLASS(KS_ImporterResult),
    SDK_CLASS(KS_ImporterRegistrar),
    SDK_CLASS(KS_ImporterProgress),
    SDK_CLASS(KS_Page),
    SDK_CLASS(KS_PaperSpaces),
    SDK_CLASS(KS_PaperSpace),
    SDK_CLASS(KS_Layers),
    SDK_CLASS(KS_Layer),
    SDK_CLASS(KS_Drawables),
    SDK_CLASS(KS_PolyLineMaker),
    SDK_NAMED_CLASS(KS_Arc2D, u"Arc"),
    SDK_CLASS(KS_Ellipse2D),
    SDK_NAMED_CLASS(KS_Polyline2D, u"Polyline"),
    SDK_CLASS(KS_Polygon2D),
    SDK_CLASS(KS_Composite),
    SDK_NAMED_CLASS(KS_Text2D, u"Text2D"),
    SDK_CLASS(KS_RasterImage),
    SDK_CLASS(KS_LineAppearance),
    SDK_CLASS(KS_FillAppearance),
    SDK_NAMED_CLASS(KS_Text2DAppearance, u"KS_TextAppearance"),
    SDK_CLASS(KS_Transform),
    SDK_CLASS(KS_BoundingBox2D),
    SDK_CLASS(KS_Attributes),
    SDK_CLASS(KS_Attribute),
};

// Interfaces are listed apart from classes, since several have no creatable class of their own:
// IKS_Drawable and IKS_Duplicate appear here while KS_Drawable and KS_Duplicate are missing from
// kClasses. The flag marks a dispatch interface and has to agree with the declaration:
// IKS_ImporterRegistrar derives from IDispatch and has true.
const ks::InterfaceRegistration kInterfaces[] = {
    {ks::IidOf<IKS_ImporterResult>(), u"IKS_ImporterResult", /*dispatch=*/true},
    {ks::IidOf<IKS_ImporterRegistrar>(), u"IKS_ImporterRegistrar", /*dispatch=*/true},
    {ks::IidOf<IKS_ImporterProgress>(), u"IKS_ImporterProgress", /*dispatch=*/true},
    {ks::IidOf<IKS_Page>(), u"IKS_Page", true},
    {ks::IidOf<IKS_PaperSpaces>(), u"IKS_PaperSpaces", true},
    {ks::IidOf<IKS_PaperSpace>(), u"IKS_PaperSpace", true},
    {ks::IidOf<IKS_PaperSpace2>(), u"IKS_PaperSpace2", false},
    {ks::IidOf<IKS_Layers>(), u"IKS_Layers", true},
    {ks::IidOf<IKS_Layer>(), u"IKS_Layer", true},
    {ks::IidOf<IKS_Drawables>(), u"IKS_Drawables", true},
    {ks::IidOf<IKS_Drawable>(), u"IKS_Drawable", false},
    {ks::IidOf<IKS_PrivateDrawable>(), u"IKS_PrivateDrawable", false},
    {ks::IidOf<IEnumPaperSpace>(), u"IEnumPaperSpace", false},
    {ks::IidOf<IEnumLayer>(), u"IEnumLayer", false},
    {ks::IidOf<IEnumDrawable>(), u"IEnumDrawable", false},
    {ks::IidOf<IEnumAttribute>(), u"IEnumAttribute", false},
    {ks::IidOf<IKS_PolyLineMaker>(), u"IKS_PolyLineMaker", true},
    {ks::IidOf<IKS_Arc2D>(), u"IKS_Arc2D", true},
    {ks::IidOf<IKS_Ellipse2D>(), u"IKS_Ellipse2D", true},
    {ks::IidOf<IKS_Polyline2D>(), u"IKS_Polyline2D", true},
    {ks::IidOf<IKS_Polygon2D>(), u"IKS_Polygon2D", true},
    {ks::IidOf<IKS_Composite>(), u"IKS_Composite", true},
    {ks::IidOf<IKS_Text2D>(), u"IKS_Text2D", true},
    {ks::IidOf<IKS_RasterImage>(), u"IKS_RasterImage", true},
    {ks::IidOf<IKS_Appearance>(), u"IKS_Appearance", false},
    {ks::IidOf<IKS_LineAppearance>(), u"IKS_LineAppearance", true},
    {ks::IidOf<IKS_FillAppearance>(), u"IKS_FillAppearance", true},
    {ks::IidOf<IKS_Text2DAppearance>(), u"IKS_Text2DAppearance", true},
    {ks::IidOf<IKS_Transform>(), u"IKS_Transform", true},
    {ks::IidOf<IKS_BoundingBox2D>(), u"IKS_BoundingBox2D", true},
    {ks::IidOf<IKS_BoundingBoxInternal>(), u"IKS_BoundingBoxInternal", false},
    {ks::IidOf<IKS_Attributes>(), u"IKS_Attributes", true},
    {ks::IidOf<IKS_Attribute>(), u"IKS_Attribute", true},
    {ks::IidOf<IKS_Duplicate>(), u"IKS_Duplicate", true},
    {ks::IidOf<IKS_DuplicateInternal>(), u"IKS_DuplicateInternal", false},
};

// The numbers 1, 0 and the "1.0" in the text state the same version and have to change together.
const ks::TypeLibRegistration kTypeLib{LIBID_KS_ImporterSDKLib, 1, 0, u"KS_ImporterSDK 1.0 Type Library"};
// The description refers to the type library by address, so kTypeLib must last as long as the
// server does; static storage gives it that. The module name is the first part of each ProgID, so
// module "KS_ImporterSDK" and row name "Arc" make "KS_ImporterSDK.Arc". No AppID is given here,
// unlike in the KSImporterApp server.
const ks::ServerDescription kServer{
    .module = u"KS_ImporterSDK", .classes = kClasses, .typeLib = &kTypeLib, .interfaces = kInterfaces};

}  // namespace

// This stands outside the unnamed namespace because COM looks up a server's entry points by
// exported name, which needs external linkage.
KS_COM_SERVER_EXPORTS(kServer)
