/*
 * Parses HTML into a libxml2 tree and answers questions about it: title, links, forms, visible
 * text, markup and field values. Reads walk the live tree on each call, so they see earlier edits,
 * while the node pointers they return hold only as long as the Page. Markup edits parse a fragment
 * in a document of its own, copy its nodes into the tree and move what they replace to retired_,
 * which the destructor frees. Form filling goes from Forms, whose fields point at nodes, through
 * SetFieldValue to FormQuery, which reads the nodes again.
 */
#include "platform/web/src/page.h"

#include <libxml/HTMLtree.h>
#include <libxml/tree.h>

#include <cstring>

#include "platform/base/wstr.h"
#include "platform/web/src/url_resolution.h"

namespace ks::web {
namespace {

// RECOVER gives a tree for broken markup instead of a failure, NONET keeps the parser off the
// network, and NODEFDTD stops it from adding a doctype the page did not have.
constexpr int kParseOptions =
    HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_RECOVER | HTML_PARSE_NODEFDTD;

const char* NameOf(const xmlNode* node) { return reinterpret_cast<const char*>(node->name); }
bool Is(const xmlNode* node, const char* name) {
  return node && node->type == XML_ELEMENT_NODE && node->name && std::strcmp(NameOf(node), name) == 0;
}

// Walks in document order and goes on into matches, so nested ones are found too. The start node
// itself is not tested, which is why ElementsNamed checks the root on its own. Names compare by
// exact case; the HTML parser makes them lower case.
void CollectNamed(xmlNode* node, const char* name, std::vector<xmlNode*>& found) {
  for (xmlNode* child = node ? node->children : nullptr; child; child = child->next) {
    if (child->type != XML_ELEMENT_NODE) continue;
    if (Is(child, name)) found.push_back(child);
    CollectNamed(child, name, found);
  }
}

bool IsBlock(const xmlNode* node) {
  static const char* const kBlocks[] = {"address", "article", "aside", "blockquote", "body", "caption", "center",
                                        "dd", "div", "dl", "dt", "fieldset", "figcaption", "figure", "footer",
                                        "form", "h1", "h2", "h3", "h4", "h5", "h6", "header", "hr", "li", "main",
                                        "nav", "ol", "p", "pre", "section", "table", "tbody", "tfoot", "thead",
                                        "tr", "ul"};
  for (const char* name : kBlocks)
    if (Is(node, name)) return true;
  return false;
}

bool IsHidden(const xmlNode* node) {
  static const char* const kHidden[] = {"head", "script", "style", "noscript", "template", "title"};
  for (const char* name : kHidden)
    if (Is(node, name)) return true;
  return false;
}

// The page's text as a reader sees it (Page::Text).
class TextWriter {
 public:
  // Ends a line at most once: with nothing written, or a line just ended, it adds nothing. So a p
  // closing inside a div gives one line end, not two.
  void Break() {
    while (!out_.empty() && out_.back() == u' ') out_.pop_back();
    if (!out_.empty() && out_.back() != u'\n') out_ += u'\n';
    space_ = false;
  }
  // Puts a tab between cells but not before a row's first, since the row's Break has left the
  // output empty or at a line end: cells a and b come out as a, tab, b.
  void Separate() {
    if (!out_.empty() && out_.back() != u'\n') out_ += u'\t';
    space_ = false;
  }
  void Text(std::u16string_view text, bool pre) {
    for (char16_t c : text) {
      if (pre) {
        if (c == u'\n') Break(); else out_ += c;
        continue;
      }
      if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f') {
        // A run of blanks is only remembered, and written once a visible character follows, so it
        // vanishes at the start or end of a line. space_ lasts from one call to the next: "a " in
        // one node and "b" in the next give "a b".
        space_ = true;
        continue;
      }
      if (space_ && !out_.empty() && out_.back() != u'\n' && out_.back() != u'\t') out_ += u' ';
      space_ = false;
      out_ += c;
    }
  }
  std::u16string Result() {
    while (!out_.empty() && (out_.back() == u'\n' || out_.back() == u' ' || out_.back() == u'\t')) out_.pop_back();
    return out_;
  }

