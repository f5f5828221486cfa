// The suite's one writer of XML files: builds a document element by element
// over the DOM (platform/xml), indents with tabs, and when the outermost
// element closes writes the prologue and saves the file in UTF-8.
//
//   VelXmlSerializer out(u"/work/view3D.xml");
//   out.BeginElement(u"ks:scene", u"urn:orvane:kestrane");
//     out.BeginElement(u"ks:view");            // inherits the namespace
//     out.SetAttributeInt(u"id", 3);
//     out.WriteDouble3(0, 1, -2);               // "0.00000000 1.00000000 -2.00000000"
//     out.EndElement();
//   out.EndElement();                           // writes the file
//
// The saved file holds, each followed by a line feed: the declaration
// <?xml version='1.0' encoding='UTF-8'?>, the optional stylesheet
// instruction, the comments "Automatically Generated XML" and the legal
// notice, then the root, whose children start on new lines indented by one
// tab per level plus the base indent (at most 50 tabs). An element's closing
// tag follows its last child directly; only the root's closing tag gets its
// own line.
//
// Without an output path (or constructed with a base indent) nothing is
// saved: EndElement of the root hands the root back, for AppendNode of
// another writer or as a fragment; such a writer builds in the document of
// the thread's ks::xml::FragmentScope when one is open, else in its own.
// Load + SetCurrentElement + EndElement appends to an existing file.
//
// A streamed writer (constructed with Streamed, for large fragments) makes
// the same text without building a tree: it writes the markup as it goes
// (platform/xml/markup_writer.h) and closing its root hands back that
// element as a node made from the markup (platform/xml/markup_element.h),
// whose tree is built only if something walks it. It has no document and
// no node before that: GetDocument and GetCurrentElement give null,
// EndElement null until the root closes (once), SetCurrentElement and Load
// false; AppendNode splices the markup of an element that has no tree yet.
// Attribute names with a prefix, namespace declarations and CDATA sections
// are thrown as E_NOTIMPL there. Reset makes it a writer of a file like any other.
//
// Failures of the DOM while creating, appending or saving are thrown as
// VelComError; the calls that answer bool report only missing state (no
// document, no current element, null node).
#pragma once

#include <deque>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "platform/xml/dom.h"
#include "platform/xml/markup_writer.h"

struct _xmlNode;  // libxml2's node, kept out of the writers that include this

class VelXmlSerializer {
 public:
  static constexpr int kMaxIndent = 50;
  static constexpr size_t kMaxPath = 259;
  static constexpr size_t kMaxStyleSheet = 260;
  static constexpr const char16_t* kGeneratedComment = u"Automatically Generated XML";

  struct Streamed {};

  explicit VelXmlSerializer(int baseIndent = 0);
  explicit VelXmlSerializer(const WCHAR* outputPath);
  VelXmlSerializer(int baseIndent, Streamed);
  VelXmlSerializer(const VelXmlSerializer&) = delete;
  VelXmlSerializer& operator=(const VelXmlSerializer&) = delete;
  // Releases everything; never saves.
  virtual ~VelXmlSerializer();

  // A new empty document saving to `outputPath`; clears the stylesheet
  // reference (not the flag). For a writer without open elements.
  bool Reset(const WCHAR* outputPath);
  // Reads the file into the document (white space kept); the path becomes
  // the output path. False (state unchanged) when it cannot be read or parsed.
  bool Load(const WCHAR* path);
  bool IsLoaded() const { return loaded_; }
  // The document with a new reference; null when none could be made.
  ks::ComPtr<IKsXmlDocument> GetDocument() const { return document_; }
  // Keeps the href of the stylesheet instruction and turns it on.
  void SetStyleSheet(const WCHAR* href);

