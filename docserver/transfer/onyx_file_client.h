// The client of the file-transfer service of the document-library server:
// its 13 operations, each one POST of its message to the service address,
// answering the Result record (empty when no answer came: see onyx_result.h).
//
//   onyx::OnyxFileClient client(onyx::FileServiceUrl("http://sps:8080/sites/eng"));
//   onyx::Result r = client.InitializeFileTransfer("{lib}", "Shared Documents", "a.3D");
//   client.TransferData("sps", true, std::nullopt, *r.retValue, chunk);   // upload control's form
//   client.TransferData("sps", std::nullopt, *r.retValue, chunk);         // link module's earlier form
//   client.FinishFileTransfer(*r.retValue);
//
// The service namespace is the setting ServiceNamespace() reads; the
// transport is libcurl unless one is handed in (tests), the time-out per
// call platform/soap's default until SetTimeout. fileCRC is sent as 0 and
// nUserID as -1, as the service expects; an empty chunk is never sent
// (TransferData answers the empty record).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "docserver/transfer/onyx_message.h"
#include "docserver/transfer/onyx_result.h"

namespace ks::soap {
class Transport;
}

namespace onyx {

// "http://tempuri.org/" unless HKCU "SOFTWARE\Orvane\InstallApps\Kestrane
// Reader\General Options" value "OnyxServiceNamespace" names another.
std::string ServiceNamespace();
// The service under a server address (scheme, host, port, site path).
std::string FileServiceUrl(std::string_view serverAddress);
// The same service as the site object addresses it ("Onyx_file.asmx").
std::string SiteFileServiceUrl(std::string_view siteAddress);

inline constexpr unsigned kDefaultTimeoutMs = 90000;  // platform/soap's default

class OnyxFileClient {
 public:
  explicit OnyxFileClient(std::string serviceUrl, std::shared_ptr<ks::soap::Transport> transport = nullptr,
                          std::string ns = ServiceNamespace());

  void SetTimeout(unsigned milliseconds) { timeoutMs_ = milliseconds ? milliseconds : kDefaultTimeoutMs; }
  const std::string& ServiceUrl() const { return url_; }
  // Why the last call answered the empty record (empty after a real answer).
  const std::string& LastFailure() const { return lastFailure_; }

  Result InitializeFileTransfer(const Text& docLibID, const Text& docLibPath, const Text& relFilePath);
  Result TransferData(const Text& serverName, bool bUplSave, const Text& parentGuid, const Text& guid,
                      std::span<const std::uint8_t> data);
  Result TransferData(const Text& serverName, const Text& parentGuid, const Text& guid,
                      std::span<const std::uint8_t> data);
  Result FinishFileTransfer(const Text& guid);
  Result ClearTempFiles(const Text& serverName);
  Result InitializeTreeTransferForPublishing(const Text& serverName, const Text& folderName,
                                             const Text& spsServerName, const Text& docLibID,
                                             const Text& docLibPath);
  Result FinishTreeTransfer(const Text& serverName, bool bPublishDependentFiles, const Text& guid);
  Result InitializeFileTransferForPublishing(const Text& pubServerName, const Text& parentGuid,
                                             const Text& spsServerName, const Text& uplDocLibID,
                                             const Text& docLibID, const Text& docLibPath,
                                             const Text& relFilePath);
  Result InitializeFileTransferForPublishing(const Text& pubServerName, const Text& parentGuid,
                                             const Text& spsServerName, const Text& docLibID,
                                             const Text& docLibPath, const Text& relFilePath);
  Result FinishFileTransferForPublishing(const Text& serverName, bool bUplSave, const Text& parentGuid,
                                         const Text& guid);
  Result FinishFileTransferForPublishing(const Text& serverName, const Text& parentGuid, const Text& guid);
  Result UploadDelete(const Text& serverName, const Text& guid);
  Result CheckOut(const Text& documentLib, const Text& fileName);
  Result CheckIn(const Text& documentLib, const Text& fileName, const Text& comment);
  Result IsCheckedOut(const Text& documentLib, const Text& fileName);
  Result GetFileInfo(const Text& url);

 private:
  Message Start(const char* operation) const { return Message(ns_, operation); }
  Result Call(const Message& message);
  // The messages that come in two forms, with and without an optional field.
  Result SendData(const Text& serverName, std::optional<bool> bUplSave, const Text& parentGuid, const Text& guid,
                  std::span<const std::uint8_t> data);
  Result StartPublishing(const Text& pubServerName, const Text& parentGuid, const Text& spsServerName,
                         const Text* uplDocLibID, const Text& docLibID, const Text& docLibPath,
                         const Text& relFilePath);
  Result FinishPublishing(const Text& serverName, std::optional<bool> bUplSave, const Text& parentGuid,
                          const Text& guid);

  std::string url_;
  std::shared_ptr<ks::soap::Transport> transport_;
  std::string ns_;
  unsigned timeoutMs_ = kDefaultTimeoutMs;
  std::string lastFailure_;
};

}  // namespace onyx
