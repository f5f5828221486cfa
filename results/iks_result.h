// IKSResult: the outcome of one operation: a success level (1 succeeded,
// 2 succeeded with warnings, 3 failed), a list of errors and nested results,
// processing statistics, the user and the publishing host, and its XML form.
//
// Failures are expressed by Success and the list, never by the HRESULT of a
// member. SizeModelIn/SizeModelOut read the totals over the nested results
// (recursively) and write the result's own part. Dual interface: dispatch ids
// 1 to 20 follow the members in declaration order (get and put of one
// property share an id): Success 1, Errors 2, AddError 3, CopyFrom 4,
// Reset 5, AddResult 6, AddXmlResult 7, GetResultXmlText 8,
// ProcessedFileName 9, ProcessedFiles 10, ProcessTime 11, UserName 12,
// StorageSize 13, SizeModelIn 14, SizeModelOut 15, AvgSizeModelIn 16,
// AvgSizeModelOut 17, GetXmlNode 18, SetResultXmlText 19, PublishingHost 20.
//
//   ks::ComPtr<IKSResult> result = ...;   // created by ProgID "KSErr.KSResult"
//   result->AddError(error);              // a Type 1 error makes Success 3
//   ks::Bstr xml;  result->GetResultXmlText(xml.Out());
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/dispatchtable.h"
#include "platform/com/unknown.h"
#include "results/iks_error.h"
#include "results/iks_errors.h"

struct IKSResult : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Success(INT* success) = 0;
  // The list itself (a new reference), not a copy.
  virtual HRESULT STDMETHODCALLTYPE get_Errors(IKSErrors** errors) = 0;
  // Appends the error; Type 1 makes Success 3, Type 2 makes 1 into 2.
  virtual HRESULT STDMETHODCALLTYPE AddError(IKSError* error) = 0;
  // Copies the source's Success and nothing else.
  virtual HRESULT STDMETHODCALLTYPE CopyFrom(IKSResult* source) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reset() = 0;
  // Appends the source as a nested result; Success is not changed.
  virtual HRESULT STDMETHODCALLTYPE AddResult(IKSResult* source) = 0;
  // Adds each error of an error-list XML text (one child element per error,
  // its fields as attributes).
  virtual HRESULT STDMETHODCALLTYPE AddXmlResult(BSTR xmlText) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetResultXmlText(BSTR* xmlText) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ProcessedFileName(BSTR* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ProcessedFileName(BSTR name) = 0;
  // The number of nested results (errors do not count).
  virtual HRESULT STDMETHODCALLTYPE get_ProcessedFiles(LONG* count) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ProcessTime(LONG* time) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ProcessTime(LONG time) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_UserName(BSTR* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_UserName(BSTR name) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_StorageSize(LONG* size) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_StorageSize(LONG size) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SizeModelIn(LONG* size) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_SizeModelIn(LONG size) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SizeModelOut(LONG* size) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_SizeModelOut(LONG size) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AvgSizeModelIn(FLOAT* average) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AvgSizeModelOut(FLOAT* average) = 0;
  // Builds the KSRESULT (or KSSTORAGERESULT) element with its children in
  // fatherDoc, not attached; a null or non-DOM fatherDoc gives a null node.
  virtual HRESULT STDMETHODCALLTYPE GetXmlNode(IUnknown* fatherDoc, IUnknown** xmlNode) = 0;
  // Reads a result element and its children into this result (not reset first).
  virtual HRESULT STDMETHODCALLTYPE SetResultXmlText(BSTR xmlText) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PublishingHost(BSTR* host) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_PublishingHost(BSTR host) = 0;

 protected:
  ~IKSResult() = default;
};
KS_DECLARE_IID(IKSResult, "{EFC18B55-3C9A-48FD-9AAF-E73491E1701A}");
KS_DISPATCH_TABLE(IKSResult,
                  ks::DispPropGet<&IKSResult::get_Success>(u"Success", 1),
                  ks::DispPropGet<&IKSResult::get_Errors>(u"Errors", 2),
                  ks::DispMethod<&IKSResult::AddError>(u"AddError", 3),
                  ks::DispMethod<&IKSResult::CopyFrom>(u"CopyFrom", 4),
                  ks::DispMethod<&IKSResult::Reset>(u"Reset", 5),
                  ks::DispMethod<&IKSResult::AddResult>(u"AddResult", 6),
                  ks::DispMethod<&IKSResult::AddXmlResult>(u"AddXmlResult", 7),
                  ks::DispMethod<&IKSResult::GetResultXmlText>(u"GetResultXmlText", 8),
                  ks::DispPropGet<&IKSResult::get_ProcessedFileName>(u"ProcessedFileName", 9),
                  ks::DispPropPut<&IKSResult::put_ProcessedFileName>(u"ProcessedFileName", 9),
                  ks::DispPropGet<&IKSResult::get_ProcessedFiles>(u"ProcessedFiles", 10),
                  ks::DispPropGet<&IKSResult::get_ProcessTime>(u"ProcessTime", 11),
                  ks::DispPropPut<&IKSResult::put_ProcessTime>(u"ProcessTime", 11),
                  ks::DispPropGet<&IKSResult::get_UserName>(u"UserName", 12),
                  ks::DispPropPut<&IKSResult::put_UserName>(u"UserName", 12),
                  ks::DispPropGet<&IKSResult::get_StorageSize>(u"StorageSize", 13),
                  ks::DispPropPut<&IKSResult::put_StorageSize>(u"StorageSize", 13),
                  ks::DispPropGet<&IKSResult::get_SizeModelIn>(u"SizeModelIn", 14),
                  ks::DispPropPut<&IKSResult::put_SizeModelIn>(u"SizeModelIn", 14),
                  ks::DispPropGet<&IKSResult::get_SizeModelOut>(u"SizeModelOut", 15),
                  ks::DispPropPut<&IKSResult::put_SizeModelOut>(u"SizeModelOut", 15),
                  ks::DispPropGet<&IKSResult::get_AvgSizeModelIn>(u"AvgSizeModelIn", 16),
                  ks::DispPropGet<&IKSResult::get_AvgSizeModelOut>(u"AvgSizeModelOut", 17),
                  ks::DispMethod<&IKSResult::GetXmlNode>(u"GetXmlNode", 18),
                  ks::DispMethod<&IKSResult::SetResultXmlText>(u"SetResultXmlText", 19),
                  ks::DispPropGet<&IKSResult::get_PublishingHost>(u"PublishingHost", 20),
                  ks::DispPropPut<&IKSResult::put_PublishingHost>(u"PublishingHost", 20));
