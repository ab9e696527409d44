/*
 * Turns a quote's lists into the Proposal a PDF is drawn from. Rows reads any list by record
 * number and field name, without moving its cursor, and turns missing fields and nulls into empty
 * values. QuoteKey keeps only the rows of the quote whose current record was read. Items are
 * grouped by option and report subgroup, then halls, labour, installments and the external
 * observation are gathered. Every money value and running total is rounded to two decimals as it
 * is added.
 */
#include "modules/qev02500/proposal.h"

#include <map>

#include "core/decimal.h"
#include "framework/dataset/client_data_set.h"
#include "modules/common/line_total.h"

namespace qev::modules {

namespace {

// Reads the rows of a list by field name, whatever its cursor.
class Rows {
 public:
  explicit Rows(fw::ClientDataSet& cds) : cds_(cds) {}
  // A closed list counts as empty, so every loop over it does nothing.
  int Count() const { return cds_.Active() ? cds_.RecordCount() : 0; }
  Variant Value(int recNo, const char* name) const {
    fw::Field* field = cds_.FindField(name);
    // A list without the field yields a null value, which Text, Number and Date turn into "", 0.0
    // and a default DateTime.
    return field ? cds_.RowValue(recNo, *field) : Variant();
  }
  std::string Text(int recNo, const char* name) const {
    const Variant v = Value(recNo, name);
    return v.IsNull() ? std::string() : v.AsString();
  }
  double Number(int recNo, const char* name) const {
    const Variant v = Value(recNo, name);
    return v.IsNull() ? 0.0 : v.AsFloat();
  }
  DateTime Date(int recNo, const char* name) const {
    const Variant v = Value(recNo, name);
    return v.IsNull() ? DateTime() : v.AsDateTime();
  }

 private:
  fw::ClientDataSet& cds_;
};

struct QuoteKey {
  std::string branch, number, sequence;
  // A row's empty key field matches anything. A row with NRORCAEVENTO "16" and no CDFILIAL belongs
  // to quote 16/00 of any branch, as long as its sequence matches or is also empty.
  bool Owns(const Rows& rows, int recNo) const {
    auto same = [&](const char* field, const std::string& value) {
      const std::string text = rows.Text(recNo, field);
      return text.empty() || text == value;
    };
    return same("CDFILIAL", branch) && same("NRORCAEVENTO", number) && same("NRSEQORCAEVE", sequence);
  }
};

std::string FirstOf(const std::string& a, const std::string& b) { return a.empty() ? b : a; }

// Empty parts are dropped, and the separator goes only between kept parts: Joined({"", "SP"}, "/")
// gives "SP", and Joined({"Campinas", "SP"}, "/") gives "Campinas/SP".
std::string Joined(const std::vector<std::string>& parts, const std::string& separator) {
  std::string out;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    if (!out.empty()) out += separator;
    out += part;
  }
  return out;
}

// The items of the quote by option (common items first), then by the list's
// "Grupo" column in the order of its codes.
std::vector<ProposalSection> SectionsOf(const Rows& items, const QuoteKey& key,
                                        const std::map<std::string, std::string>* groupNames) {
  // The std::map keys keep options in string order, with "" (the common items) first, and keep
  // groups in code order within each option.
  std::map<std::string, ProposalSection> byOption;
  std::map<std::string, std::map<std::string, ProposalGroup>> groups;  // option → group code → group
  for (int r = 1; r <= items.Count(); ++r) {
    if (!key.Owns(items, r)) continue;
    const std::string name = FirstOf(items.Text(r, "NMFANTPRODOREV"), items.Text(r, "NMPRODUTO"));
    // A row without either name is left out entirely, including from the totals.
    if (name.empty()) continue;
    ProposalItem item;
    item.name = name;
    item.quantity = items.Number(r, "QTITEMORCEVE");
    item.unit = items.Text(r, "SGUNIDADE");
    item.price = RoundDec(items.Number(r, "VRITEMORCEVE"), 2);
    // The line total uses the unrounded price, together with the line's discount and surcharge;
    // only the shown price is rounded.
    item.total = LineTotal(items.Number(r, "VRITEMORCEVE"), item.quantity, items.Number(r, "VRDESCITOREV"),
                           items.Number(r, "VRACREITOREV"));
    // Only an explicit "N" marks a line as not billed; an empty flag counts as billed.
    item.billed = items.Text(r, "IDFATUITEMOREV") != "N";
    item.note = items.Text(r, "TXOBSITEMOREV");
    const std::string option = items.Text(r, "NROPCAITOREV");
    const std::string code = items.Text(r, "CDSUBGRPRODREL");
    std::string groupName = items.Text(r, "NMSUBGRPROD");
    if (groupName.empty() && groupNames) {
      if (auto it = groupNames->find(code); it != groupNames->end()) groupName = it->second;
    }
    ProposalSection& section = byOption[option];
    section.option = option;
    // Groups without a code are keyed by "~" plus their name, which keeps differently named ones
    // apart and places them after codes made of digits or letters.
    ProposalGroup& group = groups[option][code.empty() ? "~" + groupName : code];
    if (group.name.empty()) group.name = groupName;
    // Lines that are not billed are listed but add nothing to their group or section total.
    if (item.billed) {
      group.total = RoundDec(group.total + item.total, 2);
      section.total = RoundDec(section.total + item.total, 2);
    }
    group.items.push_back(std::move(item));
  }
  std::vector<ProposalSection> sections;
  for (auto& [option, section] : byOption) {  // "" sorts first
    for (auto& [code, group] : groups[option]) section.groups.push_back(std::move(group));
    sections.push_back(std::move(section));
  }
  return sections;
}

}  // namespace

