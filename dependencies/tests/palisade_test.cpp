// The dependency classes as their callers meet them, through the build's
// registry: the writer's and the reader's XML, and explorations through
// the real import manager and importers (the sample importer lists its
// "uses" lines; Quillon lists nothing).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "dependencies/idependency_reader.h"
#include "dependencies/palisade_ids.h"
#include "platform/com/apartment.h"
#include "platform/com/comptr.h"
#include "testing/scratch_folder.h"

namespace {

template <class I>
ks::ComPtr<I> Make(const CLSID& clsid) {
  ks::ComPtr<I> p;
  EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<I>(), p.PutVoid()), S_OK);
  return p;
}

template <class Call>
std::u16string Text(Call call) {
  ks::Bstr out;
  EXPECT_EQ(call(out.Out()), S_OK);
  return out.Str();
}

// Every dependent, GetFirstFile then GetNextFile up to the empty text.
template <class Reader>
std::vector<std::u16string> List(Reader& reader) {
  std::vector<std::u16string> out;
  for (std::u16string f = Text([&](BSTR* o) { return reader.GetFirstFile(o); }); !f.empty();
       f = Text([&](BSTR* o) { return reader.GetNextFile(o); }))
    out.push_back(f);
  return out;
}

// xmllint, when installed, finds the text well-formed.
void ExpectWellFormed(const std::u16string& xml, const ks::testing::ScratchFolder& dir) {
  if (std::system("command -v xmllint > /dev/null") != 0) return;
  const std::string path = dir.File("dependencies.xml");
  std::ofstream(path, std::ios::binary) << ks::ToUtf8(xml);
  EXPECT_EQ(std::system(("xmllint --noout '" + path + "'").c_str()), 0) << ks::ToUtf8(xml);
}

class PalisadeTest : public ::testing::Test {
 protected:
  ks::ComInit com;
  ks::testing::ScratchFolder dir;
};

using Files = std::vector<std::u16string>;

TEST_F(PalisadeTest, TheWriterBuildsBlocksAndTheReaderListsEveryChild) {
  auto writer = Make<IDXMLWriter>(CLSID_DXMLWriter);
  ASSERT_TRUE(writer);
  EXPECT_EQ(writer->AddChild(ks::Bstr(u"dropped")), S_OK);  // no block yet
  writer->SetRootFile(ks::Bstr(u"a.asm"));
  writer->AddChild(ks::Bstr(u"p1 & <q>"));
  writer->AddChild(ks::Bstr(u"p2"));
  writer->SetRootFile(ks::Bstr(u"b.asm"));
  for (const char16_t* c : {u"p3", u"p4", u"p5"}) writer->AddChild(ks::Bstr(c));
  const std::u16string xml = Text([&](BSTR* o) { return writer->GetDependencyXML(o); });
  EXPECT_EQ(xml.rfind(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u) << ks::ToUtf8(xml);
  EXPECT_NE(xml.find(u"<DependencyXML><FileBlock><RootFile>a.asm</RootFile><Child>p1 &amp; &lt;q&gt;</Child>"
                     u"<Child>p2</Child></FileBlock><FileBlock><RootFile>b.asm</RootFile><Child>p3</Child>"
                     u"<Child>p4</Child><Child>p5</Child></FileBlock></DependencyXML>"),
            std::u16string::npos)
      << ks::ToUtf8(xml);
  EXPECT_EQ(xml.find(u"dropped"), std::u16string::npos);
  ExpectWellFormed(xml, dir);

  auto reader = Make<IDXMLReader>(CLSID_DXMLReader);
  ASSERT_TRUE(reader);
  reader->SetDependencyXML(ks::Bstr(xml));
  EXPECT_EQ(Text([&](BSTR* o) { return reader->GetRootFile(o); }), u"a.asm");
  EXPECT_EQ(List(*reader), (Files{u"p1 & <q>", u"p2", u"p3", u"p4", u"p5"}));
  EXPECT_EQ(Text([&](BSTR* o) { return reader->GetNextFile(o); }), u"");  // after the end, again
  EXPECT_EQ(Text([&](BSTR* o) { return reader->GetFirstFile(o); }), u"p1 & <q>");

  // Text that is not XML leaves nothing to read, not the last document.
  reader->SetDependencyXML(ks::Bstr(u"<DependencyXML><FileBlock>"));
  EXPECT_EQ(Text([&](BSTR* o) { return reader->GetDependencyXML(o); }), u"<DependencyXML><FileBlock>");
  EXPECT_EQ(Text([&](BSTR* o) { return reader->GetRootFile(o); }), u"");
  EXPECT_EQ(Text([&](BSTR* o) { return reader->GetFirstFile(o); }), u"");
  EXPECT_EQ(Text([&](BSTR* o) { return reader->GetNextFile(o); }), u"");
}

TEST_F(PalisadeTest, ExplorationsThroughTheImportManager) {
  auto reader = Make<IDependencyReader>(CLSID_DependencyReader);
  ASSERT_TRUE(reader);
  const std::string assembly = std::string(KESTRANE_TEST_DATA_DIR) + "/assembly.ksdemo";
  VARIANT_BOOL read = VARIANT_FALSE;
  ASSERT_EQ(reader->ExploreFile(ks::Bstr(ks::ToUtf16(assembly)), &read), S_OK);
  EXPECT_EQ(read, VARIANT_TRUE);
  // The empty "uses" ends the list; what follows it is not listed.
  EXPECT_EQ(List(*reader), (Files{u"bracket.ksdemo", u"sub dir/pin one.ksdemo"}));
  LONG count = 0;
  reader->GetNumberOfDependents(&count);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(Text([&](BSTR* o) { return reader->GetNextFile(o); }), u"");
  EXPECT_EQ(Text([&](BSTR* o) { return reader->GetNextFile(o); }), u"");
  const std::u16string xml = Text([&](BSTR* o) { return reader->GetDependencyXML(o); });
  EXPECT_NE(xml.find(u"<RootFile>" + ks::ToUtf16(assembly) + u"</RootFile>"), std::u16string::npos) << ks::ToUtf8(xml);
  EXPECT_NE(xml.find(u"<Child>after-the-empty-one.ksdemo</Child>"), std::u16string::npos);
  ExpectWellFormed(xml, dir);

  // Files the reader does not explore or whose importer lists nothing:
  // true, no dependents, and nothing left of the exploration before.
  const std::string qvm = dir.File("model.qvm");
  ASSERT_EQ(std::system((std::string(KESTRANE_BIN_DIR) + "/qvm-dump --write " + qvm + " > /dev/null").c_str()), 0);
  const std::string alone = std::string(KESTRANE_TEST_DATA_DIR) + "/alone.ksdemo";
  for (const std::string& file :
       {dir.File("package.3D"), dir.File("package.3d"), qvm, dir.File("notes.unknown"), alone}) {
    read = VARIANT_FALSE;
    ASSERT_EQ(reader->ExploreFile(ks::Bstr(ks::ToUtf16(file)), &read), S_OK) << file;
    EXPECT_EQ(read, VARIANT_TRUE) << file;
    reader->GetNumberOfDependents(&count);
    EXPECT_EQ(count, 0) << file;
    EXPECT_EQ(Text([&](BSTR* o) { return reader->GetFirstFile(o); }), u"") << file;
    if (file != alone) {
      EXPECT_EQ(Text([&](BSTR* o) { return reader->GetDependencyXML(o); }), u"") << file;
    }
  }
}

}  // namespace
