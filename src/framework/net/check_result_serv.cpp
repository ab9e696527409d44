#include "framework/net/check_result_serv.h"

namespace qev::fw {

bool CheckResultServ(const Variant& /*result*/, bool /*show_error*/, int /*option*/) { return true; }

}  // namespace qev::fw
