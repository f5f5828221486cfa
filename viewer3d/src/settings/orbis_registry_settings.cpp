// The control's persistent options in the current user's registry: the
// basic and the full settings read at construction and on request, written
// on request (and into the temporary key that outside programs read), the
// host key, and the hand-over of what was read to the renderer and the views.
#include <algorithm>
#include <string>

#include "platform/base/file.h"
#include "platform/base/thread.h"
#include "platform/gdi/device_caps.h"
#include "platform/gdi/gdi_objects.h"
#include "viewer3d/gl/gl_ruler.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/control/orbis_build_banner.h"
#include "viewer3d/src/settings/orbis_settings_key.h"

namespace orbis3d::settings_detail {
namespace {

using Key = OrbisSettingsKey;

// The window layer's screens draw at 96 pixels per inch.
constexpr int kScreenPixelsPerInch = 96;
// Upper end of the clamp in ReadMarkupSettings; the lower end is 0.
constexpr int kMaxDecimalPlaces = 6;
constexpr int kDefaultMarkupFontPoints = 8;
constexpr int kDefaultFramesPerSecond = 11;
constexpr int kDefaultLabelColour[3] = {51, 76, 153};
constexpr int kDefaultPlaneColour[3] = {255, 128, 0};
// A missing banner reads as this, and the default is then written back.
constexpr const WCHAR* kMissingBanner = u"xxx";
// Paths of 3 characters or fewer are placeholders, never written.
constexpr size_t kShortestWrittenPath = 4;

// The face of the default GUI font, else of the system font.
ks::wstring DefaultGuiFace() {
  // GetObjectW returns 0 when it cannot describe the handle, and a face name may be empty, so both
  // are tested before a stock font is accepted. If neither font gives a name, the result is an
  // empty face. Stock fonts need no DeleteObject.
  LOGFONTW font{};
  for (int stock : {DEFAULT_GUI_FONT, SYSTEM_FONT})
    if (GetObjectW(GetStockObject(stock), sizeof font, &font) > 0 && font.lfFaceName[0]) return font.lfFaceName;
  return {};
}

// Scales 0..255 to 0..1: 51, 76, 153 becomes 0.2, about 0.298 and 0.6. Nothing is clamped here;
// Triple has already held registry values within 0..255.
GL_Color ColourOf(const int rgb[3]) { return GL_Color(rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f); }

// The inverse of ColourOf. Adding 0.5 before the cast rounds to the nearest step: 128 is held as
// about 0.50196, and a product a hair below 128 would otherwise be cut to 127, letting a colour
// drift with repeated reads and saves.
void TripleOf(const GL_Color& colour, int rgb[3]) {
  rgb[0] = static_cast<int>(colour.Red() * 255.0f + 0.5f);
  rgb[1] = static_cast<int>(colour.Green() * 255.0f + 0.5f);
  rgb[2] = static_cast<int>(colour.Blue() * 255.0f + 0.5f);
}

// A path option: the stored file when it exists, else `fallback`.
ks::wstring ExistingFileOr(const ks::wstring& stored, const ks::wstring& fallback) {
  // A missing path and a folder both count as no file. The fallback is not checked, so the caller
  // can still get a path that does not exist.
  const DWORD attributes = GetFileAttributesW(stored.c_str());
  const bool file = attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
  return file ? stored : fallback;
}

}  // namespace
}  // namespace orbis3d::settings_detail

namespace osd = orbis3d::settings_detail;

