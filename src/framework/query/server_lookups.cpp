#include "framework/query/server_lookups.h"

#include "framework/ui/app_context.h"

namespace qev::fw {

ServerLookups::ServerLookups(const AppContext& context) : context_(context) {
  connection_.SetServerName(kModule);
  connection_.BeforeConnect = [this](NetConnection& connection) {
    connection.SetHost(context_.Login().WebURL);
    connection.SetPort(context_.Login().WebPort);
  };
}

// The session may have been opened after this object: token, transport and
// log are taken from the context on every call.
void ServerLookups::Prepare() {
  connection_.SetToken(context_.SessionToken());
  if (context_.SharedTransport() && context_.SharedTransport() != transport_) {
    transport_ = context_.SharedTransport();
    connection_.SetTransport(transport_);
  }
  if (context_.SharedCallLog()) connection_.SetCallLog(context_.SharedCallLog());
}

DataPacket ServerLookups::Open(const std::string& name, const LookupParams& params) {
  Prepare();
  VariantArray values;
  values.reserve(params.size());
  for (const auto& [param, value] : params) values.push_back(VariantArray{param, value});
  std::vector<Variant> args{name, Variant(std::move(values))};
  Variant rows = connection_.Call("Open", args);
  return rows.IsPacket() ? rows.AsPacket() : DataPacket();
}

}  // namespace qev::fw
