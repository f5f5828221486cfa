/*
 * Builds XML one element at a time, either as nodes of a document tree or, when markup_ is set, as
 * streamed markup. The stack of open elements is the shared state: BeginElement pushes an entry,
 * the attribute, text and comment calls work on the top one, and EndElement joins the top to the
 * entry below. Closing the outermost element of a tree that has an output path also writes the
 * prologue, if the file was not loaded, and saves. Numbers are formatted in local buffers and
 * reach either form through two helpers. Calls without an open element return false or null, while
 * failures of the XML layer go to VelCheck.
 */
#include "utility/vel_xml_serializer.h"

#include <charconv>

#include "platform/base/winerror.h"
#include "platform/xml/fragment_scope.h"
#include "platform/xml/markup_element.h"
#include "platform/xml/native.h"
#include "platform/xml/tree_builder.h"
#include "utility/vel_com_error.h"
#include "utility/vel_number_text.h"

#ifndef KESTRANE_LEGAL_NOTICE
#define KESTRANE_LEGAL_NOTICE u"Kestrane - Copyright (c) Orvane. All rights reserved."
#endif

namespace {

// Null text becomes an empty string, so optional text can be passed on without a test by the
// caller.
ks::Bstr B(const WCHAR* text) { return text ? ks::Bstr(text) : ks::Bstr(u""); }
ks::Bstr B(ks::wstring_view text) { return ks::Bstr(text); }

ks::wstring NodeName(IKsXmlNode* node) {
  ks::Bstr name;
  node->get_nodeName(name.Out());
  return name.Str();
}

}  // namespace

// A current fragment scope lends its document, so elements made here belong to the same document
// as their later parent and can be linked without a copy. With no scope the writer makes a
// document of its own.
VelXmlSerializer::VelXmlSerializer(int baseIndent) : baseIndent_(baseIndent) {
  document_ = ks::xml::FragmentScope::Current();
  sharedDocument_ = document_ != nullptr;
  if (!sharedDocument_) NewDocument();
}

VelXmlSerializer::VelXmlSerializer(const WCHAR* outputPath) { Reset(outputPath); }

// No document is made here. The methods below take a non-null markup_ as the sign to stream, and
// document_ stays null.
VelXmlSerializer::VelXmlSerializer(int baseIndent, Streamed)
    : baseIndent_(baseIndent), markup_(std::make_unique<ks::xml::MarkupWriter>()) {}

VelXmlSerializer::~VelXmlSerializer() = default;

void VelXmlSerializer::NewDocument() {
  document_ = nullptr;
  sharedDocument_ = false;
  rootInDocument_ = false;
  // On failure there is no document to work with: Reset then reports false and BeginElement
  // refuses.
  if (FAILED(KsXmlCreateDocument(document_.Put()))) return;
  // Indentation is made of text nodes holding only white space, so the document has to keep them.
  document_->put_preserveWhiteSpace(VARIANT_TRUE);
}

// Turns any writer, streamed ones included, back into an empty tree writer with its own document.
// baseIndent_ and useStyleSheet keep their values; clearing the style sheet text is enough, as
// WritePrologue wants both the flag and a text.
bool VelXmlSerializer::Reset(const WCHAR* outputPath) {
  markup_.reset();
  NewDocument();
  stack_.clear();
  loaded_ = false;
  encoding_ = u"UTF-8";
  styleSheet.clear();
  // A path over the limit is kept whole so that saving fails loudly
  // instead of writing to a cut name.
  outputPath_ = ks::wstring(ks::WView(outputPath));
  return document_ && outputPath_.size() <= kMaxPath;
}

