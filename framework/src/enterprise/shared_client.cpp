/*
 * Builds the module's one holder on the first Instance call.
 */
#include "framework/src/enterprise/shared_client.h"

KS3_SharedClient& KS3_SharedClient::Instance() {
  static KS3_SharedClient shared;
  return shared;
}

void KS3_SharedClient::Release() {
  signatures.clear();
  client.Reset();
}
