// The records of a QVM stream that the reader interprets itself: assembly,
// part-instance and part records, the end of a part, and the part record of
// the flat layout. Node payloads and element records are read by the kernel.
#include <array>

#include "platform/base/codepage.h"
#include "import/quillon/src/qvm_reader.h"

namespace {

// Render-mode bit that a part's display flag sets on its instance.
constexpr ULONG kDisplayFlagRenderMode = 0x800;
// SetEntityColors property mask: transparency only.
constexpr ULONG kTransparencyOnly = 0x20;

// Four unused colours of three components, then the transparency.
using MaterialBlock = std::array<float, 13>;

}  // namespace

bool QVMReader::ReadAssemblyRecord() {
  if (parentStack_.empty()) return Fail("an assembly record at " + Where() + " lies outside every assembly");
  const bool dropTop = !topAssemblySeen_ && attachedToFather_;
  const ks::Bstr& parent = dropTop ? root_ : parentStack_.back();
  ks::Bstr created, node;
  int err = 0;
  if (!Check(sceneGraph_->CreateAssembly(parent, created.Out(), &err), "CreateAssembly")) return false;
  if (!ReadNodePayload(created, "assembly", node)) return false;
  parentStack_.push_back(node);
  if (!topAssemblySeen_) {
    topAssemblySeen_ = true;
    // Under a father node the file's own top assembly is dropped: its
    // content is built straight under the father, which also stands in for
    // it until its end tag.
    if (attachedToFather_) {
      parentStack_.back() = parentStack_.front();
      return RemoveNode(node);
    }
  }
  return true;
}

bool QVMReader::ReadPartInstanceRecord() {
  if (parentStack_.empty()) return Fail("a part-instance record at " + Where() + " lies outside every assembly");
  ks::Bstr created, node;
  int err = 0;
  if (!Check(sceneGraph_->CreatePartInstance(parentStack_.back(), created.Out(), &err), "CreatePartInstance"))
    return false;
  if (!ReadNodePayload(created, "part instance", node)) return false;
  int32_t filePartNumber = 0;
  if (!ReadI32(filePartNumber, "the part number of a part-instance record")) {
    RemoveNode(node);
    return false;
  }
  parentStack_.push_back(node);
  int32_t kernelPart = -1;
  if (const QVMPartInstanceEntry* shared = partInstances_.FindByFileNumber(filePartNumber)) {
    kernelPart = shared->kernelPart;
    const HRESULT hr = sceneGraph_->SetPart(node, kernelPart, &err);
    if (!CheckCode(hr, err, "SetPart")) return false;
  } else {
    const HRESULT hr = sceneGraph_->CreatePart(node, &kernelPart, &err);
    if (!CheckCode(hr, err, "CreatePart")) return false;
  }
  partInstances_.Add({filePartNumber, kernelPart, node});
  return true;
}

// Lets the kernel read a node payload into `node`, the node just made for
// the record; fileGuid receives the GUID the node carries afterwards. A node
// whose payload did not read is taken out again.
bool QVMReader::ReadNodePayload(const ks::Bstr& node, const char* record, ks::Bstr& fileGuid) {
  if (node.Length() == 0)
    return Fail(std::string("the kernel made no node for the ") + record + " record at " + Where());
  int err = 0;
  const HRESULT hr = sceneGraph_->ReadQWDAssyEntityInfo2(node, stream_.Get(), fileGuid.Out(), &err);
  if (!CheckCode(hr, err, "ReadQWDAssyEntityInfo2") || fileGuid.Length() == 0) {
    Fail(std::string("the ") + record + " record at " + Where() + " did not read");
    RemoveNode(fileGuid.Length() != 0 ? fileGuid : node);
    return false;
  }
  return true;
}

bool QVMReader::RemoveNode(const ks::Bstr& node) {
  int err = 0;
  return Check(sceneGraph_->Remove(node, &err), "Remove");
}