// Reads into a local document first, so a failed load leaves the present document, path and flags
// as they were.
bool VelXmlSerializer::Load(const WCHAR* path) {
  if (!path || markup_) return false;
  ks::ComPtr<IKsXmlDocument> doc;
  if (FAILED(KsXmlCreateDocument(doc.Put()))) return false;
  doc->put_preserveWhiteSpace(VARIANT_TRUE);
  VARIANT_BOOL ok = VARIANT_FALSE;
  // S_FALSE counts as success for FAILED, so the result is compared with S_OK itself and the flag
  // is tested too.
  if (doc->load(B(path), &ok) != S_OK || !ok) return false;
  document_ = doc;
  sharedDocument_ = false;
  rootInDocument_ = false;
  outputPath_ = ks::wstring(ks::WView(path));
  // Closing the outermost element now saves back to the path just read and adds no second
  // prologue.
  loaded_ = true;
  return true;
}

void VelXmlSerializer::SetStyleSheet(const WCHAR* href) {
  // A longer reference is cut to kMaxStyleSheet characters. An empty one writes no instruction
  // even though the flag is set.
  styleSheet = ks::wstring(ks::WView(href).substr(0, kMaxStyleSheet));
  useStyleSheet = true;
}

// Makes the node object on first use and keeps it in the entry, so elements that nobody asks for
// cost no wrapper. The returned pointer is owned by the entry: hold a reference before popping it.
IKsXmlNode* VelXmlSerializer::ObjectOf(OpenElement& open) {
  if (!open.node) open.node = ks::xml::NodeObjectOf(open.native);
  return open.node.Get();
}

ks::ComPtr<IKsXmlNode> VelXmlSerializer::GetCurrentElement() const {
  // A streamed writer has no nodes to hand out, so it answers null even with elements open.
  return stack_.empty() || markup_ ? nullptr : ks::xml::NodeObjectOf(stack_.back().native);
}

bool VelXmlSerializer::BeginElement(const WCHAR* name, const WCHAR* namespaceUri) {
  if ((!document_ && !markup_) || !name) return false;
  // Must come before the push, because the line break and tabs belong to the future parent's
  // content. With one element open and baseIndent_ 0 the parent gets a line break and one tab;
  // with none open nothing is written.
  WriteIndent(0);
  const bool first = stack_.empty();
  // The namespace is the entry's own, or the one of the entry below.
  OpenElement& open = stack_.emplace_back();
  // uriOf is the index of the entry that holds the namespace text, at first the entry itself. If
  // entry 0 has a URI, entries 1 and 2 begun without one both get uriOf 0, so no text is copied
  // and no chain is walked. The index never points above its own entry, so popping cannot leave it
  // without a target.
  open.uriOf = stack_.size() - 1;
  if (namespaceUri) open.ownUri = namespaceUri;
  else if (!first) open.uriOf = stack_[stack_.size() - 2].uriOf;
  if (markup_) {
    if (SUCCEEDED(markup_->Begin(ks::wstring_view(name), stack_[open.uriOf].ownUri))) return true;
    // The failed element leaves the stack, so the caller must not close it. The indentation
    // written above stays in the parent.
    stack_.pop_back();
    return false;
  }
  if (FAILED(ks::xml::BuildElement(document_.Get(), ks::wstring_view(name), stack_[open.uriOf].ownUri, &open.native)) ||
      !open.native) {
    stack_.pop_back();
    return false;
  }
  // A file's root joins the document at once: the parts appended to it
  // then meet their final namespaces, and closing it has no tree to walk.
  if (first && outputPath_.size() >= 2 && !loaded_ && !sharedDocument_)
    if (ks::ComPtr<IKsXmlElement> root = ks::ComPtr<IKsXmlNode>(ObjectOf(open)).As<IKsXmlElement>())
      rootInDocument_ = SUCCEEDED(document_->putref_documentElement(root.Get()));
  return true;
}

