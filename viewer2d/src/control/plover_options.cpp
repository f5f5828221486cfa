// The control's options from the registry, and its unit members.
#include <charconv>
#include <cstring>
#include <string>

#include "platform/com/com_guard.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/registry/registry.h"
#include "utility/vel_app_management.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/control/plv_units.h"

namespace plover {

namespace {

// Reads the control's options from the registry as text, each with a default, and turns them into
// numbers, colours, flags and a font. ReadOptions fills options_ and sets the page unit in camera_
// and the measurement unit; ResetPageSetup later copies the paper, margins and grid from options_
// into the live page set-up. The unit members below change or report those same two factors, which
// are independent of each other. Changing a factor does not touch stored lengths, only how they
// are expressed.
constexpr HRESULT kPlvOptionsPending = static_cast<HRESULT>(0x8000000AL);  // E_PENDING
// 72 points to the inch over 25.4 mm to the inch.
constexpr double kPlvPointsPerMillimetre = 2.8346457;
constexpr DWORD kPlvOptionLength = 260;

// The ASCII prefix of a text, for the number readers.
std::string PlvAscii(wstring_view text) {
  std::string out;
  for (char16_t c : text) {
    // Stops at the first character outside ASCII instead of skipping it, so digits on either side
    // of it are never joined into one number.
    if (c > 0x7F) break;
    out.push_back(static_cast<char>(c));
  }
  return out;
}

// _wtof in the C locale: leading blanks, the longest number, 0 when none.
double PlvParseDouble(wstring_view text) {
  const std::string s = PlvAscii(text);
  size_t i = s.find_first_not_of(" \t\r\n");
  if (i == std::string::npos) return 0;
  // from_chars takes a minus sign but not a plus, so a plus is stepped over by hand.
  if (s[i] == '+') ++i;
  double value = 0;
  // from_chars ignores the locale and stops at the first character that does not fit: "6.35 mm"
  // gives 6.35, and "6,35" gives 6. A number out of range gives 0.
  const auto r = std::from_chars(s.data() + i, s.data() + s.size(), value);
  return r.ec == std::errc() ? value : 0;
}

// _wtoi: leading blanks, a sign and digits, 0 when none.
int PlvParseInt(wstring_view text) {
  const std::string s = PlvAscii(text);
  size_t i = s.find_first_not_of(" \t\r\n");
  if (i == std::string::npos) return 0;
  if (s[i] == '+') ++i;
  long long value = 0;
  const auto r = std::from_chars(s.data() + i, s.data() + s.size(), value);
  // On overflow from_chars leaves value untouched, so the sign in the text decides which limit is
  // returned. s[i] exists here, since digits were read.
  if (r.ec == std::errc::result_out_of_range) return s[i] == '-' ? INT32_MIN : INT32_MAX;
  return r.ec == std::errc() ? static_cast<int>(value) : 0;
}

// "%d %d %d" as an opaque ARGB colour; false when the text does not hold
// three integers (the colour then keeps its default).
bool PlvParseColour(wstring_view text, uint32_t* argb) {
  const std::string s = PlvAscii(text);
  int rgb[3];
  const char* p = s.data();
  const char* end = s.data() + s.size();
  // Each number starts where the last one ended, with only blanks or tabs between: "255 0 0" gives
  // 0xFFFF0000, while "255,0,0" stops at the comma and returns false. The colour is written only
  // after all three are read.
  for (int& c : rgb) {
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    if (p < end && *p == '+') ++p;
    const auto r = std::from_chars(p, end, c);
    if (r.ec != std::errc()) return false;
    p = r.ptr;
  }
  *argb = 0xFF000000u + static_cast<uint32_t>(rgb[0]) * 65536u + static_cast<uint32_t>(rgb[1]) * 256u +
          static_cast<uint32_t>(rgb[2]);
  return true;
}

// Only the first character counts, and an empty value means on: "0" and "01" are off, "1" and "no"
// are on.
bool PlvFlagOn(wstring_view text) { return text.empty() || text[0] != u'0'; }

std::u16string PlvDefaultGuiFace() {
  LOGFONTW font{};
  HGDIOBJ stock = GetStockObject(DEFAULT_GUI_FONT);
  // Tries the system font when there is no GUI font, and a fixed face name when neither can be
  // described, so the caller always has a name to use as its default.
  if (!stock) stock = GetStockObject(SYSTEM_FONT);
  if (!stock || !GetObjectW(stock, sizeof font, &font)) return u"MS Shell Dlg";
  return std::u16string(ks::WView(font.lfFaceName));
}

// The options key, read value by value with its default.
class PlvOptionReader {
 public:
  PlvOptionReader() {
    // If the application or the options key cannot be opened, key_ stays closed and each Read
    // answers its fallback.
    if (apps_.SelectApplication(u"Kestrane Reader", HKEY_CURRENT_USER, KEY_READ | KEY_CREATE_SUB_KEY))
      key_.Open(apps_.ApplicationKey(), u"General Options", KEY_READ | KEY_CREATE_SUB_KEY);
  }
  ~PlvOptionReader() {
    // The options key lies under the application's key, so it is closed first.
    key_.Close();
    apps_.CloseApplication();
  }
  std::u16string Read(const char16_t* name, const char16_t* fallback) {
    // One character more than the length passed to the query, and zeroed, so the text stays
    // terminated.
    WCHAR buffer[kPlvOptionLength + 1] = {};
    if (key_.IsOpen() && key_.QueryString(name, buffer, kPlvOptionLength, fallback)) {
      return std::u16string(ks::WView(buffer));
    }
    return fallback;
  }

