/*
 * Forwards each Post to the dispatcher in the same process and returns its JSON text unchanged.
 */
#include "server/inprocess/in_process_transport.h"

#include "server/rpc/dispatcher.h"

namespace qev::server {

std::string InProcessTransport::Post(const std::string& module, const std::string& body, const std::string& token) {
  return dispatcher_.Handle(module, body, token);
}

}  // namespace qev::server