// Returns the parent that is current again, not the element closed. In a tree the outermost
// element stays on the stack after closing, so it can still be handed out by GetRootElement; a
// streamed writer pops it as well.
ks::ComPtr<IKsXmlNode> VelXmlSerializer::EndElement() {
  if (stack_.empty()) return nullptr;
  if (markup_) return EndStreamedElement();
  if (stack_.size() >= 2) {
    // An element from BeginElement has no parent while it is nested and open. It is linked only
    // here, once its own content is complete, so its pointer has to be taken before the entry
    // goes.
    xmlNode* closed = stack_.back().native;
    // A node made current from another document may hold the only reference
    // on that document.
    const ks::ComPtr<IKsXmlNode> closedObject = stack_.back().node;
    stack_.pop_back();
    OpenElement& parent = stack_.back();
    if (closed->doc == parent.native->doc)
      VelCheck(ks::xml::BuildAppend(parent.native, closed));
    else  // a node of another document joins as a copy
      VelCheck(ObjectOf(parent)->appendChild(ks::xml::NodeObjectOf(closed).Get(), nullptr));
    return ObjectOf(parent);
  }
  // A path of fewer than two characters counts as no file: the outermost element is then only
  // handed back.
  if (outputPath_.size() >= 2) {
    if (loaded_) {
      AddText(u"\n");
    } else {
      // The prologue goes in first, then the break before the root's closing tag. With one entry,
      // baseIndent_ 0 and -1 extra the level is 0, so the closing tag starts without a tab.
      WritePrologue();
      WriteIndent(-1);
    }
    // BeginElement joins only the root of a fresh document. For a loaded file, or a node given to
    // SetCurrentElement, this is the step that makes it the document element.
    if (auto root = ks::ComPtr<IKsXmlNode>(ObjectOf(stack_.back())).As<IKsXmlElement>())
      VelCheck(document_->putref_documentElement(root.Get()));
    Save();
  }
  return ObjectOf(stack_.back());
}

ks::ComPtr<IKsXmlNode> VelXmlSerializer::CloseElement() {
  if (stack_.size() == 1) return EndElement();  // the outermost hands itself back
  // Fetched before the pop, since EndElement returns the parent. In a streamed writer it is null
  // for a nested element.
  ks::ComPtr<IKsXmlNode> element = GetCurrentElement();
  EndElement();
  return element;
}

ks::ComPtr<IKsXmlNode> VelXmlSerializer::EndStreamedElement() {
  VelCheck(markup_->End());
  stack_.pop_back();
  // Inner elements exist only as markup so far. When the last one closes, the whole markup is
  // taken from the writer and wrapped as a single element.
  if (!stack_.empty()) return nullptr;
  ks::ComPtr<IKsXmlElement> element;
  VelCheck(ks::xml::NewMarkupElement(markup_->Take(), false, element.Put()));
  return element;
}

ks::ComPtr<IKsXmlElement> VelXmlSerializer::GetRootElement() {
  while (stack_.size() > 1) EndElement();
  // Streaming closes the outermost element too and so empties the stack; a second call returns
  // null.
  if (markup_) return stack_.empty() ? nullptr : EndElement().As<IKsXmlElement>();
  ks::ComPtr<IKsXmlElement> root;
  // A shared document's element belongs to the writer that owns it.
  if (document_ && !sharedDocument_) document_->get_documentElement(root.Put());
  // With a borrowed document, or one that has no element yet, the writer's own outermost element
  // is the answer.
  if (!root && !stack_.empty()) root = ks::ComPtr<IKsXmlNode>(ObjectOf(stack_.front())).As<IKsXmlElement>();
  return root;
}