// Fills the control's fields from one key; the renderer and scene learn most of them only when
// ApplyDisplaySettings runs afterwards, as the reload members do. ReadSettings ends with this
// method, so an option read here belongs to both the full and the basic settings.
void Orbis::ReadBasicSettings(const WCHAR* keyPath) {
  const orbis3d::OrbisSettingsKey key(keyPath);
  grid_ = key.FlagOne(u"Display Grid", true);
  SetUnitByName(key.Text(u"Units", u"Millimeters"));
  // Value names are the stored format: this spelling must match the one in SaveBasicSettings
  // letter for letter, or the saved number is no longer found and 40 is read instead.
  settings_.thresholdAngle = key.Integer(u"Thresold Tollerance", 40);
  settings_.pointTolerance = key.Decimal(u"Same Point Tollerance", 0.00001);
  settings_.volumePrecision = key.Integer(u"VolumePrecision", 1);
  zoomFitOnImport_ = key.FlagOne(u"Zoom Fit On Import", true);
  settings_.verticesOnPicking = key.FlagOne(u"Vertices Visible On Picking", true);
  settings_.auto2DTopView = key.FlagOne(u"Auto 2D TopView", true);
  wireFrameAntialiasing_ = key.FlagOne(u"WireFrame Antilaiasing", false);
  rulerMenu_ = key.FlagOne(u"Display Ruler Menu", true);
  ruler_ = key.FlagOne(u"Display Ruler", true);
  displayMessages_ = key.FlagOne(u"Display Messages", false);
  // Not an option of the key: each read switches it on, which makes ApplyDisplaySettings enable
  // the matching renderer preference.
  displayInfo_ = true;
  viewportOutline_ = key.FlagOne(u"Display Active Border", true);
  settings_.accOnMouse = key.FlagOne(u"AccOnMouse", true);
  settings_.accOnSpin = key.FlagOne(u"AccOnSpin", true);
  settings_.accOnXSec = key.FlagOne(u"AccOnXSec", true);
  accOnAnim_ = key.FlagOne(u"AccOnAnim", true);
  settings_.printHeader = key.FlagOne(u"PrintHeader", true);
  animationSpeed_ = key.Integer(u"Animation Speed", 1);
  tracking_ = key.FlagOne(u"Tracking 2D", false);
  frameRate_ = key.Integer(u"FramePerSec", osd::kDefaultFramesPerSecond);
  ReadMarkupSettings(key);
  settings_.printingMode = key.Integer(u"PrintingMode", 0);
  settings_.autoSpin = key.FlagOne(u"AutoSpin", true);
  // FlagNotZero and FlagOne differ for texts other than "0" and "1": a stored "2" is on here but
  // would be off for the flags above.
  firstAngle_ = key.FlagNotZero(u"First Angle Projection", false);
  // Derived from the flag and never stored itself, so the two must be set together.
  projectionMode_ = firstAngle_ ? ksFirstAngle : ksThirdAngle;
  ReadPmiSettings(key);
}

// Works on the key its caller has open. The font goes into style_, the same fields that
// OrbisStyle::ApplyEntry sets, so whichever ran last decides the markup font.
void Orbis::ReadMarkupSettings(const orbis3d::OrbisSettingsKey& key) {
  // Triple leaves its array untouched when the text lacks three numbers, so the defaults are
  // loaded first. The one colour then fills every entry of markupColors_.
  int label[3] = {osd::kDefaultLabelColour[0], osd::kDefaultLabelColour[1], osd::kDefaultLabelColour[2]};
  key.Triple(u"Markup Label Color", label);
  for (GL_Color& colour : markupColors_) colour = osd::ColourOf(label);
  // No default is loaded here: without three readable numbers the array keeps what it held, which
  // is 255 255 255 in a fresh OrbisSettings.
  key.Triple(u"Markup Font Color", settings_.markupFontColour);
  style_.markupFontFace = key.Text(u"Markup Font Face", osd::DefaultGuiFace());
  const int points = key.Integer(u"Markup Font Size", osd::kDefaultMarkupFontPoints);
  // Points to pixels, rounded to nearest by MulDiv: 8 points give 8 * 96 / 72 = 10.67, so 11,
  // stored as -11. The minus sign asks GDI for a character height rather than a cell height.
  style_.markupFontHeight = -MulDiv(points, osd::kScreenPixelsPerInch, 72);
  style_.markupFontBold = key.FlagNotZero(u"Markup Font Bold", true);
  style_.markupFontItalic = key.FlagNotZero(u"Markup Font Italic", false);
  // A stored 9 becomes 6 and a stored -1 becomes 0.
  markupDecimalPlaces_ = std::clamp(key.Integer(u"Markup Decimal Places", 2), 0, osd::kMaxDecimalPlaces);
}

void Orbis::ReadPmiSettings(const orbis3d::OrbisSettingsKey& key) {
  pmiDisplay_.planesStayOnTop = key.FlagNotZero(u"PMI AnnotationPlanes StayOnTop", true);
  pmiDisplay_.annotationsStayOnTop = key.FlagNotZero(u"PMI Annotations StayOnTop", true);
  pmiDisplay_.planesAngleFading = key.FlagNotZero(u"PMI AnnotationPlanes AngleFading", false);
  pmiDisplay_.annotationsAngleFading = key.FlagNotZero(u"PMI Annotations AngleFading", true);
  pmiDisplay_.annotationsAutoRotate = key.FlagNotZero(u"PMI Annotations AutoRotate", true);
  // The default plane colour is loaded first, for Triple to overwrite only if it reads all three
  // numbers.
  int plane[3] = {osd::kDefaultPlaneColour[0], osd::kDefaultPlaneColour[1], osd::kDefaultPlaneColour[2]};
  key.Triple(u"PMI AnnotationPlanes Color", plane);
  pmiDisplay_.planeColour = osd::ColourOf(plane);
  key.Triple(u"PMI Annotations Color", settings_.pmiAnnotationsColour);
}