 private:
  std::u16string out_;
  bool space_ = false;
};

void WriteText(const xmlNode* node, TextWriter& writer, bool pre);

// Shows one option only: the first marked selected, else the first of all. A select without
// options writes nothing.
void WriteChosenOption(const xmlNode* select, TextWriter& writer) {
  std::vector<xmlNode*> options;
  CollectNamed(const_cast<xmlNode*>(select), "option", options);
  for (xmlNode* option : options)
    if (HasAttribute(option, "selected")) return writer.Text(TextOf(option), false);
  if (!options.empty()) writer.Text(TextOf(options.front()), false);
}

void WriteText(const xmlNode* node, TextWriter& writer, bool pre) {
  for (const xmlNode* child = node->children; child; child = child->next) {
    if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
      writer.Text(ToUtf16(reinterpret_cast<const char*>(child->content ? child->content : BAD_CAST "")), pre);
      continue;
    }
    if (child->type != XML_ELEMENT_NODE || IsHidden(child)) continue;
    if (Is(child, "br")) {
      writer.Break();
      continue;
    }
    if (Is(child, "select")) {
      WriteChosenOption(child, writer);
      continue;
    }
    const bool block = IsBlock(child);
    if (block) writer.Break();
    if (Is(child, "td") || Is(child, "th")) writer.Separate();
    WriteText(child, writer, pre || Is(child, "pre"));
    if (block) writer.Break();
  }
}

std::u16string Collapsed(std::u16string_view text) {
  TextWriter writer;
  writer.Text(text, false);
  return writer.Result();
}

// An input without a type is a text field. Reset and plain buttons count as kSubmit, and a type
// not listed, such as file, as kOther; FormQuery sends neither kind.
FieldKind KindOf(const xmlNode* element) {
  if (Is(element, "select")) return FieldKind::kSelect;
  if (Is(element, "textarea")) return FieldKind::kTextArea;
  if (Is(element, "button")) return FieldKind::kSubmit;
  const std::u16string type = WToLower(AttributeOf(element, "type"));
  if (type.empty() || type == u"text" || type == u"password" || type == u"email" || type == u"number" ||
      type == u"search" || type == u"tel" || type == u"url" || type == u"range" || type == u"color" ||
      type == u"date")
    return FieldKind::kText;
  if (type == u"hidden") return FieldKind::kHidden;
  if (type == u"checkbox") return FieldKind::kCheckbox;
  if (type == u"radio") return FieldKind::kRadio;
  if (type == u"submit" || type == u"image" || type == u"reset" || type == u"button") return FieldKind::kSubmit;
  return FieldKind::kOther;
}

void CollectFields(xmlNode* node, std::vector<FormField>& fields) {
  for (xmlNode* child = node->children; child; child = child->next) {
    if (child->type != XML_ELEMENT_NODE) continue;
    if (Is(child, "input") || Is(child, "select") || Is(child, "textarea") || Is(child, "button")) {
      if (HasAttribute(child, "name")) fields.push_back(FormField{AttributeOf(child, "name"), KindOf(child), child});
      if (!Is(child, "select")) continue;
    }
    CollectFields(child, fields);
  }
}

std::u16string OptionValue(const xmlNode* option) {
  return HasAttribute(option, "value") ? AttributeOf(option, "value") : Collapsed(TextOf(option));
}

// Gives the options a submission sends: each marked one, or the first when none is marked. With
// the multiple attribute, none marked means none chosen.
std::vector<xmlNode*> ChosenOptions(const xmlNode* select) {
  std::vector<xmlNode*> options, chosen;
  CollectNamed(const_cast<xmlNode*>(select), "option", options);
  for (xmlNode* option : options)
    if (HasAttribute(option, "selected")) chosen.push_back(option);
  if (chosen.empty() && !options.empty() && !HasAttribute(select, "multiple")) chosen.push_back(options.front());
  return chosen;
}

std::u16string CheckValue(const xmlNode* element) {
  return HasAttribute(element, "value") ? AttributeOf(element, "value") : u"on";
}

std::string ToText(xmlNode* node, xmlDoc* doc) {
  xmlBuffer* buffer = xmlBufferCreate();
  if (!buffer) return {};
  htmlNodeDump(buffer, doc, node);
  std::string text(reinterpret_cast<const char*>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
  xmlBufferFree(buffer);
  return text;
}

}  // namespace

