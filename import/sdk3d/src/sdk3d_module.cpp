// The KS_3DImporterSDK server deliverable: the classes of the 3D importer
// object model, their ProgIDs, the type library and the AppID, and the four
// COM entry points. Registration also writes the AppID keys.
#include <array>

#include "import/sdk3d/sdk3d_ids.h"
#include "import/sdk3d/src/ks_3dpoint.h"
#include "import/sdk3d/src/ks_assembly.h"
#include "import/sdk3d/src/ks_color.h"
#include "import/sdk3d/src/ks_face.h"
#include "import/sdk3d/src/ks_line_appearance3d.h"
#include "import/sdk3d/src/ks_part.h"
#include "import/sdk3d/src/ks_partinstance.h"
#include "import/sdk3d/src/ks_points3d.h"
#include "import/sdk3d/src/ks_polyline3d.h"
#include "import/sdk3d/src/ks_scene.h"
#include "import/sdk3d/src/ks_transform3d.h"
#include "import/sdk3d/src/ks_trimesh_lod.h"
#include "platform/com/server.h"
#include "platform/registry/registry.h"

namespace {

constexpr char16_t kAppId[] = u"{41F99C8A-FA15-4AA6-A124-041E1D0D1323}";

#define SDK3D_CLASS(name)                                                                                   \
  ks::ServerClass {                                                                                         \
    ks::ClassFactory<name>::GetClassObject, {                                                               \
      .clsid = CLSID_##name, .description = u"" #name " Class", .progId = u"KS_3DImporterSDK." #name ".1", \
      .versionIndependentProgId = u"KS_3DImporterSDK." #name, .typeLib = &LIBID_KS_3DImporterSDKLib,      \
      .version = u"1.0", .appId = kAppId                                                                    \
    }                                                                                                       \
  }

const ks::ServerClass kClasses[] = {
    SDK3D_CLASS(KS_3DSpace),       SDK3D_CLASS(KS_Renderables),      SDK3D_CLASS(KS_Transform3D),
    SDK3D_CLASS(KS_Material),      SDK3D_CLASS(KS_Assembly),         SDK3D_CLASS(KS_Partinstance),
    SDK3D_CLASS(KS_Part),          SDK3D_CLASS(KS_Geometries),       SDK3D_CLASS(KS_Face),
    SDK3D_CLASS(KS_Polyline3D),    SDK3D_CLASS(KS_Points3D),         SDK3D_CLASS(KS_Color),
    SDK3D_CLASS(KS_LineAppearance3D), SDK3D_CLASS(KS_Polyline3DLOD), SDK3D_CLASS(KS_Points3DLOD),
    SDK3D_CLASS(KS_LevelOfDetails), SDK3D_CLASS(KS_TriMeshLOD),      SDK3D_CLASS(KS_3DPoint),
    SDK3D_CLASS(KS_3DSpaces),      SDK3D_CLASS(KS_Scene),            SDK3D_CLASS(KS_Markups),
    SDK3D_CLASS(KS_3DEntityFactory),
};

#define SDK3D_INTERFACE(name, dual) ks::InterfaceRegistration{ks::IidOf<name>(), u"" #name, dual}

const ks::InterfaceRegistration kInterfaces[] = {
    SDK3D_INTERFACE(IKS_Set3DSpaceSGPrivate, true), SDK3D_INTERFACE(IKS_3DSpace, true),
    SDK3D_INTERFACE(IKS_3DSpacePrivate, true),      SDK3D_INTERFACE(IKS_Color, true),
    SDK3D_INTERFACE(IKS_3DPoint, true),             SDK3D_INTERFACE(IKS_Material, true),
    SDK3D_INTERFACE(IKS_Transform3D, true),         SDK3D_INTERFACE(IKS_LineAppearance3D, true),
    SDK3D_INTERFACE(IKS_Renderable, true),          SDK3D_INTERFACE(IKS_Assembly, true),
    SDK3D_INTERFACE(IKS_Partinstance, true),        SDK3D_INTERFACE(IKS_Part, true),
    SDK3D_INTERFACE(IKS_Geometry, true),            SDK3D_INTERFACE(IKS_TriMesh, true),
    SDK3D_INTERFACE(IKS_TriMesh2, false),           SDK3D_INTERFACE(IKS_Face, true),
    SDK3D_INTERFACE(IKS_Polyline3D, true),          SDK3D_INTERFACE(IKS_Points3D, true),
    SDK3D_INTERFACE(IKS_LevelOfDetail, false),      SDK3D_INTERFACE(IKS_Renderables, true),
    SDK3D_INTERFACE(IKS_Geometries, true),          SDK3D_INTERFACE(IKS_LevelOfDetails, true),
    SDK3D_INTERFACE(IKS_3DSpaces, true),            SDK3D_INTERFACE(IKS_Markups, false),
    SDK3D_INTERFACE(IKS_Scene, true),               SDK3D_INTERFACE(IKS_3DEntityFactory, true),
    SDK3D_INTERFACE(IEnumRenderable, false),        SDK3D_INTERFACE(IEnumGeometry, false),
    SDK3D_INTERFACE(IEnumLevelOfDetail, false),     SDK3D_INTERFACE(IEnum3DSpace, false),
};

const ks::TypeLibRegistration kTypeLib{LIBID_KS_3DImporterSDKLib, 1, 0, u"KS_3DImporterSDK 1.0 Type Library"};
const ks::ServerDescription kServer{kClasses, &kTypeLib, kInterfaces};

// HKCR\AppID\{...} = "KS_3DImporterSDK" and HKCR\AppID\KS_3DImporterSDK.DLL, AppID = {...}.
LSTATUS WriteValue(const char16_t* path, const char16_t* name, const char16_t* value) {
  HKEY key = nullptr;
  LSTATUS rc = RegCreateKeyExW(HKEY_CLASSES_ROOT, path, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr);
  if (rc != ERROR_SUCCESS) return rc;
  const DWORD bytes = static_cast<DWORD>((std::char_traits<char16_t>::length(value) + 1) * sizeof(char16_t));
  rc = RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), bytes);
  RegCloseKey(key);
  return rc;
}

HRESULT RegisterAppId() {
  const ks::wstring appKey = ks::wstring(u"AppID\\") + kAppId;
  if (WriteValue(appKey.c_str(), nullptr, u"KS_3DImporterSDK") != ERROR_SUCCESS ||
      WriteValue(u"AppID\\KS_3DImporterSDK.DLL", u"AppID", kAppId) != ERROR_SUCCESS) {
    return SELFREG_E_CLASS;
  }
  return S_OK;
}

void UnregisterAppId() {
  RegDeleteTreeW(HKEY_CLASSES_ROOT, (ks::wstring(u"AppID\\") + kAppId).c_str());
  RegDeleteTreeW(HKEY_CLASSES_ROOT, u"AppID\\KS_3DImporterSDK.DLL");
}

}  // namespace

KS_EXPORT HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv) {
  return ks::ServerGetClassObject(kServer, rclsid, riid, ppv);
}
KS_EXPORT HRESULT DllCanUnloadNow() { return ks::ServerCanUnloadNow(); }
KS_EXPORT HRESULT DllRegisterServer() {
  const HRESULT hr = ks::ServerRegister(kServer);
  if (FAILED(hr)) return hr;
  const HRESULT app = RegisterAppId();
  if (FAILED(app)) ks::ServerUnregister(kServer);
  return app;
}
KS_EXPORT HRESULT DllUnregisterServer() {
  UnregisterAppId();
  return ks::ServerUnregister(kServer);
}
