// The enterprise document server client's events (_IKseAPEvents, a
// dispatch interface): the progress of an upload or a download and the
// publishing state of a document. A listener advises the client's
// connection point for this IID and answers the three dispids; the rest of
// the client's contract joins this file later.
//
//   UploadFileProgress(long ObjectID, long UploadID, short percentComplete)      dispid 1
//   DownloadFileProgress(long ObjectID, long DownloadID, short percentComplete)  dispid 2
//   PublishingStatusChanged(PublishingStatus newPublishingStatus)                dispid 3
#pragma once

#include "platform/com/com.h"
#include "platform/com/guid.h"

enum PublishingStatus : LONG {
  PublishingStatusUnknown = 0,
  PublishingStatusNotRequired = 1,
  PublishingStatusInProgress = 2,
  PublishingStatusSucceeded = 3,
  PublishingStatusFailed = 4,
  PublishingStatusWarning = 5,
};

enum KseAPEventDispId : DISPID {
  kKseUploadFileProgress = 1,
  kKseDownloadFileProgress = 2,
  kKsePublishingStatusChanged = 3,
};

inline constexpr IID DIID__IKseAPEvents = ks::GuidLiteral("{EBDD1124-5E93-4E35-B5F7-1230D562C4EA}");
