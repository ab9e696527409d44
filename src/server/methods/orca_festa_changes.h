#pragma once

// Writing the change sets of a quote's detail lists.
#include <string>
#include <vector>

#include "core/data_packet.h"
#include "db/database.h"
#include "server/methods/orca_festa_common.h"

namespace qev::server::orca {

// A detail list of a quote and how its change sets are written.
struct DetailList {
  const char* name;   // what the user reads: "itens", "parcelas", ...
  const char* table;
  std::vector<std::string> own_key;  // key columns after CDFILIAL, NRORCAEVENTO, NRSEQORCAEVE
  const char* line = nullptr;        // own key column the server numbers when empty
  size_t line_width = 0;
  const char* missing_key_text = nullptr;  // refusal of an inserted row without its own key
};

const DetailList& ItemList();
const DetailList& LabourList();
const DetailList& HallList();
const DetailList& InstallmentList();
const DetailList& InternalObsList();
const DetailList& ExternalObsList();
const DetailList& NewClientAddressList();
const DetailList& InterlocutorList();

// Writes a change set of a detail list within the call's transaction, with the
// optimistic-concurrency check of the change-set applier (a conflict ends the
// call with a text naming the quote).
// - Inserted rows take the key of `quote` where they carry none (blank, or a
//   number of zeros); a row of another quote is refused. Without `quote` they
//   must carry their key.
// - Where the list numbers its lines, an inserted row without a number gets
//   the quote's largest + 1.
// - When the change set lacks the line column (the client does not keep it),
//   a modified or deleted row finds its stored row by the values it was loaded
//   with; none left is a conflict.
// Returns the change set as written.
ChangeSet ApplyDetailChanges(db::Database& db, const DetailList& list, const ChangeSet& changes,
                             const QuoteKey* quote);

// Index of a field, appending it (null in every row) when the change set lacks it.
int EnsureField(ChangeSet& changes, const FieldDef& field);
// The quote a detail row belongs to; incomplete when the row carries no key.
QuoteKey RowQuote(const ChangeSet& changes, const Row& row);
// A quote number that stands for "not given yet": blank or all zeros.
bool IsPlaceholderNumber(const std::string& number);
// The text that ends a call when a row was changed by someone else.
std::string TextChangedByOther(const QuoteKey& key);

}  // namespace qev::server::orca
