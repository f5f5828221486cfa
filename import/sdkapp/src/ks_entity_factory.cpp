#include "import/sdkapp/src/ks_entity_factory.h"

#include <cmath>

#include "import/sdk3d/sdk3d_ids.h"
#include "import/sdkapp/ks_importersdk_ids.h"
#include "import/sdkapp/src/result_report.h"
#include "platform/com/activation.h"
#include "platform/com/com_guard.h"

namespace sdkapp {
namespace {

// Interfaces declared with their own modules' work, by IID.
constexpr IID kIID_IKS_Layer = ks::GuidLiteral("{52483A96-770F-4822-9C2C-468919835AED}");
constexpr IID kIID_IKS_Transform = ks::GuidLiteral("{5DF583F2-E8AD-4394-9D97-C9164D8359B7}");
constexpr IID kIID_IKS_Arc2D = ks::GuidLiteral("{34137297-5835-48DF-A63C-C36916A6E59B}");
constexpr IID kIID_IKS_Ellipse2D = ks::GuidLiteral("{7B14B090-3A9D-4BB6-9F46-C9B51A463A6E}");
constexpr IID kIID_IKS_Text2D = ks::GuidLiteral("{F9B409B3-F3F7-4D41-87B4-239BA2289096}");
constexpr IID kIID_IKS_Polyline2D = ks::GuidLiteral("{46D09B81-BF95-4F49-B6EF-895CAA4C71EF}");
constexpr IID kIID_IKS_Composite = ks::GuidLiteral("{A16A573C-DF60-43DE-8D41-30757BA5B850}");
constexpr IID kIID_IKS_LineAppearance = ks::GuidLiteral("{4C5168C9-B717-4D65-A549-23558738A0C3}");
constexpr IID kIID_IKS_FillAppearance = ks::GuidLiteral("{4566C8D0-2E85-4C78-9D1C-58F897ED244D}");
constexpr IID kIID_IKS_Text2DAppearance = ks::GuidLiteral("{86DBCF9F-DA3D-4D6A-9EBB-8EC88524CB5E}");
constexpr IID kIID_IKS_3DText = ks::GuidLiteral("{C726B18F-082B-41C8-BB69-762906016EE6}");
constexpr IID kIID_IKS_RasterImage = ks::GuidLiteral("{690F78A7-6557-4228-A5AC-EB8B38F99ED8}");
constexpr IID kIID_IKS_MarkupNote = ks::GuidLiteral("{5991FD1F-CF9C-4C23-BA74-A68B4C4E1ABE}");
constexpr IID kIID_IKS_Polygon2D = ks::GuidLiteral("{04DFD752-DDC4-40E5-AFA6-414798D25165}");
constexpr IID kIID_IKS_PolyLineMaker = ks::GuidLiteral("{2C65813B-5362-4C7B-A269-092CD46084DA}");
constexpr IID kIID_IKS_Leader = ks::GuidLiteral("{59EC17F6-2C91-475C-9CB4-6FDA9FF3FA8A}");
constexpr IID kIID_IKS_View = ks::GuidLiteral("{79EA220D-7910-4699-B3C5-0535583CC41E}");
constexpr IID kIID_IKS_Datum = ks::GuidLiteral("{A5CEB465-4CAE-4798-9841-2D79EA385409}");
constexpr IID kIID_IKS_FeatureControlFrame = ks::GuidLiteral("{835998EA-D5AD-4CFF-86B5-643889926F1B}");
constexpr IID kIID_IKS_Dimension = ks::GuidLiteral("{8FCCFDF8-575E-45FA-A249-E8EDDDE4C4C3}");
constexpr IID kIID_IKS_Note = ks::GuidLiteral("{2B39222E-5DEF-4758-B499-F255C0D31296}");
constexpr IID kIID_IKS_PMIText = ks::GuidLiteral("{48306FBF-54C1-4CD1-97F2-49D1C5A57B17}");
constexpr IID kIID_IKS_SurfaceFinish = ks::GuidLiteral("{5F59957E-E375-4C6F-A093-65BBEA1F94A7}");
constexpr IID kIID_IKS_LineWeld = ks::GuidLiteral("{B43DE8F0-5FFC-4D87-9372-7D0866BCFEE7}");

// Classes of other deliverables.
constexpr CLSID kCLSID_KS_MarkupNote = ks::GuidLiteral("{01FCF8BE-C0FD-40A8-9BBE-79B4358CF737}");
constexpr CLSID kCLSID_KS_Leader = ks::GuidLiteral("{3EE0C834-AE73-4312-8EE0-44FBC887C3C1}");
constexpr CLSID kCLSID_KS_View = ks::GuidLiteral("{4AB03567-A3A2-496E-B985-0C776C424C81}");
constexpr CLSID kCLSID_KS_Datum = ks::GuidLiteral("{5fd6a922-bdae-4474-9caf-abc1724b421e}");
constexpr CLSID kCLSID_KS_FeatureControlFrame = ks::GuidLiteral("{65C99D80-8CE6-4481-B1E7-857551C55C28}");
constexpr CLSID kCLSID_KS_Dimension = ks::GuidLiteral("{52182955-B9C1-49DB-B054-EDDB46034683}");
constexpr CLSID kCLSID_KS_Note = ks::GuidLiteral("{BE3FE136-E0D3-4553-AEDE-6899A73B541A}");
constexpr CLSID kCLSID_KS_PMIText = ks::GuidLiteral("{4CBFD7EF-EC57-4675-9241-AFB86B847ED9}");
constexpr CLSID kCLSID_KS_SurfaceFinish = ks::GuidLiteral("{501610CF-E55B-45D1-9618-07B676C3DDD7}");
constexpr CLSID kCLSID_KS_LineWeld = ks::GuidLiteral("{715634C6-35DF-41A0-95CB-6722DA32B40E}");

HRESULT CreatePlain(const CLSID& clsid, const IID& iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  return CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, iid, out);
}

constexpr OLECHAR kFactory[] = u"KS_EntityFactory";

}  // namespace