// Absent and empty attributes both give an empty string, so callers that must tell them apart ask
// HasAttribute. xmlGetProp returns a fresh copy, which has to be freed with xmlFree.
std::u16string AttributeOf(const xmlNode* element, const char* name) {
  if (!element || element->type != XML_ELEMENT_NODE) return {};
  xmlChar* value = xmlGetProp(element, BAD_CAST name);
  if (!value) return {};
  std::u16string text = ToUtf16(reinterpret_cast<const char*>(value));
  xmlFree(value);
  return text;
}

bool HasAttribute(const xmlNode* element, const char* name) {
  return element && element->type == XML_ELEMENT_NODE && xmlHasProp(element, BAD_CAST name) != nullptr;
}

void SetAttribute(xmlNode* element, const char* name, std::u16string_view value) {
  xmlSetProp(element, BAD_CAST name, BAD_CAST ToUtf8(value).c_str());
}

std::u16string TextOf(const xmlNode* node) {
  xmlChar* content = xmlNodeGetContent(node);
  if (!content) return {};
  std::u16string text = ToUtf16(reinterpret_cast<const char*>(content));
  xmlFree(content);
  return text;
}

std::shared_ptr<Page> Page::FromHtml(std::string_view html, std::u16string url, const char* encoding) {
  const std::string base = ToUtf8(url);
  xmlDoc* doc = html.empty() ? nullptr
                             : htmlReadMemory(html.data(), static_cast<int>(html.size()), base.c_str(), encoding,
                                              kParseOptions);
  // No text at all, or text that leaves no root element, is replaced by an empty page, because the
  // code below needs a root to hang a body on.
  if (!doc || !xmlDocGetRootElement(doc)) {
    if (doc) xmlFreeDoc(doc);
    static constexpr char kEmpty[] = "<html><head></head><body></body></html>";
    doc = htmlReadMemory(kEmpty, sizeof kEmpty - 1, base.c_str(), "UTF-8", kParseOptions);
  }
  std::shared_ptr<Page> page(new Page(doc, std::move(url)));
  // A document can parse without a body, for instance one made of a frameset; an empty body is
  // added so that Body finds one.
  if (!page->Body()) {
    xmlNode* root = xmlDocGetRootElement(doc);
    xmlAddChild(root, xmlNewDocNode(doc, nullptr, BAD_CAST "body", nullptr));
  }
  return page;
}

Page::~Page() {
  // Retired nodes go first: xmlFreeNode looks at the node's document to tell which strings belong
  // to its dictionary, so the document must still exist.
  for (xmlNode* node : retired_) xmlFreeNode(node);
  xmlFreeDoc(doc_);
}

std::u16string Page::Title() const {
  const std::vector<xmlNode*> titles = ElementsNamed("title");
  return titles.empty() ? std::u16string() : Collapsed(TextOf(titles.front()));
}

std::string Page::Html() const {
  xmlChar* bytes = nullptr;
  int size = 0;
  htmlDocDumpMemoryFormat(doc_, &bytes, &size, 0);
  std::string text(bytes ? reinterpret_cast<const char*>(bytes) : "", bytes ? static_cast<size_t>(size) : 0);
  xmlFree(bytes);
  return text;
}

std::vector<Link> Page::Links() const {
  std::vector<Link> links;
  std::vector<xmlNode*> anchors;
  // "a" and "area" in document order: one walk over both names.
  std::vector<xmlNode*> stack{xmlDocGetRootElement(doc_)};
  while (!stack.empty()) {
    xmlNode* node = stack.back();
    stack.pop_back();
    if (!node) continue;
    if ((Is(node, "a") || Is(node, "area")) && HasAttribute(node, "href")) anchors.push_back(node);
    std::vector<xmlNode*> children;
    for (xmlNode* child = node->children; child; child = child->next)
      if (child->type == XML_ELEMENT_NODE) children.push_back(child);
    // Children are pushed last to first, so the first child is popped next and its whole subtree
    // is done before its siblings; that keeps document order.
    stack.insert(stack.end(), children.rbegin(), children.rend());
  }
  for (xmlNode* anchor : anchors) {
    Link link;
    link.href = AttributeOf(anchor, "href");
    link.url = ResolveReference(url_, link.href);
    link.text = Collapsed(TextOf(anchor));
    link.element = anchor;
    links.push_back(std::move(link));
  }
  return links;
}

