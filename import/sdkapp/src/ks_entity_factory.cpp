/*
 * Creates the importer's entities as COM objects, along two paths. Plain creators pass straight
 * through to CoCreateInstance and leave the factory's result alone, while configured creators go
 * through RunConfigured, which clears that result, creates the object, applies defaults and
 * records a failure. The defaults of drawables and layers come from shared objects that the
 * factory builds on first use with its own creators, so one configured creation can run another
 * inside it. CreateMaterial2 stands apart: it searches the materials it has already made before it
 * makes a new one.
 */
#include "import/sdkapp/src/ks_entity_factory.h"

#include <cmath>
#include <string>

#include "import/sdk3d/sdk3d_ids.h"
#include "import/sdkapp/ks_importersdk_ids.h"
#include "import/sdkapp/src/result_report.h"
#include "pmi/pmi_ids.h"
#include "platform/com/activation.h"
#include "platform/com/com_guard.h"

namespace sdkapp {
namespace {

// Interfaces declared with their own modules' work, by IID.
constexpr IID kIID_IKS_3DText = ks::GuidLiteral("{C726B18F-082B-41C8-BB69-762906016EE6}");
constexpr IID kIID_IKS_MarkupNote = ks::GuidLiteral("{5991FD1F-CF9C-4C23-BA74-A68B4C4E1ABE}");
constexpr IID kIID_IKS_View = ks::GuidLiteral("{79EA220D-7910-4699-B3C5-0535583CC41E}");
constexpr IID kIID_IKS_Datum = ks::GuidLiteral("{A5CEB465-4CAE-4798-9841-2D79EA385409}");
constexpr IID kIID_IKS_FeatureControlFrame = ks::GuidLiteral("{835998EA-D5AD-4CFF-86B5-643889926F1B}");
constexpr IID kIID_IKS_Dimension = ks::GuidLiteral("{8FCCFDF8-575E-45FA-A249-E8EDDDE4C4C3}");
constexpr IID kIID_IKS_Note = ks::GuidLiteral("{2B39222E-5DEF-4758-B499-F255C0D31296}");
constexpr IID kIID_IKS_SurfaceFinish = ks::GuidLiteral("{5F59957E-E375-4C6F-A093-65BBEA1F94A7}");
constexpr IID kIID_IKS_LineWeld = ks::GuidLiteral("{B43DE8F0-5FFC-4D87-9372-7D0866BCFEE7}");

// Classes of other deliverables (the PMI module's come from pmi/pmi_ids.h).
constexpr CLSID kCLSID_KS_MarkupNote = ks::GuidLiteral("{01FCF8BE-C0FD-40A8-9BBE-79B4358CF737}");

// Returns the HRESULT of CoCreateInstance unchanged, so a caller sees the real cause of a failure,
// unlike with RunConfigured, which reduces each failure to E_FAIL. Only in-process servers are
// accepted here.
HRESULT CreatePlain(const CLSID& clsid, const IID& iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  return CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, iid, out);
}

// Title put on the result when a configured creator fails; the description beside it is the
// creator's own failure text.
constexpr OLECHAR kFactory[] = u"KS_EntityFactory";

}  // namespace

// A configured creator of the 2D model: its class, interface, the text its
// creation failure leaves on the result, and the defaults it gives.
struct KS_EntityFactory::Configured {
  // The class and interface ids are held by reference, so build a Configured inside the call that
  // uses it, as the creators here do, and don't store it.
  const CLSID& clsid;
  const IID& iid;
  const OLECHAR* failure;
  bool nullPointerText = false;  // writes "Null Pointer" before E_POINTER
  // Runs on the new object before the caller's interface is asked for. A failed HRESULT from it
  // makes the whole creation fail, and the object is released. It may be empty, in which case the
  // step is skipped.
  std::function<HRESULT(IUnknown* object)> defaults;
};

