// A scene object created directly (no registry), with small helpers that
// wrap the ISceneGraph3 calls the tests repeat.
#pragma once

#include <gtest/gtest.h>

#include "kernel/src/scene/scene_graph3.h"
#include "platform/com/bstr.h"

// Runs each test against a fresh scene, since gtest builds a new fixture object per test and sg is
// created with it. Nodes are passed around as GUID text: the creating helpers return it, and the
// others take it to move, remove or query a node. Creating, moving and removing expect S_OK, while
// the query helpers ignore the HRESULT.
class SceneTest : public ::testing::Test {
 protected:
  // A well-formed GUID that names no node of the scene.
  static constexpr const char16_t* kMissing = u"{00000000-0000-0000-0000-000000000001}";

  ks::wstring Assembly(const ks::wstring& parent, int expectedErr = 1) {
    ks::Bstr guid;
    // 42 differs from the default expected 1, so a call that never writes err fails the check
    // below.
    int err = 42;
    EXPECT_EQ(sg->CreateAssembly(ks::Bstr(parent), guid.Out(), &err), S_OK);
    EXPECT_EQ(err, expectedErr);
    return guid.Str();
  }
  ks::wstring Instance(const ks::wstring& parent, int expectedErr = 1) {
    ks::Bstr guid;
    int err = 42;
    EXPECT_EQ(sg->CreatePartInstance(ks::Bstr(parent), guid.Out(), &err), S_OK);
    EXPECT_EQ(err, expectedErr);
    return guid.Str();
  }
  ks::wstring Name(const ks::wstring& node) {
    ks::Bstr name;
    int err = 0;
    sg->GetNodeName(ks::Bstr(node), 0, name.Out(), &err);
    return name.Str();
  }
  ks::wstring Parent(const ks::wstring& node) {
    ks::Bstr parent;
    sg->GetParent(ks::Bstr(node), parent.Out());
    // The marker keeps a null parent distinct from an empty string.
    return parent.IsNull() ? u"(null)" : parent.Str();
  }
  // Refusals arrive through err, not the HRESULT, so the caller must compare the returned code.
  int SetParent(const ks::wstring& son, const ks::wstring& parent) {
    int err = 42;
    EXPECT_EQ(sg->SetParent(ks::Bstr(son), ks::Bstr(parent), &err), S_OK);
    return err;
  }
  int Remove(const ks::wstring& node) {
    int err = 42;
    EXPECT_EQ(sg->Remove(ks::Bstr(node), &err), S_OK);
    return err;
  }
  LONG InternalId(const ks::wstring& node) {
    LONG id = 42;
    sg->GetInternalIdFromGuid(ks::Bstr(node), 0, &id);
    return id;
  }
  // The child GUIDs of a node, in list order.
  std::vector<ks::wstring> Children(const ks::wstring& node) {
    std::vector<ks::wstring> guids;
    LONG count = 0;
    int err = 0;
    sg->GetChildrenCount(ks::Bstr(node), 0, &count, &err);
    // Positions are 1-based: a count of 2 reads items 1 and 2.
    for (LONG i = 1; i <= count; ++i) {
      ks::Bstr guid;
      int element = 0;
      sg->GetChildItem(ks::Bstr(node), i, guid.Out(), &element, &err);
      guids.push_back(guid.Str());
    }
    return guids;
  }
  ks::wstring RootGuid() { return sg->root().guidText(); }

  ks::ComPtr<CSceneGraph3> sg = ks::MakeComObject<CSceneGraph3>();
};
