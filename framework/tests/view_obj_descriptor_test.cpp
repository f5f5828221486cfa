// View-object descriptors made by CreateDescriptor: which kind each
// request makes and with what name, title and flags; RetargetTo3D of each
// kind; limits that give a message instead of a cut; passwords shown
// nowhere; and saving through the real viewer controls' IOrvSaving.
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "framework/src/documents/ks3_view_local_obj_descriptor.h"
#include "framework/src/documents/ks3_view_net_obj_descriptor.h"
#include "framework/src/documents/ks3_view_url_obj_descriptor.h"
#include "framework/tests/documents_fixture.h"
#include "platform/com/activation.h"
#include "viewer2d/plover_ids.h"
#include "viewer3d/orbis3d_ids.h"

namespace {

class ViewObjDescriptorClassification : public DocumentsTest {};

std::u16string Text(const WCHAR* text) { return text ? std::u16string(text) : u"(null)"; }

TEST_F(ViewObjDescriptorClassification, EachRequestMakesItsKindWithItsNameTitleAndFlags) {
  const std::u16string qvm = ks::ToUtf16(Write("models/Bracket.qvm"));
  const std::u16string xml = ks::ToUtf16(Write("models/scene.xml"));
  const std::u16string picture = ks::ToUtf16(Write("models/photo.PNG"));
  const std::u16string package = ks::ToUtf16(Write("models/Plan.3d"));
  struct Case {
    std::initializer_list<std::u16string> parameters;
    const char* kind;
    std::u16string title;
    bool readOnly, native, xmlScene, picture;
  };
  const Case cases[] = {
      {{qvm, u"Ignored name"}, "local", u"Bracket.qvm", false, false, false, false},
      {{xml}, "local", u"scene.xml", false, false, true, false},
      {{picture}, "local", u"photo.PNG", false, false, false, true},
      {{package, u"", u"readonly"}, "local", u"Plan.3d (Read-Only)", true, true, false, false},
      {{u"http://Models.Example/part.3D", u"Bracket"}, "url", u"Bracket on models.example", false, true, false, false},
      {{u"http://models.example/part.3D", u"Bracket", u"ReadOnly"}, "url", u"Bracket on models.example (Read-Only)", true,
       true, false, false},
      {{u"http://models.example/part.3D", u"Bracket", u"READONLY"}, "url", u"Bracket on models.example (Read-Only)",
       true, true, false, false},
      {{u"https://models.example/scene.xml", u"Scene"}, "url", u"Scene on models.example", false, false, false, false},
      {{u"(REMOTE)", u"Plan.3D", u"https://srv.example/get?id=7", u"7", u"https://srv.example", u"ann", u"pw"}, "net",
       u"Plan.3D on https://srv.example", false, false, false, false},  // the address decides native
      {{u"https://srv.example:8443/stream?p_Usr=ann&p_Pwd=s3cret&p_FileID=42&p_Options=Bracket.3D"}, "net",
       u"Bracket.3D on https://srv.example:8443", false, true, false, false},
  };
  for (const Case& c : cases) {
    auto document = Create(c.parameters);
    const std::string label = ks::ToUtf8(*c.parameters.begin());
    ASSERT_NE(document, nullptr) << label;
    const char* kind = dynamic_cast<KS3_ViewLocalObjDescriptor*>(document.get()) ? "local"
                       : dynamic_cast<KS3_ViewUrlObjDescriptor*>(document.get()) ? "url"
                       : dynamic_cast<KS3_ViewNetObjDescriptor*>(document.get()) ? "net"
                                                                                 : "?";
    EXPECT_STREQ(kind, c.kind) << label;
    EXPECT_EQ(Text(document->GetTitle()), c.title) << label;
    EXPECT_EQ(document->IsReadOnly(), c.readOnly) << label;
    EXPECT_EQ(document->IsNative(), c.native) << label;
    EXPECT_EQ(document->IsXmlScene(), c.xmlScene) << label;
    EXPECT_EQ(document->IsPicture(), c.picture) << label;
    EXPECT_EQ(Text(document->GetMessage()), u"") << label;
    EXPECT_EQ(document->GetOwner(), static_cast<KS3_BaseComponent*>(probe.Get())) << label;
  }
}

TEST_F(ViewObjDescriptorClassification, TheServerPartsComeByPositionAndAMissingOneMakesNothing) {
  auto link = Create({u"https://srv.example:8443/stream?p_Usr=ann&p_Pwd=s3cret&p_FileID=42&p_Options=Bracket.3D"});
  auto* net = dynamic_cast<KS3_ViewNetObjDescriptor*>(link.get());
  ASSERT_NE(net, nullptr);
  EXPECT_EQ(net->GetServer(), u"https://srv.example:8443");
  EXPECT_EQ(net->GetUser(), u"ann");
  EXPECT_EQ(net->GetFileId(), 42);
  EXPECT_EQ(Text(net->GetSource()), u"https://srv.example:8443/stream?p_Usr=ann&p_Pwd=s3cret&p_FileID=42&p_Options=Bracket.3D");

  const std::u16string six[] = {u"Plan.3D", u"https://srv.example/get", u"7", u"https://srv.example", u"ann", u"pw"};
  for (size_t missing = 0; missing < 6; ++missing) {
    KS3_Task task;
    task.AddParameter(u"(REMOTE)");
    for (size_t i = 0; i < 6; ++i) task.AddParameter(i == missing ? u"" : six[i].c_str());
    EXPECT_EQ(probe->CreateDescriptor(task), nullptr) << "part " << missing << " empty";
  }
  EXPECT_EQ(Create({u"(REMOTE)", u"Plan.3D", u"https://srv.example/get"}), nullptr);  // parts missing
  auto lowerCase = Create({u"(remote)", u"Plan.3D"});                                 // the marker is exact
  EXPECT_EQ(dynamic_cast<KS3_ViewNetObjDescriptor*>(lowerCase.get()), nullptr);
}

// The link's password stays in memory: no title or message shows it, not
// even the messages about a link that cannot be used.
TEST_F(ViewObjDescriptorClassification, APasswordIsShownByNoTitleOrMessage) {
  const std::u16string tail(300, u'x');
  const std::u16string links[] = {
      u"https://srv.example/stream?p_Usr=ann&p_Pwd=s3cret&p_FileID=42&p_Options=Bracket.3D",
      u"https://srv.example/stream?p_Usr=ann&p_FileID=42&p_Pwd=s3cret&p_Options=Bracket.3D",  // keys out of order
      u"https://srv.example/stream?p_Usr=ann&p_Pwd=s3cret&p_FileID=42&p_Options=" + tail,      // too long
      u"stream?p_Usr=ann&p_Pwd=s3cret&p_FileID=42&p_Options=Bracket.3D",                       // no address
  };
  for (const std::u16string& link : links) {
    auto document = Create({link});
    ASSERT_NE(document, nullptr);
    const std::u16string shown = Text(document->GetTitle()) + Text(document->GetMessage());
    EXPECT_EQ(shown.find(u"s3cret"), std::u16string::npos) << ks::ToUtf8(shown);
  }
  EXPECT_NE(Text(Create({links[1]})->GetMessage()).find(u"in this order"), std::u16string::npos);
  auto inUserPart = Create({u"http://ann:s3cret@models.example/" + tail + u".3D"});
  EXPECT_EQ(Text(inUserPart->GetMessage()).find(u"s3cret"), std::u16string::npos);
  EXPECT_NE(Text(inUserPart->GetMessage()).find(u"ann:********@"), std::u16string::npos);
}

TEST_F(ViewObjDescriptorClassification, PathsAndAddressesTooLongForTheBuffersGiveAMessageNeverACut) {
  const std::u16string longName(250, u'n');
  const std::u16string path = ks::ToUtf16(scratch.File("")) + longName + u".qvm";
  auto local = Create({path});
  EXPECT_EQ(Text(local->GetSource()), path);
  EXPECT_NE(Text(local->GetMessage()).find(u"at most 259"), std::u16string::npos) << ks::ToUtf8(local->GetMessage());
  const std::u16string url = u"http://models.example/" + longName + u".qvm";
  auto remote = Create({url, u"Long"});
  EXPECT_NE(Text(remote->GetMessage()).find(u"an address may have at most 259"), std::u16string::npos);
  EXPECT_EQ(remote->GetLocalFile(), nullptr);
  // At the limit it is taken whole.
  const std::u16string fits = u"http://models.example/" + std::u16string(259 - 22, u'a');
  auto atLimit = Create({fits, u"Fits"});
  EXPECT_EQ(Text(atLimit->GetMessage()), u"");
  EXPECT_EQ(Text(atLimit->GetSource()), fits);
}

TEST_F(ViewObjDescriptorClassification, AFileWithTheReadOnlyAttributeIsReadOnlyWithoutTheParameter) {
  const std::string file = Write("kept/Plan.3D");
  chmod(file.c_str(), 0444);
  auto document = Create({ks::ToUtf16(file)});
  EXPECT_TRUE(document->IsReadOnly());
  EXPECT_EQ(Text(document->GetTitle()), u"Plan.3D (Read-Only)");
  chmod(file.c_str(), 0644);
  auto writable = Create({ks::ToUtf16(file), u"", u"other"});  // a third parameter only ever sets the mark
  EXPECT_FALSE(writable->IsReadOnly());
}

TEST_F(ViewObjDescriptorClassification, RetargetingMakesEachKindANew3DPackage) {
  const std::u16string qvm = ks::ToUtf16(Write("Bracket.qvm"));
  auto local = Create({qvm});
  local->RetargetTo3D();
  EXPECT_EQ(std::u16string(local->GetName()), u"Bracket.qvm.3D");
  EXPECT_EQ(Text(local->GetLocalFile()), qvm + u".3D");
  EXPECT_TRUE(local->IsNative());
  EXPECT_TRUE(local->IsImporterAvailable());

  auto url = Create({u"http://models.example/part.stl", u"Part"});
  url->RetargetTo3D();
  EXPECT_EQ(std::u16string(url->GetName()), u"Part.3D");
  EXPECT_EQ(Text(dynamic_cast<KS3_ViewUrlObjDescriptor*>(url.get())->GetCachedFile()), u".3D");
  EXPECT_TRUE(url->IsNative());

  auto server = Create({u"(REMOTE)", u"Plan.qvm", u"https://srv.example/get", u"7", u"https://srv.example", u"ann",
                        u"pw"});
  auto* net = dynamic_cast<KS3_ViewNetObjDescriptor*>(server.get());
  ASSERT_NE(net, nullptr);
  EXPECT_EQ(net->GetFileId(), 7);
  net->RetargetTo3D();
  EXPECT_EQ(net->GetFileId(), -1);
  EXPECT_EQ(std::u16string(net->GetName()), u"Plan.qvm.3D");
}

// Saving through the viewers: the real 3D and 2D controls made by their
// ProgIDs, as a document host holds them.
class ViewObjDescriptorSaving : public DocumentsTest {
 protected:
  static ks::ComPtr<IUnknown> Viewer(const char16_t* progId) {
    CLSID clsid{};
    ks::ComPtr<IUnknown> viewer;
    EXPECT_EQ(CLSIDFromProgID(progId, &clsid), S_OK) << ks::ToUtf8(progId);
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IUnknown>(), viewer.PutVoid()), S_OK);
    return viewer;
  }
};

