// Reading a scene description on the load thread: the document, its
// geometry elements (each imported through the document loader, one level
// deeper), the kernel's part status, and the blocks whose modules are not
// here, which are kept as copies so that nothing of the document is lost.
//
// Inside a .3D package a geometry file resolves only among the package's own
// entries or in the ORVANE_SEARCH_PATH folders; a name that leaves the
// package (absolute, "..", UNC, URL) is refused with its name in the report.
// A document that includes itself or an ancestor, or that nests deeper than
// eight levels, is refused the same way. What was read before stays.
#include <charconv>
#include <filesystem>

#include "platform/base/environment.h"
#include "platform/base/file.h"
#include "platform/base/handle.h"
#include "platform/com/storage.h"
#include "utility/vel_log.h"
#include "viewer3d/scene/ox_loading_context.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/scenexml/xml_dom_loader.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/loading/orbis_package_rules.h"
#include "viewer3d/src/loading/orbis_references.h"
#include "viewer3d/src/ox_3d_directory.h"

namespace {

// Failure codes handed to ReportError. kSceneXmlGeometryRefused goes with a single geometry
// element, after which the loop moves on to the next one; the others come with a read that returns
// false.
constexpr LONG kSceneXmlMissing = static_cast<LONG>(0xC0040244);
constexpr LONG kSceneXmlTooSmall = static_cast<LONG>(0xC004024E);
constexpr LONG kSceneXmlNoRoot = static_cast<LONG>(0xC0040258);
constexpr LONG kSceneXmlEmpty = static_cast<LONG>(0xC004023A);
constexpr LONG kSceneXmlGeometryRefused = static_cast<LONG>(0xC00403F2);
// Compared with sceneStack_.size(), which counts the scene being read too: with 8 scenes open, a
// further nested scene or package is refused.
constexpr size_t kSceneXmlMaxDepth = 8;
// The start folder is depth 0 and a folder at depth 15 still descends, so folders up to 16 levels
// below the start are listed.
constexpr int kSceneXmlSearchDepth = 16;
constexpr size_t kSceneXmlMaxPath = 260;

// The name comes back as the document spells it, prefix included, which is why callers compare
// with both "ks:GEOMETRY" and "GEOMETRY". The node must not be null.
ks::wstring SceneXmlName(IKsXmlNode* node) {
  ks::Bstr name;
  node->get_nodeName(name.Out());
  return ks::wstring(ks::BstrView(name.Get()));
}

ks::wstring SceneXmlText(IKsXmlNode* node) {
  ks::Bstr text;
  node->get_text(text.Out());
  return ks::wstring(ks::BstrView(text.Get()));
}

// The attribute's text ("" when absent).
ks::wstring SceneXmlAttribute(IKsXmlElement* element, const WCHAR* name) {
  ks::Bstr value;
  // Tested against S_OK and not with SUCCEEDED, so a success code such as S_FALSE also counts as
  // an absent attribute.
  if (element->getAttribute(ks::Bstr(name), value.Out()) == S_OK) return ks::wstring(ks::BstrView(value.Get()));
  return ks::wstring();
}

// The attributes a geometry element may carry, read in one walk over its
// attributes ("" when absent; EXTCOLOR, when present, wins over COLOR).
struct SceneXmlGeometryAttributes {
  // Raw text as found in the document; ReadSceneGeometries turns it into numbers, codes and node
  // settings. COLOR and EXTCOLOR share the exterior field.
  ks::wstring id, name, assemblyRoot, parentPath, pathType, exterior, interior, transparency, shading;
};

SceneXmlGeometryAttributes SceneXmlReadGeometryAttributes(IKsXmlElement* element) {
  SceneXmlGeometryAttributes read;
  // Makes the result independent of attribute order: EXTCOLOR="1 0 0" with COLOR="0 1 0" gives "1
  // 0 0" either way, since a later EXTCOLOR overwrites and a later COLOR is passed over.
  bool extColor = false;
  // No count is asked for; the walk ends at the first index for which getAttributeAt does not
  // answer S_OK.
  for (LONG i = 0;; ++i) {
    ks::Bstr name, value;
    if (element->getAttributeAt(i, name.Out(), value.Out()) != S_OK) break;
    // A view into name, so it must not outlive this pass of the loop.
    const ks::wstring_view key = ks::BstrView(name.Get());
    ks::wstring text(ks::BstrView(value.Get()));
    if (key == u"ID") read.id = std::move(text);
    else if (key == u"NAME") read.name = std::move(text);
    else if (key == u"AssemblyRoot") read.assemblyRoot = std::move(text);
    else if (key == u"PARENTPATH") read.parentPath = std::move(text);
    else if (key == u"PATHTYPE") read.pathType = std::move(text);
    else if (key == u"EXTCOLOR") read.exterior = std::move(text), extColor = true;
    else if (key == u"COLOR" && !extColor) read.exterior = std::move(text);
    else if (key == u"INTCOLOR") read.interior = std::move(text);
    else if (key == u"TRANSPARENCY") read.transparency = std::move(text);
    else if (key == u"SHADING") read.shading = std::move(text);
  }
  return read;
}

// Up to `count` numbers separated by blanks, with a point as decimal
// separator whatever the locale; those that do not scan stay as they were.
void SceneXmlNumbers(const ks::wstring& text, float* values, int count) {
  const std::string narrow = ks::ToUtf8(text);
  const char* p = narrow.c_str();
  const char* end = p + narrow.size();
  for (int i = 0; i < count; ++i) {
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')) ++p;
    // std::from_chars takes a minus sign but not a plus sign, so the plus is stepped over here.
    if (p < end && *p == '+') ++p;
    float value = 0;
    const auto [next, error] = std::from_chars(p, end, value);
    // A failed scan ends the whole read, not just this number: "0.5 x 1" sets values[0] to 0.5 and
    // leaves values[1] and values[2] alone. Callers therefore fill the array with defaults first.
    if (error != std::errc()) return;
    values[i] = value;
    p = next;
  }
}

std::filesystem::path SceneXmlFsPath(const ks::wstring& path) { return std::filesystem::path(ks::ToUtf8(path)); }

// Gives one spelling per document so that ReadSceneGeometries can find an open document by plain
// comparison. weakly_canonical also accepts a path whose last parts do not exist; on an error the
// path is used as it came.
ks::wstring SceneXmlCanonical(const ks::wstring& path) {
  std::error_code error;
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(SceneXmlFsPath(path), error);
  return error ? path : ks::ToUtf16(canonical.string());
}

// The error_code overload keeps a missing or unreadable path from throwing; it simply counts as
// not a file.
bool SceneXmlIsFile(const ks::wstring& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(SceneXmlFsPath(path), error);
}

// Depth first, in the folder's order, links not followed: the first file
// named exactly `name`.
bool SceneXmlSearchFolder(const std::filesystem::path& folder, const std::string& name, bool subFolders, int depth,
                          ks::wstring& hit) {
  std::error_code error;
  // A folder that cannot be opened sets error, so the loop is not entered and the search goes on
  // elsewhere.
  std::filesystem::directory_iterator it(folder, error), end;
  for (; !error && it != end; it.increment(error)) {
    const std::filesystem::path entry = it->path();
    if (entry.string().size() >= kSceneXmlMaxPath) continue;
    // Passing links by keeps a link to a parent folder from sending the recursion round in a
    // circle.
    if (it->is_symlink(error)) continue;
    // Folders are sorted out before the name is compared, so a folder called like the wanted file
    // is searched but is not itself a hit.
    if (it->is_directory(error)) {
      if (subFolders && depth < kSceneXmlSearchDepth && SceneXmlSearchFolder(entry, name, true, depth + 1, hit))
        return true;
    } else if (entry.filename().string() == name) {
      hit = ks::ToUtf16(entry.string());
      return true;
    }
  }
  return false;
}

ks::wstring SceneXmlEnvironment(const WCHAR* name) {
  WCHAR value[kSceneXmlMaxPath + 1] = {};
  // When the buffer is too small, the call returns the size needed, terminator included: a value
  // of 300 characters gives 301, fails the test below and is treated like a variable that is not
  // set.
  const DWORD length = GetEnvironmentVariableW(name, value, kSceneXmlMaxPath + 1);
  return length > 0 && length <= kSceneXmlMaxPath ? ks::wstring(value) : ks::wstring();
}

// The searches of one scene read, by folder, sub-folder switch and name: a
// scene naming many files in one folder walks it once per name, not once
// per element; the settings are read once.
using SceneXmlSearchMemo = orbis3d::SceneSearchMemo;

// The optional tells "not read yet" from "read and empty", so an unset variable is also asked for
// once. The returned reference points into the memo and lasts until ReadSceneXml resets it.
const ks::wstring& SceneXmlSetting(std::optional<ks::wstring>& kept, const WCHAR* name) {
  if (!kept) kept = SceneXmlEnvironment(name);
  return *kept;
}

// The ORVANE_SEARCH_PATH folders, split at ";" from the left.
std::vector<ks::wstring> SceneXmlSearchFolders(SceneXmlSearchMemo& memo) {
  std::vector<ks::wstring> folders;
  ks::wstring rest = SceneXmlSetting(memo.searchPath, u"ORVANE_SEARCH_PATH");
  // An empty entry ends the list: "a;b;;c" gives a and b, because the rest then starts with ";". A
  // single ";" at the end does no harm, since the rest is then empty.
  while (!rest.empty() && rest[0] != u';') {
    const size_t cut = rest.find(u';');
    folders.push_back(rest.substr(0, cut));
    if (cut == ks::wstring::npos) break;
    rest.erase(0, cut + 1);
  }
  return folders;
}

// Tries the folders in order and stops at the first hit, so their order decides between files of
// the same name. hit is left untouched when nothing is found.
bool SceneXmlFindInFolders(const std::vector<ks::wstring>& folders, ks::wstring_view fileName, ks::wstring& hit,
                           SceneXmlSearchMemo& memo) {
  // Sub-folders are searched unless the setting is exactly "NO"; an unset variable means yes.
  const bool subFolders = SceneXmlSetting(memo.subFolders, u"ORVANE_SUB_FOLDERS") != u"NO";
  const std::string name = ks::ToUtf8(fileName);
  for (const ks::wstring& folder : folders) {
    if (folder.empty() || folder.size() >= kSceneXmlMaxPath + 1) continue;
    // The switch is part of the key because the same folder and name can give another answer with
    // sub-folders than without.
    const auto key = std::make_tuple(folder, subFolders, name);
    auto found = memo.hits.find(key);
    if (found == memo.hits.end()) {
      ks::wstring result;
      SceneXmlSearchFolder(SceneXmlFsPath(folder), name, subFolders, 0, result);
      // A miss is stored as an empty string, so a file that is nowhere to be found costs one walk
      // per folder and not one per element.
      found = memo.hits.emplace(key, result).first;
    }
    if (!found->second.empty()) {
      hit = found->second;
      return true;
    }
  }
  return false;
}

ks::wstring SceneXmlBaseName(ks::wstring_view path) {
  ks::wstring name(orbis3d::FileNamePart(path));
  const size_t dot = name.rfind(u'.');
  // Cuts at the last dot: "wheel.v2.qvm" gives "wheel.v2". A dot in first place is kept, so a name
  // such as ".qvm" does not become empty.
  if (dot != ks::wstring::npos && dot > 0) name.erase(dot);
  return name;
}

// Characters outside 1..127 left out (what an ANSI round trip keeps of a name).
ks::wstring SceneXmlAsciiOnly(const ks::wstring& path) {
  ks::wstring kept;
  for (WCHAR c : path)
    if (c >= 1 && c <= 127) kept.push_back(c);
  return kept;
}

// The document keeps its layout: a root holding only white space counts as
// a root without child nodes.
bool SceneXmlHasContent(IKsXmlNodeList* children, LONG count) {
  for (LONG i = 0; i < count; ++i) {
    ks::ComPtr<IKsXmlNode> child;
    children->get_item(i, child.Put());
    LONG type = 0;
    if (!child || FAILED(child->get_nodeType(&type))) continue;
    // Type 3 is a DOM text node. Any other readable kind of node, a comment included, counts as
    // content.
    if (type != 3) return true;
    const ks::wstring text = SceneXmlText(child.Get());
    if (text.find_first_not_of(u" \t\r\n") != ks::wstring::npos) return true;
  }
  return false;
}

}  // namespace

