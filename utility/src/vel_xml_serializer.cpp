#include "utility/vel_xml_serializer.h"

#include "platform/base/winerror.h"
#include "platform/xml/fragment_scope.h"
#include "utility/vel_com_error.h"
#include "utility/vel_number_text.h"

#ifndef KESTRANE_LEGAL_NOTICE
#define KESTRANE_LEGAL_NOTICE u"Kestrane - Copyright (c) Orvane. All rights reserved."
#endif

namespace {

ks::Bstr B(const WCHAR* text) { return text ? ks::Bstr(text) : ks::Bstr(u""); }
ks::Bstr B(ks::wstring_view text) { return ks::Bstr(text); }

ks::wstring NodeName(IKsXmlNode* node) {
  ks::Bstr name;
  node->get_nodeName(name.Out());
  return name.Str();
}

}  // namespace

VelXmlSerializer::VelXmlSerializer(int baseIndent) : baseIndent_(baseIndent) {
  document_ = ks::xml::FragmentScope::Current();
  sharedDocument_ = document_ != nullptr;
  if (!sharedDocument_) NewDocument();
}

VelXmlSerializer::VelXmlSerializer(const WCHAR* outputPath) { Reset(outputPath); }

VelXmlSerializer::~VelXmlSerializer() = default;

void VelXmlSerializer::NewDocument() {
  document_ = nullptr;
  sharedDocument_ = false;
  rootInDocument_ = false;
  if (FAILED(KsXmlCreateDocument(document_.Put()))) return;
  document_->put_preserveWhiteSpace(VARIANT_TRUE);
}

bool VelXmlSerializer::Reset(const WCHAR* outputPath) {
  NewDocument();
  current_ = nullptr;
  stack_.clear();
  loaded_ = false;
  encoding_ = u"UTF-8";
  styleSheet.clear();
  // A path over the limit is kept whole so that saving fails loudly
  // instead of writing to a cut name.
  outputPath_ = ks::wstring(ks::WView(outputPath));
  return document_ && outputPath_.size() <= kMaxPath;
}

bool VelXmlSerializer::Load(const WCHAR* path) {
  if (!path) return false;
  ks::ComPtr<IKsXmlDocument> doc;
  if (FAILED(KsXmlCreateDocument(doc.Put()))) return false;
  doc->put_preserveWhiteSpace(VARIANT_TRUE);
  VARIANT_BOOL ok = VARIANT_FALSE;
  if (doc->load(B(path), &ok) != S_OK || !ok) return false;
  document_ = doc;
  sharedDocument_ = false;
  rootInDocument_ = false;
  outputPath_ = ks::wstring(ks::WView(path));
  loaded_ = true;
  return true;
}

void VelXmlSerializer::SetStyleSheet(const WCHAR* href) {
  styleSheet = ks::wstring(ks::WView(href).substr(0, kMaxStyleSheet));
  useStyleSheet = true;
}

bool VelXmlSerializer::BeginElement(const WCHAR* name, const WCHAR* namespaceUri) {
  if (!document_ || !name) return false;
  OpenElement open;
  if (namespaceUri) {
    open.ownUri = ks::Bstr(namespaceUri);
    open.uri = open.ownUri.Get();
  } else if (!stack_.empty()) {
    open.uri = stack_.back().uri;
  }
  WriteIndent(0);
  if (FAILED(document_->createElementNS(B(name), open.uri, open.element.Put())) || !open.element) return false;
  open.node = open.element;
  // A file's root joins the document at once: the parts appended to it
  // then meet their final namespaces, and closing it has no tree to walk.
  if (!current_ && outputPath_.size() >= 2 && !loaded_ && !sharedDocument_)
    rootInDocument_ = SUCCEEDED(document_->putref_documentElement(open.element.Get()));
  current_ = open.node;
  stack_.push_back(std::move(open));
  return true;
}

ks::ComPtr<IKsXmlNode> VelXmlSerializer::EndElement() {
  if (stack_.empty()) return nullptr;
  if (stack_.size() >= 2) {
    OpenElement closed = std::move(stack_.back());
    stack_.pop_back();
    current_ = stack_.back().node;
    VelCheck(current_->appendChild(closed.node.Get(), nullptr));
    return current_;
  }
  if (outputPath_.size() >= 2) {
    if (loaded_) {
      AddText(u"\n");
    } else {
      WritePrologue();
      WriteIndent(-1);
    }
    if (auto root = current_.As<IKsXmlElement>()) VelCheck(document_->putref_documentElement(root.Get()));
    Save();
  }
  return current_;
}

ks::ComPtr<IKsXmlElement> VelXmlSerializer::GetRootElement() {
  while (stack_.size() > 1) EndElement();
  ks::ComPtr<IKsXmlElement> root;
  // A shared document's element belongs to the writer that owns it.
  if (document_ && !sharedDocument_) document_->get_documentElement(root.Put());
  if (!root && !stack_.empty()) root = stack_.front().node.As<IKsXmlElement>();
  return root;
}

void VelXmlSerializer::WritePrologue() {
  // Before the root when it is there already.
  ks::ComPtr<IKsXmlNode> root = rootInDocument_ && !stack_.empty() ? stack_.front().node : nullptr;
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
  if (outputPath_.size() > kMaxPath) VelCheck(HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE));
  VelCheck(document_->save(B(outputPath_)));
}

bool VelXmlSerializer::SetCurrentElement(IKsXmlNode* node) {
  if (!node) return false;
  OpenElement open;
  open.node = node;
  open.element = open.node.As<IKsXmlElement>();
  node->get_namespaceURI(open.ownUri.Out());
  open.uri = open.ownUri.Get();
  current_ = open.node;
  stack_.push_back(std::move(open));
  return true;
}