TEST_F(ViewObjDescriptorSaving, TheViewersWriteTheDocumentAndSaveAsMakesANewLocalOne) {
  // The 2D control writes its (empty) document as a package.
  ks::ComPtr<IUnknown> plover = Viewer(kPloverProgId);
  ASSERT_NE(plover, nullptr);
  const std::u16string target = ks::ToUtf16(scratch.File("Plan.3D"));
  auto document = Create({target});
  EXPECT_TRUE(document->Save(plover.Get()));
  EXPECT_TRUE(std::filesystem::exists(ks::ToUtf8(target)));
  const std::u16string copyPath = ks::ToUtf16(scratch.File("Copy.3D"));
  std::unique_ptr<KS3_ViewObjDescriptor> copy(document->SaveAs(plover.Get(), copyPath.c_str()));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(dynamic_cast<KS3_ViewLocalObjDescriptor*>(copy.get()), nullptr);
  EXPECT_EQ(Text(copy->GetSource()), copyPath);
  EXPECT_EQ(std::u16string(copy->GetName()), u"Copy.3D");
  EXPECT_TRUE(copy->IsNative());
  EXPECT_EQ(copy->GetOwner(), static_cast<KS3_BaseComponent*>(probe.Get()));
  EXPECT_TRUE(std::filesystem::exists(ks::ToUtf8(copyPath)));

  // The 3D control writes its scene description, the 2D control its binaries.
  ks::ComPtr<IUnknown> orbis = Viewer(kOrbisProgId);
  ASSERT_NE(orbis, nullptr);
  std::filesystem::create_directories(scratch.File("work"));
  const std::u16string xml = ks::ToUtf16(scratch.File("work/view3D.xml"));
  EXPECT_TRUE(document->SaveXml(orbis.Get(), xml.c_str()));
  EXPECT_TRUE(std::filesystem::exists(ks::ToUtf8(xml)));
  EXPECT_TRUE(document->SaveBinaries(plover.Get(), ks::ToUtf16(scratch.File("work/")).c_str()));
}