namespace orbis3d {

// The match is exact, case included. Two results are not display modes: -1 for "Hide", which
// ReadSceneGeometries turns into full transparency, and 0 for an unknown name, which it turns into
// "Smooth" with mode 1.
int ShadingNameCode(const ks::wstring& name) {
  static const std::pair<const char16_t*, int> kCodes[] = {
      {u"Hide", -1},       {u"Normal", 1},      {u"WireFrames", 2}, {u"TriangleMesh", 3},    {u"Smooth", 1},
      {u"HiddenLines", 4}, {u"Dots", 5},        {u"ShadedEdges", 6}, {u"FlatShading", 8},   {u"Shiny", 11},
      {u"SurfaceAnalysis", 12}, {u"Reflective", 14}};
  for (const auto& [text, code] : kCodes)
    if (name == text) return code;
  return 0;  // unknown: shown smooth
}

}  // namespace orbis3d

// Turns the text of a geometry element into a path to load. An empty result means the reference
// was refused and already reported. Outside a package it is not refused here: if the searches find
// nothing, the reference itself comes back and LoadDocument decides whether it can be read.
ks::wstring Orbis::ResolveGeometryFile(OX_LoadingContext* context, const ks::wstring& reference,
                                       const ks::wstring& pathType) {
  const ks::wstring_view fileName = orbis3d::FileNamePart(reference);
  ks::wstring hit;
  if (context->GetKind() == OX_LoadingContext::kObject && !packageStack_.empty()) {
    if (!orbis3d::IsPackageLocalReference(reference)) {
      ReportError(kSceneXmlGeometryRefused, u"Kestrane was not able to read geometry for \"" + reference +
                                                u"\": the name leaves the package.");
      return ks::wstring();
    }
    const ks::wstring entry = orbis3d::FindPackageEntry(packageEntries_, reference);
    // Entry names are relative to the package's folder, so the folder's path goes in front.
    if (!entry.empty()) return folder_->GetPath() + entry;
    // From here on just the file name counts; any folders in the reference are dropped for the
    // search.
    if (SceneXmlFindInFolders(SceneXmlSearchFolders(searchMemo_), fileName, hit, searchMemo_)) return hit;
    ReportError(kSceneXmlGeometryRefused, u"Kestrane was not able to read geometry for \"" + reference +
                                              u"\": the package holds no such entry.");
    return ks::wstring();
  }
  // With no scene open there is no document folder to start from.
  if (sceneStack_.empty()) return reference;
  ks::wstring document = sceneStack_.back();
  const size_t cut = document.find_last_of(u"/\\");
  // The separator stays on, so the reference can be appended directly: "C:/a/b.xml" gives "C:/a/".
  // Without a separator the folder is empty and the default search below is skipped.
  const ks::wstring folder = cut == ks::wstring::npos ? ks::wstring() : document.substr(0, cut + 1);
  // PATHTYPE picks what is tried first, not what is allowed: if the file is not there, the
  // searches below still run.
  if (pathType == u"ABSOLUTE" && SceneXmlIsFile(reference)) return reference;
  if (pathType == u"RELATIVE" && SceneXmlIsFile(folder + reference)) return folder + reference;
  // The scene's own folder comes before the ORVANE_SEARCH_PATH folders, so a file beside the
  // document wins over one of the same name elsewhere.
  if (SceneXmlSetting(searchMemo_.defaultSearch, u"ORVANE_DEFAULT_SEARCH") != u"NO" && !folder.empty() &&
      folder.size() <= kSceneXmlMaxPath && SceneXmlFindInFolders({folder}, fileName, hit, searchMemo_))
    return hit;
  if (SceneXmlFindInFolders(SceneXmlSearchFolders(searchMemo_), fileName, hit, searchMemo_)) return hit;
  return reference;
}

