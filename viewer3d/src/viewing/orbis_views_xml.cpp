// The views section of the scene description: each captured view as one
// ks:PSTATE element (name and flags, camera, cross-section, authors and
// times, view by plane, geometry states explicit or encoded, markup
// states), read back into the control's views.
//
// Numbers are read without regard to the locale. A camera whose numbers
// are not finite, whose up vector is zero or whose eye sits on its target
// cannot be read (the view stays, without a camera); a geometry entry with
// such numbers or with a singular matrix is skipped. Times are local
// calendar values whose daylight saving the conversion decides. An encoded
// state's file is one of the package's own entries: a name with a path
// separator is refused.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "markups/iombra_mkstate.h"
#include "platform/com/bstr.h"
#include "platform/com/com_guard.h"
#include "utility/vel_log.h"
#include "utility/vel_xml_namespace.h"
#include "viewer3d/scene/ox_loading_context.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/scenexml/xml_document.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/ox_3d_directory.h"

namespace orbis3d {

// Up to `count` numbers of `text` as "%lf" scans read them (blanks between
// them optional), in the C locale; the count read.
int ScanViewNumbers(ks::wstring_view text, double* out, int count) {
  std::string ascii;
  ascii.reserve(text.size());
  // Characters outside ASCII become '?', which is no part of a number, so the scan stops there.
  for (char16_t c : text) ascii.push_back(c < 128 ? static_cast<char>(c) : '?');
  const char* p = ascii.data();
  const char* end = p + ascii.size();
  int read = 0;
  while (read < count) {
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')) ++p;
    // std::from_chars does not accept a leading plus sign, so it is stepped over: "+2.5" reads as
    // 2.5.
    if (p < end && *p == '+') ++p;
    double value = 0;
    // A number ends where the next one can begin, so "1.5-2 3" gives 1.5, -2 and 3. The words
    // "inf" and "nan" are accepted as well, which is why callers test the results for being
    // finite.
    const auto [next, error] = std::from_chars(p, end, value);
    // Stops at the first text that is no number or is out of range. Slots beyond the returned
    // count are not written, so callers fill the array beforehand: "1 2 x" with a count of 3
    // returns 2 and leaves the third value as it was.
    if (error != std::errc() || next == p) break;
    out[read++] = value;
    p = next;
  }
  return read;
}

// The camera's projection text as written.
ks::wstring ProjectionText(int viewType, bool parallel) {
  static const char16_t* const kIso[6] = {u"Iso-Front",  u"Iso-Back", u"Iso-Top",
                                          u"Iso-Bottom", u"Iso-Right", u"Iso-Left"};
  static const char16_t* const kAlt[6] = {u"Iso-Alt-Front",  u"Iso-Alt-Back",  u"Iso-Alt-Top",
                                          u"Iso-Alt-Bottom", u"Iso-Alt-Right", u"Iso-Alt-Left"};
  // Types 1 to 6 and 21 to 26 share the order front, back, top, bottom, right, left, so 22 becomes
  // "Iso-Alt-Back". ApplyProjectionText uses the same order; changing one without the other would
  // turn saved views to another side.
  if (viewType >= 1 && viewType <= 6) return kIso[viewType - 1];
  if (viewType >= 21 && viewType <= 26) return kAlt[viewType - 21];
  if (viewType == GL_Camera::kCrossSection) return u"X-Section";
  if (viewType == GL_Camera::kStandard2D) return u"Standard2D";
  return parallel ? u"Ortho" : u"Perspective";
}

// Applies a projection text to a camera (exact spellings).
void ApplyProjectionText(GL_Camera& camera, ks::wstring_view text) {
  static const char16_t* const kParallel[6] = {u"Ortho", u"ortho", u"orthonormal", u"parallel", u"isometric", u"iso"};
  // These words set only the projection and leave the view type alone. Case matters: "ORTHO" is
  // not in the list and ends up as perspective.
  for (const char16_t* name : kParallel)
    if (text == name) {
      camera.SetProjection(GL_Camera::kParallel);
      return;
    }
  static const char16_t* const kSides[6] = {u"Front", u"Back", u"Top", u"Bottom", u"Right", u"Left"};
  for (int i = 0; i < 6; ++i) {
    const ks::wstring side = kSides[i];
    if (text == u"Iso-" + side) return camera.SetViewType(static_cast<int16_t>(1 + i));
    // Two spellings lead to one type: "Std-Top" and "Iso-Alt-Top" both give 21 + 2 = 23.
    // ProjectionText writes the second form, so the first changes its spelling on the next save.
    if (text == u"Iso-Alt-" + side || text == u"Std-" + side) return camera.SetViewType(static_cast<int16_t>(21 + i));
  }
  if (text == u"Std-ISO") return camera.SetViewType(GL_Camera::kIsometric);
  if (text == u"X-Section") return camera.SetViewType(GL_Camera::kCrossSection);
  if (text == u"Standard2D") return camera.SetViewType(GL_Camera::kStandard2D);
  // Empty and unknown texts end here, as does "Perspective" itself.
  camera.SetProjection(GL_Camera::kPerspective);
}

}  // namespace orbis3d

