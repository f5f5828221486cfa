// KS_Annotation's "PMIMARKUP" element: the attributes, position, leaders
// and geometry proxies every kind shares, the PMI text elements the kinds
// write their texts as, and the frame and anchor names.
#include <array>
#include <utility>
#include <vector>

#include "platform/com/activation.h"
#include "platform/com/variant.h"
#include "pmi/pmi_ids.h"
#include "pmi/src/annotations/ks_annotation.h"
#include "pmi/src/pmi_guard.h"
#include "pmi/src/reading/pmi_xml.h"
#include "pmi/src/reading/reading_factories.h"
#include "utility/vel_number_text.h"
#include "utility/vel_xml_serializer.h"

namespace pmi {
namespace {

// Fixed frames are written as their plain forms; a frame without a name of
// its own is written "None".
constexpr std::array<std::pair<FrameType, std::u16string_view>, 12> kFrameNames{{
    {PMISquareFrame, u"Square"},
    {PMIRectangleFrame, u"Rectangle"},
    {PMICircleFrame, u"Circle"},
    {PMIScoredCircleFrame, u"ScoredCircle"},
    {PMIDiamondFrame, u"Diamond"},
    {PMITriangleFrame, u"Triangle"},
    {PMIRightFlagFrame, u"RightFlag"},
    {PMILeftFlagFrame, u"LeftFlag"},
    {PMIBothFlagFrame, u"BothFlag"},
    {PMIOblongFrame, u"Oblong"},
    {PMIEllipseFrame, u"Ellipse"},
    {PMICustomFixedFrame, u"CustomFixed"},
}};

// Maps a fixed frame to the plain frame whose name it shares, so both are written alike.
// PMICustomFixedFrame has no case here and passes through unchanged, because kFrameNames lists it
// under its own name.
FrameType PlainFrame(FrameType frame) {
  switch (frame) {
    case PMISquareFixedFrame: return PMISquareFrame;
    case PMIRectangleFixedFrame: return PMIRectangleFrame;
    case PMICircleFixedFrame: return PMICircleFrame;
    case PMIScoredCircleFixedFrame: return PMIScoredCircleFrame;
    case PMIDiamondFixedFrame: return PMIDiamondFrame;
    case PMITriangleFixedFrame: return PMITriangleFrame;
    case PMIRightFlagFixedFrame: return PMIRightFlagFrame;
    case PMILeftFlagFixedFrame: return PMILeftFlagFrame;
    case PMIBothFlagFixedFrame: return PMIBothFlagFrame;
    case PMIOblongFixedFrame: return PMIOblongFrame;
    case PMIEllipseFixedFrame: return PMIEllipseFrame;
    default: return frame;
  }
}

// The position in this array is the integer value of AnchorType: AnchorName indexes it directly
// and AnchorFromName casts the index back. Reordering the names would change what saved files
// mean.
constexpr std::array<std::u16string_view, 10> kAnchorNames{
    u"Unknown",    u"TopLeft",     u"TopCenter",  u"TopRight",     u"MiddleLeft",
    u"MiddleCenter", u"MiddleRight", u"BottomLeft", u"BottomCenter", u"BottomRight"};

// The pointer lives only as long as the string behind it. Callers pass temporaries straight into a
// writer call, which works because a temporary lasts to the end of the full expression; do not
// store the result in a variable.
const WCHAR* W(const std::u16string& text) { return text.c_str(); }

void WritePoint(VelXmlSerializer& writer, const WCHAR* name, double x, double y, double z) {
  writer.BeginElement(name);
  writer.WriteDouble3(x, y, z);
  writer.EndElement();
}

// Creates an in-process object or throws, so the result is never null. The activation's own
// failure code is dropped: a failed call and a success that yields no object both surface as
// E_POINTER with the interface id.
template <class I>
ks::ComPtr<I> CreateInProcess(const CLSID& clsid) {
  ks::ComPtr<I> made;
  if (FAILED(CreateByClassId(clsid, CLSCTX_INPROC_SERVER, ks::IidOf<I>(), made.PutVoid())) || !made)
    throw VelComError(E_POINTER, ks::IidOf<I>());
  return made;
}

// LEADERS is written even when the count is 0, unlike GEOPROXYS, which is left out when empty.
void WriteLeaders(IKS_Leaders* leaders, VelXmlSerializer& writer) {
  writer.BeginElement(u"LEADERS");
  LONG count = 0;
  VelCheck(leaders->get_Count(&count), ks::IidOf<IKS_Leaders>());
  // The collection counts from 1, so the last valid index is count itself.
  for (LONG i = 1; i <= count; ++i) {
    // Opened before the item is fetched, so an item that cannot be had still leaves an empty
    // LEADER. ReadLeaders turns that into a leader without points, and the number of leaders and
    // their order survive a save and a load.
    writer.BeginElement(u"LEADER");
    ks::ComPtr<IKS_Leader> leader;
    if (SUCCEEDED(leaders->get_Item(i, leader.Put())) && leader) {
      _KS_PointStruct* points = nullptr;
      int n = 0;
      VelCheck(leader->GetLeader(&points, &n), ks::IidOf<IKS_Leader>());
      // A null array writes no points, whatever n says.
      for (int k = 0; points && k < n; ++k) WritePoint(writer, u"POINT", points[k].x, points[k].y, points[k].z);
    }
    writer.EndElement();
  }
  writer.EndElement();
}

void WriteProxies(IKS_GeoProxys* proxies, VelXmlSerializer& writer) {
  LONG count = 0;
  VelCheck(proxies->get_Count(&count), ks::IidOf<IKS_GeoProxys>());
  // Returning before the element is opened keeps an empty GEOPROXYS out of the output; ReadProxies
  // takes the missing element as nothing to add.
  if (count < 1) return;
  writer.BeginElement(u"GEOPROXYS");
  for (LONG i = 1; i <= count; ++i) {
    ks::ComPtr<IKS_GeoProxy> proxy;
    ks::Bstr guid;
    LONG element = 0;
    // An item that cannot be fetched is still written, with the initial values: an empty GUID and
    // element id 0. Each index therefore has its SURFACE.
    if (SUCCEEDED(proxies->get_Item(i, proxy.Put())) && proxy)
      VelCheck(proxy->GetSGGeometryID(guid.Out(), &element), ks::IidOf<IKS_GeoProxy>());
    writer.BeginElement(u"SURFACE");
    writer.SetAttribute(u"GUID", W(std::u16string(ks::BstrView(guid.Get()))));
    writer.SetAttributeInt(u"ELEMENTID", int(element));
    writer.EndElement();
  }
  writer.EndElement();
}

// Only "POINT" children make points: white space and comments between
// them are layout, not geometry.
void ReadLeaders(IKsXmlNode* node, IKS_Leaders* leaders) {
  // The leaders found are added to those already in the collection; nothing is cleared first.
  ks::ComPtr<IKsXmlNode> list = FirstChildElement(node, u"LEADERS");
  if (!list) return;
  ForEachChildNamed(list.Get(), u"LEADER", [&](IKsXmlNode* child) {
    ks::ComPtr<IKS_Leader> leader = CreateInProcess<IKS_Leader>(CLSID_KS_Leader);
    std::vector<_KS_PointStruct> points;
    ForEachChildNamed(child, u"POINT", [&](IKsXmlNode* point) {
      // Starts at zero so that a coordinate the scan does not fill is 0 and not an indeterminate
      // value.
      double xyz[3] = {0, 0, 0};
      ScanDoubles(NodeText(point), xyz, 3);
      points.push_back({xyz[0], xyz[1], xyz[2]});
    });
    // An empty LEADER skips this call but is still added below, which keeps the positions of the
    // leaders after it.
    if (!points.empty())
      VelCheck(leader->AddLeader(points.data(), int(points.size())), ks::IidOf<IKS_Leader>());
    VelCheck(leaders->Add(ks::Variant(static_cast<IUnknown*>(leader.Get()))), ks::IidOf<IKS_Leaders>());
  });
}

void ReadProxies(IKsXmlNode* node, IKS_GeoProxys* proxies) {
  ks::ComPtr<IKsXmlNode> list = FirstChildElement(node, u"GEOPROXYS");
  if (!list) return;
  ForEachChildNamed(list.Get(), u"SURFACE", [&](IKsXmlNode* child) {
    // The id starts at 0, the same value WriteProxies uses for a proxy it could not read.
    int element = 0;
    ReadAttributeInt(child, u"ELEMENTID", &element);
    const std::u16string guid = ReadAttribute(child, u"GUID");
    ks::ComPtr<IKS_GeoProxy> proxy = CreateInProcess<IKS_GeoProxy>(CLSID_KS_GeoProxy);
    VelCheck(proxy->PutSGGeometryID(ks::Bstr(guid), element), ks::IidOf<IKS_GeoProxy>());
    VelCheck(proxies->Add(ks::Variant(static_cast<IUnknown*>(proxy.Get()))), ks::IidOf<IKS_GeoProxys>());
  });
}

}  // namespace

// Frames outside the table, PMINoFrame among them, come out as "None". PMISquareFixedFrame, for
// example, becomes PMISquareFrame in PlainFrame and is written "Square".
std::u16string KS_Annotation::FrameName(FrameType frame) {
  const FrameType plain = PlainFrame(frame);
  for (const auto& [value, name] : kFrameNames)
    if (value == plain) return std::u16string(name);
  return u"None";
}

// Not a full inverse of FrameName: "Square" gives PMISquareFrame even if a fixed square was saved.
// "None", an empty string and an unknown name match no entry and give PMINoFrame.
FrameType KS_Annotation::FrameFromName(std::u16string_view name) {
  for (const auto& [value, text] : kFrameNames)
    if (text == name) return value;
  return PMINoFrame;
}

std::u16string KS_Annotation::AnchorName(AnchorType anchor) {
  const int i = int(anchor);
  // The range test guards the index, since a caller can store any integer in the enum. A value of
  // 3 gives "TopRight"; -1 or 10 gives "Unknown".
  return std::u16string(i >= 0 && i < int(kAnchorNames.size()) ? kAnchorNames[size_t(i)] : kAnchorNames[0]);
}

AnchorType KS_Annotation::AnchorFromName(std::u16string_view name) {
  // Starts at 1 because entry 0 is "Unknown", which ends in the fallback below together with names
  // that match nothing.
  for (size_t i = 1; i < kAnchorNames.size(); ++i)
    if (kAnchorNames[i] == name) return AnchorType(i);
  return PMIAnchorUnknown;
}

// Writes the fields every kind shares, then lets the kind add its own through WriteContentXml
// before the element is closed. The names used here must stay in step with ReadXml.
ks::ComPtr<IKsXmlNode> KS_Annotation::WriteXml(VelXmlSerializer& writer) {
  writer.BeginElement(u"PMIMARKUP");
  writer.SetAttributeInt(u"ID", int(id_));
  // ReadXml does not read TYPE back, so an object of the right kind must exist before its element
  // is loaded into it.
  writer.SetAttribute(u"TYPE", W(GetTypeTag()));
  writer.SetAttribute(u"VISIBLE", visible_ ? u"true" : u"false");
  writer.SetAttribute(u"FRAMETYPE", W(FrameName(frame_)));
  writer.SetAttribute(u"ANCHORTYPE", W(AnchorName(anchor_)));
  writer.SetAttributeDouble(u"ORIENTATION", orientation_);
  writer.SetAttributeDouble(u"R", rgb_[0]);
  writer.SetAttributeDouble(u"G", rgb_[1]);
  writer.SetAttributeDouble(u"B", rgb_[2]);
  WritePoint(writer, u"POSITION", position_.x, position_.y, position_.z);
  writer.SetAttributeInt(u"NUMLABELSX", columns_);
  writer.SetAttributeInt(u"NUMLABELSY", rows_);
  // The collections are null if CreateCollaborators could not make them; the element then has no
  // LEADERS or GEOPROXYS part.
  if (leaders_) WriteLeaders(leaders_.Get(), writer);
  if (geoProxys_) WriteProxies(geoProxys_.Get(), writer);
  WriteContentXml(writer);
  return writer.CloseElement();
}

// The attribute names are parameters because ReadXml tries two pairs of them. Both counts are
// clamped after reading, so -2 by 3 becomes 0 by 3.
void KS_Annotation::ReadCellCounts(IKsXmlNode* node, std::u16string_view columns, std::u16string_view rows) {
  ReadAttributeInt(node, columns, &columns_);
  ReadAttributeInt(node, rows, &rows_);
  columns_ = std::max(columns_, 0);
  rows_ = std::max(rows_, 0);
}

// Fields are overwritten as they are read, so an exception part way through leaves the earlier
// ones changed.
void KS_Annotation::ReadXml(IKsXmlNode* node) {
  // The current id seeds a local int, because the reader takes an int while id_ is handed out as a
  // LONG.
  int id = int(id_);
  ReadAttributeInt(node, u"ID", &id);
  id_ = id;
  ReadAttributeBool(node, u"VISIBLE", &visible_);
  double xyz[3] = {position_.x, position_.y, position_.z};
  ReadPointElement(node, u"POSITION", xyz);
  position_ = Point(xyz[0], xyz[1], xyz[2]);
  // A name that is not recognised resets the frame to PMINoFrame, and below it the anchor to
  // PMIAnchorUnknown, instead of keeping the current value.
  frame_ = FrameFromName(ReadAttribute(node, u"FRAMETYPE"));
  anchor_ = AnchorFromName(ReadAttribute(node, u"ANCHORTYPE"));
  ReadAttributeDouble(node, u"ORIENTATION", &orientation_);
  ReadAttributeDouble(node, u"R", &rgb_[0]);
  ReadAttributeDouble(node, u"G", &rgb_[1]);
  ReadAttributeDouble(node, u"B", &rgb_[2]);
  colourSet_ = true;
  // A negative count from a file is none, before the rule for none: a grid
  // read as 0 by 0 would be saved so and read back as one cell.
  ReadCellCounts(node, u"NUMLABELSX", u"NUMLABELSY");
  // The second pair of names is tried only if both counts are 0. NUMCOLUMNS 4 with NUMROWS 2 gives
  // a 4 by 2 grid and sets sharedImage_; neither pair gives one cell. A grid of 3 by 0 does not
  // come here and stays as it is.
  if (columns_ == 0 && rows_ == 0) {
    ReadCellCounts(node, u"NUMCOLUMNS", u"NUMROWS");
    if (columns_ != 0 || rows_ != 0) sharedImage_ = true;
    if (columns_ == 0 && rows_ == 0) columns_ = rows_ = 1;
  }
  if (!cells_) AllocateLabels();
  if (leaders_) ReadLeaders(node, leaders_.Get());
  if (geoProxys_) ReadProxies(node, geoProxys_.Get());
  // Comes last so that the kind's own reader finds the shared fields, leaders and proxies already
  // loaded.
  ReadContentXml(node);
}

void KS_Annotation::WriteTextXml(std::u16string_view name, IKS_PMIText* text, VelXmlSerializer& writer) {
  // A missing text writes no element at all, which ReadTextXml reports as false. A text without
  // runs writes an empty element, which reads back as true.
  if (!text) return;
  writer.BeginElement(W(std::u16string(name)));
  int count = 0;
  VelCheck(text->Count(&count), ks::IidOf<IKS_PMIText>());
  // Runs count from 0, unlike the leader and proxy collections, which count from 1.
  for (int i = 0; i < count; ++i) {
    ks::Bstr body, font;
    double height = 0;
    VARIANT_BOOL eol = VARIANT_FALSE;
    VelCheck(text->GetTextProperties(i, body.Out(), font.Out(), &height), ks::IidOf<IKS_PMIText>());
    VelCheck(text->get_EndOfLine(i, &eol), ks::IidOf<IKS_PMIText>());
    writer.BeginElement(u"RTFFRAGMENT");
    writer.SetAttributeDouble(u"HEIGHT", height);
    writer.SetAttribute(u"FONT", W(std::u16string(ks::BstrView(font.Get()))));
    writer.SetAttribute(u"EOL", eol == VARIANT_TRUE ? u"true" : u"false");
    writer.SetNodeText(W(std::u16string(ks::BstrView(body.Get()))));
    writer.EndElement();
  }
  writer.EndElement();
}

// Returns whether the element was present, not whether any run was accepted. The text object is
// created only when the element exists and the caller has none yet; an existing one is filled from
// run 0.
bool KS_Annotation::ReadTextXml(IKsXmlNode* node, std::u16string_view name, ks::ComPtr<IKS_PMIText>* text) {
  ks::ComPtr<IKsXmlNode> element = FirstChildElement(node, name);
  if (!element) return false;
  if (!*text) *text = CreateInProcess<IKS_PMIText>(CLSID_KS_PMIText);
  int run = 0;
  ForEachChildNamed(element.Get(), u"RTFFRAGMENT", [&](IKsXmlNode* child) {
    double height = 0;
    ReadAttributeDouble(child, u"HEIGHT", &height);
    const std::u16string font = ReadAttribute(child, u"FONT");
    const std::u16string body = NodeText(child);
    bool eol = false;
    ReadAttributeBool(child, u"EOL", &eol);
    // A run the text refuses (a height out of range) is left out, so the
    // flags of the others still land on their own runs.
    if (FAILED((*text)->SetTextProperties(run, ks::Bstr(body), ks::Bstr(font), height))) return;
    VelCheck((*text)->put_EndOfLine(run, eol ? VARIANT_TRUE : VARIANT_FALSE), ks::IidOf<IKS_PMIText>());
    // Advances only after an accepted run. If the second of three fragments is refused, the third
    // is stored as run 1.
    ++run;
  });
  return true;
}

HRESULT KS_Annotation::GetMSXMLFragment(IDispatch** out) {
  // Cleared before any work, so a failure leaves the caller with null and not a stale pointer.
  if (out) *out = nullptr;
  return PmiGuarded([&] {
    // Written as text: the element is mostly serialised again, or spliced
    // into its plane's, and seldom walked.
    VelXmlSerializer writer(3, VelXmlSerializer::Streamed{});
    ks::ComPtr<IKsXmlNode> element = WriteXml(writer);
    // Detach hands the node's reference to the caller, who must release it. With a null out the
    // node is released here and the call still returns S_OK.
    if (out && element) *out = reinterpret_cast<IDispatch*>(static_cast<IUnknown*>(element.Detach()));
    return S_OK;
  });
}

HRESULT KS_Annotation::LoadFromMSXML(IDispatch* xmlNode) {
  ks::ComPtr<IKsXmlNode> node;
  // Only QueryInterface is called through the argument, so any IUnknown pointer will do, including
  // the one GetMSXMLFragment hands out under the IDispatch type.
  if (xmlNode) reinterpret_cast<IUnknown*>(xmlNode)->QueryInterface(ks::IidOf<IKsXmlNode>(), node.PutVoid());
  if (!node) return E_INVALIDARG;
  return PmiGuarded([&] {
    // Must stay in scope for the whole of ReadXml, which creates leaders, proxies and texts as it
    // goes.
    ReadingFactories factories;
    ReadXml(node.Get());
    return S_OK;
  });
}

}  // namespace pmi
