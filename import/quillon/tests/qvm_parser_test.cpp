// QVMParser as hosts see it: registered in the build's registry, created by
// ProgID, the importer contract's answers, and imports from a storage.
#include "import/quillon/quillon_ids.h"
#include "import/quillon/tests/qvm_import_fixture.h"

namespace {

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

// The message names the file once and says why it did not open; the causes
// themselves are OpenFailureCause's.
TEST_F(QuillonImportTest, FileThatDoesNotOpenSaysWhy) {
  const std::string model = WriteFile(SharedPartFile());
  const std::string folder = model.substr(0, model.rfind('/'));
  const struct {
    std::string path;
    const char* cause;
  } cases[] = {
      {folder + "/absent.qvm", "the file does not exist"},
      {folder, "it is a folder, not a file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const QvmImportResult r = ImportPath(c.path);
    EXPECT_EQ(r.errCode, 4);
    EXPECT_EQ(r.message, c.path + ": did not open: " + c.cause);
  }
  int root = 0, err = 0;
  ks::ComPtr<IStorage> storage;
  ASSERT_EQ(ks::CreateMemoryStorage(storage.Put()), S_OK);
  EXPECT_EQ(parser->ImportFromStorage(storage.Get(), ks::Bstr(u"Missing"), -1, &root, &err), S_OK);
  ks::ComPtr<IErrorInfo> info;
  ASSERT_EQ(GetErrorInfo(0, info.Put()), S_OK);
  ks::Bstr text;
  info->GetDescription(text.Out());
  EXPECT_EQ(text.Utf8(), "Missing: did not open: the storage holds no stream of that name");
}

}  // namespace