  // Opens a child-to-be of the current element; a null namespace takes the
  // current element's. False only when no element could be made.
  bool BeginElement(const WCHAR* name, const WCHAR* namespaceUri = nullptr);
  bool AddElement(const WCHAR* name) { return BeginElement(name, nullptr); }
  // Closes the current element (see the header comment) and returns the
  // element current afterwards; null when nothing was open.
  ks::ComPtr<IKsXmlNode> EndElement();
  // Closes the current element and returns it; null for an inner element
  // of a streamed writer, which has no node.
  ks::ComPtr<IKsXmlNode> CloseElement();
  // Closes every open element and returns the document element.
  ks::ComPtr<IKsXmlElement> GetRootElement();
  // Makes an existing node current (pushed on the stack); false for null.
  bool SetCurrentElement(IKsXmlNode* node);
  ks::ComPtr<IKsXmlNode> GetCurrentElement() const;
  ks::ComPtr<IKsXmlNode> GetCurrentNode() const { return GetCurrentElement(); }
  int Depth() const { return static_cast<int>(stack_.size()); }

  // A line feed and min(extra + depth + base indent, 50) tabs as a text node
  // of the current element; nothing without one.
  void WriteIndent(int extraLevels);
  // A comment after an empty line.
  bool AddComment(const WCHAR* text);
  // A text node appended to the current element.
  bool AddText(const WCHAR* text);
  // A CDATA section holding the text appended to the current element;
  // false without one.
  bool AddCData(const WCHAR* text);
  // Indents, then appends a node built elsewhere (a node of another
  // document is copied in). False for a null node or no current element.
  bool AppendNode(IKsXmlNode* node);

  bool SetAttribute(const WCHAR* name, const WCHAR* value);
  bool SetAttributeBstr(const WCHAR* name, BSTR value);
  bool SetAttributeInt(const WCHAR* name, INT value);         // "%d"
  bool SetAttributeULong(const WCHAR* name, ULONG value);     // "%lu"
  bool SetAttributeDouble(const WCHAR* name, double value);   // "%4.8f"
  bool SetAttributeDouble3(const WCHAR* name, double a, double b, double c);

  // Replaces the text content of the current element.
  bool SetNodeText(const WCHAR* text);
  bool SetNodeTextBstr(BSTR text);
  bool WriteInt(INT value);
  bool WriteDouble(double value);
  bool WriteDouble2(double a, double b);
  bool WriteDouble3(double a, double b, double c);
  bool WriteDouble4(double a, double b, double c, double d);

  // Removes every child of `parent` whose node name is none of `keep`
  // (case-sensitive); kept children stay in order.
  static void RemoveChildrenExcept(IKsXmlNode* parent, const WCHAR* keep);
  static void RemoveChildrenExcept(IKsXmlNode* parent, std::initializer_list<const WCHAR*> keep);

  // Public as callers set them before the root closes.
  bool useStyleSheet = false;
  ks::wstring styleSheet;

 private:
  // An element on the stack: its node, built in place (tree_builder.h), and
  // the namespace its children-to-be take.
  struct OpenElement {
    _xmlNode* native = nullptr;
    ks::ComPtr<IKsXmlNode> node;  // its DOM object, made when first needed
    ks::wstring ownUri;
    size_t uriOf = 0;  // the entry whose ownUri is the namespace (this one or one below)
  };

  void NewDocument();
  void WritePrologue();
  void Save();
  bool SetAttributeText(const WCHAR* name, ks::wstring_view value);
  bool SetAttributeNumber(const WCHAR* name, const char* text, size_t size);
  bool SetText(ks::wstring_view text);
  bool SetNumberText(const char* text, size_t size);
  ks::ComPtr<IKsXmlNode> EndStreamedElement();
  static ks::wstring_view IndentText(int level);
  // The DOM object of an open element, made and kept on first use.
  IKsXmlNode* ObjectOf(OpenElement& open);
  OpenElement* Top() { return stack_.empty() ? nullptr : &stack_.back(); }

  int baseIndent_ = 0;
  ks::wstring outputPath_;
  ks::wstring encoding_ = u"UTF-8";
  ks::ComPtr<IKsXmlDocument> document_;
  std::deque<OpenElement> stack_;
  std::unique_ptr<ks::xml::MarkupWriter> markup_;  // a streamed writer's
  bool loaded_ = false;
  bool sharedDocument_ = false;  // the fragment scope's, not this writer's
  bool rootInDocument_ = false;  // the root begun here is the document's element
};

// The text of a named attribute of an element; empty when absent or when
// the node is not an element.
ks::wstring GetXmlAttributeText(IKsXmlNode* node, const WCHAR* name);