// A configured creator of the 2D model: its class, interface and the text
// its creation failure leaves on the result.
struct KS_EntityFactory::Configured {
  const CLSID& clsid;
  const IID& iid;
  const OLECHAR* failure;
  bool nullPointerText = false;  // writes "Null Pointer" before E_POINTER
};

HRESULT KS_EntityFactory::FinalConstruct() {
  return CoCreateInstance(CLSID_KS_ImporterResult, nullptr, CLSCTX_ALL, ks::IidOf<IKS_ImporterResult>(),
                          result_.PutVoid());
}

HRESULT KS_EntityFactory::RunConfigured(const Configured& creator, void** out) {
  ClearResult(result_.Get());
  if (!out) {
    if (creator.nullPointerText && result_) {
      result_->put_Title(ks::Bstr(kFactory));
      result_->put_Description(ks::Bstr(u"Null Pointer"));
    }
    return E_POINTER;
  }
  *out = nullptr;
  ks::ComPtr<IUnknown> object;
  const HRESULT hr = CoCreateInstance(creator.clsid, nullptr, CLSCTX_ALL, creator.iid, object.PutVoid());
  if (FAILED(hr)) {
    ReportFailure(result_.Get(), kFactory, creator.failure);
    return E_FAIL;
  }
  // The defaults (names, identity, appearances shared between drawables)
  // are given through the 2D model's interfaces, which come with it; an
  // object without them is not handed out.
  ReportFailure(result_.Get(), kFactory, u"The 2D model's defaults cannot be set yet");
  return E_NOTIMPL;
}

#define KS_CONFIGURED(member, I, clsid, iid, failure, nullText)                         \
  HRESULT KS_EntityFactory::member(I** out) {                                             \
    return ks::Guarded([&] {                                                              \
      return RunConfigured(Configured{clsid, iid, failure, nullText}, reinterpret_cast<void**>(out)); \
    });                                                                                   \
  }
#define KS_PLAIN(member, I, clsid, iid) \
  HRESULT KS_EntityFactory::member(I** out) { return CreatePlain(clsid, iid, reinterpret_cast<void**>(out)); }

KS_CONFIGURED(CreateLayer, IKS_Layer, CLSID_KS_Layer, kIID_IKS_Layer, u"Creation of KS_Layer failed", false)
KS_CONFIGURED(CreateTransform, IKS_Transform, CLSID_KS_Transform, kIID_IKS_Transform,
              u"Creation of KS_Transform failed", false)
KS_PLAIN(CreateAttribute, IKS_Attribute, CLSID_KS_Attribute, ks::IidOf<IKS_Attribute>())

