/*
 * Hands out per-branch quote numbers from a counter row in SEQNRORCA. The UPDATE both advances the
 * counter and holds the branch's row for the rest of the transaction. When it touches no row, the
 * row is created from the branch's highest existing quote number plus one, then read back. For
 * example, a branch whose highest quote is 41 gets a new row holding 42 and the result
 * "0000000042".
 */
#include "db/quote_numbers.h"

#include <cstdio>

namespace qev::db {

namespace {

constexpr char kBump[] = "UPDATE SEQNRORCA SET NRULTORCAEVENTO = NRULTORCAEVENTO + 1 WHERE CDFILIAL = :P_CDFILIAL";
constexpr char kRead[] = "SELECT NRULTORCAEVENTO FROM SEQNRORCA WHERE CDFILIAL = :P_CDFILIAL";
constexpr char kHighestQuote[] = "SELECT MAX(NRORCAEVENTO) AS NRORCAEVENTO FROM ORCAEVENTO WHERE CDFILIAL = :P_CDFILIAL";
constexpr char kStart[] = "INSERT INTO SEQNRORCA (CDFILIAL, NRULTORCAEVENTO) VALUES (:P_CDFILIAL, :P_NR)";

}  // namespace

std::string NextQuoteNumber(Database& db, const std::string& branch) {
  const Params key = {{"P_CDFILIAL", branch}};
  if (db.Execute(kBump, key) == 0) {
    DataPacket highest = db.Query(kHighestQuote, key);
    const int64_t last = highest.RowCount() ? std::atoll(highest.Rows()[0][0].AsString().c_str()) : 0;
    db.Execute(kStart, {{"P_CDFILIAL", branch}, {"P_NR", last + 1}});
  }
  DataPacket p = db.Query(kRead, key);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%010lld", static_cast<long long>(p.Rows()[0][0].AsInteger()));
  return buf;
}

}  // namespace qev::db