std::vector<Form> Page::Forms() const {
  std::vector<Form> forms;
  for (xmlNode* element : ElementsNamed("form")) {
    Form form;
    form.action = AttributeOf(element, "action");
    form.method = WToLower(AttributeOf(element, "method"));
    if (form.method != u"post") form.method = u"get";
    form.element = element;
    CollectFields(element, form.fields);
    forms.push_back(std::move(form));
  }
  return forms;
}

std::u16string Page::Text() const {
  TextWriter writer;
  if (xmlNode* body = Body()) WriteText(body, writer, false);
  return writer.Result();
}

xmlNode* Page::Body() const {
  std::vector<xmlNode*> bodies;
  CollectNamed(xmlDocGetRootElement(doc_), "body", bodies);
  return bodies.empty() ? nullptr : bodies.front();
}

std::vector<xmlNode*> Page::ElementsNamed(const char* name) const {
  std::vector<xmlNode*> found;
  xmlNode* root = xmlDocGetRootElement(doc_);
  if (Is(root, name)) found.push_back(root);
  CollectNamed(root, name, found);
  return found;
}

std::u16string Page::InnerHtml(xmlNode* element) const {
  std::string text;
  for (xmlNode* child = element ? element->children : nullptr; child; child = child->next) text += ToText(child, doc_);
  return ToUtf16(text);
}

// Wraps the markup in a whole document so that it parses as body content, then copies the body's
// children for doc_, so that they outlive the temporary document. Nothing owns the copies until
// the caller links them into the tree.
std::vector<xmlNode*> Page::ParseFragment(std::u16string_view html) {
  const std::string text = "<html><body>" + ToUtf8(html) + "</body></html>";
  xmlDoc* parsed = htmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, "UTF-8", kParseOptions);
  std::vector<xmlNode*> nodes;
  if (!parsed) return nodes;
  std::vector<xmlNode*> bodies;
  CollectNamed(xmlDocGetRootElement(parsed), "body", bodies);
  for (xmlNode* child = bodies.empty() ? nullptr : bodies.front()->children; child; child = child->next)
    if (xmlNode* copy = xmlDocCopyNode(child, doc_, 1)) nodes.push_back(copy);
  xmlFreeDoc(parsed);
  return nodes;
}

// Unlinking before storing keeps ownership single: the node leaves its parent, so its subtree is
// freed once, from retired_, and not again with the tree. Its own children stay attached and go
// with it.
void Page::Retire(xmlNode* node) {
  xmlUnlinkNode(node);
  retired_.push_back(node);
}

void Page::SetInnerHtml(xmlNode* element, std::u16string_view html) {
  if (!element) return;
  // Parsing comes before removal, so an exception while the markup is converted leaves the old
  // children in place.
  std::vector<xmlNode*> nodes = ParseFragment(html);
  while (element->children) Retire(element->children);
  for (xmlNode* node : nodes) xmlAddChild(element, node);
}

bool Page::InsertHtml(xmlNode* element, std::u16string_view where, std::u16string_view html) {
  const std::u16string place = WToLower(where);
  if (!element || (place != u"beforebegin" && place != u"afterbegin" && place != u"beforeend" && place != u"afterend"))
    return false;
  // A place beside the element needs a parent element. The root, whose parent is the document
  // node, and an element that was itself retired are refused. Both refusals come before
  // ParseFragment, whose copies would otherwise be left without an owner.
  if ((place == u"beforebegin" || place == u"afterend") && (!element->parent || element->parent->type != XML_ELEMENT_NODE))
    return false;
  std::vector<xmlNode*> nodes = ParseFragment(html);
  xmlNode* anchor = element;
  for (xmlNode* node : nodes) {
    if (place == u"beforebegin") {
      xmlAddPrevSibling(element, node);
    } else if (place == u"afterend") {
      xmlAddNextSibling(anchor, node);
      anchor = node;
    } else if (place == u"beforeend") {
      xmlAddChild(element, node);
    } else if (anchor == element) {
      if (element->children) xmlAddPrevSibling(element->children, node); else xmlAddChild(element, node);
      anchor = node;
    } else {
      xmlAddNextSibling(anchor, node);
      anchor = node;
    }
  }
  return true;
}

