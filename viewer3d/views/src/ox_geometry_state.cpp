/*
 * Holds one entry of a saved state: either the transform, colours, transparency and display mode
 * of a scene node, or the id of a status kept by the scene graph. The setters record values here
 * and draw nothing; the scene is reached only by the status methods. SetKernelStatus or
 * LoadStatusFile gives the entry its scene and status, and SaveStatusFile and ReleaseStatus refuse
 * to work until then. The scene pointer is not owned, so the scene must outlive an entry that owns
 * its status.
 */
#include "viewer3d/views/ox_geometry_state.h"

#include <array>
#include <utility>

#include "viewer3d/scene/ox_loading_context.h"
#include "viewer3d/scene/ox_scene_graph3.h"

namespace {

// Several names may share a code, as Normal and Smooth share 1, so a code cannot be turned back
// into one name.
struct OxDisplayModeName {
  const char16_t* name;
  int code;
};

// Names are compared case-sensitively; only the hide name has three spellings.
constexpr std::array<OxDisplayModeName, 14> kOxDisplayModes{{{u"Hide", 0},
                                                             {u"hide", 0},
                                                             {u"HIDE", 0},
                                                             {u"Normal", 1},
                                                             {u"Smooth", 1},
                                                             {u"WireFrames", 2},
                                                             {u"TriangleMesh", 3},
                                                             {u"HiddenLines", 4},
                                                             {u"Dots", 5},
                                                             {u"ShadedEdges", 6},
                                                             {u"FlatShading", 8},
                                                             {u"Shiny", 11},
                                                             {u"SurfaceAnalysis", 12},
                                                             {u"Reflective", 14}}};

// Testing the raw bytes is exact, since a GUID has no padding between its members.
bool OxGuidIsZero(const GUID& guid) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(&guid);
  for (size_t i = 0; i < sizeof(GUID); ++i)
    if (bytes[i]) return false;
  return true;
}

}  // namespace

// Null or unreadable text leaves the zero GUID, which SetKernelStatus later takes as the sign to
// create a new one.
OX_GeometryState::OX_GeometryState(const WCHAR* guidText) {
  if (!guidText || FAILED(CLSIDFromString(guidText, &m_guid))) m_guid = GUID{};
}

// Colours are copied deeply, but ownership of the status stays with the source: if both entries
// owned it, both destructors would delete the same id. The file name is not taken over, as
// GetFileName can build it again from the copied GUID.
OX_GeometryState::OX_GeometryState(const OX_GeometryState& other)
    : m_nodeId(other.m_nodeId),
      m_nodeGuid(other.m_nodeGuid),
      m_statusId(other.m_statusId),
      m_guid(other.m_guid),
      m_ownsStatus(false),
      m_displayMode(other.m_displayMode),
      m_displayModeName(other.m_displayModeName),
      m_external(other.m_external ? std::make_unique<GL_Color>(*other.m_external) : nullptr),
      m_internal(other.m_internal ? std::make_unique<GL_Color>(*other.m_internal) : nullptr),
      m_transparency(other.m_transparency),
      m_modified(other.m_modified),
      m_hasTransform(other.m_hasTransform),
      m_kind(other.m_kind),
      m_scene(other.m_scene),
      m_transform(other.m_transform) {}

// An owning entry calls into its scene here, so it has to be destroyed before the scene.
OX_GeometryState::~OX_GeometryState() {
  if (m_ownsStatus) ReleaseStatus();
}

// Text shorter than two characters gives -1, meaning no mode; an unknown name falls back to 1. So
// "Dots" gives 5, "dots" gives 1 and an empty name gives -1.
int OX_GeometryState::DisplayModeCode(ks::wstring_view name) {
  if (name.size() < 2) return -1;
  for (const OxDisplayModeName& mode : kOxDisplayModes)
    if (name == mode.name) return mode.code;
  return 1;
}

// Null counts as empty text: the name is cleared, the code becomes -1 and the modified flag keeps
// its value.
void OX_GeometryState::SetDisplayMode(const WCHAR* name) {
  const ks::wstring_view text = name ? ks::wstring_view(name) : ks::wstring_view();
  m_displayModeName = ks::wstring(text);
  m_displayMode = DisplayModeCode(text);
  if (m_displayMode != -1) m_modified = true;
}

void OX_GeometryState::SetDisplayModeCode(int code) {
  m_displayMode = code;
  m_modified = true;
}

ks::wstring OX_GeometryState::GetGuidText() const {
  // The braced text of a GUID takes 38 characters and a terminator, so 40 is enough.
  WCHAR text[40] = {};
  StringFromGUID2(m_guid, text, 40);
  return ks::wstring(text);
}