void VelXmlSerializer::WritePrologue() {
  // Before the root when it is there already.
  ks::ComPtr<IKsXmlNode> root = rootInDocument_ && !stack_.empty() ? ObjectOf(stack_.front()) : nullptr;
  // Inserting before a null reference appends at the end, so the same call serves a root already
  // in the document and one that joins after the prologue. The order of the calls below is the
  // order in the file.
  auto appendToDocument = [&](ks::ComPtr<IKsXmlNode> node) {
    VelCheck(document_->insertBefore(node.Get(), root.Get(), nullptr));
  };
  ks::ComPtr<IKsXmlNode> node;
  VelCheck(document_->createProcessingInstruction(
      B(u"xml"), B(u"version='1.0' encoding='" + encoding_ + u"'"), node.Put()));
  appendToDocument(node);
  if (useStyleSheet && !styleSheet.empty()) {
    const ks::wstring href = styleSheet.substr(0, kMaxStyleSheet);
    VelCheck(document_->createProcessingInstruction(B(u"xml-stylesheet"),
                                                    B(u"type=\"text/xsl\" href=\"" + href + u"\""), node.Put()));
    appendToDocument(node);
  }
  VelCheck(document_->createComment(B(kGeneratedComment), node.Put()));
  appendToDocument(node);
  VelCheck(document_->createComment(B(KESTRANE_LEGAL_NOTICE), node.Put()));
  appendToDocument(node);
}

void VelXmlSerializer::Save() {
  // Load stores its path without a length test and a caller may pass over the false from Reset, so
  // the limit is enforced again before writing.
  if (outputPath_.size() > kMaxPath) VelCheck(HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE));
  VelCheck(document_->save(B(outputPath_)));
}

// Makes an existing node the top entry, so the following calls write into it. The entry holds a
// reference on the node as long as it is on the stack.
bool VelXmlSerializer::SetCurrentElement(IKsXmlNode* node) {
  if (markup_) return false;
  xmlNode* native = ks::xml::NativeNode(node);
  if (!native) return false;
  OpenElement& open = stack_.emplace_back();
  open.native = native;
  open.node = node;
  ks::Bstr uri;
  node->get_namespaceURI(uri.Out());
  // The node's own namespace is recorded, even an empty one, so elements begun inside it inherit
  // from it and not from the entry below.
  open.ownUri = uri.Str();
  open.uriOf = stack_.size() - 1;
  return true;
}

// Returns a view into one static string, so indenting allocates nothing and the view outlives the
// call. Level 3 gives the line break and three tabs, a negative level just the break, and levels
// above kMaxIndent are held at that many tabs.
ks::wstring_view VelXmlSerializer::IndentText(int level) {
  static const ks::wstring kIndents = u"\n" + ks::wstring(kMaxIndent, u'\t');
  const size_t tabs = static_cast<size_t>(level <= 0 ? 0 : level < kMaxIndent ? level : kMaxIndent);
  return ks::wstring_view(kIndents).substr(0, tabs + 1);
}

void VelXmlSerializer::WriteIndent(int extraLevels) {
  if (stack_.empty()) return;
  // The depth is the number of open elements plus baseIndent_ and the extra levels: two open, a
  // base of 1 and no extra make three tabs.
  const ks::wstring_view indent = IndentText(extraLevels + static_cast<int>(stack_.size()) + baseIndent_);
  if (markup_) VelCheck(markup_->Text(indent));
  else if (document_) VelCheck(ks::xml::BuildText(stack_.back().native, indent));
}

bool VelXmlSerializer::AddText(const WCHAR* text) {
  if (stack_.empty() || (!document_ && !markup_)) return false;
  if (markup_) VelCheck(markup_->Text(ks::WView(text)));
  else VelCheck(ks::xml::BuildText(stack_.back().native, ks::WView(text)));
  return true;
}

bool VelXmlSerializer::AddCData(const WCHAR* text) {
  if (stack_.empty() || (!document_ && !markup_)) return false;
  // Streaming has no CDATA form, so this raises an error; false stays reserved for a call with
  // nothing to write into.
  if (markup_) throw VelComError(E_NOTIMPL);
  VelCheck(ks::xml::BuildCData(stack_.back().native, ks::WView(text)));
  return true;
}

