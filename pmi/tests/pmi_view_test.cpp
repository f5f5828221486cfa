// The view and the view collection as COM makes them from the build's
// registry: a view answers its interface and IDispatch and has no member a
// script can name; the collection takes views only (the rules it shares
// with the other collections are in pmi_collection_test.cpp).
#include <gtest/gtest.h>

#include "platform/com/com.h"
#include "platform/com/variant.h"
#include "pmi/iks_pmi.h"
#include "pmi/pmi_ids.h"
#include "pmi/tests/note_fixture.h"

namespace {

using PmiView = pmi_test::ComTest;

template <class I>
ks::ComPtr<I> Create(const CLSID& clsid) {
  ks::ComPtr<I> made;
  EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<I>(), made.PutVoid()), S_OK);
  return made;
}

DISPID IdOfName(IDispatch* object, const char16_t* name, HRESULT* hr) {
  DISPID id = 12345;
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  *hr = object->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
  return id;
}

TEST_F(PmiView, AViewAnswersItsInterfaceAndIDispatchAndNamesNoMember) {
  ks::ComPtr<IKS_View> view = Create<IKS_View>(CLSID_KS_View);
  ASSERT_TRUE(view);
  ks::ComPtr<IDispatch> dispatch;
  ASSERT_EQ(view->QueryInterface(IID_IDispatch, dispatch.PutVoid()), S_OK);
  EXPECT_EQ(static_cast<IUnknown*>(dispatch.Get()), static_cast<IUnknown*>(view.Get()))
      << "IDispatch is the default interface";
  ks::ComPtr<IKS_Annotation> notAnAnnotation;
  EXPECT_EQ(view->QueryInterface(ks::IidOf<IKS_Annotation>(), notAnAnnotation.PutVoid()), E_NOINTERFACE);
  for (const char16_t* name : {u"Count", u"ID", u"Name", u"Item"}) {
    HRESULT hr = S_OK;
    IdOfName(dispatch.Get(), name, &hr);
    EXPECT_EQ(hr, DISP_E_UNKNOWNNAME) << ks::ToUtf8(name);
  }
  UINT infos = 99;
  EXPECT_EQ(dispatch->GetTypeInfoCount(&infos), S_OK);
}

TEST_F(PmiView, TheCollectionTakesViewsAndRefusesAnnotations) {
  ks::ComPtr<IKS_Views> views = Create<IKS_Views>(CLSID_KS_Views);
  ASSERT_TRUE(views);
  ks::ComPtr<IUnknown> note;
  ASSERT_EQ(CoCreateInstance(CLSID_KS_Note, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, note.PutVoid()), S_OK);
  EXPECT_EQ(views->Add(ks::Variant(note.Get())), E_INVALIDARG);
  ks::ComPtr<IKS_View> view = Create<IKS_View>(CLSID_KS_View);
  EXPECT_EQ(views->Add(ks::Variant(static_cast<IUnknown*>(view.Get()))), S_OK);
  LONG count = 0;
  views->get_Count(&count);
  EXPECT_EQ(count, 1);
  ks::ComPtr<IKS_View> first;
  ASSERT_EQ(views->get_Item(1, first.Put()), S_OK);
  EXPECT_EQ(first.Get(), view.Get());
  // A script reaches the collection's members by name.
  ks::ComPtr<IDispatch> dispatch = views.As<IDispatch>();
  HRESULT hr = E_FAIL;
  EXPECT_EQ(IdOfName(dispatch.Get(), u"Clear", &hr), 1610743813);
  EXPECT_EQ(hr, S_OK);
}

}  // namespace
