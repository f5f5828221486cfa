// One page shown by the browser: the HTML tree that libxml2's HTML parser
// made of it (no network), its URL, and what a reader of the page asks of
// it: the links and forms in document order, the text, the body's markup.
//
//   std::shared_ptr<Page> page = Page::FromHtml("<a href='b.xml'>B</a>", u"file:///data/a.xml");
//   page->Links()[0].url;   // "file:///data/b.xml"
//
// Nodes a change takes out of the tree are kept until the page goes, so
// that an element object handed out earlier never points at freed memory.
#pragma once

#include <libxml/HTMLparser.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ks::web {

struct Link {
  std::u16string href;  // as written
  std::u16string url;   // resolved against the page's URL
  std::u16string text;
  xmlNode* element = nullptr;
};

enum class FieldKind { kText, kHidden, kCheckbox, kRadio, kSelect, kTextArea, kSubmit, kOther };

struct FormField {
  std::u16string name;
  FieldKind kind = FieldKind::kText;
  xmlNode* element = nullptr;
};

struct Form {
  std::u16string action;  // as written ("" when none)
  std::u16string method;  // lower case, "get" unless written otherwise
  xmlNode* element = nullptr;
  std::vector<FormField> fields;
};

class Page {
 public:
  // Parses `html` (UTF-8 unless it declares another encoding) as the page at
  // `url`; never null (an unreadable text gives an empty page).
  static std::shared_ptr<Page> FromHtml(std::string_view html, std::u16string url, const char* encoding = "UTF-8");
  ~Page();
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;

  const std::u16string& Url() const { return url_; }
  std::u16string Title() const;
  // The whole page as HTML text (UTF-8).
  std::string Html() const;
  std::vector<Link> Links() const;
  std::vector<Form> Forms() const;
  // The text a reader sees, block elements and <br> on lines of their own,
  // runs of white space one blank (kept inside <pre>).
  std::u16string Text() const;

  xmlDoc* Doc() const { return doc_; }
  xmlNode* Body() const;
  // The markup inside `element`, and its replacement by parsed markup.
  std::u16string InnerHtml(xmlNode* element) const;
  void SetInnerHtml(xmlNode* element, std::u16string_view html);
  // Parsed markup put "beforeBegin", "afterBegin", "beforeEnd" or
  // "afterEnd" of `element`; false for another place.
  bool InsertHtml(xmlNode* element, std::u16string_view where, std::u16string_view html);
  // Elements of one name (lower case) in document order.
  std::vector<xmlNode*> ElementsNamed(const char* name) const;

  // The value a form field holds now, and setting it: a text field's
  // value, a select's chosen option (by value or text), a check box or
  // radio button checked when `value` is its value ("on" unless written).
  // False (nothing changed) for a select without that option.
  static std::u16string FieldValue(const FormField& field);
  bool SetFieldValue(const FormField& field, std::u16string_view value);
  // Whether SetFieldValue would take `value` (a select must have the option).
  static bool Accepts(const FormField& field, std::u16string_view value);
  // What a GET submission of the form sends, form-encoded in document order:
  // named fields that are not disabled, check boxes and radio buttons only
  // when checked, a select's chosen options (its first when none is), no
  // buttons.
  static std::u16string FormQuery(const Form& form);

 private:
  Page(xmlDoc* doc, std::u16string url) : doc_(doc), url_(std::move(url)) {}
  // The nodes of parsed markup, made children of this document (unlinked).
  std::vector<xmlNode*> ParseFragment(std::u16string_view html);
  void Retire(xmlNode* node);

  xmlDoc* doc_;
  std::u16string url_;
  std::vector<xmlNode*> retired_;
};

// An attribute of an element as UTF-16; empty when absent.
std::u16string AttributeOf(const xmlNode* element, const char* name);
bool HasAttribute(const xmlNode* element, const char* name);
void SetAttribute(xmlNode* element, const char* name, std::u16string_view value);
std::u16string TextOf(const xmlNode* node);

}  // namespace ks::web
