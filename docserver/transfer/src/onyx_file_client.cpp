/*
 * Builds the service's requests and sends them all through one path. An operation starts a message
 * with its name, appends its parameters in wire order and passes it to Call, which writes the
 * envelope, posts it and reads the reply. A failure at any of these steps becomes an empty Result,
 * with the cause in lastFailure_. Operations with two wire forms share a private helper that
 * leaves the optional element out. The client keeps no transfer state: the caller carries the id
 * from the retValue of one answer into the next call.
 */
#include "docserver/transfer/onyx_file_client.h"

#include "platform/soap/soap_transport.h"

namespace onyx {

namespace {
constexpr std::int64_t kFileCrc = 0;  // the service ignores the checksum; the clients send 0
constexpr std::int32_t kAnyUser = -1;
}  // namespace

OnyxFileClient::OnyxFileClient(std::string serviceUrl, std::shared_ptr<ks::soap::Transport> transport, std::string ns)
    : url_(std::move(serviceUrl)),
      transport_(transport ? std::move(transport) : ks::soap::MakeCurlTransport()),
      ns_(std::move(ns)) {}

// Clears lastFailure_ first, so that the text afterwards speaks of this call only. Each failing
// path sets it and returns a record with nothing filled in. The member is written without a lock,
// so calls on one client must not overlap.
Result OnyxFileClient::Call(const Message& message) {
  lastFailure_.clear();
  Result result;
  std::string envelope, reason;
  // A text that XML cannot carry stops the call here, before anything is posted.
  if (!message.Write(envelope, reason)) {
    lastFailure_ = message.Operation() + ": " + reason;
    return result;
  }
  ks::soap::Response response;
  const HRESULT hr = transport_->Post(url_, message.Action(), envelope, timeoutMs_, response, reason);
  if (FAILED(hr)) {
    lastFailure_ = message.Operation() + ": " + reason;
    return result;
  }
  // The body is read before the status is judged, because SOAP 1.1 sends faults with HTTP 500. In
  // this order the failure text carries the service's faultstring, not just a number.
  if (!ReadResult(response.body, ns_, message.Operation(), result, reason)) {
    lastFailure_ = message.Operation() + " (HTTP " + std::to_string(response.status) + "): " + reason;
    return result;
  }
  if (response.status != 200) {
    lastFailure_ = message.Operation() + ": HTTP " + std::to_string(response.status);
    // By now `result` holds the fields read from the body, so a fresh record is returned in its
    // place.
    return Result{};
  }
  // A refusal by the service, with success false and perhaps an errorCode, is still an answer. It
  // is handed on as read and lastFailure_ stays empty.
  return result;
}

Result OnyxFileClient::InitializeFileTransfer(const Text& docLibID, const Text& docLibPath, const Text& relFilePath) {
  Message m = Start("InitializeFileTransfer");
  m.Text("docLibID", docLibID);
  m.Text("docLibPath", docLibPath);
  m.Text("relFilePath", relFilePath);
  m.Long("fileCRC", kFileCrc);
  return Call(m);
}

Result OnyxFileClient::SendData(const Text& serverName, std::optional<bool> bUplSave, const Text& parentGuid,
                                const Text& guid, std::span<const std::uint8_t> data) {
  // Call is not reached on this path, so the failure text is set here. Without it LastFailure()
  // would still speak of the call before.
  if (data.empty()) {
    lastFailure_ = "TransferData: an empty chunk is not sent";
    return {};
  }
  Message m = Start("TransferData");
  m.Text("serverName", serverName);
  // With no value the element is missing altogether. That differs from an absent Text, which is
  // still written, marked as nil.
  if (bUplSave) m.Bool("bUplSave", *bUplSave);
  m.Text("parentGuid", parentGuid);
  m.Text("guid", guid);
  // Counts the raw bytes, not the base64 text: a chunk of 3 bytes has size 3 and 4 characters of
  // data. The field is a signed 32-bit number, so a chunk has to stay below 2 GiB.
  m.Int("size", static_cast<std::int32_t>(data.size()));
  m.Binary("data", data);
  return Call(m);
}

// The plain bool becomes a present optional, so false is sent as an element holding "false" and is
// not left out.
Result OnyxFileClient::TransferData(const Text& serverName, bool bUplSave, const Text& parentGuid, const Text& guid,
                                    std::span<const std::uint8_t> data) {
  return SendData(serverName, bUplSave, parentGuid, guid, data);
}

Result OnyxFileClient::TransferData(const Text& serverName, const Text& parentGuid, const Text& guid,
                                    std::span<const std::uint8_t> data) {
  return SendData(serverName, std::nullopt, parentGuid, guid, data);
}

// `guid` is the id that InitializeFileTransfer answered in retValue.
Result OnyxFileClient::FinishFileTransfer(const Text& guid) {
  Message m = Start("FinishFileTransfer");
  m.Text("guid", guid);
  return Call(m);
}

Result OnyxFileClient::ClearTempFiles(const Text& serverName) {
  Message m = Start("ClearTempFiles");
  m.Text("serverName", serverName);
  m.Int("nUserID", kAnyUser);
  return Call(m);
}

Result OnyxFileClient::InitializeTreeTransferForPublishing(const Text& serverName, const Text& folderName,
                                                           const Text& spsServerName, const Text& docLibID,
                                                           const Text& docLibPath) {
  Message m = Start("InitializeTreeTransferForPublishing");
  m.Text("serverName", serverName);
  m.Int("nUserID", kAnyUser);
  m.Text("folderName", folderName);
  m.Text("spsServerName", spsServerName);
  m.Text("docLibID", docLibID);
  m.Text("docLibPath", docLibPath);
  return Call(m);
}

Result OnyxFileClient::FinishTreeTransfer(const Text& serverName, bool bPublishDependentFiles, const Text& guid) {
  Message m = Start("FinishTreeTransfer");
  m.Text("serverName", serverName);
  m.Int("nUserID", kAnyUser);
  m.Bool("bPublishDependentFiles", bPublishDependentFiles);
  m.Text("guid", guid);
  return Call(m);
}

// uplDocLibID is a pointer because Text is itself optional and three cases must be told apart:
// nullptr leaves the element out, a pointer to nullopt writes it as nil, and a pointer to a text
// writes the text.
Result OnyxFileClient::StartPublishing(const Text& pubServerName, const Text& parentGuid, const Text& spsServerName,
                                       const Text* uplDocLibID, const Text& docLibID, const Text& docLibPath,
                                       const Text& relFilePath) {
  Message m = Start("InitializeFileTransferForPublishing");
  m.Text("pubServerName", pubServerName);
  m.Int("nUserID", kAnyUser);
  m.Text("parentGuid", parentGuid);
  m.Text("spsServerName", spsServerName);
  if (uplDocLibID) m.Text("uplDocLibID", *uplDocLibID);
  m.Text("docLibID", docLibID);
  m.Text("docLibPath", docLibPath);
  m.Text("relFilePath", relFilePath);
  m.Long("fileCRC", kFileCrc);
  return Call(m);
}

// Both overloads take nothing but Text, seven here and six below, so the number of arguments alone
// picks the wire form.
Result OnyxFileClient::InitializeFileTransferForPublishing(const Text& pubServerName, const Text& parentGuid,
                                                           const Text& spsServerName, const Text& uplDocLibID,
                                                           const Text& docLibID, const Text& docLibPath,
                                                           const Text& relFilePath) {
  return StartPublishing(pubServerName, parentGuid, spsServerName, &uplDocLibID, docLibID, docLibPath, relFilePath);
}

Result OnyxFileClient::InitializeFileTransferForPublishing(const Text& pubServerName, const Text& parentGuid,
                                                           const Text& spsServerName, const Text& docLibID,
                                                           const Text& docLibPath, const Text& relFilePath) {
  return StartPublishing(pubServerName, parentGuid, spsServerName, nullptr, docLibID, docLibPath, relFilePath);
}

// An errorCode of 1 with the dependants in `data` passes through Call unchanged; the caller has to
// look for it.
Result OnyxFileClient::FinishPublishing(const Text& serverName, std::optional<bool> bUplSave, const Text& parentGuid,
                                        const Text& guid) {
  Message m = Start("FinishFileTransferForPublishing");
  m.Text("serverName", serverName);
  m.Int("nUserID", kAnyUser);
  if (bUplSave) m.Bool("bUplSave", *bUplSave);
  m.Text("parentGuid", parentGuid);
  m.Text("guid", guid);
  return Call(m);
}

Result OnyxFileClient::FinishFileTransferForPublishing(const Text& serverName, bool bUplSave, const Text& parentGuid,
                                                       const Text& guid) {
  return FinishPublishing(serverName, bUplSave, parentGuid, guid);
}

Result OnyxFileClient::FinishFileTransferForPublishing(const Text& serverName, const Text& parentGuid,
                                                       const Text& guid) {
  return FinishPublishing(serverName, std::nullopt, parentGuid, guid);
}

Result OnyxFileClient::UploadDelete(const Text& serverName, const Text& guid) {
  Message m = Start("UploadDelete");
  m.Text("serverName", serverName);
  m.Text("guid", guid);
  return Call(m);
}

Result OnyxFileClient::CheckOut(const Text& documentLib, const Text& fileName) {
  Message m = Start("CheckOut");
  m.Text("documentLib", documentLib);
  m.Text("fileName", fileName);
  return Call(m);
}

// An absent comment goes out as nil and an empty one as an empty element, so the service can tell
// them apart.
Result OnyxFileClient::CheckIn(const Text& documentLib, const Text& fileName, const Text& comment) {
  Message m = Start("CheckIn");
  m.Text("documentLib", documentLib);
  m.Text("fileName", fileName);
  m.Text("comment", comment);
  return Call(m);
}

// success is false both when the service says so and when no answer came. LastFailure() tells the
// two apart, being empty after a real answer.
Result OnyxFileClient::IsCheckedOut(const Text& documentLib, const Text& fileName) {
  Message m = Start("IsCheckedOut");
  m.Text("documentLib", documentLib);
  m.Text("fileName", fileName);
  return Call(m);
}

Result OnyxFileClient::GetFileInfo(const Text& url) {
  Message m = Start("GetFileInfo");
  m.Text("url", url);
  return Call(m);
}

}  // namespace onyx