bool VelXmlSerializer::AddComment(const WCHAR* text) {
  if (stack_.empty() || (!document_ && !markup_)) return false;
  // The two calls leave a line holding only tabs above the comment, which sets it apart from what
  // precedes it.
  WriteIndent(0);
  WriteIndent(0);
  if (markup_) {
    VelCheck(markup_->Comment(ks::WView(text)));
    return true;
  }
  ks::ComPtr<IKsXmlNode> node;
  VelCheck(document_->createComment(B(text), node.Put()));
  VelCheck(ObjectOf(stack_.back())->appendChild(node.Get(), nullptr));
  return true;
}

bool VelXmlSerializer::AppendNode(IKsXmlNode* node) {
  if (!node || stack_.empty()) return false;
  WriteIndent(0);
  if (markup_) {
    VelCheck(markup_->AppendNode(node));
    return true;
  }
  VelCheck(ObjectOf(stack_.back())->appendChild(node, nullptr));
  return true;
}

namespace {

// Matches the default declaration and prefixed ones such as xmlns:a, but not a longer name that
// merely starts with the same letters.
bool IsDeclaration(ks::wstring_view name) { return name == u"xmlns" || name.starts_with(u"xmlns:"); }

}  // namespace

bool VelXmlSerializer::SetAttribute(const WCHAR* name, const WCHAR* value) {
  return SetAttributeText(name, ks::WView(value));
}

bool VelXmlSerializer::SetAttributeBstr(const WCHAR* name, BSTR value) {
  return SetAttributeText(name, ks::BstrView(value));
}

bool VelXmlSerializer::SetAttributeText(const WCHAR* name, ks::wstring_view value) {
  if (markup_) {
    if (stack_.empty() || !name) return false;
    VelCheck(markup_->Attribute(ks::WView(name), value));
    return true;
  }
  xmlNode* element = stack_.empty() ? nullptr : stack_.back().native;
  // SetCurrentElement can put a node of another type on top, and only elements carry attributes.
  if (!element || element->type != XML_ELEMENT_NODE || !name) return false;
  VelCheck(ks::xml::BuildAttribute(element, ks::wstring_view(name), value));
  if (IsDeclaration(ks::WView(name))) {
    // The element's own name may have changed namespace; its children-to-be
    // take the one it has now.
    OpenElement& open = stack_.back();
    open.ownUri = element->ns && element->ns->href ? ks::ToUtf16(reinterpret_cast<const char*>(element->ns->href))
                                                   : ks::wstring();
    // The entry may have pointed to an ancestor until now. Without this step children would go on
    // taking the ancestor's namespace.
    open.uriOf = stack_.size() - 1;
  }
  return true;
}

// A number's text (ASCII) as an attribute value: a streamed writer takes
// it as it is, a tree its UTF-16 form.
bool VelXmlSerializer::SetAttributeNumber(const WCHAR* name, const char* text, size_t size) {
  // The text is ASCII, so widening it character by character gives correct UTF-16.
  if (!markup_) return SetAttributeText(name, ks::wstring(text, text + size));
  if (stack_.empty() || !name) return false;
  VelCheck(markup_->AttributeAscii(ks::WView(name), std::string_view(text, size)));
  return true;
}

bool VelXmlSerializer::SetNumberText(const char* text, size_t size) {
  if (!markup_) return SetText(ks::wstring(text, text + size));
  if (stack_.empty()) return false;
  VelCheck(markup_->ReplaceTextAscii(std::string_view(text, size)));
  return true;
}

namespace {

// "%d" and "%lu": what VelFormatInt writes.
template <class Integer>
size_t IntegerText(Integer value, char (&out)[24]) {
  // The longest 32-bit value, -2147483648, has 11 characters, so 24 are ample and the conversion
  // cannot fail. No terminator is written, which is why the length is returned.
  return static_cast<size_t>(std::to_chars(out, out + sizeof out, value).ptr - out);
}

}  // namespace