// The configured creators write their failures to this object, so it has to exist before the first
// of them runs. If it can't be created, that HRESULT is what construction returns.
HRESULT KS_EntityFactory::FinalConstruct() {
  return CoCreateInstance(CLSID_KS_ImporterResult, nullptr, CLSCTX_ALL, ks::IidOf<IKS_ImporterResult>(),
                          result_.PutVoid());
}

// Works on a local IUnknown and fills the caller's pointer only after the defaults have succeeded,
// so a half-configured object never gets out.
HRESULT KS_EntityFactory::RunConfigured(const Configured& creator, void** out) {
  // Comes before the pointer check, so a call with a null out also drops what the previous call
  // left on the result.
  ClearResult(result_.Get());
  if (!out) {
    // Of the creators here, the two text ones, CreateText2D and CreateText2DAppearance, set this
    // flag; the others return E_POINTER and write no text.
    if (creator.nullPointerText && result_) {
      result_->put_Title(ks::Bstr(kFactory));
      result_->put_Description(ks::Bstr(u"Null Pointer"));
    }
    return E_POINTER;
  }
  *out = nullptr;
  // Holds the creation reference. The QueryInterface below gives the caller a reference of its
  // own, and this one is released on return, which destroys the object if a later step failed.
  ks::ComPtr<IUnknown> object;
  HRESULT hr = CoCreateInstance(creator.clsid, nullptr, CLSCTX_ALL, ks::IidOf<IUnknown>(), object.PutVoid());
  if (SUCCEEDED(hr) && creator.defaults) hr = creator.defaults(object.Get());
  if (SUCCEEDED(hr)) hr = object->QueryInterface(creator.iid, out);
  if (FAILED(hr)) {
    *out = nullptr;
    // One text covers all three steps: creation, defaults and the interface query. The specific
    // HRESULT is not passed on, so E_FAIL alone doesn't tell which of them failed.
    ReportFailure(result_.Get(), kFactory, creator.failure);
    return E_FAIL;
  }
  return S_OK;
}

namespace {

constexpr _KS_PointStruct kZero{0, 0, 0};

// Gives null both for a null object and for one that lacks the interface, so callers test the
// pointer instead of an HRESULT.
template <class I>
ks::ComPtr<I> As(IUnknown* object) {
  ks::ComPtr<I> p;
  if (object) object->QueryInterface(ks::IidOf<I>(), p.PutVoid());
  return p;
}

// Attaches an appearance through the drawable's IKS_Drawable.
HRESULT Attach(IUnknown* drawable, IKS_Appearance* appearance) {
  ks::ComPtr<IKS_Drawable> d = As<IKS_Drawable>(drawable);
  if (!d) return E_NOINTERFACE;
  return d->put_Appearance(appearance);
}

}  // namespace

// Caches the object as IUnknown and queries it for IKS_Appearance on each call, so the caller gets
// a counted reference to the same object. The first use goes through CreateLineAppearance and so
// runs RunConfigured on the same result, nested in the drawable's own run. After a failure the
// cache stays null and the next call tries again.
HRESULT KS_EntityFactory::DefaultLineAppearance(IKS_Appearance** out) {
  if (!defaultLineAppearance_) {
    ks::ComPtr<IKS_LineAppearance> made;
    const HRESULT hr = CreateLineAppearance(made.Put());
    if (FAILED(hr)) return hr;
    defaultLineAppearance_ = As<IUnknown>(made.Get());
  }
  return defaultLineAppearance_->QueryInterface(ks::IidOf<IKS_Appearance>(), reinterpret_cast<void**>(out));
}

// Follows the same pattern for texts. CreateText2DAppearance makes a new object each time for
// outside callers; only the one made here is kept as the default.
HRESULT KS_EntityFactory::DefaultTextAppearance(IKS_Appearance** out) {
  if (!defaultTextAppearance_) {
    ks::ComPtr<IKS_Text2DAppearance> made;
    const HRESULT hr = CreateText2DAppearance(made.Put());
    if (FAILED(hr)) return hr;
    defaultTextAppearance_ = As<IUnknown>(made.Get());
  }
  return defaultTextAppearance_->QueryInterface(ks::IidOf<IKS_Appearance>(), reinterpret_cast<void**>(out));
}

