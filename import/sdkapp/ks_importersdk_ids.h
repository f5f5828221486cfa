// Identifiers of the KS_ImporterSDK server (the 2D importer object model and
// the importers' own helpers): its type library, the classes built so far
// with their ProgIDs ("KS_ImporterSDK.<class>" and ".1"), and the 2D model's
// classes that the entity factory and the application create by CLSID.
// The result class's CLSID stands with the importer contract
// (import/iks_importer.h).
#pragma once

#include "import/iks_importer.h"
#include "import/sdkapp/iks_attributes.h"
#include "platform/com/guid.h"

// The server description in importer_sdk_server.cpp pairs this GUID with version 1.0. Windows
// finds a type library by GUID and version together, so a new value here would be a different
// library to clients built against the present one.
inline constexpr GUID LIBID_KS_ImporterSDKLib = ks::GuidLiteral("{AE410914-5F3D-40DA-AFBD-DBB192884D47}");

// The constant's name matters as well as its value: SDK_CLASS in importer_sdk_server.cpp pastes
// CLSID_ in front of the C++ class name, so renaming only one of the two stops the server's class
// table from compiling.
inline constexpr CLSID CLSID_KS_ImporterRegistrar = ks::GuidLiteral("{6F31051A-D4B0-4C79-9250-D1E8F2522547}");
inline constexpr CLSID CLSID_KS_ImporterProgress = ks::GuidLiteral("{2517F1EF-6A44-4F54-8C0C-31DBC1EB2458}");

// By COM convention the form ending in ".1" names one version of the class and the shorter form
// whichever version is current. A client that stores the shorter one keeps working when the number
// moves on.
inline constexpr OLECHAR kKS_ImporterResultProgId[] = u"KS_ImporterSDK.KS_ImporterResult.1";
inline constexpr OLECHAR kKS_ImporterResultVersionIndependentProgId[] = u"KS_ImporterSDK.KS_ImporterResult";
inline constexpr OLECHAR kKS_ImporterRegistrarProgId[] = u"KS_ImporterSDK.KS_ImporterRegistrar.1";
inline constexpr OLECHAR kKS_ImporterRegistrarVersionIndependentProgId[] = u"KS_ImporterSDK.KS_ImporterRegistrar";
inline constexpr OLECHAR kKS_ImporterProgressProgId[] = u"KS_ImporterSDK.KS_ImporterProgress.1";
inline constexpr OLECHAR kKS_ImporterProgressVersionIndependentProgId[] = u"KS_ImporterSDK.KS_ImporterProgress";

