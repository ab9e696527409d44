#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/data_packet.h"
#include "core/variant.h"
#include "server/server_fixture.h"

namespace qev::server::testing {

// Every method of the server through the real dispatcher, on a migrated
// database with the demo company; once on SQLite and once on PostgreSQL when
// QEV_TEST_PG names a database.
class OrcaFestaTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override;

  // The whole answer of a call.
  nlohmann::json Call(const std::string& method, const std::vector<Variant>& args,
                      const std::string& module = "QEV00100.rdmOrcaFesta");
  // The value of a call that must succeed.
  Variant Result(const std::string& method, const std::vector<Variant>& args,
                 const std::string& module = "QEV00100.rdmOrcaFesta");
  // The text of a call that must fail.
  std::string Error(const std::string& method, const std::vector<Variant>& args);

  DataPacket Query(const std::string& sql, const db::Params& params = {});
  int64_t Count(const std::string& sql, const db::Params& params = {});
  void Execute(const std::string& sql, const db::Params& params = {});

  // The header of one quote as GetOrcamento loads it.
  DataPacket LoadQuote(const std::string& branch, const std::string& number, const std::string& sequence = "00");
  // The rows of every quote table (details and log) for one quote, per table.
  std::map<std::string, int64_t> RowsPerTable(const std::string& branch, const std::string& number,
                                              const std::string& sequence = "00");

  std::unique_ptr<ServerHarness> harness;
};

// GetOrcamento's 28 arguments: every criterion lifted ("T"), branch given.
std::vector<Variant> AllQuotesOf(const std::string& branch);

// Change sets as a screen dataset sends them.
ChangeSet Modified(const DataPacket& loaded, size_t row, const std::map<std::string, Variant>& values);
ChangeSet Deleted(const DataPacket& loaded, size_t row);
// One inserted row: the fields of the list's packet, the values by name.
ChangeSet Inserted(const std::vector<FieldDef>& fields, const std::vector<std::map<std::string, Variant>>& rows);
// The layout without the given fields (what a client that does not keep them sends).
DataPacket Without(const DataPacket& packet, const std::vector<std::string>& fields);

std::string Code(long long n, int width);

}  // namespace qev::server::testing

#define QEV_METHODS_ON_BOTH_ENGINES(Suite)                                                             \
  INSTANTIATE_TEST_SUITE_P(Engines, Suite,                                                             \
                           ::testing::Values(std::string(::qev::server::testing::kSqlite),             \
                                             std::string(::qev::server::testing::kPostgres)),          \
                           [](const ::testing::TestParamInfo<std::string>& info) { return info.param; })