double Proposal::OptionItemsTotal(const ProposalSection& option) const {
  // The common section adds nothing, so for it the result is just itemsTotal. For an option, its
  // own total is added: itemsTotal 1000.00 with an option of 250.00 gives 1250.00.
  return RoundDec(itemsTotal + (option.option.empty() ? 0.0 : option.total), 2);
}

double Proposal::TotalWithOption(const ProposalSection& option) const {
  // Same rule applied to the grand total, which leaves options out.
  return RoundDec(total + (option.option.empty() ? 0.0 : option.total), 2);
}

Proposal BuildProposal(const ProposalLists& lists, ProposalIssuer issuer, DateTime issuedOn) {
  fw::ClientDataSet& quote = lists.quote;
  const Rows q(quote);
  Proposal p;
  p.issuer = std::move(issuer);
  p.issuedOn = issuedOn;
  // An empty or closed quote yields a proposal carrying only its issuer and issue date.
  if (!quote.Active() || quote.IsEmpty()) return p;
  // The quote is the current record: read it as row RecNo.
  const int at = quote.RecNo();
  auto text = [&](const char* f) { return q.Text(at, f); };
  auto number = [&](const char* f) { return q.Number(at, f); };
  const QuoteKey key{text("CDFILIAL"), text("NRORCAEVENTO"), text("NRSEQORCAEVE")};
  // Number and sequence are joined as they come, for example "0000000016/00".
  p.number = key.number + "/" + key.sequence;
  p.title = text("DSTITUORCEVE");
  p.client = FirstOf(text("NMFANTCLIE"), text("NMCLIEORCEVE"));
  p.contact = text("NMINTECLIE");
  p.eventType = text("NMTIPOEVENTO");
  p.serviceType = text("NMTPSERVEVEN");
  p.eventDate = q.Date(at, "DTEVENTO");
  p.startHour = number("HORAINISERV");
  p.duration = number("QTHREVENTO");
  {
    const std::string district = FirstOf(text("NMBAIRRO"), text("NMBAIENTOREV"));
    const std::string town = Joined({text("NMMUNICIPIO"), text("SGESTADO")}, "/");
    // The district falls back to the quote's own district field, and empty parts drop out of the
    // place line together with their dashes.
    p.place = Joined({text("DSENDENTOREV"), text("DSCOMPENDORCEVE"), district, town}, " – ");
  }
  p.guests = number("QTCONVORCEVE");
  p.adults = number("QTADULORCEVE");
  p.children = number("QTCRIAORCEVE");
  p.discount = RoundDec(number("VRDESCORCEVE"), 2);
  p.surcharge = RoundDec(number("VRACREORCEVE"), 2);
  p.paymentTerms = text("DSMODPGTO");
  p.paymentForm = text("NMFORMPGTO");
  p.validUntil = q.Date(at, "DTVALIORCEVE");
  p.seller = text("NMFANVEN");

  const Rows halls(lists.halls);
  for (int r = 1; r <= halls.Count(); ++r) {
    if (!key.Owns(halls, r)) continue;
    // Each hall's value is rounded before it is added to the halls total.
    ProposalHall hall{halls.Text(r, "NMSALAOEVEN"), RoundDec(halls.Number(r, "VRCOBAGENSALAO"), 2)};
    p.hallsTotal = RoundDec(p.hallsTotal + hall.value, 2);
    p.halls.push_back(std::move(hall));
  }
  p.sections = SectionsOf(Rows(lists.items), key, lists.groupNames);
  for (const ProposalSection& s : p.sections) {
    // itemsTotal holds only the common section's billed lines; it stays 0 when every item belongs
    // to an option.
    if (s.option.empty()) p.itemsTotal = s.total;
  }
  const Rows labour(lists.labour);
  for (int r = 1; r <= labour.Count(); ++r) {
    // Labour lines without a product name are skipped.
    if (!key.Owns(labour, r) || labour.Text(r, "NMPRODUTO").empty()) continue;
    ProposalLabour line{labour.Text(r, "NMPRODUTO"), labour.Text(r, "DSTURNO"), labour.Number(r, "QTPRODMOBRA"),
                        RoundDec(labour.Number(r, "VRCOBRMOBRA"), 2), 0};
    // Quantity times the unrounded price, rounded once: 3 × 83.335 gives 250.01 (250.005 rounded),
    // whereas the rounded price 83.34 would give 250.02.
    line.total = RoundDec(line.quantity * labour.Number(r, "VRCOBRMOBRA"), 2);
    p.labourTotal = RoundDec(p.labourTotal + line.total, 2);
    p.labour.push_back(std::move(line));
  }
  // Options are left out of the total. With items 1000, labour 300, halls 500, discount 100 and
  // surcharge 0, the total is 1700.00, and TotalWithOption adds an option to it.
  p.total = RoundDec(p.itemsTotal + p.labourTotal + p.hallsTotal - p.discount + p.surcharge, 2);
  const Rows terms(lists.installments);
  for (int r = 1; r <= terms.Count(); ++r) {
    if (!key.Owns(terms, r)) continue;
    // The screen's list has no installment number: the order gives it.
    const std::string shownNumber = std::to_string(p.installments.size() + 1);
    p.installments.push_back({shownNumber, terms.Date(r, "DTVENCPARCOREV"),
                              RoundDec(terms.Number(r, "VRPARCELAOREV"), 2), terms.Text(r, "DSOBSPARCOREV")});
  }
  // The observation list is optional. Its matching rows are joined with line breaks, and empty
  // texts are skipped.
  if (lists.observation) {
    const Rows obs(*lists.observation);
    for (int r = 1; r <= obs.Count(); ++r) {
      if (key.Owns(obs, r)) p.observation = Joined({p.observation, obs.Text(r, "TXOBSEXTOREV")}, "\n");
    }
  }
  return p;
}

}  // namespace qev::modules