namespace {

// Gives an empty string for a null node or a failed call, so callers can compare the result
// without a check of their own. OrbisXmlText does the same.
ks::wstring OrbisXmlName(IKsXmlNode* node) {
  ks::Bstr name;
  if (!node || FAILED(node->get_nodeName(name.Out())) || !name.Get()) return ks::wstring();
  return ks::wstring(ks::BstrView(name.Get()));
}

ks::wstring OrbisXmlText(IKsXmlNode* node) {
  ks::Bstr text;
  if (!node || FAILED(node->get_text(text.Out())) || !text.Get()) return ks::wstring();
  return ks::wstring(ks::BstrView(text.Get()));
}

// Type 1 is an element in the DOM numbering; text and comments between elements have other types.
bool OrbisIsElement(IKsXmlNode* node) {
  LONG type = 0;
  return node && SUCCEEDED(node->get_nodeType(&type)) && type == 1;
}

// The element children of `parent`, in order.
std::vector<ks::ComPtr<IKsXmlNode>> OrbisXmlChildren(IKsXmlNode* parent) {
  std::vector<ks::ComPtr<IKsXmlNode>> out;
  ks::ComPtr<IKsXmlNodeList> list;
  if (!parent || FAILED(parent->get_childNodes(list.Put())) || !list) return out;
  LONG count = 0;
  // The count stays 0 if this call fails, and the result is then simply empty.
  list->get_length(&count);
  for (LONG i = 0; i < count; ++i) {
    ks::ComPtr<IKsXmlNode> child;
    if (SUCCEEDED(list->get_item(i, child.Put())) && OrbisIsElement(child.Get())) out.push_back(child);
  }
  return out;
}

// The first element child named `name`, else the first named `other`.
ks::ComPtr<IKsXmlNode> OrbisXmlChild(IKsXmlNode* parent, const char16_t* name, const char16_t* other = nullptr) {
  const auto children = OrbisXmlChildren(parent);
  // The preferred name is searched among all children before the other one is tried, so a
  // ks:CAMERA wins even over a CAMERA that stands before it.
  for (const auto& child : children)
    if (OrbisXmlName(child.Get()) == name) return child;
  if (other)
    for (const auto& child : children)
      if (OrbisXmlName(child.Get()) == other) return child;
  return nullptr;
}

// Counts nodes of every type, so a parent that holds only text passes here although
// OrbisXmlChildren would return nothing for it.
bool OrbisHasChildNodes(IKsXmlNode* node) {
  ks::ComPtr<IKsXmlNodeList> list;
  LONG count = 0;
  return node && SUCCEEDED(node->get_childNodes(list.Put())) && list && SUCCEEDED(list->get_length(&count)) &&
         count > 0;
}

bool OrbisAllFinite(const double* values, int count) {
  for (int i = 0; i < count; ++i)
    if (!std::isfinite(values[i])) return false;
  return true;
}

// Three finite numbers of a child's text; false otherwise.
bool OrbisRead3(IKsXmlNode* parent, const char16_t* name, const char16_t* other, double out[3]) {
  ks::ComPtr<IKsXmlNode> child = OrbisXmlChild(parent, name, other);
  if (!child) return false;
  // Numbers missing from the text count as 0, so "1 2" gives 1, 2, 0 and still succeeds. Only an
  // absent child or a value that is not finite makes the read fail, and `out` may already have
  // been overwritten then.
  out[0] = out[1] = out[2] = 0;
  orbis3d::ScanViewNumbers(OrbisXmlText(child.Get()), out, 3);
  return OrbisAllFinite(out, 3);
}

// Exactly three spellings count as true; "1" or "yes" do not.
bool OrbisTrueWord(const ks::wstring& text) { return text == u"TRUE" || text == u"true" || text == u"True"; }

// "%a %m %d %H:%M:%S %Y": the weekday word skipped, then month, day, time
// and year as local calendar values.
bool OrbisReadTime(const ks::wstring& text, VelTime& time) {
  if (text.empty()) return false;
  std::string ascii;
  // A weekday with letters outside ASCII still forms one word this way, which is all the scan
  // needs to skip it.
  for (char16_t c : text) ascii.push_back(c < 128 ? static_cast<char>(c) : '?');
  char weekday[64] = {};
  int month = 0, day = 0, hour = 0, minute = 0, second = 0, year = 0;
  // All seven fields are required. "Tue 03 05 14:07:09 2024" gives month 3, day 5, 14:07:09 and
  // the year 2024. The width 63 leaves room for the terminator in `weekday`.
  if (std::sscanf(ascii.c_str(), "%63s %d %d %d:%d:%d %d", weekday, &month, &day, &hour, &minute, &second, &year) !=
      7)
    return false;
  const VelTime read(year, month, day, hour, minute, second, -1);
  // A time that cannot be represented has the value -1; `time` keeps its former content then.
  if (read.Value() == -1) return false;
  time = read;
  return true;
}

// Writes the layout that OrbisReadTime takes apart, so the two have to change together.
ks::wstring OrbisFormatTime(const VelTime& time) {
  WCHAR text[256] = {};
  time.Format(text, 256, u"%a %m %d %H:%M:%S %Y");
  return ks::wstring(text);
}

// `value` with `decimals` places, as "%4.8f" and "%6.4lf" write it (those
// widths never pad a number with that many places), appended to `out`.
void OrbisAppendFixed(ks::wstring& out, double value, int decimals) {
  // Large enough for the longest double at the eight places used here: a sign, 309 digits, a point
  // and 8 decimals make 319 characters.
  char text[400];
  // std::to_chars ignores the locale, so the decimal point is a point everywhere, as
  // ScanViewNumbers expects. It adds no terminator, hence the copy up to `end`. 0.5 with 8 places
  // becomes "0.50000000".
  const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  if (error != std::errc()) return;
  for (const char* p = text; p < end; ++p) out.push_back(static_cast<char16_t>(*p));
}

ks::wstring OrbisFixed(double value, int decimals) {
  ks::wstring out;
  OrbisAppendFixed(out, value, decimals);
  return out;
}

// Three numbers separated by single blanks, a form ScanViewNumbers reads back.
ks::wstring OrbisTriple(double a, double b, double c) {
  ks::wstring out;
  OrbisAppendFixed(out, a, 8);
  out += u' ';
  OrbisAppendFixed(out, b, 8);
  out += u' ';
  OrbisAppendFixed(out, c, 8);
  return out;
}

ks::wstring OrbisColorText(const GL_Color& colour) { return OrbisTriple(colour.Red(), colour.Green(), colour.Blue()); }

// Reads ks:XSECTION into `plane`; false when absent or not readable.
bool OrbisReadXSection(IKsXmlNode* view, GL_CrossSection& plane) {
  ks::ComPtr<IKsXmlNode> section = OrbisXmlChild(view, u"ks:XSECTION", u"XSECTION");
  if (!section) return false;
  double point[3], direction[3];
  if (!OrbisRead3(section.Get(), u"ks:POSITION", u"POSITION", point) ||
      !OrbisRead3(section.Get(), u"ks:DIRECTION", u"DIRECTION", direction))
    return false;
  const GP_Vector<double> normal(direction[0], direction[1], direction[2]);
  // A zero direction cannot be made into a unit vector. The negated comparison also turns away a
  // length that is not a number.
  if (!(normal.Length() > 0)) return false;
  // The section is read as switched on: WriteSceneView stores the point and the direction but not
  // the on/off state.
  plane = GL_CrossSection(true, GP_Point<double>(point[0], point[1], point[2]), GP_UnitVector<double>(normal));
  return true;
}

// Reads ks:CAMERA into `camera`; false when the camera cannot be read.
bool OrbisReadCamera(IKsXmlNode* view, GL_Camera& camera, bool hasSection, const GL_CrossSection& plane) {
  ks::ComPtr<IKsXmlNode> node = OrbisXmlChild(view, u"ks:CAMERA", u"CAMERA");
  if (!node) return false;
  // The projection comes first because the view type it sets decides which of the other children
  // are needed. A false return further down can leave `camera` partly filled, so ReadSceneView
  // drops it in that case.
  if (ks::ComPtr<IKsXmlNode> projection = OrbisXmlChild(node.Get(), u"ks:PROJ", u"PROJ"))
    orbis3d::ApplyProjectionText(camera, OrbisXmlText(projection.Get()));
  if (camera.GetViewType() == GL_Camera::kCrossSection) {
    // A cross-section camera takes its position from the plane, so without a readable section
    // there is no camera either.
    if (!hasSection) return false;
    camera.SetTarget(plane.GetPoint());
    // The eye starts one unit off the plane along its normal. A valid ks:XSECDISTANCE then
    // replaces that distance; one that is not a positive finite number leaves it at 1.
    camera.SetEye(plane.GetPoint() + plane.GetNormal());
    if (ks::ComPtr<IKsXmlNode> distance = OrbisXmlChild(node.Get(), u"ks:XSECDISTANCE", u"XSECDISTANCE")) {
      double d = 0;
      if (orbis3d::ScanViewNumbers(OrbisXmlText(distance.Get()), &d, 1) == 1 && std::isfinite(d) && d > 0)
        camera.SetDistance(d);
    } else {
      // Without a stored distance the camera keeps this position but becomes a free view.
      camera.SetViewType(GL_Camera::kFree);
    }
    double up[3];
    if (!OrbisRead3(node.Get(), u"ks:VUV", u"VUV", up)) return false;
    const GP_Vector<double> upVector(up[0], up[1], up[2]);
    if (!(upVector.Length() > 0)) return false;
    camera.SetUp(GP_UnitVector<double>(upVector));
  } else {
    double target[3], eye[3], up[3];
    if (!OrbisRead3(node.Get(), u"ks:TARGET", u"TARGET", target) || !OrbisRead3(node.Get(), u"ks:EYE", u"EYE", eye) ||
        !OrbisRead3(node.Get(), u"ks:VUV", u"VUV", up))
      return false;
    // An eye whose x exceeds 1e9 is replaced as a whole by (0, 0, 10). This precedes the distance
    // test, so the replacement must also differ from the target.
    if (eye[0] > 1e9) eye[0] = 0, eye[1] = 0, eye[2] = 10;
    const GP_Point<double> t(target[0], target[1], target[2]), e(eye[0], eye[1], eye[2]);
    const GP_Vector<double> upVector(up[0], up[1], up[2]);
    // Both lengths are tested before anything is set: an eye on its target gives no viewing
    // direction, and a zero up vector cannot be normalised.
    if (!((e - t).Length() > 0) || !(upVector.Length() > 0)) return false;
    const int16_t type = camera.GetViewType();
    camera.SetTarget(t);
    camera.SetEye(e);
    camera.SetUp(GP_UnitVector<double>(upVector));
    // The type saved above is set again after target, eye and up, so the view ends with the type
    // its projection text asked for.
    camera.SetViewType(type);
    if (ks::ComPtr<IKsXmlNode> zoom = OrbisXmlChild(node.Get(), u"ks:ZOOMFACTOR", u"ZOOMFACTOR")) {
      double factor = 1;
      if (orbis3d::ScanViewNumbers(OrbisXmlText(zoom.Get()), &factor, 1) == 1) {
        // A zoom that reads as 0 or is not finite rejects the whole camera, whereas text without
        // any number is ignored.
        if (!std::isfinite(factor) || factor == 0) return false;
        camera.SetPreviousZoom(camera.GetZoom());
        // The stored factor multiplies the zoom the camera already has; the value before that is
        // kept as the previous zoom.
        camera.SetZoom(camera.GetZoom() * factor);
      }
    }
  }
  // The angle is optional, and an unreadable one is ignored rather than failing the camera.
  // WriteSceneView writes no such element.
  if (ks::ComPtr<IKsXmlNode> angle = OrbisXmlChild(node.Get(), u"ks:VIEWANGLE", u"VIEWANGLE")) {
    double degrees = 0;
    if (orbis3d::ScanViewNumbers(OrbisXmlText(angle.Get()), &degrees, 1) == 1 && std::isfinite(degrees))
      camera.SetFieldOfView(degrees);
  }
  return true;
}

// Applies one transform child; false when its numbers would make the
// transform unusable (the entry is then skipped).
bool OrbisReadTransformElement(OX_GeometryState& entry, IKsXmlNode* child, bool* changed) {
  const ks::wstring name = OrbisXmlName(child);
  const ks::wstring text = OrbisXmlText(child);
  double v[16] = {};
  if (name == u"ks:ROTATE" || name == u"ROTATE") {
    orbis3d::ScanViewNumbers(text, v, 4);
    if (!OrbisAllFinite(v, 4) || !(GP_Vector<double>(v[0], v[1], v[2]).Length() > 0)) return false;
    // The text holds the axis and then an angle in degrees, while Rotate is given radians: "0 0 1
    // 90" turns by about 1.5708 around z. A missing angle counts as 0, but a zero axis has been
    // refused above.
    entry.Rotate(v[0], v[1], v[2], v[3] * 3.14159265358979323846 / 180.0);
  } else if (name == u"ks:TRANSLATE" || name == u"TRANSLATE") {
    orbis3d::ScanViewNumbers(text, v, 3);
    if (!OrbisAllFinite(v, 3)) return false;
    entry.Translate(v[0], v[1], v[2]);
  } else if (name == u"ks:TMATRIX" || name == u"TMATRIX") {
    orbis3d::ScanViewNumbers(text, v, 16);
    if (!OrbisAllFinite(v, 16)) return false;
    // The matrix is tried on a separate transform first, so a singular one never reaches the
    // entry. Text with fewer than 16 numbers leaves zeros at the end and is refused here if they
    // make the matrix singular.
    GP_Transform<double> probe;
    probe.Set(v);
    if (!probe.ComputeInverse()) return false;  // singular
    entry.SetTransformMatrix(v);
  } else {
    return true;  // ks:SCALE and anything else: recognised and ignored
  }
  *changed = true;
  return true;
}

}  // namespace