// Duplicates have no class.
HRESULT KS_EntityFactory::CreateDuplicate(IKS_Duplicate** out) {
  if (out) *out = nullptr;
  return E_NOTIMPL;
}

KS_CONFIGURED(CreateArc2D, IKS_Arc2D, CLSID_KS_Arc2D, kIID_IKS_Arc2D, u"CreateArc2D failed", false)
KS_CONFIGURED(CreateEllipse2D, IKS_Ellipse2D, CLSID_KS_Ellipse2D, kIID_IKS_Ellipse2D,
              u"Creation of KS_Ellipse2D failed", false)
KS_CONFIGURED(CreateText2D, IKS_Text2D, CLSID_KS_Text2D, kIID_IKS_Text2D, u"Creation of KS_Text2D failed", true)
KS_CONFIGURED(CreatePolyline2D, IKS_Polyline2D, CLSID_KS_Polyline2D, kIID_IKS_Polyline2D,
              u"Creation of KS_Polyline2D failed", false)
KS_PLAIN(CreateComposite, IKS_Composite, CLSID_KS_Composite, kIID_IKS_Composite)
KS_CONFIGURED(CreateLineAppearance, IKS_LineAppearance, CLSID_KS_LineAppearance, kIID_IKS_LineAppearance,
              u"Creation of KS_LineAppearance failed", false)
KS_PLAIN(CreateFillAppearance, IKS_FillAppearance, CLSID_KS_FillAppearance, kIID_IKS_FillAppearance)
KS_CONFIGURED(CreateText2DAppearance, IKS_Text2DAppearance, CLSID_KS_Text2DAppearance, kIID_IKS_Text2DAppearance,
              u"Creation of KS_Text2DAppearance failed", true)
KS_PLAIN(CreateAssembly, IKS_Assembly, CLSID_KS_Assembly, ks::IidOf<IKS_Assembly>())
KS_PLAIN(CreatePartInstance, IKS_Partinstance, CLSID_KS_Partinstance, ks::IidOf<IKS_Partinstance>())
KS_PLAIN(CreateTransform3D, IKS_Transform3D, CLSID_KS_Transform3D, ks::IidOf<IKS_Transform3D>())
KS_PLAIN(CreatePart, IKS_Part, CLSID_KS_Part, ks::IidOf<IKS_Part>())
KS_PLAIN(CreateMaterial, IKS_Material, CLSID_KS_Material, ks::IidOf<IKS_Material>())
KS_PLAIN(CreateFace, IKS_TriMesh, CLSID_KS_Face, ks::IidOf<IKS_TriMesh>())
KS_PLAIN(CreatePolyline3D, IKS_Polyline3D, CLSID_KS_Polyline3D, ks::IidOf<IKS_Polyline3D>())
KS_PLAIN(CreatePoints3D, IKS_Points3D, CLSID_KS_Points3D, ks::IidOf<IKS_Points3D>())
KS_PLAIN(CreateTriMeshLOD, IKS_TriMesh, CLSID_KS_TriMeshLOD, ks::IidOf<IKS_TriMesh>())
KS_PLAIN(CreatePolyline3DLOD, IKS_Polyline3D, CLSID_KS_Polyline3DLOD, ks::IidOf<IKS_Polyline3D>())
KS_PLAIN(CreatePoints3DLOD, IKS_Points3D, CLSID_KS_Points3DLOD, ks::IidOf<IKS_Points3D>())
KS_PLAIN(Create3DText, IKS_3DText, CLSID_KS_3DText, kIID_IKS_3DText)
KS_PLAIN(Create3DPoint, IKS_3DPoint, CLSID_KS_3DPoint, ks::IidOf<IKS_3DPoint>())
KS_PLAIN(CreateRasterImage, IKS_RasterImage, CLSID_KS_RasterImage, kIID_IKS_RasterImage)
KS_PLAIN(CreateNoteMarkup, IKS_MarkupNote, kCLSID_KS_MarkupNote, kIID_IKS_MarkupNote)

// The markup graph declares datum and GD&T markups but no class makes them.
HRESULT KS_EntityFactory::CreateDatumMarkup(IKS_MarkupDatum** out) {
  if (out) *out = nullptr;
  return out ? REGDB_E_CLASSNOTREG : E_POINTER;
}
HRESULT KS_EntityFactory::CreateGDTMarkup(IKS_MarkupGDT** out) {
  if (out) *out = nullptr;
  return out ? REGDB_E_CLASSNOTREG : E_POINTER;
}

