/*
 * Exercises the XML DOM through its COM-style interfaces, mostly by building or loading a document
 * and comparing its saved bytes with a literal. Small helpers create documents and elements, save
 * to a string and take over returned BSTRs. Exact bytes show quoting, escaping, text node
 * boundaries and namespace declarations all at once. The tests also pin down the result codes:
 * S_FALSE with a cleared flag or no object for "nothing there" or "did not parse", and error codes
 * for bad arguments.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/com/comptr.h"
#include "platform/com/storage.h"
#include "platform/xml/dom.h"
#include "platform/xml/markup_writer.h"
#include "platform/xml/native.h"
#include "testing/scratch_folder.h"

namespace {

using ks::Bstr;
using ks::ComPtr;

// The helpers that return a value use EXPECT, since the ASSERT macros work only in functions
// returning void; after a failure the test goes on with whatever came back.
ComPtr<IKsXmlDocument> NewDocument() {
  ComPtr<IKsXmlDocument> doc;
  EXPECT_EQ(KsXmlCreateDocument(doc.Put()), S_OK);
  return doc;
}

// Saves in memory, so the expected strings include the XML declaration and the newline that ends
// the document.
std::string Bytes(IKsXmlDocument* doc) {
  std::string bytes;
  EXPECT_EQ(ks::xml::SaveToBytes(doc, bytes), S_OK);
  return bytes;
}

// Without a uri an empty Bstr is passed, which creates an element in no namespace. The element
// belongs to doc but is not linked into its tree yet.
ComPtr<IKsXmlElement> Element(IKsXmlDocument* doc, const char16_t* name, const char16_t* uri = nullptr) {
  ComPtr<IKsXmlElement> e;
  EXPECT_EQ(doc->createElementNS(Bstr(name), uri ? Bstr(uri) : Bstr(), e.Put()), S_OK);
  return e;
}

// Takes ownership of b: the string is copied and the BSTR freed, so a caller may pass each BSTR
// once and must not read it afterwards.
std::u16string Text(BSTR b) {
  std::u16string s(ks::BstrView(b));
  SysFreeString(b);
  return s;
}

// Expects the bytes to follow the order of the calls, with nothing inserted between nodes: the
// newline and tab inside the root come from the two text nodes alone.
TEST(XmlDom, BuildsAndSavesExactBytesWithoutMergingTextNodes) {
  auto doc = NewDocument();
  ComPtr<IKsXmlNode> pi, comment, indent1, indent2;
  // The declaration is added as an ordinary processing instruction, and its single quotes come
  // back unchanged in the saved bytes.
  ASSERT_EQ(doc->createProcessingInstruction(Bstr(u"xml"), Bstr(u"version='1.0' encoding='UTF-8'"), pi.Put()), S_OK);
  ASSERT_EQ(doc->appendChild(pi.Get(), nullptr), S_OK);
  ASSERT_EQ(doc->createComment(Bstr(u"note"), comment.Put()), S_OK);
  ASSERT_EQ(doc->appendChild(comment.Get(), nullptr), S_OK);
  auto root = Element(doc.Get(), u"ks:scene", u"urn:k");
  ASSERT_EQ(doc->putref_documentElement(root.Get()), S_OK);
  ASSERT_EQ(doc->createTextNode(Bstr(u"\n"), indent1.Put()), S_OK);
  ASSERT_EQ(doc->createTextNode(Bstr(u"\t"), indent2.Put()), S_OK);
  ASSERT_EQ(root->appendChild(indent1.Get(), nullptr), S_OK);
  ASSERT_EQ(root->appendChild(indent2.Get(), nullptr), S_OK);  // adjacent text nodes stay two
  auto child = Element(doc.Get(), u"ks:part", u"urn:k");
  ASSERT_EQ(child->setAttribute(Bstr(u"name"), Bstr(u"a<b & \"c\" \u00e9")), S_OK);
  // put_text takes characters, not markup, so the "&amp;" given here is escaped once more and
  // saved as "&amp;amp;".
  ASSERT_EQ(child->put_text(Bstr(u"x < y &amp;")), S_OK);
  ASSERT_EQ(root->appendChild(child.Get(), nullptr), S_OK);

  // ks:part was created with urn:k too, yet only the root carries the declaration: appending the
  // part dropped its own.
  EXPECT_EQ(Bytes(doc.Get()),
            "<?xml version='1.0' encoding='UTF-8'?>\n<!--note-->\n"
            "<ks:scene xmlns:ks=\"urn:k\">\n\t<ks:part name=\"a&lt;b &amp; &quot;c&quot; \xc3\xa9\">"
            "x &lt; y &amp;amp;</ks:part></ks:scene>\n");
  ComPtr<IKsXmlNode> second;
  ASSERT_EQ(indent1->get_nextSibling(second.Put()), S_OK);
  EXPECT_EQ(second.Get(), indent2.Get());  // one wrapper per node
  ComPtr<IKsXmlNode> parent;
  ASSERT_EQ(root->get_parentNode(parent.Put()), S_OK);
  // COM promises a stable pointer only for IUnknown, so the identity of two interface pointers is
  // compared through it.
  ComPtr<IUnknown> a, b;
  parent->QueryInterface(IID_IUnknown, a.PutVoid());
  doc->QueryInterface(IID_IUnknown, b.PutVoid());
  EXPECT_EQ(a.Get(), b.Get());  // the root's parent is the document
}

// Each object comes out holding only the caller's reference.
TEST(XmlDom, ObjectsCountTheirReferences) {
  // Raw pointers are used here because the counts must show the one reference the creating call
  // handed out, with no smart pointer adding or releasing any.
  IKsXmlDocument* doc = nullptr;
  ASSERT_EQ(KsXmlCreateDocument(&doc), S_OK);
  IKsXmlElement* element = nullptr;
  ASSERT_EQ(doc->createElementNS(Bstr(u"a"), Bstr(), &element), S_OK);
  IKsXmlNodeList* list = nullptr;
  ASSERT_EQ(doc->get_childNodes(&list), S_OK);
  // The list and the element are released before the document they came from. For each object the
  // count goes 1, 2, 1, 0.
  for (IUnknown* object : {static_cast<IUnknown*>(list), static_cast<IUnknown*>(element),
                           static_cast<IUnknown*>(doc)}) {
    EXPECT_EQ(object->AddRef(), 2u);
    EXPECT_EQ(object->Release(), 1u);
    EXPECT_EQ(object->Release(), 0u);
  }
}

// The element's only ComPtr is a temporary that is gone after the statement, so the document must
// hold the node by itself. The added declaration uses double quotes, unlike the one a caller
// supplied in the test above.
TEST(XmlDom, DocumentWithoutDeclarationGetsOne) {
  auto doc = NewDocument();
  ASSERT_EQ(doc->putref_documentElement(Element(doc.Get(), u"a").Get()), S_OK);
  EXPECT_EQ(Bytes(doc.Get()), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a/>\n");
}

// Text and markup come back whole whether they are ASCII or not, and text
// that starts as ASCII keeps its later characters.
TEST(XmlDom, TextAndMarkupKeepEveryCharacter) {
  // The cases cover no text at all, ASCII only, characters of two and three UTF-8 bytes after an
  // ASCII start, and U+1D11E, which is a surrogate pair in UTF-16 and four bytes in UTF-8.
  const struct {
    const char16_t* text;
  } cases[] = {{u""}, {u"plain 1.00000000"}, {u"caf\u00E9 \u20AC"}, {u"x\U0001D11E"}};
  for (const auto& c : cases) {
    auto doc = NewDocument();
    const std::u16string markup = std::u16string(u"<a>") + c.text + u"</a>";
    VARIANT_BOOL ok = VARIANT_FALSE;
    ASSERT_EQ(doc->loadXML(Bstr(markup), &ok), S_OK);
    ComPtr<IKsXmlElement> root;
    doc->get_documentElement(root.Put());
    ASSERT_TRUE(root);
    Bstr text, xml;
    ASSERT_EQ(root->get_text(text.Out()), S_OK);
    ASSERT_EQ(root->get_xml(xml.Out()), S_OK);
    EXPECT_EQ(std::u16string(ks::BstrView(text.Get())), c.text);
    // An element without content is written in its short form, so the empty case reads back as
    // "<a/>" and not as the markup that was loaded.
    EXPECT_EQ(std::u16string(ks::BstrView(xml.Get())), std::u16string(c.text).empty() ? u"<a/>" : markup);
  }
}

// A parsed document keeps short texts and values inside their nodes:
// replacing, extending, copying and removing them works as on any other.
TEST(XmlDom, ShortParsedTextsAreEditedCopiedAndFreedLikeAnyOther) {
  auto doc = NewDocument();
  VARIANT_BOOL ok = VARIANT_FALSE;
  // The values "1.5" and "short" and the texts "12", "x" and "tail" are each below the 16 bytes
  // that two pointers take on a 64-bit platform, terminator included.
  ASSERT_EQ(doc->loadXML(Bstr(u"<a v='1.5' w='short'><b>12</b><c>x</c>tail</a>"), &ok), S_OK);
  ComPtr<IKsXmlElement> root;
  doc->get_documentElement(root.Put());
  ASSERT_TRUE(root);
  // Goes from a short value to a long one, while b below goes from short to short and c's text
  // node from short to long, so each kind of replacement is met.
  ASSERT_EQ(root->setAttribute(Bstr(u"v"), Bstr(u"a value longer than the room inside a node")), S_OK);
  ComPtr<IKsXmlNode> b, c, text, copy, removed;
  ASSERT_EQ(root->selectSingleNode(Bstr(u"b"), b.Put()), S_OK);
  ASSERT_EQ(b->put_text(Bstr(u"13")), S_OK);
  ASSERT_EQ(root->selectSingleNode(Bstr(u"c"), c.Put()), S_OK);
  ASSERT_EQ(c->get_firstChild(text.Put()), S_OK);
  ASSERT_EQ(text->put_text(Bstr(u"a text longer than the room inside a node")), S_OK);
  // The deep copy is taken before c is removed. The markup expected of the copy therefore still
  // has c with its long text, while the original's has not.
  ASSERT_EQ(root->cloneNode(VARIANT_TRUE, copy.Put()), S_OK);
  auto other = NewDocument();
  ASSERT_EQ(other->appendChild(copy.Get(), nullptr), S_OK);
  ASSERT_EQ(root->removeChild(c.Get(), removed.Put()), S_OK);
  Bstr xml, copied;
  root->get_xml(xml.Out());
  copy->get_xml(copied.Out());
  EXPECT_EQ(xml.Str(), u"<a v=\"a value longer than the room inside a node\" w=\"short\"><b>13</b>tail</a>");
  EXPECT_EQ(copied.Str(), u"<a v=\"a value longer than the room inside a node\" w=\"short\"><b>13</b>"
                          u"<c>a text longer than the room inside a node</c>tail</a>");
}

TEST(XmlDom, LoadRejectsMalformedTextWithLineAndKeepsContent) {
  auto doc = NewDocument();
  VARIANT_BOOL ok = VARIANT_FALSE;
  // This load succeeds and sets the content that each failing load below must leave in place.
  ASSERT_EQ(doc->loadXML(Bstr(u"<keep/>"), &ok), S_OK);
  ASSERT_EQ(ok, VARIANT_TRUE);
  struct Case {
    const char16_t* text;
    LONG line;
  } cases[] = {{u"<a>\n<b></a>", 2}, {u"", 1}, {u"<a x='1' x='2'/>", 1}, {u"<a>\n\n&undefined;</a>", 3}};
  for (const auto& c : cases) {
    // S_FALSE is a success code, so a caller who tests only for failure would miss a refused text;
    // the flag has to be cleared as well.
    EXPECT_EQ(doc->loadXML(Bstr(c.text), &ok), S_FALSE);
    EXPECT_EQ(ok, VARIANT_FALSE);
    // Starts at -1, a value no case expects, so that a call that leaves it unset is noticed.
    LONG line = -1;
    BSTR reason = nullptr;
    EXPECT_EQ(doc->getParseError(&line, &reason), S_OK);
    EXPECT_EQ(line, c.line) << ks::ToUtf8(ks::wstring(c.text));
    EXPECT_FALSE(Text(reason).empty());
  }
  // After four refused texts the root is still the one from the first load.
  ComPtr<IKsXmlElement> root;
  ASSERT_EQ(doc->get_documentElement(root.Put()), S_OK);
  BSTR name = nullptr;
  root->get_nodeName(&name);
  EXPECT_EQ(Text(name), u"keep");
}

// A stream read from its position to its end, larger than one read of the
// parser; a malformed one fails with its line and leaves the document as it was.
TEST(XmlDom, LoadStreamReadsFromThePositionAndReportsErrors) {
  // Writing moves the stream's position to the end, so it is set back explicitly; skip then says
  // where the load is to begin.
  auto write = [](const std::string& bytes, ULONG skip) {
    ComPtr<IStream> stream;
    EXPECT_EQ(ks::CreateMemoryStream(stream.Put()), S_OK);
    ULONG written = 0;
    stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
    stream->Seek(skip, STREAM_SEEK_SET, nullptr);
    return stream;
  };
  // "junk" is four bytes and the stream is positioned at 4, so a load that started from the
  // beginning would meet text before the root and fail.
  std::string big = "junk<r>";
  // The elements bring the text to 37,901 bytes.
  for (int i = 0; i < 3000; ++i) big += "<e n='" + std::to_string(i) + "'/>";
  big += "</r>";
  auto doc = NewDocument();
  VARIANT_BOOL ok = VARIANT_FALSE;
  ASSERT_EQ(doc->loadStream(write(big, 4).Get(), &ok), S_OK);
  ASSERT_EQ(ok, VARIANT_TRUE);
  // The size is that of the declaration plus the text without its four junk bytes plus the closing
  // newline. The attributes change from single to double quotes on saving, which keeps their
  // length.
  EXPECT_EQ(Bytes(doc.Get()).size(), std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n").size() + big.size() - 4 + 1);

  EXPECT_EQ(doc->loadStream(write("<a>\n<b></a>", 0).Get(), &ok), S_FALSE);
  EXPECT_EQ(ok, VARIANT_FALSE);
  LONG line = 0;
  BSTR reason = nullptr;
  EXPECT_EQ(doc->getParseError(&line, &reason), S_OK);
  EXPECT_EQ(line, 2);
  EXPECT_FALSE(Text(reason).empty());
  ComPtr<IKsXmlElement> root;
  ASSERT_EQ(doc->get_documentElement(root.Put()), S_OK);
  BSTR name = nullptr;
  root->get_nodeName(&name);
  // The root of the large document is still there after the failed load.
  EXPECT_EQ(Text(name), u"r");
  // A missing stream is a wrong argument and gives an error code, unlike malformed content, which
  // gives S_FALSE.
  EXPECT_EQ(doc->loadStream(nullptr, &ok), E_INVALIDARG);
}

TEST(XmlDom, ExternalEntitiesAndDtdsAreNotLoaded) {
  const ks::testing::ScratchFolder folder;
  // The entity refers to a file that exists and can be read, so the absence of its content shows
  // that it was not loaded, not that it was missing.
  const std::filesystem::path secret = folder.File("ks_xml_secret.txt");
  // The temporary stream closes at the end of the statement, so the content is on disk before the
  // document is loaded.
  std::ofstream(secret) << "SECRET";
  auto doc = NewDocument();
  const std::string text = "<!DOCTYPE a [<!ENTITY x SYSTEM \"file://" + secret.string() +
                           "\">]><a>&x;</a>";
  VARIANT_BOOL ok = VARIANT_FALSE;
  // The result is deliberately left open: the text may be refused or accepted, and only when it is
  // accepted must the file's content be absent, both from the text and from the saved bytes.
  doc->loadXML(Bstr::FromUtf8(text), &ok);
  if (ok) {
    BSTR content = nullptr;
    doc->get_text(&content);
    EXPECT_EQ(Text(content).find(u"SECRET"), std::u16string::npos);
    EXPECT_EQ(Bytes(doc.Get()).find("SECRET"), std::string::npos);
  }
  // An external DTD is not fetched: the document loads without it.
  ASSERT_EQ(doc->loadXML(Bstr(u"<!DOCTYPE a SYSTEM \"http://127.0.0.1:9/none.dtd\"><a/>"), &ok), S_OK);
  EXPECT_EQ(ok, VARIANT_TRUE);
}

// A node that leaves its document (appended to another, or written by the
// markup writer) takes its entities' text: internal ones expanded, also
// within each other and in attributes; external ones dropped, never read.
TEST(XmlDom, ANodeCopiedOutOfItsDocumentTakesItsEntitiesText) {
  const ks::testing::ScratchFolder folder;
  std::ofstream(folder.File("secret.txt")) << "SECRET";
  // team refers to co, so its text needs two levels of expansion, and who uses co inside an
  // attribute. The brackets around x mark the place where the external entity's text would appear.
  const std::string text = "<!DOCTYPE r [<!ENTITY co \"Acme\"><!ENTITY team \"&co; design\">"
                           "<!ENTITY x SYSTEM \"file://" + folder.File("secret.txt") +
                           "\">]><r><a who=\"&co;\">&team; [&x;]</a><b>&co;&co;</b></r>";
  auto source = NewDocument();
  VARIANT_BOOL ok = VARIANT_FALSE;
  ASSERT_EQ(source->loadXML(Bstr::FromUtf8(text), &ok), S_OK);
  ASSERT_EQ(ok, VARIANT_TRUE);
  ComPtr<IKsXmlElement> root;
  ASSERT_EQ(source->get_documentElement(root.Put()), S_OK);
  // Both nodes are fetched before anything is appended, while they are certainly siblings in the
  // source.
  ComPtr<IKsXmlNode> first, second;
  root->get_firstChild(first.Put());
  first->get_nextSibling(second.Put());

  auto target = NewDocument();
  ComPtr<IKsXmlElement> holder = Element(target.Get(), u"holder");
  ASSERT_EQ(target->appendChild(holder.Get(), nullptr), S_OK);
  ASSERT_EQ(holder->appendChild(first.Get(), nullptr), S_OK);
  ASSERT_EQ(holder->appendChild(second.Get(), nullptr), S_OK);
  const std::string copied = Bytes(target.Get());
  // The second way out of a document: the writer is given the source's node itself, since
  // appending it to the target made a copy.
  ks::xml::MarkupWriter writer;
  ASSERT_EQ(writer.Begin(u"holder", u""), S_OK);
  ASSERT_EQ(writer.AppendNode(first.Get()), S_OK);
  ASSERT_EQ(writer.End(), S_OK);
  const std::string written = writer.Take();
  // The brackets come out empty where x stood, and the absence of any "&" shows that no entity
  // reference was carried over unexpanded.
  for (const std::string* out : {&copied, &written}) {
    EXPECT_NE(out->find("<a who=\"Acme\">Acme design []</a>"), std::string::npos) << *out;
    EXPECT_EQ(out->find('&'), std::string::npos);
    EXPECT_EQ(out->find("SECRET"), std::string::npos);
  }
  // Checked in the target only, as the writer was given just the first node. Two references in a
  // row must both be expanded.
  EXPECT_NE(copied.find("<b>AcmeAcme</b>"), std::string::npos) << copied;
}

TEST(XmlDom, SelectsByXPathWithInScopeAndDeclaredPrefixes) {
  auto doc = NewDocument();
  VARIANT_BOOL ok;
  ASSERT_EQ(doc->loadXML(Bstr(u"<ks:r xmlns:ks='urn:k'><ks:v id='1'/><ks:v id='2'>t</ks:v><w/></ks:r>"), &ok), S_OK);
  ComPtr<IKsXmlNodeList> list;
  // ks is not registered by the test: the prefix is known from the declaration on the root
  // element.
  ASSERT_EQ(doc->selectNodes(Bstr(u"/ks:r/ks:v"), list.Put()), S_OK);
  LONG n = 0;
  list->get_length(&n);
  EXPECT_EQ(n, 2);
  ComPtr<IKsXmlNode> item;
  // The list has items 0 and 1, so index 2 is just past the end, which is reported as S_FALSE and
  // not as an error.
  EXPECT_EQ(list->get_item(2, item.Put()), S_FALSE);

  // q appears nowhere in the document. It selects the ks:v elements because XPath compares
  // namespace URIs, not prefixes.
  ASSERT_EQ(doc->put_selectionNamespaces(Bstr(u"xmlns:q='urn:k'")), S_OK);
  ComPtr<IKsXmlNode> second;
  ASSERT_EQ(doc->selectSingleNode(Bstr(u"//q:v[@id='2']"), second.Put()), S_OK);
  BSTR text = nullptr;
  second->get_text(&text);
  EXPECT_EQ(Text(text), u"t");
  // A valid query that finds nothing gives S_FALSE, while the unfinished one on the next line and
  // a malformed namespace list give E_INVALIDARG.
  EXPECT_EQ(doc->selectSingleNode(Bstr(u"//none"), item.Put()), S_FALSE);
  EXPECT_EQ(doc->selectNodes(Bstr(u"//["), list.Put()), E_INVALIDARG);
  EXPECT_EQ(doc->put_selectionNamespaces(Bstr(u"junk")), E_INVALIDARG);
}

TEST(XmlDom, ForeignNodeIsCopiedAndRedundantNamespaceDropped) {
  auto target = NewDocument();
  auto root = Element(target.Get(), u"ks:scene", u"urn:k");
  target->putref_documentElement(root.Get());
  auto source = NewDocument();
  // The fragment belongs to another document and declares ks itself, with the same URI as the
  // target's root.
  auto fragment = Element(source.Get(), u"ks:view", u"urn:k");
  fragment->setAttribute(Bstr(u"n"), Bstr(u"1"));
  ComPtr<IKsXmlNode> adopted;
  ASSERT_EQ(root->appendChild(fragment.Get(), adopted.Put()), S_OK);
  // The node returned through the second argument is the copy now in the target; a caller who
  // wants to go on editing the inserted node must use that one.
  EXPECT_NE(static_cast<IKsXmlNode*>(fragment.Get()), adopted.Get());
  fragment.Reset();
  source.Reset();  // the copy does not depend on the source document
  EXPECT_EQ(Bytes(target.Get()),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ks:scene xmlns:ks=\"urn:k\"><ks:view n=\"1\"/></ks:scene>\n");
}

// Appending drops a declaration only where the new ancestors make the same
// one, and declares again what a moved node used from its old ancestors.
TEST(XmlDom, AppendingKeepsTheNamespaceDeclarationsThatAreNeeded) {
  // Builds under a fresh ks:scene root and returns the saved text without the declaration line, so
  // that each case below compares the elements only.
  auto saved = [](auto build) {
    auto doc = NewDocument();
    auto root = Element(doc.Get(), u"ks:scene", u"urn:k");
    doc->putref_documentElement(root.Get());
    build(doc.Get(), root.Get());
    return Bytes(doc.Get()).substr(std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n").size());
  };
  // The attribute uses the prefix as well as the element, so both have to take the root's
  // declaration before the view's own is dropped.
  EXPECT_EQ(saved([](IKsXmlDocument* doc, IKsXmlElement* root) {
              auto view = Element(doc, u"ks:view", u"urn:k");
              view->setAttribute(Bstr(u"ks:n"), Bstr(u"1"));
              root->appendChild(view.Get(), nullptr);
            }),
            "<ks:scene xmlns:ks=\"urn:k\"><ks:view ks:n=\"1\"/></ks:scene>\n");
  // The same prefix with another URI is a different namespace, so this declaration must stay
  // although it hides the root's.
  EXPECT_EQ(saved([](IKsXmlDocument* doc, IKsXmlElement* root) {
              root->appendChild(Element(doc, u"ks:view", u"urn:other").Get(), nullptr);
            }),
            "<ks:scene xmlns:ks=\"urn:k\"><ks:view xmlns:ks=\"urn:other\"/></ks:scene>\n");
  EXPECT_EQ(saved([](IKsXmlDocument* doc, IKsXmlElement* root) {
              // Built bottom-up, as writers of fragments do.
              auto part = Element(doc, u"ks:part", u"urn:k");
              auto inner = Element(doc, u"ks:view", u"urn:k");
              // The leaf brings its own declaration of x below the node that is appended next, the
              // shape for which TidyNamespaces undoes its redirects and calls
              // xmlDOMWrapReconcileNamespaces.
              inner->appendChild(Element(doc, u"x:leaf", u"urn:x").Get(), nullptr);
              part->appendChild(inner.Get(), nullptr);
              root->appendChild(part.Get(), nullptr);
            }),
            "<ks:scene xmlns:ks=\"urn:k\"><ks:part><ks:view><x:leaf xmlns:x=\"urn:x\"/></ks:view></ks:part>"
            "</ks:scene>\n");
  EXPECT_EQ(saved([](IKsXmlDocument* doc, IKsXmlElement* root) {
              auto outer = Element(doc, u"p:outer", u"urn:p");
              auto inner = Element(doc, u"p:inner", u"urn:p");
              // Here inner gives up its own declaration of p, as outer makes the same one. Once it
              // is removed and placed under the root, no ancestor declares p, so it needs one
              // again.
              outer->appendChild(inner.Get(), nullptr);
              root->appendChild(outer.Get(), nullptr);
              outer->removeChild(inner.Get(), nullptr);
              root->appendChild(inner.Get(), nullptr);  // its declaration stayed with outer
            }),
            "<ks:scene xmlns:ks=\"urn:k\"><p:outer xmlns:p=\"urn:p\"/><p:inner xmlns:p=\"urn:p\"/></ks:scene>\n");
  // A fragment making a dozen declarations the ancestors make too: every
  // one goes, and the names below take the ancestors'.
  EXPECT_EQ(saved([](IKsXmlDocument* doc, IKsXmlElement* root) {
              auto view = Element(doc, u"ks:view", u"urn:k");
              // With ks the view makes thirteen declarations, more than the eight that one round
              // of TidyNamespaces holds: the first round drops eight, the second the other five.
              for (int i = 0; i < 12; ++i) {
                const std::u16string prefix = u"a" + ks::ToUtf16(std::to_string(i));
                const std::u16string uri = u"urn:" + prefix;
                root->setAttribute(Bstr((u"xmlns:" + prefix).c_str()), Bstr(uri.c_str()));
                view->setAttribute(Bstr((u"xmlns:" + prefix).c_str()), Bstr(uri.c_str()));
              }
              view->appendChild(Element(doc, u"a11:leaf", u"urn:a11").Get(), nullptr);
              root->appendChild(view.Get(), nullptr);
            }),
            "<ks:scene xmlns:ks=\"urn:k\" xmlns:a0=\"urn:a0\" xmlns:a1=\"urn:a1\" xmlns:a2=\"urn:a2\" "
            "xmlns:a3=\"urn:a3\" xmlns:a4=\"urn:a4\" xmlns:a5=\"urn:a5\" xmlns:a6=\"urn:a6\" xmlns:a7=\"urn:a7\" "
            "xmlns:a8=\"urn:a8\" xmlns:a9=\"urn:a9\" xmlns:a10=\"urn:a10\" xmlns:a11=\"urn:a11\">"
            "<ks:view><a11:leaf/></ks:view></ks:scene>\n");
}

TEST(XmlDom, RemovedNodesAndAttributesStayUsable) {
  auto doc = NewDocument();
  VARIANT_BOOL ok;
  doc->loadXML(Bstr(u"<r a='1' b='2'><x/><y/></r>"), &ok);
  ComPtr<IKsXmlElement> root;
  doc->get_documentElement(root.Put());
  ComPtr<IKsXmlNodeList> attrs;
  // The list is taken before the attribute is removed and keeps it reachable, so its value can
  // still be read as "1" afterwards.
  ASSERT_EQ(root->selectNodes(Bstr(u"@a"), attrs.Put()), S_OK);
  EXPECT_EQ(root->removeAttribute(Bstr(u"a")), S_OK);
  // Removing an attribute that is not there is reported with S_FALSE and changes nothing.
  EXPECT_EQ(root->removeAttribute(Bstr(u"a")), S_FALSE);
  ComPtr<IKsXmlNode> attr;
  ASSERT_EQ(attrs->get_item(0, attr.Put()), S_OK);
  BSTR value = nullptr;
  attr->get_text(&value);
  EXPECT_EQ(Text(value), u"1");

  ComPtr<IKsXmlNode> x, removed;
  root->get_firstChild(x.Put());
  ASSERT_EQ(root->removeChild(x.Get(), removed.Put()), S_OK);
  // x is no longer a child of root, so removing it again is a wrong argument, unlike the repeated
  // removal of an attribute above.
  EXPECT_EQ(root->removeChild(x.Get(), nullptr), E_INVALIDARG);
  EXPECT_EQ(root->appendChild(x.Get(), nullptr), S_OK);  // re-inserted at the end
  EXPECT_EQ(root->appendChild(root.Get(), nullptr), E_INVALIDARG);  // no cycles
  LONG count = 0;
  root->get_attributeCount(&count);
  // Only b is left, which makes it the attribute at index 0.
  EXPECT_EQ(count, 1);
  BSTR name = nullptr;
  BSTR val = nullptr;
  ASSERT_EQ(root->getAttributeAt(0, &name, &val), S_OK);
  EXPECT_EQ(Text(name), u"b");
  EXPECT_EQ(Text(val), u"2");
  // x was removed from the front and appended again, so it now follows y.
  EXPECT_EQ(Bytes(doc.Get()), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r b=\"2\"><y/><x/></r>\n");
}

// Thousands of nodes made, moved in and out and removed again: each is
// freed once with the document (the sanitizers check), the removed ones a
// caller holds stay usable after the caller lets the document go, and long
// or non-ASCII names and values are written whole.
TEST(XmlDom, NodesMovedInAndOutManyTimesAreFreedOnceAndStayUsable) {
  auto doc = NewDocument();
  auto root = Element(doc.Get(), u"r");
  ASSERT_EQ(doc->putref_documentElement(root.Get()), S_OK);
  ComPtr<IKsXmlNode> firstRemoved, lastRemoved;
  std::string kept;
  // Each element goes in, out and in again. The 1500 odd ones stay in the tree and are collected
  // in kept; the even ones are taken out once more and get a child while detached.
  for (int i = 0; i < 3000; ++i) {
    auto e = Element(doc.Get(), i % 2 ? u"odd" : u"even");
    ASSERT_EQ(root->appendChild(e.Get(), nullptr), S_OK);
    ASSERT_EQ(root->removeChild(e.Get(), nullptr), S_OK);
    ASSERT_EQ(root->appendChild(e.Get(), nullptr), S_OK);
    if (i % 2) {
      kept += "<odd/>";
      continue;
    }
    ASSERT_EQ(root->removeChild(e.Get(), nullptr), S_OK);
    auto child = Element(doc.Get(), u"c");  // inside a removed node
    ASSERT_EQ(e->appendChild(child.Get(), nullptr), S_OK);
    // Holds the first and the last of the removed elements, from rounds 0 and 2998; the other
    // removed ones have no holder left once their round ends.
    if (i == 0) firstRemoved = e;
    lastRemoved = e;
  }
  // 200 characters do not fit the 128-byte inline buffer of Utf8Text, and the accented name and
  // value below are not ASCII, so both kinds need the general conversion.
  const std::u16string longValue(200, u'v');
  ASSERT_EQ(root->setAttribute(Bstr(u"long"), Bstr(longValue.c_str())), S_OK);
  ASSERT_EQ(root->setAttribute(Bstr(u"\u00e9t\u00e9"), Bstr(u"\u00fc")), S_OK);
  EXPECT_EQ(Bytes(doc.Get()), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r long=\"" + std::string(200, 'v') +
                                  "\" \xc3\xa9t\xc3\xa9=\"\xc3\xbc\">" + kept + "</r>\n");
  // With the document and the root let go, the two held nodes are the only references the test
  // still has into the tree.
  doc.Reset();
  root.Reset();
  for (IKsXmlNode* held : {firstRemoved.Get(), lastRemoved.Get()}) {
    BSTR xml = nullptr;
    ASSERT_EQ(held->get_xml(&xml), S_OK);
    EXPECT_EQ(Text(xml), u"<even><c/></even>");
    ComPtr<IKsXmlNode> parent;
    // A removed node has no parent, not even the document it was created in.
    EXPECT_EQ(held->get_parentNode(parent.Put()), S_FALSE);
  }
}

TEST(XmlDom, SaveAndLoadFilesRoundTrip) {
  const ks::testing::ScratchFolder folder;
  const std::filesystem::path path = folder.File("ks_xml_roundtrip.xml");
  auto doc = NewDocument();
  VARIANT_BOOL ok;
  // Set on both documents before loading, so that the newlines and the tab between the elements
  // take part in the comparison.
  doc->put_preserveWhiteSpace(VARIANT_TRUE);
  doc->loadXML(Bstr(u"<r>\n\t<c>\u00fc</c>\n</r>"), &ok);
  ASSERT_EQ(doc->save(Bstr::FromUtf8(path.string())), S_OK);
  auto again = NewDocument();
  again->put_preserveWhiteSpace(VARIANT_TRUE);
  ASSERT_EQ(again->load(Bstr::FromUtf8(path.string()), &ok), S_OK);
  ASSERT_EQ(ok, VARIANT_TRUE);
  // Compares the two documents as saved in memory, so a difference made by either writing or
  // reading the file would show.
  EXPECT_EQ(Bytes(again.Get()), Bytes(doc.Get()));
  std::filesystem::remove(path);
  // A missing file is reported like a text that does not parse, with S_FALSE and a cleared flag.
  EXPECT_EQ(again->load(Bstr::FromUtf8(path.string()), &ok), S_FALSE);
  EXPECT_EQ(ok, VARIANT_FALSE);
  // Saving has no such flag, so a folder that does not exist comes back as an error code.
  EXPECT_EQ(doc->save(Bstr(u"/nonexistent-folder/x.xml")), HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND));
}

// A document far larger than the pieces a file is written in is saved with
// the bytes it has in memory, the declaration once at the start.
TEST(XmlDom, LargeDocumentSavesTheBytesItHolds) {
  const ks::testing::ScratchFolder folder;
  const std::filesystem::path path = folder.File("large.xml");
  auto doc = NewDocument();
  auto root = Element(doc.Get(), u"ks:r", u"urn:k");
  doc->putref_documentElement(root.Get());
  for (int i = 0; i < 20000; ++i) {
    auto child = Element(doc.Get(), u"ks:c", u"urn:k");
    // Every value holds a non-ASCII letter and the characters that need escaping, so multi-byte
    // sequences and entities occur throughout the output, wherever it is divided.
    child->setAttribute(Bstr(u"n"), Bstr(ks::ToUtf16(std::to_string(i) + " \u00e9 <&>").c_str()));
    root->appendChild(child.Get(), nullptr);
  }
  ASSERT_EQ(doc->save(Bstr::FromUtf8(path.string())), S_OK);
  // Binary mode keeps the bytes as they are on platforms that translate line ends.
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses around the first iterator keep the line from being read as a function
  // declaration.
  const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Each of the 20000 children takes more than 25 bytes, so the total has to exceed 500000; this
  // guards against comparing two short results.
  EXPECT_GT(saved.size(), 500000u);
  EXPECT_EQ(saved, Bytes(doc.Get()));
}

}  // namespace