// --- reading ------------------------------------------------------------------------

bool Orbis::ReadSceneViews(OX_LoadingContext* context, IKsXmlElement* root) {
  // An empty root is the only failure. A scene without any view elements returns true, and a view
  // that cannot be read does not stop the rest.
  if (!OrbisHasChildNodes(root)) {
    ReportError(static_cast<LONG>(0xC004023A), u"3D scene is empty (XML).");
    return false;
  }
  for (const auto& child : OrbisXmlChildren(root)) {
    const ks::wstring name = OrbisXmlName(child.Get());
    if (name != u"ks:PSTATE" && name != u"VIEW" && name != u"PSTATE" && name != u"PROPERTYSTATE") continue;
    ks::ComPtr<IKsXmlElement> element;
    if (SUCCEEDED(child->QueryInterface(ks::IidOf<IKsXmlElement>(), element.PutVoid())) && element)
      ReadSceneView(context, element.Get());
  }
  return true;
}

// Builds one view from its element and hands it to AddView, whose number is returned. The context
// is null when the XML comes from NewViewXML; an encoded geometry state is then left out.
long Orbis::ReadSceneView(OX_LoadingContext* context, IKsXmlElement* element) {
  if (!element) return -1;
  ks::wstring name = GetXmlAttributeText(element, u"ID");
  // NAME is used only when ID is missing or empty. If both are, AddView makes up a name from the
  // number.
  if (name.empty()) name = GetXmlAttributeText(element, u"NAME");
  const ks::wstring next = GetXmlAttributeText(element, u"NEXT");
  auto state = std::make_unique<OX_State>();
  state->SetName(name.c_str());
  // Only the exact text "true" hides a view, while AUTOJUMP and START accept three spellings.
  if (GetXmlAttributeText(element, u"HIDE") == u"true") state->SetHidden(true);
  if (!next.empty()) state->SetNextStateName(next.c_str());
  state->SetAutoJump(OrbisTrueWord(GetXmlAttributeText(element, u"AUTOJUMP")));
  state->SetStart(OrbisTrueWord(GetXmlAttributeText(element, u"START")));
  if (auto creator = OrbisXmlChild(element, u"ks:CREATOR")) {
    const ks::wstring text = OrbisXmlText(creator.Get());
    if (!text.empty()) state->SetCreator(text);
  }
  if (auto changer = OrbisXmlChild(element, u"ks:LASTCHANGER")) {
    const ks::wstring text = OrbisXmlText(changer.Get());
    if (!text.empty()) state->SetChanger(text);
  }
  VelTime time;
  if (auto changed = OrbisXmlChild(element, u"ks:LASTCHANGETIME"))
    if (OrbisReadTime(OrbisXmlText(changed.Get()), time)) state->SetChangeTime(time);
  if (auto created = OrbisXmlChild(element, u"ks:CREATIONTIME"))
    if (OrbisReadTime(OrbisXmlText(created.Get()), time)) state->SetCreationTime(time);

  GL_CrossSection plane;
  // The section is read before the camera, because a cross-section camera is placed on this plane.
  const bool hasSection = OrbisReadXSection(element, plane);
  GL_Camera camera;
  if (OrbisReadCamera(element, camera, hasSection, plane)) {
    camera.SetName(state->GetName());
    state->SetCameraIfNone(&camera);
  }
  if (auto byPlane = OrbisXmlChild(element, u"ks:VIEWBYPLANE")) {
    // These defaults, a plane through the origin facing +z, stay in force one by one for whichever
    // child is missing or unusable. A zero normal is dropped in favour of the default.
    double normal[3] = {0, 0, 1}, origin[3] = {0, 0, 0};
    double read[3];
    if (OrbisRead3(byPlane.Get(), u"ks:PLANENORMAL", nullptr, read) &&
        GP_Vector<double>(read[0], read[1], read[2]).Length() > 0)
      std::copy(read, read + 3, normal);
    if (OrbisRead3(byPlane.Get(), u"ks:PLANEORIGIN", nullptr, read)) std::copy(read, read + 3, origin);
    state->SetViewByPlane(GP_UnitVector<double>(normal[0], normal[1], normal[2]),
                          GP_Point<double>(origin[0], origin[1], origin[2]));
  }
  ReadGeometryState(context, element, *state);
  ReadMarkupState(element, *state);
  // The section is kept even if the camera could not be read.
  if (hasSection) state->SetCrossSection(plane);
  // If several views in a scene are marked as start, the one read last keeps the mark, since
  // AddView clears the earlier ones.
  return AddView(std::move(state));
}

