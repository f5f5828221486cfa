// The process-wide store of the connections kept per user under
// HKCU\Software\Orvane\InstallApps\Kestrane Professional\Design Repository\ConnectedFolder,
// one subkey each, its default value the kind: "Local Folder"
// (KS3_LocalConnection) or "Enterprise Folder" (KS3_EnterpriseLogonInfo).
//
//   for (auto connection = KS3_OpenConnections(); connection || KS3_SkippedConnection();
//        connection = KS3_NextConnection()) { ... }
//   KS3_CloseConnections();
//
// One enumeration at a time, on the UI thread; the caller owns what it is
// handed.
#pragma once

#include <memory>

#include "framework/src/enterprise/ks3_connection.h"

// Opens the store (creating its key) and answers its first connection;
// null, the store closed, when the product or its key cannot be opened.
std::unique_ptr<KS3_Connection> KS3_OpenConnections();
// The connection at the current index, which then moves on; null at the
// end, for a subkey that cannot be opened (the index stays) and for a kind
// of neither form (the index moves on).
std::unique_ptr<KS3_Connection> KS3_NextConnection();
// Whether the last null came from an entry of another kind, which a caller
// may step over, rather than from the end or an unreadable entry.
bool KS3_SkippedConnection();
void KS3_CloseConnections();
