// IKS_EntityFactory: where an SDK importer creates the objects of both
// importer object models, of the markup graph, of the PMI module and of the
// 3D viewer control ("KSImporterApp.KS_EntityFactory", reached through
// IKS_App::get_EntityFactory). 48 members: 47 creators taking only the out
// pointer, then CreateMaterial2, which shares materials of equal colours
// and opacity (within 0.0001).
//
// Plain creators return the HRESULT of creating the class in process
// (REGDB_E_CLASSNOTREG while its deliverable is not registered). The
// configured creators of the 2D model (layers, transforms, arcs, ellipses,
// texts, polylines, line and text appearances) also give the object its
// defaults and return E_FAIL with a text on the factory's own result when
// creating fails.
//
//   ks::ComPtr<IKS_EntityFactory> f;   app->get_EntityFactory(f.Put());
//   ks::ComPtr<IKS_Part> part;         f->CreatePart(part.Put());
#pragma once

#include "import/sdk3d/sdk3d_interfaces.h"
#include "import/sdkapp/iks_2d_model.h"
#include "import/sdkapp/iks_attributes.h"
#include "platform/com/dispatchtable.h"
#include "pmi/iks_pmi.h"
#include "viewer3d/iks_reference_frame.h"

// Interfaces of modules whose declarations come with their own work.
struct IKS_3DText;
// The factory only names these types in out parameters of the form T**, so an incomplete type is
// enough for this header to compile. Code that calls a method on such an object, or holds it in a
// smart pointer that calls Release, needs the full definition first. The three markup types here
// are handed out by CreateNoteMarkup, CreateDatumMarkup and CreateGDTMarkup, members 27 to 29.
struct IKS_MarkupNote;
struct IKS_MarkupDatum;
struct IKS_MarkupGDT;
// Handed out as member 37, with IKS_View following as 38. Member 39 between these and the next
// group is CreateGeoProxy, whose interface is not forward declared here.
struct IKS_Leader;
struct IKS_View;
// Unrelated, as far as the type system goes, to IKS_MarkupDatum above: CreateDatum (member 40)
// fills an IKS_Datum**, CreateDatumMarkup (member 28) an IKS_MarkupDatum**. From here down to
// IKS_LineWeld the declarations follow the order of members 40 to 46.
struct IKS_Datum;
struct IKS_FeatureControlFrame;
struct IKS_Dimension;
// CreateNote (member 43) hands this out, while CreateNoteMarkup (member 27) hands out
// IKS_MarkupNote; neither pointer converts to the other.
struct IKS_Note;
struct IKS_PMIText;
struct IKS_SurfaceFinish;
struct IKS_LineWeld;

