#pragma once

#include "framework/net/net_connection.h"
#include "framework/query/lookup_source.h"

namespace qev::fw {

class AppContext;

// The lookups of the application server (endpoint /rpc/lookup), reached with
// the session, transport and call log of an application context.
class ServerLookups : public LookupSource {
 public:
  // The remote module that serves the lookups.
  static constexpr const char* kModule = "lookup";

  explicit ServerLookups(const AppContext& context);
  DataPacket Open(const std::string& name, const LookupParams& params) override;

 private:
  void Prepare();

  const AppContext& context_;
  std::shared_ptr<Transport> transport_;
  NetConnection connection_;
};

}  // namespace qev::fw