// Writes the fields as they stand, whether or not they differ from the key. A name or text form
// changed here must change in the reading methods too, since both sides share only the literal
// names.
void Orbis::SaveBasicSettings(const WCHAR* keyPath) {
  orbis3d::OrbisSettingsKey key(keyPath);
  key.WriteFlag(u"Display Grid", grid_);
  key.WriteInteger(u"Thresold Tollerance", settings_.thresholdAngle);
  key.WriteDecimal(u"Same Point Tollerance", settings_.pointTolerance);
  key.WriteInteger(u"VolumePrecision", settings_.volumePrecision);
  // Saving also has an effect in the running control: the markup graph, if there is one, takes the
  // precision now.
  if (markupGraph_) markupGraph_->SetVolumePrecision(settings_.volumePrecision);
  key.WriteFlag(u"Zoom Fit On Import", zoomFitOnImport_);
  key.WriteFlag(u"Vertices Visible On Picking", settings_.verticesOnPicking);
  key.WriteFlag(u"Auto 2D TopView", settings_.auto2DTopView);
  key.WriteFlag(u"WireFrame Antilaiasing", wireFrameAntialiasing_);
  key.WriteFlag(u"Display Ruler Menu", rulerMenu_);
  key.WriteFlag(u"Display Ruler", ruler_);
  key.WriteFlag(u"Display Messages", displayMessages_);
  key.WriteFlag(u"Display Active Border", viewportOutline_);
  // Read back by ReadSettings and not by ReadBasicSettings, so a basic reload leaves fastDisplay
  // as it is.
  key.WriteFlag(u"RapidelOption", settings_.fastDisplay);
  key.WriteFlag(u"AccOnMouse", settings_.accOnMouse);
  key.WriteFlag(u"AccOnSpin", settings_.accOnSpin);
  key.WriteFlag(u"AccOnXSec", settings_.accOnXSec);
  key.WriteFlag(u"AccOnAnim", accOnAnim_);
  key.WriteFlag(u"PrintHeader", settings_.printHeader);
  key.WriteInteger(u"Animation Speed", animationSpeed_);
  key.WriteFlag(u"Tracking 2D", tracking_);
  key.WriteInteger(u"FramePerSec", frameRate_);
  key.WriteInteger(u"PrintingMode", settings_.printingMode);
  key.WriteFlag(u"AutoSpin", settings_.autoSpin);
  key.WriteFlag(u"First Angle Projection", firstAngle_);
  key.WriteFlag(u"PMI AnnotationPlanes StayOnTop", pmiDisplay_.planesStayOnTop);
  key.WriteFlag(u"PMI Annotations StayOnTop", pmiDisplay_.annotationsStayOnTop);
  key.WriteFlag(u"PMI AnnotationPlanes AngleFading", pmiDisplay_.planesAngleFading);
  key.WriteFlag(u"PMI Annotations AngleFading", pmiDisplay_.annotationsAngleFading);
  key.WriteFlag(u"PMI Annotations AutoRotate", pmiDisplay_.annotationsAutoRotate);
  // The plane colour is held as fractions and needs TripleOf to return to 0..255; the annotation
  // colour below is already kept as integers.
  int plane[3];
  osd::TripleOf(pmiDisplay_.planeColour, plane);
  key.WriteTriple(u"PMI AnnotationPlanes Color", plane);
  key.WriteTriple(u"PMI Annotations Color", settings_.pmiAnnotationsColour);
}

// The key is not const because reading may write: a missing banner is stored at once. Callers that
// want the result on screen follow with ApplyDisplaySettings and Redraw.
void Orbis::ReadSettings(const WCHAR* keyPath) {
  orbis3d::OrbisSettingsKey key(keyPath);
  // The two source flags change together and only when KeepBackgroundText returns true; otherwise
  // the earlier background source stands. SaveSettings later uses backgroundFromText_ to choose
  // what it writes.
  if (KeepBackgroundText(key.Text(u"Background Color", u"120 120 255"))) {
    backgroundFromText_ = true;
    backgroundFromColor_ = false;
  }
  animateTransitions_ = key.FlagOne(u"Animated Transitions", true);
  gradient_ = key.FlagOne(u"Gradient Background", true);
  settings_.fastDisplay = key.FlagOne(u"RapidelOption", true);
  const ks::wstring xsl = kernelFolder_ + u"\\ksd\\ksd.xsl";
  settings_.openXsl = osd::ExistingFileOr(key.Text(u"OpenXSL", xsl), xsl);
  const ks::wstring banner = kernelFolder_ + u"\\ksd\\KS2.gif";
  // The marker separates "nothing usable stored" from a stored path whose file is gone. Only the
  // first case writes the default to the key; in the second, openBanner falls back in memory and
  // the key keeps the old path until SaveSettings runs.
  const ks::wstring storedBanner = key.Text(u"OpenBanner", osd::kMissingBanner);
  if (storedBanner == osd::kMissingBanner) key.WriteText(u"OpenBanner", banner);
  settings_.openBanner = osd::ExistingFileOr(storedBanner, banner);
  ReadBasicSettings(keyPath);
  if (scene_) scene_->ResetDrawTimes();
}

