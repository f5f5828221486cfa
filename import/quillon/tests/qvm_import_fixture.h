// Test fixture of the importer: a real kernel scene created through COM, a
// QVMParser handed that scene, and helpers that write a built file to the
// private temporary folder and import it.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "import/quillon/src/qvm_parser.h"
#include "import/quillon/tests/qvm_test_bytes.h"
#include "kernel/iscenegraph3.h"
#include "kernel/vantre_ids.h"
#include "testing/scratch_folder.h"
#include "platform/com/apartment.h"
#include "platform/com/com.h"
#include "platform/com/guid.h"
#include "testing/xml_outline.h"

struct QvmImportResult {
  int errCode = -99;
  int rootNode = -99;
  std::string message;  // the error object's description, "" when none
};

class QuillonImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    parser = ks::MakeComObject<QVMParser>();
    NewScene();
  }

  // A fresh scene for the parser (a reset scene keeps the child names its
  // root has handed out, so renamed nodes would show).
  void NewScene() {
    sg.Reset();
    ASSERT_EQ(CoCreateInstance(CLSID_SceneGraph3, nullptr, CLSCTX_INPROC_SERVER, IID_ISceneGraph3, sg.PutVoid()), S_OK);
    int err = 0;
    ASSERT_EQ(parser->SetPtr2SG(sg.Get(), &err), S_OK);
  }

  // Hands the parser a scene of the kernel class made here (a test double).
  template <class Scene>
  void UseScene(const ks::ComPtr<Scene>& scene) {
    sg = static_cast<ISceneGraph3*>(scene.Get());
    int err = 0;
    ASSERT_EQ(parser->SetPtr2SG(sg.Get(), &err), S_OK);
  }

  std::string WriteFile(const QvmBytes& bytes, const std::string& name = "model.qvm") {
    // A folder per file, so each name can be written as often as a test likes.
    const std::string folder = scratch_.File(std::to_string(files_++));
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/" + name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data.data()), static_cast<std::streamsize>(bytes.data.size()));
    return path;
  }

  // Imports the bytes as a file under fatherNode.
  QvmImportResult Import(const QvmBytes& bytes, int fatherNode = 0, const std::string& name = "model.qvm") {
    return ImportPath(WriteFile(bytes, name), fatherNode);
  }

  QvmImportResult ImportPath(const std::string& path, int fatherNode = 0) {
    QvmImportResult r;
    EXPECT_EQ(parser->ImportFromStorage(nullptr, ks::Bstr::FromUtf8(path), fatherNode, &r.rootNode, &r.errCode), S_OK);
    ks::ComPtr<IErrorInfo> info;
    if (GetErrorInfo(0, info.Put()) == S_OK && info) {
      ks::Bstr text;
      info->GetDescription(text.Out());
      r.message = text.Utf8();
    }
    return r;
  }

  std::string Xml(const char16_t* node = u"0") {
    ks::Bstr xml;
    int err = 0;
    sg->GetAssemblyXML(ks::Bstr(node), xml.Out(), &err);
    return xml.Utf8();
  }

  std::string Outline() { return ks::testing::XmlOutline(Xml()); }

  // The GUID of the index-th (1-based) child of an assembly.
  ks::Bstr Child(const ks::Bstr& parent, int index) {
    ks::Bstr child;
    int element = 0, err = 0;
    sg->GetChildItem(parent, index, child.Out(), &element, &err);
    return child;
  }

  static std::string GuidText(const GUID& g) { return ks::ToUtf8(ks::FormatGuid(g)); }

  ks::testing::ScratchFolder scratch_;
  int files_ = 0;
  ks::ComInit com;
  ks::ComPtr<ISceneGraph3> sg;
  ks::ComPtr<QVMParser> parser;
};