bool VelXmlSerializer::SetAttributeInt(const WCHAR* name, INT value) {
  char text[24];
  return SetAttributeNumber(name, text, IntegerText(value, text));
}

bool VelXmlSerializer::SetAttributeULong(const WCHAR* name, ULONG value) {
  char text[24];
  return SetAttributeNumber(name, text, IntegerText(value, text));
}

bool VelXmlSerializer::SetAttributeDouble(const WCHAR* name, double value) {
  char text[kVelDoublesRoom];
  return SetAttributeNumber(name, text, VelFormatDoubles({value}, text));
}

bool VelXmlSerializer::SetAttributeDouble3(const WCHAR* name, double a, double b, double c) {
  char text[kVelDoublesRoom];
  return SetAttributeNumber(name, text, VelFormatDoubles({a, b, c}, text));
}

bool VelXmlSerializer::SetText(ks::wstring_view text) {
  if (stack_.empty()) return false;
  if (markup_) VelCheck(markup_->ReplaceText(text));
  else VelCheck(ks::xml::BuildNodeText(stack_.back().native, text));
  return true;
}

bool VelXmlSerializer::SetNodeText(const WCHAR* text) { return SetText(ks::WView(text)); }
bool VelXmlSerializer::SetNodeTextBstr(BSTR text) { return SetText(ks::BstrView(text)); }

bool VelXmlSerializer::WriteInt(INT value) {
  char text[24];
  return SetNumberText(text, IntegerText(value, text));
}

bool VelXmlSerializer::WriteDouble(double value) {
  char text[kVelDoublesRoom];
  return SetNumberText(text, VelFormatDoubles({value}, text));
}

bool VelXmlSerializer::WriteDouble2(double a, double b) {
  char text[kVelDoublesRoom];
  return SetNumberText(text, VelFormatDoubles({a, b}, text));
}

bool VelXmlSerializer::WriteDouble3(double a, double b, double c) {
  char text[kVelDoublesRoom];
  return SetNumberText(text, VelFormatDoubles({a, b, c}, text));
}

bool VelXmlSerializer::WriteDouble4(double a, double b, double c, double d) {
  // Four values are the most that these calls format into a buffer of kVelDoublesRoom.
  char text[kVelDoublesRoom];
  return SetNumberText(text, VelFormatDoubles({a, b, c, d}, text));
}

void VelXmlSerializer::RemoveChildrenExcept(IKsXmlNode* parent, const WCHAR* keep) {
  // A null name matches nothing, so passing null removes all children.
  RemoveChildrenExcept(parent, {keep});
}

void VelXmlSerializer::RemoveChildrenExcept(IKsXmlNode* parent, std::initializer_list<const WCHAR*> keep) {
  if (!parent) return;
  ks::ComPtr<IKsXmlNode> child;
  parent->get_firstChild(child.Put());
  while (child) {
    ks::ComPtr<IKsXmlNode> next;
    // The sibling is fetched first, because a removed child no longer leads to the next one.
    child->get_nextSibling(next.Put());
    const ks::wstring name = NodeName(child.Get());
    bool kept = false;
    // Under DOM naming text nodes are called #text, so the indentation between elements is removed
    // too unless that name is listed.
    for (const WCHAR* k : keep) kept = kept || (k && !name.empty() && name == ks::WView(k));
    if (!kept) VelCheck(parent->removeChild(child.Get(), nullptr));
    child = next;
  }
}

ks::wstring GetXmlAttributeText(IKsXmlNode* node, const WCHAR* name) {
  if (!node || !name) return {};
  ks::ComPtr<IKsXmlElement> element;
  // Only elements have attributes; text, comments and other nodes end here with an empty string.
  if (FAILED(node->QueryInterface(ks::IidOf<IKsXmlElement>(), element.PutVoid()))) return {};
  ks::Bstr value;
  element->getAttribute(B(name), value.Out());
  return value.Str();
}