std::u16string Page::FieldValue(const FormField& field) {
  switch (field.kind) {
    case FieldKind::kSelect: {
      const std::vector<xmlNode*> chosen = ChosenOptions(field.element);
      return chosen.empty() ? std::u16string() : OptionValue(chosen.front());
    }
    case FieldKind::kTextArea: return TextOf(field.element);
    case FieldKind::kCheckbox:
    case FieldKind::kRadio: return HasAttribute(field.element, "checked") ? CheckValue(field.element) : u"";
    default: return AttributeOf(field.element, "value");
  }
}

// The option of a select that `value` names: by value first, then by text.
static xmlNode* OptionNamed(xmlNode* select, std::u16string_view value) {
  std::vector<xmlNode*> options;
  CollectNamed(select, "option", options);
  // Two full passes let a value outrank a text even on a later option. If the first option reads
  // "2" with value "1" and the second reads "1" with value "2", asking for "2" takes the second.
  for (xmlNode* option : options)
    if (OptionValue(option) == value) return option;
  for (xmlNode* option : options)
    if (Collapsed(TextOf(option)) == value) return option;
  return nullptr;
}

// Asks the same OptionNamed as SetFieldValue, whose only refusal is a missing option, so the two
// agree and a caller can test several values before changing one.
bool Page::Accepts(const FormField& field, std::u16string_view value) {
  return field.kind != FieldKind::kSelect || OptionNamed(field.element, value) != nullptr;
}

bool Page::SetFieldValue(const FormField& field, std::u16string_view value) {
  xmlNode* element = field.element;
  switch (field.kind) {
    case FieldKind::kSelect: {
      // Looked up before the marks are cleared, so a refused value leaves the choice as it was.
      // Afterwards just one option is marked, also in a select that allows several.
      xmlNode* wanted = OptionNamed(element, value);
      if (!wanted) return false;
      std::vector<xmlNode*> options;
      CollectNamed(element, "option", options);
      for (xmlNode* option : options) xmlUnsetProp(option, BAD_CAST "selected");
      xmlSetProp(wanted, BAD_CAST "selected", BAD_CAST "selected");
      return true;
    }
    case FieldKind::kTextArea: {
      while (element->children) Retire(element->children);
      // The value goes in as a text node, so a "<" in it stays a character and is not parsed as
      // markup.
      xmlAddChild(element, xmlNewDocText(doc_, BAD_CAST ToUtf8(value).c_str()));
      return true;
    }
    case FieldKind::kCheckbox:
    case FieldKind::kRadio:
      // A value other than the box's own unchecks it: without a value attribute "on" checks, while
      // "off" or an empty string unchecks.
      if (CheckValue(element) == value) xmlSetProp(element, BAD_CAST "checked", BAD_CAST "checked");
      else xmlUnsetProp(element, BAD_CAST "checked");
      return true;
    default:
      SetAttribute(element, "value", value);
      return true;
  }
}

std::u16string Page::FormQuery(const Form& form) {
  std::u16string query;
  auto add = [&query](std::u16string_view name, std::u16string_view value) {
    if (!query.empty()) query += u'&';
    query += FormEncoded(name) + u"=" + FormEncoded(value);
  };
  for (const FormField& field : form.fields) {
    if (HasAttribute(field.element, "disabled") || field.kind == FieldKind::kSubmit || field.kind == FieldKind::kOther)
      continue;
    if (field.kind == FieldKind::kSelect) {
      // Several chosen options send one pair each, such as a=1&a=2; a select with none chosen
      // sends no pair.
      for (xmlNode* option : ChosenOptions(field.element)) add(field.name, OptionValue(option));
    } else if (field.kind == FieldKind::kCheckbox || field.kind == FieldKind::kRadio) {
      if (HasAttribute(field.element, "checked")) add(field.name, CheckValue(field.element));
    } else {
      add(field.name, FieldValue(field));
    }
  }
  return query;
}

}  // namespace ks::web
