#pragma once

// The detail lists of one quote as the screen's datasets load them.
#include "core/data_packet.h"
#include "db/database.h"
#include "server/methods/orca_festa_common.h"

namespace qev::server::orca {

DataPacket LoadItems(db::Database& db, const QuoteKey& key);          // by item number; IDCHECK "N"
DataPacket LoadLabour(db::Database& db, const QuoteKey& key);         // by shift and service; IDCHECK "N"
DataPacket LoadHalls(db::Database& db, const QuoteKey& key);
DataPacket LoadInstallments(db::Database& db, const QuoteKey& key);   // by due date
DataPacket LoadInternalObs(db::Database& db, const QuoteKey& key);    // by department
DataPacket LoadExternalObs(db::Database& db, const QuoteKey& key);
DataPacket LoadNewClientAddresses(db::Database& db, const QuoteKey& key);
DataPacket LoadInterlocutors(db::Database& db, const QuoteKey& key);

// Totals of an item list as the item page shows them: per totalization group,
// and per option (each option's own items plus the items common to every
// option). A line counts by the line rule of core/line_total.h.
DataPacket GroupTotals(const DataPacket& items);
DataPacket OptionTotals(const DataPacket& items);

// Sale and cost of the quote's billed items per department of the order
// (CDDEPTPEDORC), against the department's cost target.
DataPacket DepartmentCosts(db::Database& db, const QuoteKey& key);
// Every department with its cost target.
DataPacket Departments(db::Database& db);

}  // namespace qev::server::orca