void Orbis::ReadGeometryState(OX_LoadingContext* context, IKsXmlElement* element, OX_State& state) {
  ks::ComPtr<IKsXmlNode> block = OrbisXmlChild(element, u"ks:GEOSTATE", u"GEOSTATE");
  // The scene is needed both to load an encoded status and to turn the stored IDs into node
  // numbers.
  if (!block || !OrbisHasChildNodes(block.Get()) || !scene_) return;
  if (GetXmlAttributeText(block.Get(), u"TYPE") == u"Encoded") {
    ks::ComPtr<IKsXmlNode> file = OrbisXmlChild(block.Get(), u"ks:GEOSTATEFILE");
    if (!file) return;
    const ks::wstring fileName = OrbisXmlText(file.Get());
    // Only a document being loaded has entries an encoded state can come from.
    if (fileName.empty() || !context) return;
    // The name is joined to a folder by plain concatenation below, so it must not contain anything
    // that leads out of that folder. The colon rules out drive prefixes as well.
    if (fileName.find_first_of(u"/\\:") != ks::wstring::npos || fileName == u"." || fileName == u"..") {
      VelLog().Information(u"Scene description",
                           (u"The geometry state \"" + fileName + u"\" is not an entry of the document: skipped.").c_str());
      return;
    }
    // The file lies beside the scene description (the package's own entries).
    ks::wstring path = fileName;
    // With a storage the bare name is used. Otherwise the folder of the scene description on top
    // of sceneStack_ goes in front: "C:\docs\scene.xml" and "state.bin" give "C:\docs\state.bin".
    // The cut keeps the trailing separator.
    if (!context->GetStorage()) {
      ks::wstring folder;
      if (!sceneStack_.empty()) {
        folder = sceneStack_.back();
        const size_t cut = folder.find_last_of(u"/\\");
        folder = cut == ks::wstring::npos ? ks::wstring() : folder.substr(0, cut + 1);
      }
      path = folder + fileName;
    }
    OX_GeometryState entry(GetXmlAttributeText(file.Get(), u"ID").c_str());
    if (entry.LoadStatusFile(context, scene_.get(), path.c_str())) {
      state.AddGeometryState(entry);
      state.SetOwnsStatus(true);  // the view deletes the status it loaded
    }
    // An encoded block ends here; ks:GEOMETRY children next to the file are not read.
    return;
  }
  for (const auto& child : OrbisXmlChildren(block.Get())) {
    const ks::wstring name = OrbisXmlName(child.Get());
    if (name != u"ks:GEOMETRY" && name != u"GEOMETRY" && name != u"GEO") continue;
    ks::wstring id = GetXmlAttributeText(child.Get(), u"ID");
    if (id.empty()) id = GetXmlAttributeText(child.Get(), u"NAME");
    if (id.empty()) continue;
    const int node = scene_->GetNodeIdFromPath(id.c_str());
    // An ID that matches no node of the present scene drops the entry, and it will be absent from
    // the next save.
    if (node == -1) continue;
    OX_GeometryState entry;
    entry.SetNodeId(node);
    // The ID is kept as it was read, so WriteSceneView can write it back without asking the scene
    // for a name.
    entry.SetNodeGuid(id);
    // An entry is added only if something was set and nothing was unusable; one bad number
    // discards the whole entry, not just that attribute.
    bool changed = false, usable = true;
    ks::wstring exterior = GetXmlAttributeText(child.Get(), u"EXTCOLOR");
    if (exterior.empty()) exterior = GetXmlAttributeText(child.Get(), u"COLOR");
    const ks::wstring interior = GetXmlAttributeText(child.Get(), u"INTCOLOR");
    for (int inside = 0; inside < 2; ++inside) {
      const ks::wstring& text = inside ? interior : exterior;
      // Text of two characters or fewer counts as no colour. Longer text may be incomplete: "1
      // 0.5" gives red 1, green 0.5 and blue 0.
      if (text.size() <= 2) continue;
      double c[3] = {0, 0, 0};
      orbis3d::ScanViewNumbers(text, c, 3);
      if (!OrbisAllFinite(c, 3)) {
        usable = false;
        continue;
      }
      const GL_Color colour{static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2])};
      inside ? entry.SetInternalColor(colour) : entry.SetExternalColor(colour);
      changed = true;
    }
    const ks::wstring transparency = GetXmlAttributeText(child.Get(), u"TRANSPARENCY");
    if (transparency.size() >= 2) {
      double t = 0;
      orbis3d::ScanViewNumbers(transparency, &t, 1);
      if (!std::isfinite(t)) usable = false;
      // Clamped to the range 0 to 1, so 1.5 becomes 1 and -0.2 becomes 0.
      entry.SetTransparency(t < 0 ? 0.0f : (t > 1 ? 1.0f : float(t)));
      changed = true;
    }
    const ks::wstring shading = GetXmlAttributeText(child.Get(), u"SHADING");
    entry.SetDisplayMode(shading.c_str());
    // A mode of -1 means the text set none, so it does not count as a change.
    changed |= entry.GetDisplayMode() != -1;
    if (OrbisTrueWord(GetXmlAttributeText(child.Get(), u"HIDE"))) {
      // HIDE is applied after SHADING and overrides it: code 0 is what WriteSceneView writes as
      // hidden.
      entry.SetDisplayModeCode(0);
      changed = true;
    }
    // The children are applied in document order. The &= keeps going after a failure but never
    // turns `usable` back to true.
    for (const auto& transform : OrbisXmlChildren(child.Get()))
      usable &= OrbisReadTransformElement(entry, transform.Get(), &changed);
    if (changed && usable) state.AddGeometryState(entry);
  }
}