KS_PLAIN(CreatePolygon2D, IKS_Polygon2D, CLSID_KS_Polygon2D, kIID_IKS_Polygon2D)
KS_PLAIN(CreatePolyLineMaker, IKS_PolyLineMaker, CLSID_KS_PolyLineMaker, kIID_IKS_PolyLineMaker)
KS_PLAIN(CreateNURBSSurface, IKS_NURBSSurface, CLSID_KS_NURBSSurface, ks::IidOf<IKS_NURBSSurface>())
KS_PLAIN(CreateNURBSCurve, IKS_NURBSCurve, CLSID_KS_NURBSCurve, ks::IidOf<IKS_NURBSCurve>())
KS_PLAIN(CreateOuterLoop, IKS_OuterLoop, CLSID_KS_OuterLoop, ks::IidOf<IKS_OuterLoop>())
KS_PLAIN(CreateInnerLoop, IKS_InnerLoop, CLSID_KS_InnerLoop, ks::IidOf<IKS_InnerLoop>())
KS_PLAIN(CreateAnnotationPlane, IKS_AnnotationPlane, CLSID_KS_AnnotationPlane, ks::IidOf<IKS_AnnotationPlane>())
KS_PLAIN(CreateLeader, IKS_Leader, kCLSID_KS_Leader, kIID_IKS_Leader)
KS_PLAIN(CreateView, IKS_View, kCLSID_KS_View, kIID_IKS_View)
KS_PLAIN(CreateGeoProxy, IKS_GeoProxy, CLSID_KS_GeoProxy, ks::IidOf<IKS_GeoProxy>())
KS_PLAIN(CreateDatum, IKS_Datum, kCLSID_KS_Datum, kIID_IKS_Datum)
KS_PLAIN(CreateFeatureControlFrame, IKS_FeatureControlFrame, kCLSID_KS_FeatureControlFrame,
         kIID_IKS_FeatureControlFrame)
KS_PLAIN(CreateDimension, IKS_Dimension, kCLSID_KS_Dimension, kIID_IKS_Dimension)
KS_PLAIN(CreateNote, IKS_Note, kCLSID_KS_Note, kIID_IKS_Note)
KS_PLAIN(CreatePMIText, IKS_PMIText, kCLSID_KS_PMIText, kIID_IKS_PMIText)
KS_PLAIN(CreateSurfaceFinish, IKS_SurfaceFinish, kCLSID_KS_SurfaceFinish, kIID_IKS_SurfaceFinish)
KS_PLAIN(CreateLineWeld, IKS_LineWeld, kCLSID_KS_LineWeld, kIID_IKS_LineWeld)
KS_PLAIN(CreateReferenceFrame, IKS_ReferenceFrame, CLSID_KS_ReferenceFrame, ks::IidOf<IKS_ReferenceFrame>())

#undef KS_CONFIGURED
#undef KS_PLAIN

HRESULT KS_EntityFactory::CreateMaterial2(ULONG externalColor, ULONG internalColor, float opacity,
                                          IKS_Material** out) {
  if (!out) return S_OK;
  *out = nullptr;
  return ks::Guarded([&] {
    for (const ks::ComPtr<IKS_Material>& m : materials_) {
      ULONG external = 0, internal = 0;
      float o = 0;
      m->get_ExternalDiffuseRGB(&external);
      m->get_InternalDiffuseRGB(&internal);
      m->get_Opacity(&o);
      if (external == externalColor && internal == internalColor && std::fabs(static_cast<double>(o) - opacity) < 0.0001) {
        *out = m.Get();
        m->AddRef();
        return S_OK;
      }
    }
    ks::ComPtr<IKS_Material> material;
    const HRESULT hr = CoCreateInstance(CLSID_KS_Material, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKS_Material>(),
                                        material.PutVoid());
    if (FAILED(hr)) return hr;
    material->put_InternalDiffuseRGB(internalColor);
    material->put_ExternalDiffuseRGB(externalColor);
    material->put_Opacity(opacity);
    materials_.push_back(material);
    *out = material.Detach();
    return S_OK;
  });
}

}  // namespace sdkapp