// The 2D model's classes. Most ProgIDs are "KS_ImporterSDK.<class>"; the
// arc, the polyline, the text and the text appearance register shorter
// names ("KS_ImporterSDK.Arc", ".Polyline", ".Text2D", ".KS_TextAppearance").
// CLSID_KS_Attributes and CLSID_KS_Attribute stand in iks_attributes.h.
inline constexpr CLSID CLSID_KS_Page = ks::GuidLiteral("{33FC7571-AD58-4D4B-A881-E19398B9D1D1}");
inline constexpr CLSID CLSID_KS_PaperSpaces = ks::GuidLiteral("{8A72523C-BC6C-4A84-98F4-FE85EB07DD68}");
// KS_App::CreateDocument creates this class for document type 0 and hands it out as a plain
// IUnknown; FinalizeDocument later recognises it by its IKS_PaperSpace interface, not by this
// CLSID.
inline constexpr CLSID CLSID_KS_PaperSpace = ks::GuidLiteral("{166A9166-E16D-42CE-B8E8-1A61C97048BB}");
// The list and its item are separate classes whose names differ by one letter, as with
// KS_PaperSpaces and KS_PaperSpace. Swapping them still compiles, since both are plain CLSIDs, and
// creates the wrong object.
inline constexpr CLSID CLSID_KS_Layers = ks::GuidLiteral("{66243CF7-E69E-4D45-9633-D4640CAAE272}");
inline constexpr CLSID CLSID_KS_Layer = ks::GuidLiteral("{75A51EEA-7E96-4144-9DB8-7DBB5435F5A1}");
inline constexpr CLSID CLSID_KS_Drawables = ks::GuidLiteral("{9F987BBE-7A2C-46C7-9907-A325F192C7E8}");
// From here to KS_BoundingBox2D the class factories are instantiated in
// class_objects_drawables.cpp; those of the classes above are in class_objects_documents.cpp.
inline constexpr CLSID CLSID_KS_PolyLineMaker = ks::GuidLiteral("{E7B4B35B-3F41-4509-A0DA-A23221C77340}");
// The constant follows the class name KS_Arc2D although the ProgID says "Arc". Creation by CLSID
// does not depend on the registered name.
inline constexpr CLSID CLSID_KS_Arc2D = ks::GuidLiteral("{694A1806-EE86-47C0-9738-0FD7BD031CA5}");
inline constexpr CLSID CLSID_KS_Ellipse2D = ks::GuidLiteral("{2BADC21C-C001-4505-9DD5-8C00B5F3F4FD}");
inline constexpr CLSID CLSID_KS_Polyline2D = ks::GuidLiteral("{E404A7F5-3CA6-4DB4-A4CD-D20413B9548B}");
inline constexpr CLSID CLSID_KS_Polygon2D = ks::GuidLiteral("{FB42F23D-6C23-4F81-89ED-543B48913C6F}");
inline constexpr CLSID CLSID_KS_Composite = ks::GuidLiteral("{776B79CF-C3E8-4864-9B15-3E0656E0B34C}");
inline constexpr CLSID CLSID_KS_Text2D = ks::GuidLiteral("{786957AB-65AC-483F-9364-0BBCD9D18803}");
inline constexpr CLSID CLSID_KS_RasterImage = ks::GuidLiteral("{D1DC13E1-AABF-4CE1-9F91-23C49F4427F4}");
inline constexpr CLSID CLSID_KS_LineAppearance = ks::GuidLiteral("{337E5262-D83A-47E1-B215-D8F686DDB96C}");
inline constexpr CLSID CLSID_KS_FillAppearance = ks::GuidLiteral("{1160E1B9-5068-46F6-9AB7-E5B0DCE43BD7}");
inline constexpr CLSID CLSID_KS_Text2DAppearance = ks::GuidLiteral("{FD387AED-1304-4D6C-A07B-EDFB4AAE5E00}");
inline constexpr CLSID CLSID_KS_Transform = ks::GuidLiteral("{56E5DBA0-AA8B-448E-A07B-579D8184AB5C}");
inline constexpr CLSID CLSID_KS_BoundingBox2D = ks::GuidLiteral("{CC4866E3-E95B-48BB-88C8-A0909F95AEE8}");