// Members 1 to 47 in slot order: X(member, interface handed out).
#define KS_ENTITY_FACTORY_CREATORS(X)                                                                             \
  X(CreateLayer, IKS_Layer)                                                                                       \
  X(CreateTransform, IKS_Transform)                                                                               \
  X(CreateAttribute, IKS_Attribute)                                                                               \
  X(CreateDuplicate, IKS_Duplicate)                                                                               \
  X(CreateArc2D, IKS_Arc2D)                                                                                       \
  X(CreateEllipse2D, IKS_Ellipse2D)                                                                               \
  X(CreateText2D, IKS_Text2D)                                                                                     \
  X(CreatePolyline2D, IKS_Polyline2D)                                                                             \
  X(CreateComposite, IKS_Composite)                                                                               \
  X(CreateLineAppearance, IKS_LineAppearance)                                                                     \
  X(CreateFillAppearance, IKS_FillAppearance)                                                                     \
  X(CreateText2DAppearance, IKS_Text2DAppearance)                                                                 \
  X(CreateAssembly, IKS_Assembly)                                                                                 \
  X(CreatePartInstance, IKS_Partinstance)                                                                         \
  X(CreateTransform3D, IKS_Transform3D)                                                                           \
  X(CreatePart, IKS_Part)                                                                                         \
  X(CreateMaterial, IKS_Material)                                                                                 \
  X(CreateFace, IKS_TriMesh)                                                                                      \
  X(CreatePolyline3D, IKS_Polyline3D)                                                                             \
  X(CreatePoints3D, IKS_Points3D)                                                                                 \
  X(CreateTriMeshLOD, IKS_TriMesh)                                                                                \
  X(CreatePolyline3DLOD, IKS_Polyline3D)                                                                          \
  X(CreatePoints3DLOD, IKS_Points3D)                                                                              \
  X(Create3DText, IKS_3DText)                                                                                     \
  X(Create3DPoint, IKS_3DPoint)                                                                                   \
  X(CreateRasterImage, IKS_RasterImage)                                                                           \
  X(CreateNoteMarkup, IKS_MarkupNote)                                                                             \
  X(CreateDatumMarkup, IKS_MarkupDatum)                                                                           \
  X(CreateGDTMarkup, IKS_MarkupGDT)                                                                               \
  X(CreatePolygon2D, IKS_Polygon2D)                                                                               \
  X(CreatePolyLineMaker, IKS_PolyLineMaker)                                                                       \
  X(CreateNURBSSurface, IKS_NURBSSurface)                                                                         \
  X(CreateNURBSCurve, IKS_NURBSCurve)                                                                             \
  X(CreateOuterLoop, IKS_OuterLoop)                                                                               \
  X(CreateInnerLoop, IKS_InnerLoop)                                                                               \
  X(CreateAnnotationPlane, IKS_AnnotationPlane)                                                                   \
  X(CreateLeader, IKS_Leader)                                                                                     \
  X(CreateView, IKS_View)                                                                                         \
  X(CreateGeoProxy, IKS_GeoProxy)                                                                                 \
  X(CreateDatum, IKS_Datum)                                                                                       \
  X(CreateFeatureControlFrame, IKS_FeatureControlFrame)                                                           \
  X(CreateDimension, IKS_Dimension)                                                                               \
  X(CreateNote, IKS_Note)                                                                                         \
  X(CreatePMIText, IKS_PMIText)                                                                                   \
  X(CreateSurfaceFinish, IKS_SurfaceFinish)                                                                       \
  X(CreateLineWeld, IKS_LineWeld)                                                                                 \
  X(CreateReferenceFrame, IKS_ReferenceFrame)

// Callers reach these members by vtable position, so the declaration order is part of the binary
// contract. IUnknown takes three slots and IDispatch four more, which puts member n at zero-based
// slot n + 6: CreateLayer (1) sits at slot 7 and CreateMaterial2 (48) at slot 54. Reordering,
// inserting or removing a member makes callers that were built earlier land on a different method,
// with no error at compile or link time on their side.
struct IKS_EntityFactory : IDispatch {
// Turns one list row into one pure virtual method: X(CreatePart, IKS_Part) becomes
// CreatePart(IKS_Part** out) = 0. The semicolon belongs to the macro because the rows of the list
// have no separators between them. An implementing class can pass its own macro to the same list
// and so declare its overrides with matching names and types.
#define KS_ENTITY_FACTORY_DECLARE(member, I) virtual HRESULT STDMETHODCALLTYPE member(I** out) = 0;
  // Expands to members 1 to 47, in row order. A row added in the middle shifts every later slot,
  // and one added at the end pushes CreateMaterial2 from 48 to 49. The dispatch ids in the table
  // below are typed by hand and equal the row positions (CreatePart is row 16 and id 16), so they
  // do not follow a change to the list; ids left out of the table, such as 4, 24 and 27 to 29, are
  // gaps that keep the rest aligned. Some rows share an interface: CreateFace (18) and
  // CreateTriMeshLOD (21) both fill an IKS_TriMesh**, so the compiler cannot notice if those two
  // are swapped.
  KS_ENTITY_FACTORY_CREATORS(KS_ENTITY_FACTORY_DECLARE)
#undef KS_ENTITY_FACTORY_DECLARE
  // Colours are COLORREF values; a null out pointer does nothing (S_OK).
  virtual HRESULT STDMETHODCALLTYPE CreateMaterial2(ULONG externalColor, ULONG internalColor, float opacity,
                                                    IKS_Material** out) = 0;