// CreateLayer calls this before its own RunConfigured, not from inside the defaults step, so the
// two runs follow each other instead of nesting.
HRESULT KS_EntityFactory::DefaultTransform(IKS_Transform** out) {
  if (!defaultTransform_) {
    ks::ComPtr<IKS_Transform> made;
    const HRESULT hr = CreateTransform(made.Put());
    if (FAILED(hr)) return hr;
    defaultTransform_ = As<IUnknown>(made.Get());
  }
  return defaultTransform_->QueryInterface(ks::IidOf<IKS_Transform>(), reinterpret_cast<void**>(out));
}

namespace {

// Names start at "Layer 0", since the counter is read before it is incremented. The number is used
// up even when the layer then fails: if "Layer 3" gets no transform, the next layer is "Layer 4".
// A null transform means DefaultTransform failed, and it fails the layer with E_FAIL.
HRESULT LayerDefaults(IUnknown* object, int* counter, IKS_Transform* transform) {
  ks::ComPtr<IKS_Layer> layer = As<IKS_Layer>(object);
  if (!layer) return E_NOINTERFACE;
  const std::string name = "Layer " + std::to_string((*counter)++);
  layer->put_Name(ks::Bstr::FromUtf8(name));
  return transform ? layer->put_Transform(transform) : E_FAIL;
}

// Needs two interfaces of the same object: the colour is set through IKS_Appearance and the style
// through IKS_LineAppearance. Only the style setter's HRESULT decides the outcome.
HRESULT LineAppearanceDefaults(IUnknown* object) {
  ks::ComPtr<IKS_Appearance> a = As<IKS_Appearance>(object);
  ks::ComPtr<IKS_LineAppearance> line = As<IKS_LineAppearance>(object);
  if (!a || !line) return E_NOINTERFACE;
  float white[3] = {1.0f, 1.0f, 1.0f};
  a->put_RGBColor(white);
  return line->put_Style(Solid);
}

// Gives 10 point Arial at angle 0. This also configures the shared text appearance, so a change
// here reaches the default of each text made by CreateText2D.
HRESULT TextAppearanceDefaults(IUnknown* object) {
  ks::ComPtr<IKS_Text2DAppearance> text = As<IKS_Text2DAppearance>(object);
  if (!text) return E_NOINTERFACE;
  text->put_FontName(ks::Bstr(u"Arial"));
  text->put_PointHeight(10);
  return text->put_Angle(0);
}

HRESULT TransformDefaults(IUnknown* object) {
  ks::ComPtr<IKS_Transform> t = As<IKS_Transform>(object);
  return t ? t->SetIdentity() : E_NOINTERFACE;
}

}  // namespace

// Defines a creator whose body is one RunConfigured call. The defaults argument may be a lambda,
// but the preprocessor splits arguments at commas that are not inside parentheses, so a capture
// list such as [this, x] would break the expansion.
#define KS_CONFIGURED(member, I, clsid, iid, failure, nullText, defaults)                           \
  HRESULT KS_EntityFactory::member(I** out) {                                                         \
    return ks::Guarded([&] {                                                                          \
      return RunConfigured(Configured{clsid, iid, failure, nullText, defaults}, reinterpret_cast<void**>(out)); \
    });                                                                                               \
  }
// Defines a creator that forwards to CreatePlain. The iid must belong to the interface I, because
// the cast to void** hides a mismatch from the compiler.
#define KS_PLAIN(member, I, clsid, iid) \
  HRESULT KS_EntityFactory::member(I** out) { return CreatePlain(clsid, iid, reinterpret_cast<void**>(out)); }

