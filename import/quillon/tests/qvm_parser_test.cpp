// QVMParser as hosts see it: registered in the build's registry, created by
// ProgID, the importer contract's answers, and imports from a storage.
#include "import/quillon/quillon_ids.h"
#include "import/quillon/tests/qvm_import_fixture.h"
#include "platform/registry/registry.h"
#include "platform/registry/tests/read_classes_root.h"

namespace {

TEST_F(QuillonImportTest, ServerRegistersTheClassAndItsProgIds) {
  struct Case {
    const char16_t* key;
    const char16_t* name;
    const char16_t* value;
  } cases[] = {
      {u"Quillon.QVMParser", nullptr, u"QVMParser Class"},
      {u"Quillon.QVMParser\\CurVer", nullptr, u"Quillon.QVMParser.1"},
      {u"Quillon.QVMParser.1\\CLSID", nullptr, u"{E5B0AE01-DB6F-4E8F-9644-6412EDED4057}"},
      {u"CLSID\\{E5B0AE01-DB6F-4E8F-9644-6412EDED4057}", nullptr, u"QVMParser Class"},
      {u"CLSID\\{E5B0AE01-DB6F-4E8F-9644-6412EDED4057}\\InprocServer32", u"ThreadingModel", u"Apartment"},
      {u"CLSID\\{E5B0AE01-DB6F-4E8F-9644-6412EDED4057}\\TypeLib", nullptr, u"{0B612F59-5003-4D86-8789-A7757D85E2A5}"},
      {u"TypeLib\\{0B612F59-5003-4D86-8789-A7757D85E2A5}\\1.0", nullptr, u"Quillon 1.0 Type Library"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadClassesRoot(c.key, c.name), c.value) << ks::ToUtf8(c.key);
}

TEST_F(QuillonImportTest, ContractMembersAnswerAsHostsExpect) {
  CLSID clsid{};
  ASSERT_EQ(CLSIDFromProgID(u"Quillon.QVMParser", &clsid), S_OK);
  ks::ComPtr<IPanopticImport> imp;
  ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IPanopticImport, imp.PutVoid()), S_OK);
  ks::ComPtr<IPanopticExtImport> ext = imp.As<IPanopticExtImport>();
  ks::ComPtr<IPanopticStorageImport> storageImport = imp.As<IPanopticStorageImport>();
  ASSERT_TRUE(ext && storageImport);
  // Failed imports leave an error object for the caller.
  ks::ComPtr<ISupportErrorInfo> support = imp.As<ISupportErrorInfo>();
  ASSERT_TRUE(support);
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IPanopticImport), S_OK);
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IPanopticStorageImport), S_OK);

  int version = 0, err = 0, id = 0, build = -1;
  EXPECT_EQ(imp->GetVersion(&version, &err), S_OK);
  EXPECT_EQ(version, 6);
  EXPECT_EQ(err, 1);
  ks::Bstr desc;
  err = 0;
  imp->GetDescription(desc.Out(), &err);
  EXPECT_EQ(desc.Str(), u"QVM Files");
  EXPECT_EQ(err, 1);
  ext->GetID(&id);
  ext->GetBuildNumber(&build);
  EXPECT_EQ(id, 25);
  EXPECT_EQ(build, 0);
  err = 0;
  imp->CheckFile(ks::Bstr(u"/no/such/file.txt"), &err);
  EXPECT_EQ(err, 1);

  // Members without work leave errCode as the caller set it.
  err = 42;
  imp->SetPointTolerance(0.00001f, &err);
  imp->SetPrecisionFactor(2.0f, &err);
  imp->Setup(&err);
  imp->SetLogDir(ks::Bstr(u"/tmp"), &err);
  EXPECT_EQ(err, 42);
  EXPECT_EQ(imp->SetQuietMode(0, &err), S_OK);
  EXPECT_EQ(err, 1);

  // Without a scene graph, the imports change nothing.
  const std::string path = WriteFile(SharedPartFile());
  int root = 77;
  err = 77;
  EXPECT_EQ(imp->Import(ks::Bstr::FromUtf8(path), &root, &err), S_OK);
  EXPECT_EQ(storageImport->ImportFromStorage(nullptr, ks::Bstr::FromUtf8(path), -1, &root, &err), S_OK);
  EXPECT_EQ(root, 77);
  EXPECT_EQ(err, 77);

  // An object that is not a scene graph is refused.
  err = 5;
  EXPECT_EQ(imp->SetPtr2SG(ext.Get(), &err), E_NOINTERFACE);
  EXPECT_EQ(err, 5);

  ASSERT_EQ(imp->SetPtr2SG(sg.Get(), &err), S_OK);
  EXPECT_EQ(imp->Import(ks::Bstr::FromUtf8(path), &root, &err), S_OK);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(root, 0);
  EXPECT_EQ(Outline(), "/{Top{BoltA(A:1) BoltB(A:1)}}");
}

TEST_F(QuillonImportTest, ImportFromStorageReadsTheNamedStream) {
  ks::ComPtr<IStorage> storage;
  ASSERT_EQ(ks::CreateMemoryStorage(storage.Put()), S_OK);
  // The importer passes at most 260 characters of the name on.
  const ks::wstring name = u"Geometry" + ks::wstring(252, u'x');
  ks::ComPtr<IStream> stream;
  ASSERT_EQ(storage->CreateStream(name.c_str(), STGM_CREATE | STGM_READWRITE, 0, 0, stream.Put()), S_OK);
  const QvmBytes file = SharedPartFile();
  stream->Write(file.data.data(), static_cast<ULONG>(file.data.size()), nullptr);

  int root = -5, err = -5;
  EXPECT_EQ(parser->ImportFromStorage(storage.Get(), ks::Bstr(name + u"-beyond-260"), -1, &root, &err), S_OK);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(Outline(), "/{" + ks::ToUtf8(name) + "{Top{BoltA(A:1) BoltB(A:1)}}}");

  EXPECT_EQ(parser->ImportFromStorage(storage.Get(), ks::Bstr(u"Missing"), -1, &root, &err), S_OK);
  EXPECT_EQ(err, 4);
}

}  // namespace
