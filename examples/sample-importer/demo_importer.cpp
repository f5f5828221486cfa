/*
 * Drives an import from file name to finalized document and reports how it went. Import looks at
 * the file to choose between a drawing and a 3D model, asks the application for the matching
 * document, lets a builder fill it and then finalizes it. Failures that CheckFile and Import
 * detect themselves go into the caller's result object, while the call still returns S_OK.
 * Dependency listing is separate: ExploreFile stores the XML in dependencyXml_, and
 * GetDependencyXML hands out what the last exploration left there.
 */
#include "examples/sample-importer/demo_importer.h"

#include <string>
#include <vector>

#include "dependencies/palisade_ids.h"
#include "examples/sample-importer/demo_dependencies.h"
#include "examples/sample-importer/demo_model_builder.h"
#include "examples/sample-importer/demo_sheet_builder.h"
#include "import/sdkapp/iks_app.h"
#include "platform/com/activation.h"
#include "platform/com/com_guard.h"
#include "platform/com/comptr.h"

namespace {

// Empty when the caller passed no result or one without this interface; users of the pointer test
// it first, so an import runs without a result object too.
ks::ComPtr<IKS_ImporterResult> ResultOf(IUnknown* result) {
  ks::ComPtr<IKS_ImporterResult> r;
  if (result) result->QueryInterface(ks::IidOf<IKS_ImporterResult>(), r.PutVoid());
  return r;
}

void Report(IKS_ImporterResult* result, const char16_t* title, const std::string& description) {
  if (!result) return;
  // Code 1 stands for every failure reported here; the description tells them apart.
  // ApplicationFailed likewise reads 0 as success and any other code as failure.
  result->put_ResultCode(1);
  result->put_Title(ks::Bstr(title));
  result->put_Description(ks::Bstr::FromUtf8(description));
}

// The application's own result, when it reports a failure.
bool ApplicationFailed(IKS_App& app, IKS_ImporterResult* into) {
  ks::ComPtr<IKS_ImporterResult> own;
  app.get_Result(own.Put());
  int code = 0;
  // False also means that the application's result could not be read. Callers with a message of
  // their own then report that one, so the application's more exact description wins when there is
  // one.
  if (!own || FAILED(own->get_ResultCode(&code)) || code == 0) return false;
  ks::Bstr description;
  own->get_Description(description.Out());
  Report(into, u"KSDemoImporter", description.Utf8());
  return true;
}

}  // namespace

HRESULT KSDemoImporter::CheckFile(BSTR fileName, IUnknown* result) {
  return ks::Guarded([&] {
    ks::ComPtr<IKS_ImporterResult> r = ResultOf(result);
    if (r) r->Clear();
    if (!demo::LooksLikeDemoFile(ks::ToUtf8(ks::BstrView(fileName))))
      Report(r.Get(), u"KSDemoImporter", "not a ksdemo file");
    return S_OK;
  });
}

HRESULT KSDemoImporter::Import(BSTR fileName, IUnknown* application, IUnknown* result) {
  return ks::Guarded([&] {
    ks::ComPtr<IKS_ImporterResult> r = ResultOf(result);
    if (r) r->Clear();
    ks::ComPtr<IKS_App> app;
    if (!application || FAILED(application->QueryInterface(ks::IidOf<IKS_App>(), app.PutVoid()))) {
      Report(r.Get(), u"KSDemoImporter", "no importer application");
      return S_OK;
    }
    const std::string path = ks::ToUtf8(ks::BstrView(fileName));
    // A file that is no drawing, even one that is no ksdemo file at all, goes on to the 3D branch,
    // where BuildDemoModel checks the first line and refuses it.
    if (demo::LooksLikeDemoSheet(path)) {
      // A drawing: a paper space, finalized into the host's scene.
      ks::ComPtr<IUnknown> document;
      app->CreateDocument(0, document.Put());
      ks::ComPtr<IKS_PaperSpace> paper;
      if (!document || FAILED(document->QueryInterface(ks::IidOf<IKS_PaperSpace>(), paper.PutVoid()))) {
        if (!ApplicationFailed(*app, r.Get())) Report(r.Get(), u"KSDemoImporter", "no paper space");
        return S_OK;
      }
      std::string message;
      if (!demo::BuildDemoSheet(path, *paper, message)) {
        Report(r.Get(), u"KSDemoImporter", message);
        return S_OK;
      }
      app->FinalizeDocument(paper.Get());
      app->CloseProgressBar();
      // The outcome of finalizing is taken from the application's result, so this has to come
      // after FinalizeDocument.
      ApplicationFailed(*app, r.Get());
      return S_OK;
    }
    ks::ComPtr<IKS_EntityFactory> factory;
    app->get_EntityFactory(factory.Put());
    ks::ComPtr<IUnknown> document;
    app->CreateDocument(1, document.Put());
    ks::ComPtr<IKS_3DSpace> space;
    if (!factory || !document || FAILED(document->QueryInterface(ks::IidOf<IKS_3DSpace>(), space.PutVoid()))) {
      if (!ApplicationFailed(*app, r.Get())) Report(r.Get(), u"KSDemoImporter", "no 3D space");
      return S_OK;
    }
    app->SetImportingProgressMessage(ks::Bstr(u"Reading the model"));
    std::string message;
    if (!demo::BuildDemoModel(ks::ToUtf8(ks::BstrView(fileName)), *factory, *space, message)) {
      Report(r.Get(), u"KSDemoImporter", message);
      app->CloseProgressBar();
      return S_OK;
    }
    app->SetImportingProgressBar(0.5f);
    app->FinalizeDocument(space.Get());
    app->CloseProgressBar();
    ApplicationFailed(*app, r.Get());
    return S_OK;
  });
}

HRESULT KSDemoImporter::ExploreFile(BSTR fileName, VARIANT_BOOL* result) {
  if (!result) return E_POINTER;
  *result = VARIANT_FALSE;
  return ks::Guarded([&] {
    // Cleared before anything can fail, so that GetDependencyXML does not return the previous
    // file's XML after an unsuccessful exploration.
    dependencyXml_.clear();
    std::vector<std::string> files;
    if (!demo::ReadDemoDependencies(ks::ToUtf8(ks::BstrView(fileName)), files)) return S_OK;
    ks::ComPtr<IDXMLWriter> writer;
    if (FAILED(CoCreateInstance(CLSID_DXMLWriter, nullptr, CLSCTX_INPROC_SERVER, IID_IDXMLWriter, writer.PutVoid())))
      return S_OK;
    HRESULT hr = writer->SetRootFile(fileName);
    // The first failing call stops the rest through hr, and dependencyXml_ is set only from a
    // complete list.
    for (const std::string& file : files)
      if (SUCCEEDED(hr)) hr = writer->AddChild(ks::Bstr::FromUtf8(file));
    ks::Bstr xml;
    if (SUCCEEDED(hr)) hr = writer->GetDependencyXML(xml.Out());
    if (FAILED(hr)) return hr;
    dependencyXml_ = xml.Str();
    *result = VARIANT_TRUE;
    return S_OK;
  });
}

HRESULT KSDemoImporter::GetDependencyXML(BSTR* xml) {
  if (!xml) return E_POINTER;
  return ks::Guarded([&] {
    *xml = ks::NewBstr(dependencyXml_);
    return S_OK;
  });
}