// Layers are named "Layer <n>" from the factory's counter and share one
// default transform.
HRESULT KS_EntityFactory::CreateLayer(IKS_Layer** out) {
  // Written by hand because the shared transform has to be fetched first. Its HRESULT is not
  // tested here: on failure the pointer stays null and LayerDefaults turns that into the layer's
  // failure. With a null out the fetch is skipped and RunConfigured returns E_POINTER.
  return ks::Guarded([&] {
    ks::ComPtr<IKS_Transform> transform;
    if (out) DefaultTransform(transform.Put());
    return RunConfigured(Configured{CLSID_KS_Layer, ks::IidOf<IKS_Layer>(), u"Creation of KS_Layer failed", false,
                                    [&](IUnknown* object) {
                                      return LayerDefaults(object, &layerCounter_, transform.Get());
                                    }},
                         reinterpret_cast<void**>(out));
  });
}
// The new transform is set to identity. DefaultTransform uses this creator too, so layers start
// with an identity transform.
KS_CONFIGURED(CreateTransform, IKS_Transform, CLSID_KS_Transform, ks::IidOf<IKS_Transform>(),
              u"Creation of KS_Transform failed", false, TransformDefaults)
KS_PLAIN(CreateAttribute, IKS_Attribute, CLSID_KS_Attribute, ks::IidOf<IKS_Attribute>())

// Duplicates have no class.
HRESULT KS_EntityFactory::CreateDuplicate(IKS_Duplicate** out) {
  if (out) *out = nullptr;
  // Returned for a null out as well, unlike the two markup creators below, which answer that with
  // E_POINTER.
  return E_NOTIMPL;
}

namespace {
// The drawables' defaults: zero geometry and the factory's shared appearance.
HRESULT ArcDefaults(KS_EntityFactory* self, IUnknown* object);
// Declared ahead because the creators below name these functions in their lambdas, while the
// bodies follow later. They are free functions, so the factory methods they call through self have
// to be public.
HRESULT EllipseDefaults(KS_EntityFactory* self, IUnknown* object);
HRESULT TextDefaults(KS_EntityFactory* self, IUnknown* object);
HRESULT PolylineDefaults(KS_EntityFactory* self, IUnknown* object);
}  // namespace

// The lambdas capture this to reach the shared appearances. They run before RunConfigured returns,
// so the factory outlives them.
KS_CONFIGURED(CreateArc2D, IKS_Arc2D, CLSID_KS_Arc2D, ks::IidOf<IKS_Arc2D>(), u"CreateArc2D failed", false,
              [this](IUnknown* o) { return ArcDefaults(this, o); })
KS_CONFIGURED(CreateEllipse2D, IKS_Ellipse2D, CLSID_KS_Ellipse2D, ks::IidOf<IKS_Ellipse2D>(),
              u"Creation of KS_Ellipse2D failed", false, [this](IUnknown* o) { return EllipseDefaults(this, o); })
KS_CONFIGURED(CreateText2D, IKS_Text2D, CLSID_KS_Text2D, ks::IidOf<IKS_Text2D>(), u"Creation of KS_Text2D failed",
              true, [this](IUnknown* o) { return TextDefaults(this, o); })
KS_CONFIGURED(CreatePolyline2D, IKS_Polyline2D, CLSID_KS_Polyline2D, ks::IidOf<IKS_Polyline2D>(),
              u"Creation of KS_Polyline2D failed", false, [this](IUnknown* o) { return PolylineDefaults(this, o); })
KS_PLAIN(CreateComposite, IKS_Composite, CLSID_KS_Composite, ks::IidOf<IKS_Composite>())
KS_CONFIGURED(CreateLineAppearance, IKS_LineAppearance, CLSID_KS_LineAppearance, ks::IidOf<IKS_LineAppearance>(),
              u"Creation of KS_LineAppearance failed", false, LineAppearanceDefaults)
KS_PLAIN(CreateFillAppearance, IKS_FillAppearance, CLSID_KS_FillAppearance, ks::IidOf<IKS_FillAppearance>())
KS_CONFIGURED(CreateText2DAppearance, IKS_Text2DAppearance, CLSID_KS_Text2DAppearance,
              ks::IidOf<IKS_Text2DAppearance>(), u"Creation of KS_Text2DAppearance failed", true,
              TextAppearanceDefaults)