void Orbis::ReadMarkupState(IKsXmlElement* element, OX_State& state) {
  ks::ComPtr<IKsXmlNode> block = OrbisXmlChild(element, u"ks:MKSTATE", u"MKSTATE");
  if (!block || !OrbisHasChildNodes(block.Get())) return;
  if (!CreateMarkupGraph()) {
    // Without a markup graph the states are written back as they were read.
    ks::ComPtr<IKsXmlNode> copy;
    // The clone is deep, so the markup children are kept along with the block.
    if (SUCCEEDED(block->cloneNode(VARIANT_TRUE, copy.Put()))) state.KeepMarkupXml(copy.Get());
    return;
  }
  for (const auto& child : OrbisXmlChildren(block.Get())) {
    const ks::wstring name = OrbisXmlName(child.Get());
    if (name != u"ks:MARKUP" && name != u"MK" && name != u"MARKUP") continue;
    const ks::wstring id = GetXmlAttributeText(child.Get(), u"ID");
    if (id.empty()) continue;
    ks::ComPtr<IUnknown> made;
    // The markup graph builds the state from the element. One that cannot be parsed, or lacks the
    // expected interface, is passed over and the others are still read.
    if (FAILED(markupGraph_->xmlParseMkState(child.Get(), ks::Bstr(id.c_str()), made.Put())) || !made) continue;
    ks::ComPtr<IOmbra_MKState> markup;
    if (SUCCEEDED(made->QueryInterface(ks::IidOf<IOmbra_MKState>(), markup.PutVoid())) && markup)
      state.AddMarkupState(markup.Get());
  }
}