// Loads the document from the context's storage or from disk, then reads its blocks in a fixed
// order: metadata, geometry, part status, reference frames, markups, views, PMI data. A geometry
// element may bring LoadDocument, and through it this method, into play again, so state that must
// survive nesting is held in locals or on sceneStack_.
bool Orbis::ReadSceneXml(OX_LoadingContext* context, const WCHAR* source, long parentId, long* result) {
  ks::wstring path = source ? source : u"";
  auto report = [this](HRESULT code, const ks::wstring& text) { ReportError(code, text); };
  sceneDocument_.Reset();
  if (context->GetStorage()) {
    ks::ComPtr<IStream> stream;
    if (FAILED(context->GetStorage()->OpenStream(path.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0,
                                                 stream.Put())) ||
        !stream) {
      ReportError(kSceneXmlMissing, u"Kestrane cannot locate the XML scene description in the given storage.");
      return false;
    }
    sceneDocument_ = orbis3d::LoadXmlDomFromStream(stream.Get(), report, true);
  } else {
    // Opened just to see that the file exists and how big it is. The handle is closed before the
    // loader opens the file again by its path.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      ReportError(kSceneXmlMissing, u"Kestrane cannot locate the XML scene description.");
      return false;
    }
    LARGE_INTEGER size{};
    GetFileSizeEx(file, &size);
    CloseHandle(file);
    if (size.QuadPart < 10) {
      ReportError(kSceneXmlTooSmall, u"XML Scene description is invalid (size check).");
      return false;
    }
    // The layout between elements is kept, so a block kept unread goes back as it was.
    sceneDocument_ = orbis3d::LoadXmlDomFromFile(path.c_str(), report, true);
  }
  if (!sceneDocument_) return false;
  ks::ComPtr<IKsXmlDocument> document = sceneDocument_;  // a nested read replaces the member
  ks::ComPtr<IKsXmlElement> root;
  if (document->get_documentElement(root.Put()) != S_OK || !root ||
      (SceneXmlName(root.Get()) != u"ks:OXSCENE" && SceneXmlName(root.Get()) != u"OXSCENE")) {
    ReportError(kSceneXmlNoRoot, u"Scene description XML parsing error. Missing <OXSCENE>.");
    return false;
  }
  if (sceneStack_.empty()) searchMemo_ = {};  // a new load sees the folders and settings as they are now
  // The top of this stack also gives ResolveGeometryFile the folder that relative references start
  // from, so the push must come before the geometry is read.
  sceneStack_.push_back(SceneXmlCanonical(path));
  // Pops on every way out of the method, the early failures below included; an entry left behind
  // would make a later load of the same document look like one that includes itself.
  struct PopScene {
    std::vector<ks::wstring>& stack;
    ~PopScene() { stack.pop_back(); }
  } pop{sceneStack_};

  const orbis3d::SceneBlocks blocks = orbis3d::CollectSceneBlocks(root.Get());
  ReadSceneMetadata(blocks);
  // Stops here when the geometry read gives false: part status, frames, markups, views and PMI
  // data are then not read.
  if (!ReadSceneGeometries(context, root.Get(), parentId, result)) return false;
  VARIANT_BOOL applied = VARIANT_FALSE;
  scene_->Kernel3()->LoadSGStatusFromOXXmlScene(root.Get(), &applied);
  ReadSceneReferenceFrames(blocks);
  ReadSceneMarkups(blocks);
  SetProgress(99.0f);

  // The views are read into the control's views; elements no module reads
  // (and view spellings the views reader does not take) stay as they were read.
  for (const auto& [name, child] : blocks) {
    // Blocks of the other sections, and ks:METADATA, are passed over without a copy being kept.
    const orbis3d::SceneSection section = orbis3d::SceneSectionOf(name);
    if ((section != orbis3d::SceneSection::kViews && section != orbis3d::SceneSection::kOther) ||
        name == u"ks:METADATA")
      continue;
    if (name == u"ks:PSTATE" || name == u"VIEW" || name == u"PSTATE" || name == u"PROPERTYSTATE") {
      ks::ComPtr<IKsXmlElement> view;
      if (SUCCEEDED(child->QueryInterface(ks::IidOf<IKsXmlElement>(), view.PutVoid())) && view)
        ReadSceneView(context, view.Get());
      continue;
    }
    KeepSceneBlock(child.Get(), name,
                   section == orbis3d::SceneSection::kViews ? u"the views reader does not take this spelling"
                                                            : u"no module reads it");
  }
  // Runs last, and a failure makes the whole read fail although geometry, markups and views are
  // already in the scene.
  if (!ReadScenePmiData(context, blocks)) {
    ReportError(kSceneXmlNoRoot, u"Scene description XML parsing error. Missing <PMIDATA>.");
    return false;
  }
  return true;
}