// The full settings are the few written here plus all of SaveBasicSettings. The option panel
// receives its copy through this method with the temporary key's path.
void Orbis::SaveSettings(const WCHAR* keyPath) {
  {
    // The inner block ends this key object's life before SaveBasicSettings opens the same path
    // again.
    orbis3d::OrbisSettingsKey key(keyPath);
    if (backgroundFromText_) {
      key.WriteText(u"Background Color", backgroundText_);
    } else {
      const COLORREF rgb = StoredBackgroundRgb();
      // COLORREF keeps red in its lowest byte; the macros put the parts in the red, green, blue
      // order of the text. 0x00FF7878 is written as "120 120 255".
      const int triple[3] = {GetRValue(rgb), GetGValue(rgb), GetBValue(rgb)};
      key.WriteTriple(u"Background Color", triple);
    }
    key.WriteFlag(u"Animated Transitions", animateTransitions_);
    key.WriteFlag(u"RapidelOption", settings_.fastDisplay);
    // A path too short to write leaves the value already in the key alone; it is not erased.
    if (settings_.openXsl.size() >= osd::kShortestWrittenPath) key.WriteText(u"OpenXSL", settings_.openXsl);
    if (settings_.openBanner.size() >= osd::kShortestWrittenPath) key.WriteText(u"OpenBanner", settings_.openBanner);
  }
  SaveBasicSettings(keyPath);
}

// Publishes this process's id as decimal text for outside programs, or "-1" when `running` is
// false. LaunchOptionControlPanel calls it before starting the panel, so the panel can find the id
// from its first moment.
void Orbis::WriteHostKey(bool running) {
  orbis3d::OrbisSettingsKey key(orbis3d::kOrbisHostKeyPath);
  key.WriteText(u"Host Process ID", running ? ks::ToUtf16(std::to_string(GetCurrentProcessId())) : u"-1");
  // A program started from a page learns which page through "URL".
  if (web_.InPage()) {
    const ks::wstring address = PageAddress();
    // substr returns the whole address when it is shorter than the limit, so only longer ones are
    // cut.
    if (!address.empty()) key.WriteText(u"URL", ks::wstring_view(address).substr(0, kLongestHostUrl));
  }
}

void Orbis::ShowInformationOverlay() {
  // Straight to the overlay: taking the settings again is no news for the
  // host. The overlay belongs to the window thread; a load does without it.
  // A host that takes the messages as events has no message on the overlay.
  if (GetCurrentThreadId() == loadThread_.threadId.load() || events_.MessageEvents()) return;
  // A last message of fewer than 4 characters counts as none, and the build banner is shown in its
  // place.
  const ks::wstring_view kept = reporter_.LastMessage();
  overlay_.Show(true, reporter_.MessageTitle(), kept.size() >= 4 ? reporter_.LastMessage() : orbis3d::kOrbisBuildBanner);
}

// Hands the fields filled by the reading methods to the objects that use them. It may run before a
// renderer or scene exists: those steps are skipped, so the values must be applied again once the
// objects are there. The reload members and the option panel redraw after it.
void Orbis::ApplyDisplaySettings() {
  input_.navigation.SetSpinAllowed(settings_.autoSpin);
  ShowInformationOverlay();
  if (renderer_) {
    renderer_->SetBorderWidth(borderWidth_);
    renderer_->SetReferenceFrame(referenceFrame_);
    if (displayInfo_) renderer_->EnableRendererPreference(RendererPreferenceDisplayInfo);
    else renderer_->DisableRendererPreference(RendererPreferenceDisplayInfo);
  }
  // Stands outside the renderer checks, so the ruler menu setting is passed on even without a
  // renderer.
  GL_SetRulerMenuEnabled(rulerMenu_);
  ApplyRulerAndGrid();
  if (renderer_) {
    if (wireFrameAntialiasing_) renderer_->EnableRendererPreference(RendererPreferenceWireFrameAntialiasing);
    else renderer_->DisableRendererPreference(RendererPreferenceWireFrameAntialiasing);
  }
  ApplyBackground();
  if (scene_) scene_->SetFrameRate(frameRate_);
}