// --- writing ------------------------------------------------------------------------

void Orbis::WriteViewsXml(VelXmlSerializer& out) {
  if (views_.empty()) return;
  out.AddComment(u"View List");
  // Hidden views are written too, with their HIDE attribute. The order is that of the view
  // numbers, but the numbers themselves are not stored: AddView gives new ones on reading.
  for (auto& [id, view] : views_) WriteSceneView(out, *view);
}

void Orbis::WriteSceneView(VelXmlSerializer& out, OX_State& state) {
  out.BeginElement(u"ks:PSTATE", kVelXmlNamespaceUri);
  // Each view declares the prefix itself, because ViewGetXML hands out this element on its own,
  // without a surrounding scene.
  out.SetAttribute(u"xmlns:ks", kVelXmlNamespaceUri);
  out.SetAttribute(u"ID", state.GetName());
  if (state.IsAutoJump()) {
    out.SetAttribute(u"AUTOJUMP", u"true");
    // NEXT is written only together with AUTOJUMP, so the follow-up name of a view that does not
    // jump is not saved.
    out.SetAttribute(u"NEXT", state.GetNextStateName());
  }
  if (state.IsStart()) out.SetAttribute(u"START", u"true");
  if (state.IsHidden()) out.SetAttribute(u"HIDE", u"true");

  if (const GL_Camera* camera = state.GetCamera()) {
    out.BeginElement(u"ks:CAMERA");
    out.BeginElement(u"ks:PROJ");
    out.SetNodeText(orbis3d::ProjectionText(camera->GetViewType(), camera->IsParallel()).c_str());
    out.EndElement();
    const GP_UnitVector<double>& up = camera->GetUp();
    // A cross-section camera stores just its distance and up vector; OrbisReadCamera derives
    // target and eye from the ks:XSECTION written further down. Every other type stores them in
    // full.
    if (camera->GetViewType() != GL_Camera::kCrossSection) {
      const GP_Point<double>& t = camera->GetTarget();
      const GP_Point<double>& e = camera->GetEye();
      out.BeginElement(u"ks:TARGET");
      out.WriteDouble3(t.x, t.y, t.z);
      out.EndElement();
      out.BeginElement(u"ks:EYE");
      out.WriteDouble3(e.x, e.y, e.z);
      out.EndElement();
      out.BeginElement(u"ks:VUV");
      out.WriteDouble3(up.x, up.y, up.z);
      out.EndElement();
      out.BeginElement(u"ks:ZOOMFACTOR");
      out.WriteDouble(camera->GetZoom());
      out.EndElement();
    } else {
      out.BeginElement(u"ks:XSECDISTANCE");
      out.WriteDouble((camera->GetEye() - camera->GetTarget()).Length());
      out.EndElement();
      out.BeginElement(u"ks:VUV");
      out.WriteDouble3(up.x, up.y, up.z);
      out.EndElement();
    }
    out.EndElement();
  }
  if (const GL_CrossSection* section = state.GetCrossSection()) {
    out.BeginElement(u"ks:XSECTION");
    out.BeginElement(u"ks:POSITION");
    out.WriteDouble3(section->GetPoint().x, section->GetPoint().y, section->GetPoint().z);
    out.EndElement();
    out.BeginElement(u"ks:DIRECTION");
    out.WriteDouble3(section->GetNormal().x, section->GetNormal().y, section->GetNormal().z);
    out.EndElement();
    out.EndElement();
  }
  // Authors and times are written even when empty. ReadSceneView ignores empty texts, so such a
  // view comes back without them.
  out.BeginElement(u"ks:CREATOR");
  out.SetNodeText(state.GetCreator().c_str());
  out.EndElement();
  out.BeginElement(u"ks:LASTCHANGER");
  out.SetNodeText(state.GetChanger().c_str());
  out.EndElement();
  out.BeginElement(u"ks:LASTCHANGETIME");
  out.SetNodeText(OrbisFormatTime(state.GetChangeTime()).c_str());
  out.EndElement();
  out.BeginElement(u"ks:CREATIONTIME");
  out.SetNodeText(OrbisFormatTime(state.GetCreationTime()).c_str());
  out.EndElement();
  if (state.IsViewByPlane()) {
    out.BeginElement(u"ks:VIEWBYPLANE");
    out.BeginElement(u"ks:PLANENORMAL");
    out.WriteDouble3(state.GetPlaneNormal().x, state.GetPlaneNormal().y, state.GetPlaneNormal().z);
    out.EndElement();
    out.BeginElement(u"ks:PLANEORIGIN");
    out.WriteDouble3(state.GetPlaneOrigin().x, state.GetPlaneOrigin().y, state.GetPlaneOrigin().z);
    out.EndElement();
    out.EndElement();
  }
  const OX_State::Entries& entries = state.GeometryStates();
  if (!entries.empty()) {
    out.BeginElement(u"ks:GEOSTATE");
    out.SetAttribute(u"xmlns:ks", kVelXmlNamespaceUri);
    if (state.HasEncodedGeometry()) {
      // In the encoded form the first entry's file name and ID stand for the whole geometry state;
      // the explicit attributes below are not written.
      OX_GeometryState& first = *entries.front();
      out.SetAttribute(u"TYPE", u"Encoded");
      out.BeginElement(u"ks:GEOSTATEFILE");
      out.SetAttribute(u"ID", first.GetGuidText().c_str());
      out.SetNodeText(first.GetFileName().c_str());
      out.EndElement();
    } else {
      for (const auto& entry : entries) {
        out.BeginElement(u"ks:GEOMETRY");
        ks::wstring id = entry->GetNodeGuid();
        // An entry without a stored ID is identified by the node's full name. If that is not
        // available either, the ID is empty and ReadGeometryState will skip the entry.
        if (id.empty() && scene_) {
          ks::Bstr full;
          if (scene_->GetFullNodeName(entry->GetNodeId(), full.Out()) && full.Get()) id = ks::BstrView(full.Get());
        }
        out.SetAttribute(u"ID", id.c_str());
        // A negative value means that no transparency was recorded, so the attribute is left out.
        if (entry->GetTransparency() >= 0.0f)
          out.SetAttribute(u"TRANSPARENCY", OrbisFixed(entry->GetTransparency(), 8).c_str());
        // Mode 0 is hidden, a positive mode is shown with its shading, and a negative one means no
        // mode was recorded, so neither attribute is written.
        if (entry->GetDisplayMode() == 0) {
          out.SetAttribute(u"HIDE", u"true");
        } else if (entry->GetDisplayMode() > 0) {
          out.SetAttribute(u"HIDE", u"false");
          const ks::wstring& shading = entry->GetDisplayModeName();
          out.SetAttribute(u"SHADING", shading.empty() ? u"Smooth" : shading.c_str());
        }
        if (entry->GetExternalColor()) out.SetAttribute(u"EXTCOLOR", OrbisColorText(*entry->GetExternalColor()).c_str());
        if (entry->GetInternalColor()) out.SetAttribute(u"INTCOLOR", OrbisColorText(*entry->GetInternalColor()).c_str());
        if (entry->HasTransform()) {
          const double* m = entry->GetTransform().Matrix();
          ks::wstring text;
          for (int i = 0; i < 16; ++i) {
            if (i) text += u' ';
            // Sixteen numbers with four decimals each, so finer detail is rounded away: 0.12346 is
            // saved as 0.1235. Their order is the one OrbisReadTransformElement passes to
            // SetTransformMatrix.
            OrbisAppendFixed(text, m[i], 4);
          }
          out.BeginElement(u"ks:TMATRIX");
          out.SetNodeText(text.c_str());
          out.EndElement();
        }
        out.EndElement();
      }
    }
    out.EndElement();
  }
  if (!state.MarkupStates().empty()) {
    out.BeginElement(u"ks:MKSTATE");
    out.SetAttribute(u"xmlns:ks", kVelXmlNamespaceUri);
    for (IOmbra_MKState* markup : state.MarkupStates()) {
      ks::ComPtr<IKsXmlNode> node;
      // A markup state that cannot produce its XML is left out without failing the save.
      if (SUCCEEDED(markup->GetXMLNode(node.Put())) && node) out.AppendNode(node.Get());
    }
    out.EndElement();
  } else if (IKsXmlNode* kept = state.KeptMarkupXml()) {
    // The block kept by ReadMarkupState is used only when the view has no markup states of its
    // own, so the two are never both written.
    out.AppendNode(kept);
  }
  out.EndElement();
}

