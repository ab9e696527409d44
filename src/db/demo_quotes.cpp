// Demo quotes: a generator that writes a believable quote with its detail
// lists, and the thirty-odd quotes of the demo company.
#include <algorithm>
#include <cmath>

#include "db/demo_company.h"

namespace qev::db::demo {

namespace {

// Every labour row for a service type, at the fixed labour price base '03', ordered by shift and
// then product tree; WriteLabour reads the columns by position (r[0] to r[8]), so the select list
// and those indices must change together.
constexpr char kStaffForService[] =
    "SELECT T.NRTURNO, U.DSTURNO, T.CDPRODUTO, P.CDARVPROD, P.NMPRODUTO, P.CDGRTOTAPROD, T.QTPRODMOBRA, "
    "M.VRITEPREBASE, M.VRPAGOMAOOBRA "
    "FROM TIPOSERVTURNO T, TURNO U, PRODUTO P, PRECOMAOOBRA M "
    "WHERE T.CDTPSERVEVEN = :P_CDTPSERVEVEN AND U.NRTURNO = T.NRTURNO AND P.CDPRODUTO = T.CDPRODUTO "
    "AND M.CDPRECOBASE = '03' AND M.NRTURNO = T.NRTURNO AND M.CDPRODUTO = T.CDPRODUTO "
    "ORDER BY T.NRTURNO, P.CDARVPROD";

// Index 0 is an empty placeholder so that a zero-padded code parsed by NameOf lands on its name,
// for example "002" gives 2 and "Formatura"; valid codes run from 1 to 5.
const char* const kEventNames[] = {"", "Casamento", "Formatura", "Aniversário", "Corporativo", "Festa de 15 anos"};
const char* const kServiceNames[] = {"", "Buffet completo", "Coquetel volante", "Coffee break",
                                     "Jantar servido à francesa", "Churrasco"};

// Indexed by quote number modulo 5, so all five entries are reachable and none is a placeholder.
const char* const kContactNames[] = {"Indicação", "Site da empresa", "Redes sociais", "Feira de noivas",
                                     "Cliente antigo"};

// Runs last in WriteQuote, because the header is inserted with no totals and only the detail
// writers know the sums.
constexpr char kSetTotals[] =
    "UPDATE ORCAEVENTO SET VRTOTALOREV = :P_VRTOTAL, VRSALAORCEVE = :P_VRSALAO WHERE CDFILIAL = :P_CDFILIAL "
    "AND NRORCAEVENTO = :P_NRORCAEVENTO AND NRSEQORCAEVE = :P_NRSEQORCAEVE";

// std::stoi ignores leading zeros, so "003" picks kServiceNames[3], "Coffee break"; a code that is
// not numeric makes std::stoi throw.
std::string NameOf(const char* const* names, const std::string& code) { return names[std::stoi(code)]; }

// Linear search over Halls(); returns nullptr when no hall's code matches, and callers treat that
// as a quote without a hall.
const Hall* FindHall(const std::string& code) {
  for (const Hall& h : Halls())
    if (h.code == code) return &h;
  return nullptr;
}

// Maps the quote situation to the hall booking state: "1" gives "R", "8", "9" and "0" give "C",
// and every other value gives "A".
std::string HallSituation(const std::string& situation) {
  if (situation == "1") return "R";
  if (situation == "8" || situation == "9" || situation == "0") return "C";
  return "A";
}

// Rounds to three decimals, for example 12.34567 becomes 12.346.
double Round3(double v) { return std::round(v * 1000.0) / 1000.0; }

// The three columns that identify one quote version; every detail row starts with them.
struct Key {
  std::string branch, number, sequence;
  // Returns the key columns first and then the given columns in their order, so callers pass only
  // their own fields.
  ColumnValues With(ColumnValues more) const {
    ColumnValues v = {{"CDFILIAL", branch}, {"NRORCAEVENTO", number}, {"NRSEQORCAEVE", sequence}};
    v.insert(v.end(), more.begin(), more.end());
    return v;
  }
};

struct Totals {
  double items = 0, labour = 0, halls = 0;
};

// Writes one ITORCAEVENTO row per item, numbered from 1 in list order, and returns the sum of the
// billed lines only.
double WriteItems(Database& db, const Key& key, const QuoteSpec& q, const std::vector<ItemSpec>& items) {
  double total = 0;
  int n = 0;
  for (const ItemSpec& spec : items) {
    const Product& p = ProductByTree(spec.tree);
    // Quotes over 150 guests get 7% off the list price, for example 40.00 becomes 37.20.
    double price = p.price * (q.guests > 150 ? 0.93 : 1.0);
    price = Cents(price);
    // Only the product with this tree gets a 5% line discount; with 10 units at 37.20 that is
    // 18.60, leaving a line of 353.40.
    double discount = p.tree == "2020101001" ? Cents(spec.quantity * price * 0.05) : 0.0;
    // Rows are written even when not billed: zero-priced products and all items of a cancellation
    // child quote are kept with IDFATUITEMOREV "N" and add nothing to the total.
    const bool billed = price > 0 && !q.cancellation_child;
    const double line = Cents(Cents(price) * spec.quantity - discount);
    if (billed) total += line;
    InsertRow(db, "ITORCAEVENTO",
              key.With({{"NRITEMORCEVE", Code(++n, 10)}, {"CDPRODUTO", p.code}, {"CDARVPROD", p.tree},
                        {"NMPRODUTO", p.name}, {"NMFANTPRODOREV", p.name}, {"SGUNIDADE", p.unit},
                        {"QTITEMORCEVE", spec.quantity}, {"QTADICORCEVE", 0.0}, {"VRITEMORCEVE", price},
                        {"VRDESCITOREV", discount}, {"VRACREITOREV", 0.0}, {"VRCUSTOTAL", Cents(spec.quantity * p.cost)},
                        {"VRCUSTOESTPROD", p.cost}, {"VRORIGITEMORCA", price}, {"CDGRTOTAPROD", p.total_group},
                        {"NROPCAITOREV", spec.option}, {"IDITOREVPROD", "N"}, {"CDGRUPPRODREL", "0000000001"},
                        {"CDSUBGRPRODREL", p.subgroup}, {"NMSUBGRPROD", ""}, {"CDSALAOEVEN", p.hall},
                        {"TXOBSITEMOREV", p.tree == "1030201001" ? "Decoração em pasta americana branca" : ""},
                        {"IDFATUITEMOREV", billed ? "S" : "N"}, {"IDTIPOPRODOREV", p.service ? "S" : "P"},
                        {"CDDEPTPEDORC", p.department}, {"NRORDEMPRODORC", Code(n, 3)}, {"NRORDRELORCA", "01"},
                        {"IDORIGITEM", q.standard ? "IMPORT" : "SIS"}, {"IDCUSTOFIXO", "N"}}));
  }
  return total;
}

// Writes one MOBRAORCAEVE row per labour line from kStaffForService and returns the sum of the
// charged amounts; the paid amounts are stored but never summed.
double WriteLabour(Database& db, const Key& key, const QuoteSpec& q) {
  double total = 0;
  DataPacket staff = db.Query(kStaffForService, {{"P_CDTPSERVEVEN", q.service_type}});
  for (const Row& r : staff.Rows()) {
    // QTPRODMOBRA is a count per hundred guests, rounded up with a floor of 1: 120 guests at 2 per
    // hundred gives ceil(2.4) = 3, and 10 guests at 2 per hundred gives 1.
    const double quantity = std::max(1.0, std::ceil(q.guests * r[6].AsFloat() / 100.0));
    const double charged = r[7].AsFloat(), paid = r[8].AsFloat();
    total += Cents(quantity * charged);
    InsertRow(db, "MOBRAORCAEVE",
              key.With({{"NRTURNO", r[0]}, {"DSTURNO", r[1]}, {"CDPRODUTO", r[2]}, {"CDARVPROD", r[3]},
                        {"NMPRODUTO", r[4]}, {"QTPRODMOBRA", quantity}, {"CDGRTOTAPROD", r[5]},
                        {"VRCOBRMOBRA", charged}, {"VRPAGOMOBRA", paid}, {"VRORIGMOBRAORCA", charged},
                        {"VRORIGPAGMOBRA", paid}}));
  }
  return total;
}

// Writes the hall booking and returns its price; when the quote has no matching hall it writes
// nothing and returns 0, so the hall adds nothing to the total.
double WriteHall(Database& db, const Key& key, const QuoteSpec& q, const DateTime& event, const DateTime& included,
                 const std::string& client) {
  const Hall* h = FindHall(q.hall);
  if (!h) return 0;
  // Events in 2026 or later pay 8% more, for example 3000.00 becomes 3240.00.
  const double price = event.Year() >= 2026 ? Cents(h->price * 1.08) : h->price;
  // The booking stays valid for 7 days after the quote's inclusion date and always lasts 5 hours
  // from the quote's start hour.
  InsertRow(db, "SALAOORCAEVE",
            key.With({{"CDSALAOEVEN", h->code}, {"NMSALAOEVEN", h->name}, {"VRCOBAGENSALAO", price},
                      {"IDSITAGENSAL", HallSituation(q.situation)}, {"NRRESERSALAO", "01"},
                      {"DTAGENDSALAO", event.DatePart()}, {"DTVALRESESAL", included.DatePart().AddDays(7)},
                      {"CDOPERADOR", "000000000002"}, {"QTHRDURASALEVEN", 5.0},
                      {"HRINIUTILSALAO", Code(q.hour, 2) + "00"}, {"CDCLIENTE", client},
                      {"VRPEACRSALEV", h->surcharge}, {"VRORIGSALAO", price}}));
  return price;
}

// Splits the total into a 30% deposit and two 35% installments, each due a given number of days
// after the inclusion date.
void WriteInstallments(Database& db, const Key& key, const DateTime& included, const DateTime& event, double total) {
  const double shares[] = {0.30, 0.35, 0.35};
  // With G days between inclusion and event, the offsets are 1, G/2 (at least 2) and G-5 (at least
  // 3); G = 120 gives 1, 60 and 115, while G = 4 falls back to 1, 2 and 3.
  const int days[] = {1, std::max(2, static_cast<int>((event.Days() - included.Days()) / 2)),
                      std::max(3, static_cast<int>(event.Days() - included.Days()) - 5)};
  double rest = total;
  for (int i = 0; i < 3; ++i) {
    // The last installment takes what is left, not 35%, so the three values always add up to the
    // total even when the first two are rounded.
    const double value = i == 2 ? Cents(rest) : Cents(total * shares[i]);
    rest -= value;
    InsertRow(db, "PRAZOPGTOORCA",
              key.With({{"NRPARCORCEVE", Code(i + 1, 3)}, {"DTVENCPARCOREV", included.DatePart().AddDays(days[i])},
                        {"VRPARCELAOREV", value}, {"DSOBSPARCOREV", i == 0 ? "Sinal" : "Parcela " + std::to_string(i + 1)},
                        {"QTDIASPGTOREV", static_cast<double>(days[i])}, {"VRPERCPGTOREV", shares[i] * 100}}));
  }
}

// Always writes the kitchen note and the external validity text; the second internal note is added
// only for more than 150 guests, the same threshold as the item discount.
void WriteObservations(Database& db, const Key& key, const QuoteSpec& q) {
  InsertRow(db, "OBSINTOREV", key.With({{"CDDEPTO", "001"}, {"NMDEPTO", "Cozinha"},
                                        {"TXOBSINTOREV", "Confirmar o cardápio final 15 dias antes do evento."}}));
  if (q.guests > 150) {
    InsertRow(db, "OBSINTOREV", key.With({{"CDDEPTO", "004"}, {"NMDEPTO", "Salão e Garçons"},
                                          {"TXOBSINTOREV", "Evento grande: escalar um maître extra."}}));
  }
  InsertRow(db, "OBSEXTOREV", key.With({{"TXOBSEXTOREV",
                                         "Proposta válida por 30 dias.\r\nValores sujeitos a reajuste pelo IPCA "
                                         "para eventos no ano seguinte."}}));
}

// Address and contact rows for a client not yet registered; only the names come from the quote,
// and every other field is fixed.
void WriteNewClient(Database& db, const Key& key, const QuoteSpec& q) {
  // The contact name is the first word of the client name, "Ana Souza" gives "Ana"; with no space,
  // find returns npos and the whole name is kept.
  InsertRow(db, "ENDNOVOCLIORE",
            key.With({{"NRENDNOVOCLI", "001"}, {"IDTPINJUORCA", "F"}, {"CDPAIS", "1058"}, {"SGESTADO", "SP"},
                      {"CDMUNICIPIO", "0002"}, {"DSENDECLIORE", "Rua Barão de Jaguara, 1481"},
                      {"NMBAIRCLIORE", "Centro"}, {"NRCEPCLIEORE", "13015-002"}, {"NRTELECLIORE", "(19) 3232-4455"},
                      {"NMCONTCLIORE", q.new_client.substr(0, q.new_client.find(' '))}, {"CDBAIRRO", "0000000011"},
                      {"NMPAIS", "Brasil"}, {"NMESTADO", "São Paulo"}, {"NMMUNICIPIO", "Campinas"},
                      {"NMBAIRRO", "Centro"}, {"NMFANTCLIE", q.new_client}, {"NMRAZSOCCLIE", q.new_client}}));
  InsertRow(db, "INTECLIEOREV",
            key.With({{"CDINTECLIEOREV", "01"}, {"NMINTECLIEOREV", q.new_client}, {"DSCARGINCLOREV", "Contratante"},
                      {"IDTPINTECLOREV", "P"}, {"CDPAIS", "1058"}, {"SGESTADO", "SP"}, {"CDMUNICIPIO", "0002"},
                      {"NRTEL1INCLOREV", "(19) 99876-5432"}, {"NMPAIS", "Brasil"}, {"NMMUNICIPIO", "Campinas"}}));
}

}  // namespace

// Builds the item list for a quote: the base menu of its service type, then extras by event type,
// dinner options and the products tied to its hall.
std::vector<ItemSpec> MenuFor(const QuoteSpec& q) {
  // Rows are indexed by the numeric service type code; row 0 is empty, matching the placeholder in
  // kServiceNames.
  static const std::vector<std::vector<const char*>> menus = {
      {},
      {"1010101001", "1010101002", "1020101001", "1020201001", "1030101001", "2010101001", "2010201001", "2020101001",
       "3020201001", "3020201002"},
      {"1010101001", "1010101002", "1010201001", "2010101001", "2010201001", "2020201001"},
      {"2010101002", "2010201001", "1010101002", "1030101001"},
      {"1010201001", "1020101001", "1020201002", "2020201002", "2020201001", "3020301001"},
      {"1020101002", "2020101001", "2010101001", "2010201001", "3020201001"},
  };
  std::vector<ItemSpec> items;
  // A cancellation child quote gets negative half quantities, reversing half of what its parent
  // booked.
  const double sign = q.cancellation_child ? -0.5 : 1.0;
  auto add = [&](const char* tree, const std::string& option) {
    const Product& p = ProductByTree(tree);
    // Per-guest products scale with guest count with a floor of 1, and the sign is applied after
    // that floor: 100 guests at 0.5 per guest gives 50, or -25 on a cancellation child, and a
    // floored 1 becomes -0.5.
    double qty = p.quantity_rule == "IGUALAUM" ? 1.0 : std::max(1.0, Round3(q.guests * p.per_guest));
    items.push_back({tree, Round3(qty * sign), option});
  };
  for (const char* tree : menus[static_cast<size_t>(std::stoi(q.service_type))]) add(tree, "");
  // Event type "001" gets two extra products, except on cancellation child quotes.
  if (q.event_type == "001" && !q.cancellation_child) {
    add("1030201001", "");
    add("1030101002", "");
  }
  // A dinner quote offers two main courses as options.
  if (q.service_type == "004") {
    add("1020101002", "01");
    add("1020201001", "02");
  }
  // Appends every product whose hall matches the quote's hall, skipped when the quote has no hall
  // or is a cancellation child.
  for (const Product& p : Products())
    if (!q.hall.empty() && p.hall == q.hall && !q.cancellation_child) add(p.tree.c_str(), "");
  return items;
}

// Writes one complete quote version: the header row, then items, labour, hall, installments, notes
// and new-client rows, then the totals update.
void WriteQuote(Database& db, const QuoteSpec& q, const std::vector<ItemSpec>& items) {
  const Key key{q.branch, Code(q.number, 10), q.sequence};
  const DateTime today = DateTime::Today();
  const DateTime event = today.AddDays(q.days_from_today).WithTime(q.hour, 0);
  // The quote is dated 120 days before the event, but never later than now, and is then moved to
  // 10:15 on that day.
  DateTime included = event.AddDays(-120);
  if (included > DateTime::Now()) included = DateTime::Now();
  included = included.DatePart().WithTime(10, 15);
  const Seller& seller = Sellers()[static_cast<size_t>(q.seller)];
  // Looks up a seller name by code and returns an empty name when no seller matches, so a missing
  // supervisor or manager leaves those names blank.
  auto sellerName = [](const std::string& code) -> Variant {
    for (const Seller& s : Sellers())
      if (s.code == code) return s.name;
    return "";
  };
  // A negative client index marks an unregistered client: the header then stores "*" as the client
  // code and takes the name from new_client.
  const bool registered = q.client >= 0;
  const Client* client = registered ? &Clients()[static_cast<size_t>(q.client)] : nullptr;
  const std::string clientCode = registered ? client->code : "*";
  const Hall* hall = FindHall(q.hall);

  // Header first: the details refer to it. Totals are set once the details are written.
  InsertRow(db, "ORCAEVENTO",
            key.With({{"IDTPORCAEVEN", "O"},
                      {"IDSITUORCEVE", q.situation},
                      {"IDORCAFILHODISTRATO", q.cancellation_child ? "S" : "N"},
                      {"IDORCAPADRAO", q.standard ? "S" : "N"},
                      {"DSTITUORCEVE", q.title},
                      {"DTINCLORCEVE", included},
                      {"CDOPEINCOREV", "000000000002"},
                      {"NMOPERADOR", "Juliana Ribeiro"},
                      {"DTVALIORCEVE", included.DatePart().AddDays(30)},
                      {"CDALTEORCEVE", key.number},
                      {"CDOPEJUSTORC", "000000000002"},
                      {"CDVENDEDOR", seller.code},
                      {"NMFANVEN", seller.name},
                      {"SGVENDORCEVE", seller.name.substr(0, 1) + seller.name.substr(seller.name.rfind(' ') + 1, 1)},
                      {"CDSUPVENDEDOR", seller.supervisor},
                      {"NMFANSUP", sellerName(seller.supervisor)},
                      {"CDGERVENDEDOR", seller.manager},
                      {"NMFANGER", sellerName(seller.manager)},
                      {"CDVENDAPROVCOM", q.approved_by},
                      {"IDSITCLIOREV", registered ? "C" : "N"},
                      {"CDCLIENTE", clientCode},
                      {"NMFANTCLIE", registered ? client->trade_name : ""},
                      {"NRINSJURCLIE", registered ? client->tax_number : ""},
                      {"IDTPIJURCLIE", registered ? client->kind : "F"},
                      {"NMCLIEORCEVE", registered ? "*" : q.new_client},
                      {"CDCLICONTORC", clientCode},
                      {"CDINTECLIE", registered && client->kind == "J" ? "01" : ""},
                      {"NMINTECLIE", registered && client->kind == "J" ? "Sandra Vieira" : ""},
                      {"CDTIPOCONT", Code(1 + q.number % 5, 2)},
                      {"NMTIPOCONT", kContactNames[q.number % 5]},
                      {"QTCONTRATANTE", 1.0},
                      {"CDTIPOEVENTO", q.event_type},
                      {"NMTIPOEVENTO", NameOf(kEventNames, q.event_type)},
                      {"CDTPSERVEVEN", q.service_type},
                      {"NMTPSERVEVEN", NameOf(kServiceNames, q.service_type)},
                      {"DTEVENTO", event},
                      {"QTHREVENTO", 5.0},
                      {"HORAINISERV", static_cast<double>(q.hour)},
                      {"QTCONVORCEVE", q.guests},
                      {"QTADULORCEVE", std::round(q.guests * 0.8)},
                      {"QTCRIAORCEVE", q.guests - std::round(q.guests * 0.8)},
                      {"NRDIASALTCONVORE", q.event_type == "002" ? 15.0 : 10.0},
                      {"VRUNITCONVEVE", 0.0},
                      {"VRCONVEXTADU", 150.0},
                      {"VRCONVEXTCRI", 75.0},
                      {"VRPEREALOREV", 0.0},
                      {"CDESCOLA", q.school},
                      {"CDCURSO", q.course},
                      {"DTCONCLCURSO", q.school.empty() ? DateTime() : event.DatePart().AddDays(-10)},
                      {"CDSALAOEVEN", hall ? hall->code : ""},
                      {"NMSALAOEVEN", hall ? hall->name : ""},
                      {"VRPEACRSALEV", hall ? hall->surcharge : 0.0},
                      {"CDTPRECEOREV", "01"},
                      {"NMTPRECEOREV", "Faturamento normal"},
                      {"IDENDENTOREV", hall ? "P" : registered ? "C" : "T"},
                      {"CDPAIS", "1058"},
                      {"NMPAIS", "Brasil"},
                      {"SGESTADO", "SP"},
                      {"NMESTADO", "São Paulo"},
                      {"CDMUNICIPIO", q.branch == "0002" ? "0002" : "0001"},
                      {"NMMUNICIPIO", q.branch == "0002" ? "Campinas" : "São Paulo"},
                      {"CDBAIRRO", q.branch == "0002" ? "0000000007" : "0000000001"},
                      {"NMBAIRRO", q.branch == "0002" ? "Cambuí" : "Moema"},
                      {"NMBAIENTOREV", ""},
                      {"DSENDENTOREV", hall ? hall->street : registered ? "Endereço principal do cliente" : "Rua do Evento, 100"},
                      {"DSCOMPENDORCEVE", ""},
                      {"DSREFENDOREV", ""},
                      {"CDPRECOBASE", "01"},
                      {"DSPRECOBASE", "Tabela de produtos 2025"},
                      {"CDPREBAMOBRA", "03"},
                      {"CDMODPGTO", "00001"},
                      {"DSMODPGTO", "Sinal de 30% na assinatura e saldo até a data do evento"},
                      {"VRDESCORCEVE", q.discount},
                      {"VRACREORCEVE", 0.0},
                      {"IDUTILCUSTOFIXOORCA", q.event_type == "004" ? "S" : "N"},
                      {"VRPEJUROSEVENTO", q.event_type == "001" ? 1.5 : -1.0},
                      {"VRJUROSEVENTO", 0.0},
                      {"IDTPPGTOOREV", "P"},
                      {"IDTPFORMPGTOREV", q.payment},
                      {"CDFORMPGTO", q.payment == "V" ? "01" : ""},
                      {"NMFORMPGTO", q.payment == "V" ? "Boleto bancário" : ""},
                      {"NRDIAPGTOREV", q.payment == "F" ? 10.0 : 0.0},
                      {"QTPARCPGTOREV", q.payment == "F" ? 3.0 : 0.0},
                      {"IDMESINIPGTOREV", q.payment == "F" ? "E" : "I"},
                      {"DTULTATU", included}}));

  // Labour is skipped for cancellation child quotes, and the header discount is taken off once
  // from the sum, for example 5000 + 800 + 3240 - 40 = 9000.
  Totals t;
  t.items = WriteItems(db, key, q, items);
  if (!q.cancellation_child) t.labour = WriteLabour(db, key, q);
  t.halls = WriteHall(db, key, q, event, included, clientCode);
  const double total = Cents(t.items + t.labour + t.halls - q.discount);
  // Installment rows exist only for payment type "V"; other types keep their terms in the header
  // alone.
  if (q.payment == "V") WriteInstallments(db, key, included, event, total);
  WriteObservations(db, key, q);
  // New-client rows are written only for the first version ("00") of an unregistered client's
  // quote, so later versions do not repeat them.
  if (!registered && q.sequence == "00") WriteNewClient(db, key, q);
  // Fills in the header totals last, after every detail writer has returned its sum; the hall
  // amount is stored separately as well as inside the total.
  db.Execute(kSetTotals,
      {{"P_VRTOTAL", total}, {"P_VRSALAO", t.halls}, {"P_CDFILIAL", key.branch}, {"P_NRORCAEVENTO", key.number},
       {"P_NRSEQORCAEVE", key.sequence}});
}

}  // namespace qev::db::demo