namespace {
// Sets the geometry first and the appearance last. Only a missing interface, a failed default
// appearance or a failed Attach stops the arc; the HRESULTs of the geometry setters are not looked
// at.
HRESULT ArcDefaults(KS_EntityFactory* self, IUnknown* object) {
  ks::ComPtr<IKS_Arc2D> arc = As<IKS_Arc2D>(object);
  if (!arc) return E_NOINTERFACE;
  arc->put_Origin(kZero);
  arc->put_StartPoint(kZero);
  arc->put_EndPoint(kZero);
  arc->put_Radius(0);
  ks::ComPtr<IKS_Appearance> a;
  const HRESULT hr = self->DefaultLineAppearance(a.Put());
  return FAILED(hr) ? hr : Attach(object, a.Get());
}
// Same steps as for the arc, with two radii in place of one.
HRESULT EllipseDefaults(KS_EntityFactory* self, IUnknown* object) {
  ks::ComPtr<IKS_Ellipse2D> e = As<IKS_Ellipse2D>(object);
  if (!e) return E_NOINTERFACE;
  e->put_Origin(kZero);
  e->put_StartPoint(kZero);
  e->put_EndPoint(kZero);
  e->put_MajorRadius(0);
  e->put_MinorRadius(0);
  ks::ComPtr<IKS_Appearance> a;
  const HRESULT hr = self->DefaultLineAppearance(a.Put());
  return FAILED(hr) ? hr : Attach(object, a.Get());
}
// Uses the shared text appearance where the other drawables use the line appearance.
HRESULT TextDefaults(KS_EntityFactory* self, IUnknown* object) {
  ks::ComPtr<IKS_Text2D> t = As<IKS_Text2D>(object);
  if (!t) return E_NOINTERFACE;
  t->put_Origin(kZero);
  t->put_Text(ks::Bstr(u""));
  ks::ComPtr<IKS_Appearance> a;
  const HRESULT hr = self->DefaultTextAppearance(a.Put());
  return FAILED(hr) ? hr : Attach(object, a.Get());
}
// Sets no points, so the appearance is the only default. A wrong object type shows up in Attach,
// as E_NOINTERFACE, if it has no IKS_Drawable.
HRESULT PolylineDefaults(KS_EntityFactory* self, IUnknown* object) {
  ks::ComPtr<IKS_Appearance> a;
  const HRESULT hr = self->DefaultLineAppearance(a.Put());
  return FAILED(hr) ? hr : Attach(object, a.Get());
}
}  // namespace
// From here on the entities get no defaults from the factory, and a failure leaves nothing on its
// result. CreateFace and CreateTriMeshLOD return the same interface, IKS_TriMesh, from two
// different classes.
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
KS_PLAIN(CreateRasterImage, IKS_RasterImage, CLSID_KS_RasterImage, ks::IidOf<IKS_RasterImage>())
KS_PLAIN(CreateNoteMarkup, IKS_MarkupNote, kCLSID_KS_MarkupNote, kIID_IKS_MarkupNote)

// The markup graph declares datum and GD&T markups but no class makes them.
HRESULT KS_EntityFactory::CreateDatumMarkup(IKS_MarkupDatum** out) {
  if (out) *out = nullptr;
  // The same code CoCreateInstance gives for an unregistered class, so callers can treat these two
  // like a plain creator whose class is absent.
  return out ? REGDB_E_CLASSNOTREG : E_POINTER;
}
HRESULT KS_EntityFactory::CreateGDTMarkup(IKS_MarkupGDT** out) {
  if (out) *out = nullptr;
  return out ? REGDB_E_CLASSNOTREG : E_POINTER;
}