// Every view is asked, whether or not its geometry is encoded; this loop makes no selection.
void Orbis::SaveEncodedGeometryStates(const WCHAR* folder) {
  for (auto& [id, view] : views_) view->SaveGeometryStatus(folder);
}

// --- one view as XML ------------------------------------------------------------------

HRESULT Orbis::ViewGetXML(LONG viewID, IUnknown** element) {
  if (!element) return E_POINTER;
  *element = nullptr;
  // Declared outside the branch so that the captured state lives until the XML has been written;
  // `view` merely points at it.
  std::unique_ptr<OX_State> temporary;
  OX_State* view = nullptr;
  // Any number below 1 describes what the active viewport shows now. The temporary view never
  // enters views_, so it gets no number and raises no event.
  if (viewID < 1) {
    OX_Viewport* active = ActiveViewport();
    if (!active) return S_OK;
    temporary = std::make_unique<OX_State>();
    temporary->Capture(active->Record(), scene_.get(), nullptr);
    view = temporary.get();
  } else {
    view = FindView(viewID);
  }
  if (!view) return S_OK;
  return ks::Guarded([&] {
    VelXmlSerializer out(1);
    WriteSceneView(out, *view);
    ks::ComPtr<IKsXmlElement> root = out.GetRootElement();
    // The query adds a reference for the caller, so the element outlives the serializer that goes
    // away at the end of this block. The caller has to release it.
    if (root) root->QueryInterface(ks::IidOf<IUnknown>(), reinterpret_cast<void**>(element));
    return S_OK;
  });
}

