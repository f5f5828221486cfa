// KSResult: the module's implementation of IKSResult, the outcome of one
// operation with its list of errors and nested results. Created by COM
// (CLSID_KSResult), aggregatable; creating one creates its list.
//
// Sizes are kept in 64 bits: the own sizes read from XML may exceed the
// 32-bit interface, and totals over many nested results may too. The 32-bit
// getters saturate; the XML carries the 64-bit totals.
#pragma once

#include <cstdint>

#include "platform/com/comobject.h"
#include "results/iks_result.h"
#include "results/src/ks_errors.h"
#include "results/src/result_totals_private.h"
#include "results/src/string_property.h"
#include "results/src/xml_element.h"

namespace kserr {

class KSResult final : public ks::ComObject<KSResult, ks::Dual<IKSResult>, IKSResultTotalsPrivate> {
 public:
  static constexpr bool kAggregatable = true;

  HRESULT FinalConstruct();

  HRESULT STDMETHODCALLTYPE get_Success(INT* success) override;
  HRESULT STDMETHODCALLTYPE get_Errors(IKSErrors** errors) override;
  HRESULT STDMETHODCALLTYPE AddError(IKSError* error) override;
  HRESULT STDMETHODCALLTYPE CopyFrom(IKSResult* source) override;
  HRESULT STDMETHODCALLTYPE Reset() override;
  HRESULT STDMETHODCALLTYPE AddResult(IKSResult* source) override;
  HRESULT STDMETHODCALLTYPE AddXmlResult(BSTR xmlText) override;
  HRESULT STDMETHODCALLTYPE GetResultXmlText(BSTR* xmlText) override;
  HRESULT STDMETHODCALLTYPE get_ProcessedFileName(BSTR* name) override { return processedFileName_.Get(name); }
  HRESULT STDMETHODCALLTYPE put_ProcessedFileName(BSTR name) override { return processedFileName_.Put(name); }
  HRESULT STDMETHODCALLTYPE get_ProcessedFiles(LONG* count) override;
  HRESULT STDMETHODCALLTYPE get_ProcessTime(LONG* time) override;
  HRESULT STDMETHODCALLTYPE put_ProcessTime(LONG time) override;
  HRESULT STDMETHODCALLTYPE get_UserName(BSTR* name) override { return userName_.Get(name); }
  HRESULT STDMETHODCALLTYPE put_UserName(BSTR name) override { return userName_.Put(name); }
  HRESULT STDMETHODCALLTYPE get_StorageSize(LONG* size) override;
  HRESULT STDMETHODCALLTYPE put_StorageSize(LONG size) override;
  HRESULT STDMETHODCALLTYPE get_SizeModelIn(LONG* size) override;
  HRESULT STDMETHODCALLTYPE put_SizeModelIn(LONG size) override;
  HRESULT STDMETHODCALLTYPE get_SizeModelOut(LONG* size) override;
  HRESULT STDMETHODCALLTYPE put_SizeModelOut(LONG size) override;
  HRESULT STDMETHODCALLTYPE get_AvgSizeModelIn(FLOAT* average) override;
  HRESULT STDMETHODCALLTYPE get_AvgSizeModelOut(FLOAT* average) override;
  HRESULT STDMETHODCALLTYPE GetXmlNode(IUnknown* fatherDoc, IUnknown** xmlNode) override;
  HRESULT STDMETHODCALLTYPE SetResultXmlText(BSTR xmlText) override;
  HRESULT STDMETHODCALLTYPE get_PublishingHost(BSTR* host) override { return publishingHost_.Get(host); }
  HRESULT STDMETHODCALLTYPE put_PublishingHost(BSTR host) override { return publishingHost_.Put(host); }

  HRESULT STDMETHODCALLTYPE GetTotalSizes(LONGLONG* sizeIn, LONGLONG* sizeOut) override;

  // Reads a KSRESULT/KSSTORAGERESULT-form element and its children into this
  // result (not reset first: the list grows, the fields are overwritten).
  void ReadElement(const XmlElement& element);

 private:
  void TotalSizes(int64_t* sizeIn, int64_t* sizeOut);

  INT success_ = 1;
  ks::ComPtr<KSErrors> errors_;
  StringProperty processedFileName_;
  LONG processTime_ = 0;
  StringProperty userName_;
  StringProperty publishingHost_;
  LONG storageSize_ = 0;
  int64_t ownSizeIn_ = 0;
  int64_t ownSizeOut_ = 0;
};

}  // namespace kserr