// The creators that take a kIID_ constant use the ids declared at the top of the file; the others
// get theirs from ks::IidOf.
KS_PLAIN(CreatePolygon2D, IKS_Polygon2D, CLSID_KS_Polygon2D, ks::IidOf<IKS_Polygon2D>())
KS_PLAIN(CreatePolyLineMaker, IKS_PolyLineMaker, CLSID_KS_PolyLineMaker, ks::IidOf<IKS_PolyLineMaker>())
KS_PLAIN(CreateNURBSSurface, IKS_NURBSSurface, CLSID_KS_NURBSSurface, ks::IidOf<IKS_NURBSSurface>())
KS_PLAIN(CreateNURBSCurve, IKS_NURBSCurve, CLSID_KS_NURBSCurve, ks::IidOf<IKS_NURBSCurve>())
KS_PLAIN(CreateOuterLoop, IKS_OuterLoop, CLSID_KS_OuterLoop, ks::IidOf<IKS_OuterLoop>())
KS_PLAIN(CreateInnerLoop, IKS_InnerLoop, CLSID_KS_InnerLoop, ks::IidOf<IKS_InnerLoop>())
KS_PLAIN(CreateAnnotationPlane, IKS_AnnotationPlane, CLSID_KS_AnnotationPlane, ks::IidOf<IKS_AnnotationPlane>())
KS_PLAIN(CreateLeader, IKS_Leader, CLSID_KS_Leader, ks::IidOf<IKS_Leader>())
KS_PLAIN(CreateView, IKS_View, CLSID_KS_View, kIID_IKS_View)
KS_PLAIN(CreateGeoProxy, IKS_GeoProxy, CLSID_KS_GeoProxy, ks::IidOf<IKS_GeoProxy>())
KS_PLAIN(CreateDatum, IKS_Datum, CLSID_KS_Datum, kIID_IKS_Datum)
KS_PLAIN(CreateFeatureControlFrame, IKS_FeatureControlFrame, CLSID_KS_FeatureControlFrame,
         kIID_IKS_FeatureControlFrame)
KS_PLAIN(CreateDimension, IKS_Dimension, CLSID_KS_Dimension, kIID_IKS_Dimension)
KS_PLAIN(CreateNote, IKS_Note, CLSID_KS_Note, kIID_IKS_Note)
KS_PLAIN(CreatePMIText, IKS_PMIText, CLSID_KS_PMIText, ks::IidOf<IKS_PMIText>())
KS_PLAIN(CreateSurfaceFinish, IKS_SurfaceFinish, CLSID_KS_SurfaceFinish, kIID_IKS_SurfaceFinish)
KS_PLAIN(CreateLineWeld, IKS_LineWeld, CLSID_KS_LineWeld, kIID_IKS_LineWeld)
KS_PLAIN(CreateReferenceFrame, IKS_ReferenceFrame, CLSID_KS_ReferenceFrame, ks::IidOf<IKS_ReferenceFrame>())

#undef KS_CONFIGURED
#undef KS_PLAIN

HRESULT KS_EntityFactory::CreateMaterial2(ULONG externalColor, ULONG internalColor, float opacity,
                                          IKS_Material** out) {
  // A null out counts as success here, with no search and no material made.
  if (!out) return S_OK;
  *out = nullptr;
  return ks::Guarded([&] {
    // A linear search that compares what each material reports now, not the values it was
    // requested with. A material whose colours were changed after it was handed out therefore
    // matches its new colours.
    for (const ks::ComPtr<IKS_Material>& m : materials_) {
      ULONG external = 0, internal = 0;
      float o = 0;
      m->get_ExternalDiffuseRGB(&external);
      m->get_InternalDiffuseRGB(&internal);
      m->get_Opacity(&o);
      // Colours must be equal, while opacity may differ by less than 0.0001. With 0.5 stored, a
      // request for 0.50005 gets the stored material and its 0.5, and a request for 0.51 makes a
      // new one.
      if (external == externalColor && internal == internalColor && std::fabs(static_cast<double>(o) - opacity) < 0.0001) {
        *out = m.Get();
        // The list keeps its own reference, so the caller needs a separate one to release.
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
    // Stored before Detach hands over the local reference. If push_back throws, the local pointer
    // still releases the material and out stays null. The list's reference keeps the material
    // alive as long as the factory.
    materials_.push_back(material);
    *out = material.Detach();
    return S_OK;
  });
}

}  // namespace sdkapp