HRESULT Orbis::ViewGetXMLText(LONG viewID, BSTR* text) {
  if (!text) return E_POINTER;
  *text = nullptr;
  ks::ComPtr<IUnknown> element;
  // The result code is not looked at; a null element already says there was nothing to write, and
  // the text then stays null with S_OK.
  ViewGetXML(viewID, element.Put());
  ks::ComPtr<IKsXmlNode> node;
  if (!element || FAILED(element->QueryInterface(ks::IidOf<IKsXmlNode>(), node.PutVoid())) || !node) return S_OK;
  return node->get_xml(text);
}

HRESULT Orbis::NewViewXML(IUnknown* xmlNode, LONG* viewID) {
  if (!viewID) return E_POINTER;
  *viewID = -1;
  ks::ComPtr<IKsXmlElement> element;
  if (!xmlNode || FAILED(xmlNode->QueryInterface(ks::IidOf<IKsXmlElement>(), element.PutVoid())) || !element)
    return S_OK;
  const ks::wstring name = OrbisXmlName(element.Get());
  // Accepts the same four element names as ReadSceneViews. Any other element returns S_OK with
  // viewID still -1, so callers must check the number and not just the result.
  if (name != u"ks:PSTATE" && name != u"VIEW" && name != u"PSTATE" && name != u"PROPERTYSTATE") return S_OK;
  *viewID = ReadSceneView(nullptr, element.Get());
  return S_OK;
}

HRESULT Orbis::NewViewXMLText(BSTR text, LONG* viewID) {
  if (!viewID) return E_POINTER;
  *viewID = -1;
  ks::ComPtr<IKsXmlDocument> document;
  // Failing to create a parser is the one case reported as an error. Text that does not parse
  // returns S_OK with -1.
  if (!CreateXmlDocument(document.Put()) || !document) return E_FAIL;
  VARIANT_BOOL parsed = VARIANT_FALSE;
  if (FAILED(document->loadXML(text, &parsed)) || parsed != VARIANT_TRUE) return S_OK;
  ks::ComPtr<IKsXmlElement> root;
  if (FAILED(document->get_documentElement(root.Put())) || !root) return S_OK;
  // The root itself must be a view element. A whole scene description is not searched for views
  // inside it and gives -1.
  return NewViewXML(root.Get(), viewID);
}