BSTR VelXmlSerializer::IndentText(int level) {
  const size_t tabs = static_cast<size_t>(level <= 0 ? 0 : level < kMaxIndent ? level : kMaxIndent);
  while (indents_.size() <= tabs) {
    ks::wstring text(indents_.size() + 1, u'\t');
    text.front() = u'\n';
    indents_.emplace_back(text);
  }
  return indents_[tabs].Get();
}

void VelXmlSerializer::WriteIndent(int extraLevels) {
  if (!current_ || !document_) return;
  ks::ComPtr<IKsXmlNode> node;
  VelCheck(document_->createTextNode(IndentText(extraLevels + static_cast<int>(stack_.size()) + baseIndent_),
                                     node.Put()));
  VelCheck(current_->appendChild(node.Get(), nullptr));
}

bool VelXmlSerializer::AddText(const WCHAR* text) {
  if (!current_ || !document_) return false;
  ks::ComPtr<IKsXmlNode> node;
  VelCheck(document_->createTextNode(B(text), node.Put()));
  VelCheck(current_->appendChild(node.Get(), nullptr));
  return true;
}

bool VelXmlSerializer::AddComment(const WCHAR* text) {
  if (!current_ || !document_) return false;
  WriteIndent(0);
  WriteIndent(0);
  ks::ComPtr<IKsXmlNode> node;
  VelCheck(document_->createComment(B(text), node.Put()));
  VelCheck(current_->appendChild(node.Get(), nullptr));
  return true;
}

bool VelXmlSerializer::AppendNode(IKsXmlNode* node) {
  if (!node || !current_) return false;
  WriteIndent(0);
  VelCheck(current_->appendChild(node, nullptr));
  return true;
}

namespace {

bool IsDeclaration(ks::wstring_view name) { return name == u"xmlns" || name.starts_with(u"xmlns:"); }

}  // namespace

bool VelXmlSerializer::SetAttribute(const WCHAR* name, const WCHAR* value) { return SetAttributeText(name, B(value)); }

bool VelXmlSerializer::SetAttributeBstr(const WCHAR* name, BSTR value) {
  return SetAttributeText(name, B(ks::BstrView(value)));
}

bool VelXmlSerializer::SetAttributeText(const WCHAR* name, const ks::Bstr& value) {
  IKsXmlElement* element = stack_.empty() ? nullptr : stack_.back().element.Get();
  if (!element || !name) return false;
  VelCheck(element->setAttribute(B(name), value.Get()));
  if (IsDeclaration(ks::WView(name))) {
    // The element's own name may have changed namespace; its children-to-be
    // take the one it has now.
    OpenElement& open = stack_.back();
    open.node->get_namespaceURI(open.ownUri.Out());
    open.uri = open.ownUri.Get();
  }
  return true;
}

bool VelXmlSerializer::SetAttributeInt(const WCHAR* name, INT value) {
  return SetAttribute(name, VelFormatInt(value).c_str());
}

bool VelXmlSerializer::SetAttributeULong(const WCHAR* name, ULONG value) {
  return SetAttribute(name, VelFormatInt(value).c_str());
}

bool VelXmlSerializer::SetAttributeDouble(const WCHAR* name, double value) {
  return SetAttribute(name, VelFormatDoubles({value}).c_str());
}

bool VelXmlSerializer::SetAttributeDouble3(const WCHAR* name, double a, double b, double c) {
  return SetAttribute(name, VelFormatDoubles({a, b, c}).c_str());
}

bool VelXmlSerializer::SetText(ks::wstring_view text) {
  if (!current_) return false;
  VelCheck(current_->put_text(B(text)));
  return true;
}

bool VelXmlSerializer::SetNodeText(const WCHAR* text) { return SetText(ks::WView(text)); }
bool VelXmlSerializer::SetNodeTextBstr(BSTR text) { return SetText(ks::BstrView(text)); }
bool VelXmlSerializer::WriteInt(INT value) { return SetText(VelFormatInt(value)); }
bool VelXmlSerializer::WriteDouble(double value) { return SetText(VelFormatDoubles({value})); }
bool VelXmlSerializer::WriteDouble2(double a, double b) { return SetText(VelFormatDoubles({a, b})); }
bool VelXmlSerializer::WriteDouble3(double a, double b, double c) { return SetText(VelFormatDoubles({a, b, c})); }
bool VelXmlSerializer::WriteDouble4(double a, double b, double c, double d) {
  return SetText(VelFormatDoubles({a, b, c, d}));
}

void VelXmlSerializer::RemoveChildrenExcept(IKsXmlNode* parent, const WCHAR* keep) {
  RemoveChildrenExcept(parent, {keep});
}

void VelXmlSerializer::RemoveChildrenExcept(IKsXmlNode* parent, std::initializer_list<const WCHAR*> keep) {
  if (!parent) return;
  ks::ComPtr<IKsXmlNode> child;
  parent->get_firstChild(child.Put());
  while (child) {
    ks::ComPtr<IKsXmlNode> next;
    child->get_nextSibling(next.Put());
    const ks::wstring name = NodeName(child.Get());
    bool kept = false;
    for (const WCHAR* k : keep) kept = kept || (k && !name.empty() && name == ks::WView(k));
    if (!kept) VelCheck(parent->removeChild(child.Get(), nullptr));
    child = next;
  }
}

ks::wstring GetXmlAttributeText(IKsXmlNode* node, const WCHAR* name) {
  if (!node || !name) return {};
  ks::ComPtr<IKsXmlElement> element;
  if (FAILED(node->QueryInterface(ks::IidOf<IKsXmlElement>(), element.PutVoid()))) return {};
  ks::Bstr value;
  element->getAttribute(B(name), value.Out());
  return value.Str();
}
