// The interfaces of a current-generation (SDK) importer: an in-process
// object that reads a CAD format and describes its content through the
// importer application object. No type library declares them; hosts know
// them by IID and member order.
//
//   IKS_Importer        CheckFile, Import and Setup, each reporting through
//                       a fresh KS_ImporterResult object
//   IKS_Importer2       a second import form and the extended description
//   IKS_ImporterInfo    the importer's number and descriptions
//   IKS_ImporterResult  the result object the importer fills
//
// Callers read the result object, never the HRESULTs of these members:
//   ks::ComPtr<IUnknown> result;   // CLSID_KS_ImporterResult, in process
//   importer->CheckFile(path, result.Get());
//   VARIANT_BOOL ok = VARIANT_FALSE;
//   result.As<IKS_ImporterResult>()->get_Succeeded(&ok);   // VARIANT_TRUE: reads the file
//
// A fresh result holds code 0 (success): an importer that refuses a file
// writes a non-zero code.
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/dispatch.h"
#include "platform/com/dispatchtable.h"
#include "platform/com/guid.h"
#include "platform/com/unknown.h"

// The result object of the importer application (KSImporterApp).
inline constexpr CLSID CLSID_KS_ImporterResult = ks::GuidLiteral("{06EBF0F4-1159-43BE-BB35-48D167DB5448}");

struct IKS_ImporterResult : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_ResultCode(int* code) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ResultCode(int code) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Title(BSTR* title) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Title(BSTR title) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Description(BSTR* description) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Description(BSTR description) = 0;
  // VARIANT_TRUE exactly when the code is 0; Failed is its opposite.
  virtual HRESULT STDMETHODCALLTYPE get_Succeeded(VARIANT_BOOL* succeeded) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Failed(VARIANT_BOOL* failed) = 0;
  // Code 0 and both texts "".
  virtual HRESULT STDMETHODCALLTYPE Clear() = 0;

 protected:
  ~IKS_ImporterResult() = default;
};
KS_DECLARE_IID(IKS_ImporterResult, "{D90057ED-29BA-45A9-A285-144F9888E25E}");
KS_DISPATCH_TABLE(IKS_ImporterResult,
                  ks::DispPropGet<&IKS_ImporterResult::get_ResultCode>(u"ResultCode", 1),
                  ks::DispPropPut<&IKS_ImporterResult::put_ResultCode>(u"ResultCode", 1),
                  ks::DispPropGet<&IKS_ImporterResult::get_Title>(u"Title", 2),
                  ks::DispPropPut<&IKS_ImporterResult::put_Title>(u"Title", 2),
                  ks::DispPropGet<&IKS_ImporterResult::get_Description>(u"Description", 3),
                  ks::DispPropPut<&IKS_ImporterResult::put_Description>(u"Description", 3),
                  ks::DispPropGet<&IKS_ImporterResult::get_Succeeded>(u"Succeeded", 4),
                  ks::DispPropGet<&IKS_ImporterResult::get_Failed>(u"Failed", 5),
                  ks::DispMethod<&IKS_ImporterResult::Clear>(u"Clear", 6))

struct IKS_Importer : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE CheckFile(BSTR fileName, IUnknown* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE Import(BSTR fileName, IUnknown* application, IUnknown* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE Setup(IUnknown* result) = 0;

 protected:
  ~IKS_Importer() = default;
};
KS_DECLARE_IID(IKS_Importer, "{9B22ACB5-C0F3-40AA-82D5-210502AC82FC}");

// Members 2 and 3 are not called by the suite; they keep their slots.
struct IKS_Importer2 : IUnknown {
  // The result object answers IKSResult; Success 3 reports a failure.
  virtual HRESULT STDMETHODCALLTYPE Import(BSTR fileName, int parentNode, int* rootNode, IUnknown** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved2() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetExtendedDescription(BSTR* description) = 0;

 protected:
  ~IKS_Importer2() = default;
};
KS_DECLARE_IID(IKS_Importer2, "{02F805E8-6E0A-4240-B9E4-48DBCAEDF280}");

struct IKS_ImporterInfo : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetID(int* importerId) = 0;
  // Options as "name:value;" pairs; "ShowWindow:0;" asks the importer to
  // show no window (a headless host). Options it does not know it ignores.
  virtual HRESULT STDMETHODCALLTYPE SetOptions(BSTR options) = 0;
  // The first text has no use in the suite.
  virtual HRESULT STDMETHODCALLTYPE GetDescriptions(BSTR* first, BSTR* description, BSTR* extended) = 0;

 protected:
  ~IKS_ImporterInfo() = default;
};
KS_DECLARE_IID(IKS_ImporterInfo, "{136029FC-8FF6-4F38-B5B0-6344ABE3E9F7}");