bool QVMReader::ReadPartRecord() {
  if (parentStack_.empty()) return Fail("a part record at " + Where() + " lies outside every assembly");
  int32_t filePartNumber = 0;
  if (!ReadI32(filePartNumber, "the part number of a part record")) return false;
  const QVMPartInstanceEntry* entry = partInstances_.FindByFileNumber(filePartNumber);
  if (!entry)
    return Fail("the part record at " + Where() + " names part number " + std::to_string(filePartNumber) +
                ", which no part-instance record declared");
  if (version_ >= 1100) {
    currentPart_ = entry->kernelPart;
    return true;
  }
  // The whole record is read before anything of it is applied.
  std::string name;
  MaterialBlock material{};
  int32_t displayFlag = 0, capping = 0;
  if (!ReadName(name, "the name of a part record")) return false;
  if (version_ < 930 && !Read(material.data(), sizeof material, "the material of a part record")) return false;
  if (version_ >= 719 && version_ < 930 &&
      (!ReadI32(displayFlag, "the display flag of a part record") ||
       !ReadI32(capping, "the capping value of a part record")))
    return false;

  int err = 0;
  if (!Check(sceneGraph_->SetPartName(entry->kernelPart, ks::Bstr(ks::Cp1252ToWide(name)), &err), "SetPartName"))
    return false;
  if (version_ < 930) partTransparency_ = material[12];
  if (version_ >= 719 && version_ < 930) {
    if (displayFlag != 0 &&
        !Check(sceneGraph_->ApplyEntityRenderMode(entry->partInstanceGuid, 0, kDisplayFlagRenderMode, &err),
               "ApplyEntityRenderMode"))
      return false;
    if (!Check(sceneGraph_->EnableCrossSectionCapping(entry->partInstanceGuid, capping, &err),
               "EnableCrossSectionCapping"))
      return false;
  }
  currentPart_ = entry->kernelPart;
  return true;
}

// Before version 930 a part's appearance is spread at its end: the instance
// its elements were read into takes the part's transparency, every other
// instance of the part copies that instance's colours.
bool QVMReader::FinishPart() {
  if (version_ >= 930 || currentPart_ == -1) return true;
  const ks::Bstr first = partInstances_.LatestInstanceOf(currentPart_);
  for (const QVMPartInstanceEntry* instance : partInstances_.InstancesOf(currentPart_)) {
    int err = 0;
    const bool ok = instance->partInstanceGuid == first
                        ? Check(sceneGraph_->SetEntityColors(instance->partInstanceGuid, 0, 0, 0, 0, 0, 0,
                                                             partTransparency_, kTransparencyOnly, &err),
                                "SetEntityColors")
                        : Check(sceneGraph_->CopyEntityColors(currentPart_, first, instance->partInstanceGuid, &err),
                                "CopyEntityColors");
    if (!ok) return false;
  }
  return true;
}

// Flat layout: every part record makes a new instance with a new part under
// the file's assembly.
bool QVMReader::ReadFlatPartRecord() {
  std::string name;
  MaterialBlock material{};
  if (!ReadName(name, "the name of a part record")) return false;
  if (version_ == 3 && !Read(material.data(), sizeof material, "the material of a part record")) return false;

  int err = 0;
  currentPart_ = -1;
  if (!Check(sceneGraph_->CreatePartInstance(currentAssemblyGuid_, currentPartInstanceGuid_.Out(), &err),
             "CreatePartInstance"))
    return false;
  if (currentPartInstanceGuid_.Length() == 0)
    return Fail("the kernel made no part instance for the part record at " + Where());
  int32_t part = -1;
  const HRESULT hr = sceneGraph_->CreatePart(currentPartInstanceGuid_, &part, &err);
  if (!CheckCode(hr, err, "CreatePart")) return false;
  currentPart_ = part;
  return Check(sceneGraph_->SetNodeNameNoCheck(currentPartInstanceGuid_, ks::Bstr(ks::Cp1252ToWide(name)), &err),
               "SetNodeNameNoCheck");
}