 protected:
  // Protected, so that delete on an IKS_EntityFactory* does not compile: a holder gives up its
  // reference with Release, and the implementing object decides when it is destroyed. It is also
  // not virtual, which keeps destructor entries out of the vtable and leaves the slots to the COM
  // members alone.
  ~IKS_EntityFactory() = default;
};
// Ties the id to the interface type for code that asks for it by type. The id stands for the exact
// member order and signatures above: a client that gets a pointer for this id calls through it
// without further checks, so a changed layout under the same id would be called wrongly. By COM
// convention an extended interface gets a new id and the old one keeps its layout.
KS_DECLARE_IID(IKS_EntityFactory, "{25FD7F92-63F8-431B-A422-E1B110A4191F}");
// Late binding reaches the creators of both object models, the PMI plane and
// proxy and the reference frame; the others hand out interfaces of modules
// declared elsewhere and are reached through the vtable.
KS_DISPATCH_TABLE(IKS_EntityFactory,
                  ks::DispMethod<&IKS_EntityFactory::CreateLayer>(u"CreateLayer", 1),
                  ks::DispMethod<&IKS_EntityFactory::CreateTransform>(u"CreateTransform", 2),
                  ks::DispMethod<&IKS_EntityFactory::CreateAttribute>(u"CreateAttribute", 3),
                  ks::DispMethod<&IKS_EntityFactory::CreateArc2D>(u"CreateArc2D", 5),
                  ks::DispMethod<&IKS_EntityFactory::CreateEllipse2D>(u"CreateEllipse2D", 6),
                  ks::DispMethod<&IKS_EntityFactory::CreateText2D>(u"CreateText2D", 7),
                  ks::DispMethod<&IKS_EntityFactory::CreatePolyline2D>(u"CreatePolyline2D", 8),
                  ks::DispMethod<&IKS_EntityFactory::CreateComposite>(u"CreateComposite", 9),
                  ks::DispMethod<&IKS_EntityFactory::CreateLineAppearance>(u"CreateLineAppearance", 10),
                  ks::DispMethod<&IKS_EntityFactory::CreateFillAppearance>(u"CreateFillAppearance", 11),
                  ks::DispMethod<&IKS_EntityFactory::CreateText2DAppearance>(u"CreateText2DAppearance", 12),
                  ks::DispMethod<&IKS_EntityFactory::CreateAssembly>(u"CreateAssembly", 13),
                  ks::DispMethod<&IKS_EntityFactory::CreatePartInstance>(u"CreatePartInstance", 14),
                  ks::DispMethod<&IKS_EntityFactory::CreateTransform3D>(u"CreateTransform3D", 15),
                  ks::DispMethod<&IKS_EntityFactory::CreatePart>(u"CreatePart", 16),
                  ks::DispMethod<&IKS_EntityFactory::CreateMaterial>(u"CreateMaterial", 17),
                  ks::DispMethod<&IKS_EntityFactory::CreateFace>(u"CreateFace", 18),
                  ks::DispMethod<&IKS_EntityFactory::CreatePolyline3D>(u"CreatePolyline3D", 19),
                  ks::DispMethod<&IKS_EntityFactory::CreatePoints3D>(u"CreatePoints3D", 20),
                  ks::DispMethod<&IKS_EntityFactory::CreateTriMeshLOD>(u"CreateTriMeshLOD", 21),
                  ks::DispMethod<&IKS_EntityFactory::CreatePolyline3DLOD>(u"CreatePolyline3DLOD", 22),
                  ks::DispMethod<&IKS_EntityFactory::CreatePoints3DLOD>(u"CreatePoints3DLOD", 23),
                  ks::DispMethod<&IKS_EntityFactory::Create3DPoint>(u"Create3DPoint", 25),
                  ks::DispMethod<&IKS_EntityFactory::CreateRasterImage>(u"CreateRasterImage", 26),
                  ks::DispMethod<&IKS_EntityFactory::CreatePolygon2D>(u"CreatePolygon2D", 30),
                  ks::DispMethod<&IKS_EntityFactory::CreatePolyLineMaker>(u"CreatePolyLineMaker", 31),
                  ks::DispMethod<&IKS_EntityFactory::CreateAnnotationPlane>(u"CreateAnnotationPlane", 36),
                  ks::DispMethod<&IKS_EntityFactory::CreateGeoProxy>(u"CreateGeoProxy", 39),
                  ks::DispMethod<&IKS_EntityFactory::CreateReferenceFrame>(u"CreateReferenceFrame", 47),
                  ks::DispMethod<&IKS_EntityFactory::CreateMaterial2>(u"CreateMaterial2", 48))