TEST_F(ViewObjDescriptorSaving, WhatCannotBeWrittenAnswersFalseWithoutTheViewer) {
  ks::ComPtr<IUnknown> viewer = Viewer(kPloverProgId);
  auto local = Create({ks::ToUtf16(scratch.File("Plan.3D"))});
  // A component without IOrvSaving.
  EXPECT_FALSE(local->Save(probe->Identity()));
  EXPECT_EQ(local->SaveAs(probe->Identity(), ks::ToUtf16(scratch.File("other.3D")).c_str()), nullptr);
  // A target too long for the viewer's buffer: refused, not cut.
  const std::u16string deep = ks::ToUtf16(scratch.File("")) + std::u16string(260, u'd') + u".3D";
  EXPECT_EQ(local->SaveAs(viewer.Get(), deep.c_str()), nullptr);
  EXPECT_NE(Text(local->GetMessage()).find(u"at most 259"), std::u16string::npos);

  // URL and server documents are not written back piecewise.
  auto url = Create({u"http://models.example/Plan.3D", u"Plan"});
  auto server = Create({u"(REMOTE)", u"Plan.3D", u"https://srv.example/get", u"7", u"https://srv.example", u"ann",
                        u"pw"});
  const std::u16string folder = ks::ToUtf16(scratch.File("binaries"));
  const std::u16string xml = ks::ToUtf16(scratch.File("scene.xml"));
  for (KS3_ViewObjDescriptor* document : {url.get(), server.get()}) {
    EXPECT_FALSE(document->SaveBinaries(viewer.Get(), folder.c_str()));
    EXPECT_FALSE(document->SaveXml(viewer.Get(), xml.c_str()));
    EXPECT_TRUE(document->PrepareSave());
  }
  EXPECT_FALSE(std::filesystem::exists(scratch.File("scene.xml")));
  // A server that cannot be reached: the save back and the upload say so.
  EXPECT_FALSE(server->Save(viewer.Get()));
  EXPECT_FALSE(server->CommitSave());
  EXPECT_NE(Text(server->GetMessage()).find(u"Remote update for Plan.3D failed."), std::u16string::npos);
  EXPECT_TRUE(url->CommitSave());
}

}  // namespace