 private:
  VelAppManagement apps_;
  VelRegKey key_;
};

}  // namespace

HRESULT CPlover::ReloadBasicSettings() { return ks::Guarded([&] { return ReadOptions(); }); }

// The order matters: SetDefaultPaper also sets the page unit, so the unit option must be applied
// after it to have its say. The sizes must be in place before landscape swaps them.
HRESULT CPlover::ReadOptions() {
  PlvOptionReader reader;
  options_.qualityLevel = PlvParseInt(reader.Read(u"PlvAcceleration Quality", u"2"));
  SetMarkupDecimals(PlvParseInt(reader.Read(u"PlvMarkup Decimal Places", u"2")));
  SetDefaultPaper(reader.Read(u"PlvDefPage", u"LETTER"));
  if (SameTextIgnoringCase(reader.Read(u"PlvDefPageOrientation", u"landscape"), u"landscape"))
    std::swap(options_.paperWidth, options_.paperHeight);
  SetPageUnitFromOption(reader.Read(u"PlvPageUnits", u"Inches"));
  options_.gridX = static_cast<float>(PlvParseDouble(reader.Read(u"PlvDefGridSizeX", u"6.35")));
  options_.gridY = static_cast<float>(PlvParseDouble(reader.Read(u"PlvDefGridSizeY", u"6.35")));
  const float borderX = static_cast<float>(PlvParseDouble(reader.Read(u"PlvDefPageBorderX", u"12.7")));
  const float borderY = static_cast<float>(PlvParseDouble(reader.Read(u"PlvDefPageBorderY", u"12.7")));
  options_.marginLeft = options_.marginRight = borderX;
  options_.marginTop = options_.marginBottom = borderY;
  SetMeasurementUnitByName(reader.Read(u"PlvMeasurements Units", u"Millimiters"));
  // The colour is preset because PlvParseColour leaves it alone when the text is malformed; the
  // page colour below works the same way.
  uint32_t colour = 0xFFFF0000u;  // the default "255 0 0"
  PlvParseColour(reader.Read(u"PlvMarkup Font Color", u"255 0 0"), &colour);
  const int points = PlvParseInt(reader.Read(u"PlvMarkup Font Size", u"12"));
  const std::u16string defaultFace = PlvDefaultGuiFace();
  const std::u16string face = reader.Read(u"PlvMarkup Font Face", defaultFace.c_str());
  const bool bold = PlvFlagOn(reader.Read(u"PlvMarkup Font Bold", u"1"));
  const bool italic = PlvFlagOn(reader.Read(u"PlvMarkup Font Italic", u"0"));
  SetDefaultMarkupFont(face, colour, static_cast<float>(points), bold, italic);
  // Stricter than PlvFlagOn: only the exact text "1" turns the header on, so an empty value means
  // off.
  options_.printHeader = SameTextIgnoringCase(reader.Read(u"PrintHeader", u"0"), u"1");
  uint32_t page = 0xFFFAFAFAu;
  PlvParseColour(reader.Read(u"PlvDefault Page Color", u"250 250 250"), &page);
  options_.pageColor = page;
  options_.shadows = PlvFlagOn(reader.Read(u"Shadows2DOnGlobal", u"1"));
  return S_OK;
}

bool CPlover::SetDefaultPaper(wstring_view name) {
  PlvPaper paper{};
  // Paper size and page unit are written whether or not the name is found; the result only tells
  // the caller which it was.
  const bool found = PaperOfName(name, &paper);
  options_.paperWidth = paper.width;
  options_.paperHeight = paper.height;
  camera_.unitMultiplier = paper.unit;
  return found;
}

bool CPlover::SetPageUnitFromOption(wstring_view name) {
  return PageUnitFactorOfOption(name, &camera_.unitMultiplier);
}

bool CPlover::SetMeasurementUnitByName(wstring_view name) { return UnitFactorOfName(name, &measurementUnit_); }

void CPlover::SetMarkupDecimals(int decimals) {
  // Keeps the count within 0 to 10: -3 becomes 0, 9 stays 9, and 12 becomes 10.
  if (decimals < 0) decimals = 0;
  if (decimals > 9) decimals = 10;
  options_.markupDecimals = decimals;
}

bool CPlover::SetDefaultMarkupFont(wstring_view face, uint32_t colour, float points, bool bold, bool italic) {
  // A view need not end in a zero, which the font family's constructor needs, hence the copy.
  const std::u16string name(face);
  const INT style = (bold ? Gdiplus::FontStyleBold : 0) | (italic ? Gdiplus::FontStyleItalic : 0);
  // 12 points become about 4.23 mm. The font is made in world units, so it scales with the view's
  // transform. GDI+ must already be started when this runs.
  const float size = static_cast<float>(points / kPlvPointsPerMillimetre);
  Gdiplus::FontFamily family(name.c_str());
  auto font = std::make_unique<Gdiplus::Font>(&family, size, style, Gdiplus::UnitWorld);
  if (font->GetLastStatus() != Gdiplus::Ok) {
    font = std::make_unique<Gdiplus::Font>(Gdiplus::FontFamily::GenericSansSerif(), size, Gdiplus::FontStyleBold,
                                           Gdiplus::UnitWorld);
  }
  options_.markupFont = std::move(font);
  options_.markupFace = name;
  options_.markupFontPoints = points;
  options_.markupBold = bold;
  options_.markupItalic = italic;
  options_.markupColor = colour;
  return true;
}

void CPlover::GetPageUnitAbbreviation(WCHAR* buffer, size_t size) {
  if (!buffer || !size) return;
  const char16_t* text = UnitAbbreviation(camera_.unitMultiplier);
  // More than a getter: a factor with no abbreviation is reset to 1.0, millimetres, so the text
  // and the unit agree afterwards.
  if (!text) {
    camera_.unitMultiplier = 1.0;
    text = u"mm";
  }
  const wstring_view t(text);
  // size counts characters including the closing zero, so longer text is cut: with a size of 2,
  // "mm" comes out as "m".
  const size_t n = std::min(t.size(), size - 1);
  std::memcpy(buffer, t.data(), n * sizeof(WCHAR));
  buffer[n] = 0;
}

// ---- the unit members

HRESULT CPlover::SetUnit(LONG unitCode) {
  if (!ready_) return kPlvOptionsPending;
  // An unknown code leaves the unit as it was and the call still answers S_OK; callers can check
  // with GetUnit.
  if (const PlvUnit* u = UnitOfCode(unitCode)) camera_.unitMultiplier = u->factor;
  return S_OK;
}

HRESULT CPlover::SetUnitName(BSTR unitName) {
  if (!ready_) return kPlvOptionsPending;
  UnitFactorOfName(ks::WView(unitName), &camera_.unitMultiplier);
  return S_OK;
}

HRESULT CPlover::GetUnit(LONG* unitCode) {
  if (!unitCode) return E_POINTER;
  if (!ready_) return kPlvOptionsPending;
  *unitCode = UnitCodeOfFactor(camera_.unitMultiplier);
  return S_OK;
}

HRESULT CPlover::GetUnitName(BSTR* unitName) {
  if (!unitName) return E_POINTER;
  *unitName = nullptr;
  if (!ready_) return kPlvOptionsPending;
  return ks::Guarded([&] {
    *unitName = ks::NewBstr(UnitNameOfFactor(camera_.unitMultiplier));
    return S_OK;
  });
}

HRESULT CPlover::SetMeasurementUnit(LONG unitCode) {
  if (!ready_) return kPlvOptionsPending;
  // Changes only the factor for measurements; page sizes, margins and grid keep using the page
  // unit.
  if (const PlvUnit* u = UnitOfCode(unitCode)) measurementUnit_ = u->factor;
  return S_OK;
}

HRESULT CPlover::SetMeasurementUnitName(BSTR unitName) {
  if (!ready_) return kPlvOptionsPending;
  UnitFactorOfName(ks::WView(unitName), &measurementUnit_);
  return S_OK;
}

HRESULT CPlover::GetMeasurementUnit(LONG* unitCode) {
  if (!unitCode) return E_POINTER;
  if (!ready_) return kPlvOptionsPending;
  *unitCode = UnitCodeOfFactor(measurementUnit_);
  return S_OK;
}

HRESULT CPlover::GetMeasurementUnitName(BSTR* unitName) {
  if (!unitName) return E_POINTER;
  *unitName = nullptr;
  if (!ready_) return kPlvOptionsPending;
  return ks::Guarded([&] {
    *unitName = ks::NewBstr(UnitNameOfFactor(measurementUnit_));
    return S_OK;
  });
}

// Answers before the control is ready as well, unlike GetMeasurementUnit.
HRESULT CPlover::GetMeasurementUnitMultiplier(float* multiplier) {
  if (!multiplier) return E_POINTER;
  *multiplier = static_cast<float>(measurementUnit_);
  return S_OK;
}

HRESULT CPlover::GetPageUnitMultiplier(float* multiplier) {
  if (!multiplier) return E_POINTER;
  *multiplier = static_cast<float>(camera_.unitMultiplier);
  return S_OK;
}

// Copies stored lengths straight across, without unit conversion. It neither marks the document
// dirty nor redraws, so that is left to the caller.
void CPlover::ResetPageSetup() {
  pageWidth_ = options_.paperWidth;
  pageHeight_ = options_.paperHeight;
  marginRight_ = options_.marginRight, marginLeft_ = options_.marginLeft;
  marginTop_ = options_.marginTop, marginBottom_ = options_.marginBottom;
  gridX_ = options_.gridX, gridY_ = options_.gridY;
}

}  // namespace plover