// For each geometry element: resolve the reference, refuse loops and too deep nesting, choose the
// node to hang it on, import it, then record it in sceneGeometries_ and apply its look. An element
// that fails is skipped, not fatal.
bool Orbis::ReadSceneGeometries(OX_LoadingContext* context, IKsXmlElement* root, long parentId, long* result) {
  ks::ComPtr<IKsXmlNodeList> children;
  root->get_childNodes(children.Put());
  LONG count = 0;
  if (children) children->get_length(&count);
  if (!SceneXmlHasContent(children.Get(), count)) {
    ReportError(kSceneXmlEmpty, u"3D scene is empty (XML).");
    return false;
  }
  // A document with this INFO mark gets no assembly of its own per element, whatever AssemblyRoot
  // says.
  const bool oldFormat = SceneXmlAttribute(root, u"INFO").find(u"Panoptic 4.0") != ks::wstring::npos;
  bool outcome = false;
  for (LONG i = 0; i < count; ++i) {
    // Moves from 97 towards 98 over all child nodes, text included: with four children the steps
    // are 97, 97.25, 97.5 and 97.75. ReadSceneXml then sets 99.
    SetProgress(97.0f + float(i) / float(count));
    ks::ComPtr<IKsXmlNode> node;
    children->get_item(i, node.Put());
    LONG type = 0;
    if (!node || FAILED(node->get_nodeType(&type)) || type != 1) continue;  // the layout's text
    const ks::wstring name = SceneXmlName(node.Get());
    if (name != u"ks:GEOMETRY" && name != u"GEOMETRY") continue;
    ks::ComPtr<IKsXmlElement> element;
    if (FAILED(node->QueryInterface(ks::IidOf<IKsXmlElement>(), element.PutVoid())) || !element) continue;

    const SceneXmlGeometryAttributes attributes = SceneXmlReadGeometryAttributes(element.Get());
    // The user ID is taken from ID, then NAME, and failing both from the resolved file's name
    // without its extension.
    ks::wstring id = attributes.id.empty() ? attributes.name : attributes.id;
    const ks::wstring& assemblyRoot = attributes.assemblyRoot;
    const ks::wstring& parentPath = attributes.parentPath;
    const ks::wstring& pathType = attributes.pathType;
    const ks::wstring& exterior = attributes.exterior;
    const ks::wstring& interior = attributes.interior;
    const ks::wstring& transparency = attributes.transparency;
    const ks::wstring& shading = attributes.shading;
    const ks::wstring reference = SceneXmlText(node.Get());

    // An element without text is not resolved, so nothing is reported for it; it goes straight to
    // the failure branch below.
    ks::wstring resolved = reference.empty() ? reference : ResolveGeometryFile(context, reference, pathType);
    bool imported = false;
    long nodeId = -1;
    long modelId = -1;
    if (!reference.empty() && !resolved.empty()) {
      if (id.empty()) id = SceneXmlBaseName(resolved);
      context->SetGeometryName(id.c_str());
      // Only a scene description or a package can include its own document.
      bool refused = false;
      if (orbis3d::DocumentKind(resolved) != orbis3d::kOrbisOtherDocument) {
        const ks::wstring canonical = SceneXmlCanonical(resolved);
        // Looks at the whole chain of open documents, not just the parent, so A including B
        // including A is caught as well. sceneStack_ already holds canonical paths; the package
        // paths are brought to that form here.
        for (const ks::wstring& open : sceneStack_) refused |= open == canonical;
        for (const ks::wstring& open : packageStack_) refused |= SceneXmlCanonical(open) == canonical;
      }
      if (refused) {
        ReportError(kSceneXmlGeometryRefused,
                    u"Kestrane was not able to read geometry for \"" + reference + u"\": the document includes itself.");
      } else if (orbis3d::DocumentKind(resolved) != orbis3d::kOrbisOtherDocument &&
                 sceneStack_.size() >= kSceneXmlMaxDepth) {
        ReportError(kSceneXmlGeometryRefused, u"Kestrane was not able to read geometry for \"" + reference +
                                                  u"\": documents nest deeper than 8 levels.");
      } else {
        // An absent AssemblyRoot means yes. Any text other than exactly "true" means no.
        const bool asAssembly = (assemblyRoot.empty() || assemblyRoot == u"true") && !oldFormat;
        if (asAssembly) {
          nodeId = scene_->CreateNamedAssembly(id.c_str());
        } else if (parentId > 0) {
          nodeId = parentId;
          ks::Bstr parentName;
          if (!parentPath.empty() && scene_->GetFullNodeName(int(parentId), parentName.Out())) {
            // Starting at index 2 skips a leading slash and so finds the end of the first path
            // part, which the parent's full name replaces: "/Root/Arm" has its slash at 5, the
            // tail is "/Arm", and with parent "/Scene/Car" the lookup is for "/Scene/Car/Arm".
            const size_t slash = parentPath.find(u'/', 2);
            const ks::wstring tail = slash == ks::wstring::npos ? parentPath : parentPath.substr(slash);
            const int found = scene_->GetNodeIdFromPath((ks::wstring(ks::BstrView(parentName.Get())) + tail).c_str());
            // If that path is not in the scene, the geometry hangs on the parent itself.
            if (found >= 1) nodeId = found;
          }
        } else {
          nodeId = parentPath.empty() ? 0 : scene_->GetNodeIdFromPath(parentPath.c_str());
        }
        ks::Bstr file(resolved.c_str());
        // For a scene description this leads back into ReadSceneXml, which replaces sceneDocument_
        // and adds a level to sceneStack_.
        imported = LoadDocument(context, file, -1, nodeId, &modelId, nullptr);
        // The second tries are for elements without PATHTYPE; one that states it gets a single
        // attempt.
        if (!imported && pathType.empty()) {
          const ks::wstring ascii = SceneXmlAsciiOnly(resolved);
          // Tried again only if dropping characters changed the path; otherwise the same load
          // would just fail twice.
          if (ascii != resolved) {
            ks::Bstr retry(ascii.c_str());
            imported = LoadDocument(context, retry, -1, nodeId, &modelId, nullptr);
          }
          // Last resort inside a package when no parent node was found: the first .qvm entry at
          // the package's top level. Just that one is tried, whether or not it loads.
          if (!imported && nodeId < 1 && context->GetKind() == OX_LoadingContext::kObject) {
            for (const ks::wstring& entry : packageEntries_) {
              const ks::wstring lower = entry.size() >= 4 ? entry.substr(entry.size() - 4) : ks::wstring();
              if (entry.find(u'/') != ks::wstring::npos || (lower != u".qvm" && lower != u".QVM")) continue;
              ks::Bstr fallback((folder_->GetPath() + entry).c_str());
              imported = LoadDocument(context, fallback, -1, nodeId, &modelId, nullptr);
              break;
            }
          }
        }
      }
    }
    if (!imported) {
      // The outcome follows the order of the elements: after a success, a failed element without
      // PATHTYPE turns it back to false, while a failed one with PATHTYPE leaves it true.
      if (pathType.empty()) outcome = false;
      continue;
    }
    // The caller gets the model of the last element imported; if none was, *result is not written.
    outcome = true;
    *result = modelId;
    orbis3d::OX_SceneGeometry entry;
    entry.resolvedPath = resolved;
    entry.fileName = ks::wstring(orbis3d::FileNamePart(resolved));
    entry.id = id;
    entry.nodeId = nodeId;
    entry.assemblyRoot = (assemblyRoot.empty() || assemblyRoot == u"true") && !oldFormat;
    // The node's colours, transparency, mode and user ID go straight to the
    // kernel through the scene link (no node events during a load).
    const bool toNode = nodeId >= 0;
    if (toNode && !id.empty()) RecordNodeUserId(id, nodeId);
    if (exterior.size() >= 3) {
      // Missing components stay 0, so "1 0.5" gives (1, 0.5, 0).
      float c[3] = {0, 0, 0};
      SceneXmlNumbers(exterior, c, 3);
      entry.exteriorColor = GL_Color(c[0], c[1], c[2]);
    }
    if (interior.size() >= 3) {
      float c[3] = {0, 0, 0};
      SceneXmlNumbers(interior, c, 3);
      entry.interiorColor = GL_Color(c[0], c[1], c[2]);
    }
    // -1 stands for "not given" and is passed on as such to ApplyGeometryLook.
    float nodeTransparency = -1.0f;
    if (transparency.size() < 2) {
      entry.transparency = -1.0f;
    } else {
      float t = 0;
      SceneXmlNumbers(transparency, &t, 1);
      // Held to 0..1: "1.5" becomes 1 and "-0.2" becomes 0, which also keeps a given value apart
      // from the -1 above.
      entry.transparency = nodeTransparency = t < 0 ? 0.0f : (t > 1 ? 1.0f : t);
    }
    if (shading.size() >= 2) {
      const int code = orbis3d::ShadingNameCode(shading);
      entry.shadingName = code == 0 ? ks::wstring(u"Smooth") : shading;
      if (code == -1) {
        // "Hide" overrides a TRANSPARENCY attribute and sets no display mode.
        entry.transparency = nodeTransparency = 1.0f;
      } else {
        entry.displayMode = code == 0 ? 1 : code;
        if (toNode) scene_->SetShadeMode(int(nodeId), entry.displayMode);
      }
    }
    // Comes after the shading step because "Hide" may have changed nodeTransparency.
    if (toNode) ApplyGeometryLook(nodeId, entry.exteriorColor, entry.interiorColor, nodeTransparency);
    sceneGeometries_.push_back(std::move(entry));
  }
  return outcome;
}
