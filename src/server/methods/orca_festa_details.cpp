/*
 * Loads a quote's detail lists by its key and shapes each one to its field set. It also builds
 * three summaries from item rows: totals per group, totals per option with the common lines added
 * to each option, and sale against branch cost per department. Each loader runs one query bound by
 * QuoteKey::Params and passes the result through ShapePacket. Items and labour also get their
 * IDCHECK column reset to "N". The totals are summed in Decimal and converted to double only when
 * a row is output.
 */
#include "server/methods/orca_festa_details.h"

#include <map>

#include "core/decimal.h"
#include "core/line_total.h"
#include "server/methods/orca_festa_shapes.h"
#include "server/methods/packet_shape.h"

namespace qev::server::orca {

namespace {

constexpr const char* kSqlItems =
    "SELECT * FROM ITORCAEVENTO WHERE CDFILIAL = :P_CDFILIAL AND NRORCAEVENTO = :P_NRORCAEVENTO "
    "AND NRSEQORCAEVE = :P_NRSEQORCAEVE ORDER BY NRITEMORCEVE";
constexpr const char* kSqlLabour =
    "SELECT * FROM MOBRAORCAEVE WHERE CDFILIAL = :P_CDFILIAL AND NRORCAEVENTO = :P_NRORCAEVENTO "
    "AND NRSEQORCAEVE = :P_NRSEQORCAEVE ORDER BY NRTURNO, CDARVPROD, CDPRODUTO";
constexpr const char* kSqlHalls =
    "SELECT * FROM SALAOORCAEVE WHERE CDFILIAL = :P_CDFILIAL AND NRORCAEVENTO = :P_NRORCAEVENTO "
    "AND NRSEQORCAEVE = :P_NRSEQORCAEVE ORDER BY CDSALAOEVEN";
constexpr const char* kSqlInstallments =
    "SELECT * FROM PRAZOPGTOORCA WHERE CDFILIAL = :P_CDFILIAL AND NRORCAEVENTO = :P_NRORCAEVENTO "
    "AND NRSEQORCAEVE = :P_NRSEQORCAEVE ORDER BY DTVENCPARCOREV, NRPARCORCEVE";
constexpr const char* kSqlInternalObs =
    "SELECT * FROM OBSINTOREV WHERE CDFILIAL = :P_CDFILIAL AND NRORCAEVENTO = :P_NRORCAEVENTO "
    "AND NRSEQORCAEVE = :P_NRSEQORCAEVE ORDER BY CDDEPTO";
constexpr const char* kSqlExternalObs =
    "SELECT * FROM OBSEXTOREV WHERE CDFILIAL = :P_CDFILIAL AND NRORCAEVENTO = :P_NRORCAEVENTO "
    "AND NRSEQORCAEVE = :P_NRSEQORCAEVE";
constexpr const char* kSqlNewClientAddresses =
    "SELECT * FROM ENDNOVOCLIORE WHERE CDFILIAL = :P_CDFILIAL AND NRORCAEVENTO = :P_NRORCAEVENTO "
    "AND NRSEQORCAEVE = :P_NRSEQORCAEVE ORDER BY NRENDNOVOCLI";
constexpr const char* kSqlInterlocutors =
    "SELECT * FROM INTECLIEOREV WHERE CDFILIAL = :P_CDFILIAL AND NRORCAEVENTO = :P_NRORCAEVENTO "
    "AND NRSEQORCAEVE = :P_NRSEQORCAEVE ORDER BY CDINTECLIEOREV";
// Costs come from the branch's registered product costs, not from what the client sent.
const std::string kSqlDepartmentItems =
    std::string("SELECT I.CDDEPTPEDORC AS CDDEPTO, D.NMDEPTO, D.VRPEMETACUSTO, I.VRITEMORCEVE, I.QTITEMORCEVE, "
                "I.VRDESCITOREV, I.VRACREITOREV, ") +
    kSqlItemCostColumns + " FROM ITORCAEVENTO I LEFT JOIN DEPARTAMENTO D ON D.CDDEPTO = I.CDDEPTPEDORC " +
    kSqlItemCostJoin +
    " WHERE I.CDFILIAL = :P_CDFILIAL AND I.NRORCAEVENTO = :P_NRORCAEVENTO AND I.NRSEQORCAEVE = :P_NRSEQORCAEVE"
    " AND I.IDFATUITEMOREV = 'S' AND I.CDDEPTPEDORC IS NOT NULL ORDER BY I.CDDEPTPEDORC";
constexpr const char* kSqlDepartments = "SELECT CDDEPTO, NMDEPTO, VRPEMETACUSTO FROM DEPARTAMENTO ORDER BY CDDEPTO";

DataPacket Load(db::Database& db, const char* sql, const QuoteKey& key, const Fields& fields) {
  return ShapePacket(db.Query(sql, key.Params()), fields);
}

// The marking column starts unmarked.
DataPacket Unmarked(DataPacket packet) {
  // Finds the IDCHECK index, which the item and labour shapes must carry, and resets every row so
  // that no stored mark reaches the client.
  int check = packet.RequireField("IDCHECK");
  for (Row& row : packet.Rows()) row[check] = "N";
  return packet;
}

double Number(const DataPacket& p, size_t row, const char* field) { return p.Value(row, field).AsFloat(); }

// Uses the Decimal form of the line rule, so group and option sums are added in Decimal and
// converted only once.
Decimal TotalsLine(const DataPacket& items, size_t row) {
  return LineTotal(Number(items, row, "VRITEMORCEVE"), Number(items, row, "QTITEMORCEVE"),
                   Number(items, row, "VRDESCITOREV"), Number(items, row, "VRACREITOREV"));
}

}  // namespace

DataPacket LoadItems(db::Database& db, const QuoteKey& key) {
  return Unmarked(Load(db, kSqlItems, key, ItemFields()));
}

DataPacket LoadLabour(db::Database& db, const QuoteKey& key) {
  return Unmarked(Load(db, kSqlLabour, key, LabourFields()));
}

DataPacket LoadHalls(db::Database& db, const QuoteKey& key) { return Load(db, kSqlHalls, key, HallFields()); }

DataPacket LoadInstallments(db::Database& db, const QuoteKey& key) {
  return Load(db, kSqlInstallments, key, InstallmentFields());
}

DataPacket LoadInternalObs(db::Database& db, const QuoteKey& key) {
  return Load(db, kSqlInternalObs, key, InternalObsFields());
}

DataPacket LoadExternalObs(db::Database& db, const QuoteKey& key) {
  return Load(db, kSqlExternalObs, key, ExternalObsFields());
}

DataPacket LoadNewClientAddresses(db::Database& db, const QuoteKey& key) {
  return Load(db, kSqlNewClientAddresses, key, NewClientAddressFields());
}

DataPacket LoadInterlocutors(db::Database& db, const QuoteKey& key) {
  return Load(db, kSqlInterlocutors, key, InterlocutorFields());
}

DataPacket GroupTotals(const DataPacket& items) {
  std::map<std::string, Decimal> groups;
  for (size_t i = 0; i < items.RowCount(); ++i) {
    // std::map keeps the groups ordered by code, so the rows come out sorted. An empty group code
    // forms a group of its own.
    groups[items.Value(i, "CDGRTOTAPROD").AsString()] += TotalsLine(items, i);
  }
  DataPacket totals(GroupTotalFields());
  for (const auto& [group, total] : groups) totals.AddRow({group, total.ToDouble()});
  return totals;
}

DataPacket OptionTotals(const DataPacket& items) {
  std::map<std::string, Decimal> options;
  Decimal common;
  for (size_t i = 0; i < items.RowCount(); ++i) {
    std::string option = Trim(items.Value(i, "NROPCAITOREV").AsString());
    // Lines with no option belong to every option. A at option 1 for 100, B at option 2 for 80 and
    // C with no option for 20 give option 1 = 120 and option 2 = 100.
    if (option.empty()) {
      common += TotalsLine(items, i);
    } else {
      options[option] += TotalsLine(items, i);
    }
  }
  DataPacket totals(OptionTotalFields());
  // With no optional lines the packet is empty, and the common total appears nowhere.
  for (const auto& [option, total] : options) totals.AddRow({option, (total + common).ToDouble()});
  return totals;
}

DataPacket DepartmentCosts(db::Database& db, const QuoteKey& key) {
  struct Department {
    Variant name, target;
    Decimal sale, cost;
  };
  std::map<std::string, Department> departments;
  DataPacket items = db.Query(kSqlDepartmentItems, key.Params());
  for (size_t i = 0; i < items.RowCount(); ++i) {
    // The first line of a department creates its entry. Each line overwrites the name and target,
    // which come from the same joined DEPARTAMENTO row.
    Department& d = departments[items.Value(i, "CDDEPTO").AsString()];
    d.name = items.Value(i, "NMDEPTO");
    d.target = items.Value(i, "VRPEMETACUSTO");
    // Sale uses the double line rule converted to Decimal, unlike TotalsLine.
    d.sale += Decimal::FromDouble(ItemLineTotal(Number(items, i, "VRITEMORCEVE"), Number(items, i, "QTITEMORCEVE"),
                                                Number(items, i, "VRDESCITOREV"), Number(items, i, "VRACREITOREV")));
    d.cost += Decimal::FromDouble(ItemCost(items, i));
  }
  DataPacket costs(DepartmentCostFields());
  for (const auto& [code, d] : departments) {
    Variant percent;
    // No percentage is given unless sales are above zero, which avoids a division by zero. Cost 45
    // against sale 150 gives 30.00.
    if (d.sale > Decimal()) percent = RoundDec(d.cost.ToDouble() / d.sale.ToDouble() * 100.0, 2);
    // A department is above only when both values exist. 30.00 against a target of 25 gives "S",
    // and a null target gives "N".
    bool above = !percent.IsNull() && !d.target.IsNull() && percent.AsFloat() > d.target.AsFloat();
    costs.AddRow({key.branch, key.number, key.sequence, code, d.name, d.sale.ToDouble(), d.cost.ToDouble(), percent,
                  d.target, above ? "S" : "N"});
  }
  return costs;
}

DataPacket Departments(db::Database& db) { return ShapePacket(db.Query(kSqlDepartments), DepartmentFields()); }

}  // namespace qev::server::orca