// The name is built on first use and then kept. Dropping the first and last of the 38 characters
// removes the braces, which leaves 36 between "ox_" and ".geostate".
const ks::wstring& OX_GeometryState::GetFileName() {
  if (m_fileName.size() < 2) {
    const ks::wstring guid = GetGuidText();
    m_fileName = u"ox_" + guid.substr(1, guid.size() >= 2 ? guid.size() - 2 : 0) + u".geostate";
  }
  return m_fileName;
}

bool OX_GeometryState::SetKernelStatus(int statusId, OX_SceneGraph3* scene) {
  if (!scene) return false;
  m_statusId = statusId;
  // A GUID that is already set is kept, so the file name derived from it stays the same when the
  // entry gets another status.
  if (OxGuidIsZero(m_guid) && FAILED(CoCreateGuid(&m_guid))) m_guid = GUID{};
  m_kind = kKernelStatusEntry;
  m_scene = scene;
  m_modified = true;
  return true;
}

// True means that the deletion was passed to the scene, not that it succeeded. Node entries give
// false, which makes the owning flag harmless on them.
bool OX_GeometryState::ReleaseStatus() {
  if (m_kind != kKernelStatusEntry || !m_scene) return false;
  m_scene->DeleteStatus(m_statusId);
  return true;
}

bool OX_GeometryState::SaveStatusFile(const WCHAR* folder) {
  if (m_kind != kKernelStatusEntry || !m_scene || !folder) return false;
  ks::wstring path(folder);
  // A separator is added only where one is needed: "out" becomes "out/", "out/" stays, and an
  // empty folder yields the bare file name.
  if (!path.empty() && path.back() != u'/' && path.back() != u'\\') path += u'/';
  path += GetFileName();
  m_scene->SaveStatusOnFile(m_statusId, path.c_str());  // its outcome does not change the entry
  return true;
}

// The storage is used only if the context is of the storage kind and really has one; otherwise the
// name is opened as a file. An id of 0 or less means failure, but by then the entry has already
// become a kernel status entry of this scene.
bool OX_GeometryState::LoadStatusFile(OX_LoadingContext* context, OX_SceneGraph3* scene, const WCHAR* fileName) {
  if (!scene || !fileName) return false;
  m_nodeId = 0;
  m_scene = scene;
  m_kind = kKernelStatusEntry;
  if (context && context->GetKind() == OX_LoadingContext::kStorage && context->GetStorage())
    m_statusId = scene->LoadStatusFromStorage(context->GetStorage(), fileName);
  else
    m_statusId = scene->LoadStatusFromFile(fileName);
  return m_statusId > 0;
}

void OX_GeometryState::SetTransformMatrix(const double values[16]) {
  m_transform.Set(values);
  // Switching the kind makes OX_State::Apply treat the entry as a node and no longer apply its
  // status id.
  m_kind = kNodeEntry;
  m_modified = m_hasTransform = true;
}

void OX_GeometryState::Translate(double x, double y, double z) {
  // Composes with the transform already held, so repeated calls add up and their order matters.
  m_transform.Compose(GP_Transform<double>::Translation(GP_Vector<double>(x, y, z)));
  m_kind = kNodeEntry;
  m_modified = m_hasTransform = true;
}

void OX_GeometryState::Rotate(double axisX, double axisY, double axisZ, double radians) {
  m_transform.Compose(GP_Transform<double>::Rotation(GP_Vector<double>(axisX, axisY, axisZ), radians));
  m_kind = kNodeEntry;
  m_modified = m_hasTransform = true;
}

// The identity is recorded as an explicit transform, hence the flag; the kind of the entry is not
// touched.
void OX_GeometryState::ResetTransform() {
  m_transform.SetIdentity();
  m_modified = m_hasTransform = true;
}

void OX_GeometryState::SetTransform(const GP_Transform<double>& transform) {
  m_transform = transform;
  m_modified = m_hasTransform = true;
}

void OX_GeometryState::SetExternalColor(const GL_Color& colour) {
  m_external = std::make_unique<GL_Color>(colour);
  m_modified = true;
}

void OX_GeometryState::SetInternalColor(const GL_Color& colour) {
  m_internal = std::make_unique<GL_Color>(colour);
  m_modified = true;
}

// OX_State reads a negative value as "not set", while 0 is a real value that gets applied.
void OX_GeometryState::SetTransparency(float transparency) {
  m_transparency = transparency;
  m_modified = true;
}