// The u prefix makes these UTF-16 arrays with a terminating zero, ready for calls that take an
// OLECHAR string. An array is therefore one element longer than its text:
// "KS_ImporterSDK.KS_Page.1" has 24 characters and takes 25 elements.
inline constexpr OLECHAR kKS_PageProgId[] = u"KS_ImporterSDK.KS_Page.1";
inline constexpr OLECHAR kKS_PageVersionIndependentProgId[] = u"KS_ImporterSDK.KS_Page";
inline constexpr OLECHAR kKS_PaperSpacesProgId[] = u"KS_ImporterSDK.KS_PaperSpaces.1";
inline constexpr OLECHAR kKS_PaperSpacesVersionIndependentProgId[] = u"KS_ImporterSDK.KS_PaperSpaces";
inline constexpr OLECHAR kKS_PaperSpaceProgId[] = u"KS_ImporterSDK.KS_PaperSpace.1";
inline constexpr OLECHAR kKS_PaperSpaceVersionIndependentProgId[] = u"KS_ImporterSDK.KS_PaperSpace";
inline constexpr OLECHAR kKS_LayersProgId[] = u"KS_ImporterSDK.KS_Layers.1";
inline constexpr OLECHAR kKS_LayersVersionIndependentProgId[] = u"KS_ImporterSDK.KS_Layers";
inline constexpr OLECHAR kKS_LayerProgId[] = u"KS_ImporterSDK.KS_Layer.1";
inline constexpr OLECHAR kKS_LayerVersionIndependentProgId[] = u"KS_ImporterSDK.KS_Layer";
inline constexpr OLECHAR kKS_DrawablesProgId[] = u"KS_ImporterSDK.KS_Drawables.1";
inline constexpr OLECHAR kKS_DrawablesVersionIndependentProgId[] = u"KS_ImporterSDK.KS_Drawables";
inline constexpr OLECHAR kKS_PolyLineMakerProgId[] = u"KS_ImporterSDK.KS_PolyLineMaker.1";
inline constexpr OLECHAR kKS_PolyLineMakerVersionIndependentProgId[] = u"KS_ImporterSDK.KS_PolyLineMaker";
// The server's table spells the same name in two parts, the module "KS_ImporterSDK" and the row
// name "Arc". The literals here are not derived from that row, so a change has to be made in both
// places.
inline constexpr OLECHAR kKS_Arc2DProgId[] = u"KS_ImporterSDK.Arc.1";
inline constexpr OLECHAR kKS_Arc2DVersionIndependentProgId[] = u"KS_ImporterSDK.Arc";
inline constexpr OLECHAR kKS_Ellipse2DProgId[] = u"KS_ImporterSDK.KS_Ellipse2D.1";
inline constexpr OLECHAR kKS_Ellipse2DVersionIndependentProgId[] = u"KS_ImporterSDK.KS_Ellipse2D";
inline constexpr OLECHAR kKS_Polyline2DProgId[] = u"KS_ImporterSDK.Polyline.1";
inline constexpr OLECHAR kKS_Polyline2DVersionIndependentProgId[] = u"KS_ImporterSDK.Polyline";
// Unlike the polyline just above, the polygon keeps its full class name, because its row in the
// server's table is an SDK_CLASS, which takes the name from the class.
inline constexpr OLECHAR kKS_Polygon2DProgId[] = u"KS_ImporterSDK.KS_Polygon2D.1";
inline constexpr OLECHAR kKS_Polygon2DVersionIndependentProgId[] = u"KS_ImporterSDK.KS_Polygon2D";
inline constexpr OLECHAR kKS_CompositeProgId[] = u"KS_ImporterSDK.KS_Composite.1";
inline constexpr OLECHAR kKS_CompositeVersionIndependentProgId[] = u"KS_ImporterSDK.KS_Composite";
// Only the KS_ prefix of the class name KS_Text2D is dropped here.
inline constexpr OLECHAR kKS_Text2DProgId[] = u"KS_ImporterSDK.Text2D.1";
inline constexpr OLECHAR kKS_Text2DVersionIndependentProgId[] = u"KS_ImporterSDK.Text2D";
inline constexpr OLECHAR kKS_RasterImageProgId[] = u"KS_ImporterSDK.KS_RasterImage.1";
inline constexpr OLECHAR kKS_RasterImageVersionIndependentProgId[] = u"KS_ImporterSDK.KS_RasterImage";
inline constexpr OLECHAR kKS_LineAppearanceProgId[] = u"KS_ImporterSDK.KS_LineAppearance.1";
inline constexpr OLECHAR kKS_LineAppearanceVersionIndependentProgId[] = u"KS_ImporterSDK.KS_LineAppearance";
inline constexpr OLECHAR kKS_FillAppearanceProgId[] = u"KS_ImporterSDK.KS_FillAppearance.1";
inline constexpr OLECHAR kKS_FillAppearanceVersionIndependentProgId[] = u"KS_ImporterSDK.KS_FillAppearance";
// This name keeps the KS_ prefix but drops the "2D" of the class name, the reverse of KS_Text2D,
// so neither ProgID can be worked out from the other.
inline constexpr OLECHAR kKS_Text2DAppearanceProgId[] = u"KS_ImporterSDK.KS_TextAppearance.1";
inline constexpr OLECHAR kKS_Text2DAppearanceVersionIndependentProgId[] = u"KS_ImporterSDK.KS_TextAppearance";
inline constexpr OLECHAR kKS_TransformProgId[] = u"KS_ImporterSDK.KS_Transform.1";
inline constexpr OLECHAR kKS_TransformVersionIndependentProgId[] = u"KS_ImporterSDK.KS_Transform";
inline constexpr OLECHAR kKS_BoundingBox2DProgId[] = u"KS_ImporterSDK.KS_BoundingBox2D.1";
inline constexpr OLECHAR kKS_BoundingBox2DVersionIndependentProgId[] = u"KS_ImporterSDK.KS_BoundingBox2D";
// These strings belong to classes whose CLSIDs are declared in another header; a rename has to
// touch both headers and the server's table.
inline constexpr OLECHAR kKS_AttributesProgId[] = u"KS_ImporterSDK.KS_Attributes.1";
inline constexpr OLECHAR kKS_AttributesVersionIndependentProgId[] = u"KS_ImporterSDK.KS_Attributes";
inline constexpr OLECHAR kKS_AttributeProgId[] = u"KS_ImporterSDK.KS_Attribute.1";
inline constexpr OLECHAR kKS_AttributeVersionIndependentProgId[] = u"KS_ImporterSDK.KS_Attribute";

// Declared in the type library, never registered: no object implements them.
inline constexpr CLSID CLSID_KS_Drawable = ks::GuidLiteral("{5C1F8336-E189-4AA5-868C-92564FDEC697}");
// There is no ProgID and no row in kClasses to go with this CLSID. The interface IKS_Duplicate is
// still registered, through its own row in kInterfaces.
inline constexpr CLSID CLSID_KS_Duplicate = ks::GuidLiteral("{5831BCF0-74AA-4949-A30B-AA442B104485}");
