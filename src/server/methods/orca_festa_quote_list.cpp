// QEV00100.rdmOrcaFesta.GetOrcamento: the branch's quotes by the filter
// criteria, and the branch's quote parameters.
#include <string>

#include "core/quote_protocol.h"
#include "server/methods/orca_festa_common.h"
#include "server/methods/orca_festa_shapes.h"
#include "server/methods/packet_shape.h"
#include "server/methods/register_methods.h"
#include "server/modules.h"
#include "server/rpc/method_context.h"
#include "server/rpc/rpc_error.h"

namespace qev::server {

// The positions of the 28 arguments.
using enum protocol::QuoteListArg;

namespace {

// Every criterion below appends an AND clause to this text and adds its parameter to the list; Run
// adds the ORDER BY last.
constexpr const char* kSqlQuotes = "SELECT O.* FROM ORCAEVENTO O WHERE O.CDFILIAL = :P_CDFILIAL";
constexpr const char* kSqlOrder = " ORDER BY O.NRORCAEVENTO, O.NRSEQORCAEVE";
// Date bounds include the lower value and exclude the upper one; DateRange passes the day after
// the last day as the upper bound.
constexpr const char* kSqlEventFrom = " AND O.DTEVENTO >= :P_DTEVENDE";
constexpr const char* kSqlEventBefore = " AND O.DTEVENTO < :P_DTEVENATE";
constexpr const char* kSqlValidFrom = " AND O.DTVALIORCEVE >= :P_DTVALIDE";
constexpr const char* kSqlValidBefore = " AND O.DTVALIORCEVE < :P_DTVALIATE";
// Both number bounds are inclusive and are compared as text, with the values padded by PadCode to
// ten characters.
constexpr const char* kSqlNumbers = " AND O.NRORCAEVENTO >= :P_NRDE AND O.NRORCAEVENTO <= :P_NRATE";
// A list filter that is switched on but has no keys matches no quote, not every quote.
constexpr const char* kSqlNothing = " AND 1 = 0";
// Column lists: the placeholders of the chosen keys close the parenthesis.
constexpr const char* kSqlSellersIn = " AND O.CDVENDEDOR IN (";
constexpr const char* kSqlClientsIn = " AND O.CDCLIENTE IN (";
constexpr const char* kSqlServiceTypesIn = " AND O.CDTPSERVEVEN IN (";
constexpr const char* kSqlEventTypesIn = " AND O.CDTIPOEVENTO IN (";
constexpr const char* kSqlSituationsIn = " AND O.IDSITUORCEVE IN (";
// Products and labour services are chosen by their tree code.
constexpr const char* kSqlProductsIn =
    " AND EXISTS (SELECT 1 FROM ITORCAEVENTO I, PRODUTO P WHERE I.CDFILIAL = O.CDFILIAL "
    "AND I.NRORCAEVENTO = O.NRORCAEVENTO AND I.NRSEQORCAEVE = O.NRSEQORCAEVE AND P.CDPRODUTO = I.CDPRODUTO "
    "AND P.CDARVPROD IN (";
constexpr const char* kSqlLabourIn =
    " AND EXISTS (SELECT 1 FROM MOBRAORCAEVE L, PRODUTO P WHERE L.CDFILIAL = O.CDFILIAL "
    "AND L.NRORCAEVENTO = O.NRORCAEVENTO AND L.NRSEQORCAEVE = O.NRSEQORCAEVE AND P.CDPRODUTO = L.CDPRODUTO "
    "AND P.CDARVPROD IN (";
// The plain IN lists close with one parenthesis; the EXISTS lists need two, one for the IN and one
// for the subquery.
constexpr const char* kSqlListEnd = ")";
constexpr const char* kSqlExistsListEnd = "))";

// The LEFT JOINs keep the parameter row when a base price code is null or unregistered; the two
// descriptions then come back null.
constexpr const char* kSqlParams =
    "SELECT P.*, I.DSPRECOBASE AS DSPRECOITEM, M.DSPRECOBASE AS DSPRECOMAOOBRA FROM PARAMORCA P "
    "LEFT JOIN PRECOBASE I ON I.CDPRECOBASE = P.CDPBASEITEM "
    "LEFT JOIN PRECOBASE M ON M.CDPRECOBASE = P.CDPREBAMOBRA WHERE P.CDFILIAL = :P_CDFILIAL";

// "T" (every situation but Distrato) lists these codes.
constexpr const char* kAllButCancellation = "123456789";
// A list longer than this is refused with a message instead of being bound.
constexpr size_t kMaxListKeys = 1000;

// A boolean is taken as it is; text counts as unrestricted only when it trims to T or t, so F, any
// other text or an empty string keeps the filter on.
bool Unrestricted(const Variant& flag) {
  if (flag.kind() == Variant::Kind::Boolean) return flag.AsBoolean();
  std::string text = orca::TrimmedText(flag);
  return text == "T" || text == "t";
}

// Only the date part is kept. A value that cannot be read as a date becomes a business error that
// quotes it.
DateTime DateOf(const Variant& value) {
  try {
    return value.AsDateTime().DatePart();
  } catch (const VariantError&) {
    throw BusinessError("Data inválida no filtro de orçamentos: " + value.AsString() + ".");
  }
}

// The SQL and parameters of one load, criterion by criterion.
class QuoteQuery {
 public:
  explicit QuoteQuery(const std::string& branch) : sql_(kSqlQuotes) { params_.emplace_back("P_CDFILIAL", branch); }

  void DateRange(const Variant& from, const Variant& to, const char* from_sql, const char* from_param,
                 const char* before_sql, const char* before_param) {
    DateTime first = DateOf(from);
    DateTime last = DateOf(to);
    // A bound left as a zero date is not applied, so a range may be open on either side.
    if (!first.IsZero()) Add(from_sql, from_param, first);
    // The last day counts whole.
    if (!last.IsZero()) Add(before_sql, before_param, last.AddDays(1));
  }

  // An empty first number turns the filter off even when a last number is given. An empty last
  // number makes the range the first number alone: from 42 to empty binds both parameters to the
  // padded 42.
  void Numbers(const Variant& from, const Variant& to) {
    std::string first = orca::PadCode(orca::TrimmedText(from), 10);
    std::string last = orca::PadCode(orca::TrimmedText(to), 10);
    if (first.empty()) return;
    sql_ += kSqlNumbers;
    params_.emplace_back("P_NRDE", first);
    params_.emplace_back("P_NRATE", last.empty() ? first : last);
  }

  // An empty key list adds the match-nothing clause, and more than kMaxListKeys keys throws.
  // Otherwise the text from BindList goes between in_sql and end_sql, and BindList adds its
  // parameters to params_.
  void KeyList(const std::vector<std::string>& keys, const char* in_sql, const char* end_sql, const char* prefix,
               const char* what) {
    if (keys.empty()) {
      sql_ += kSqlNothing;
      return;
    }
    if (keys.size() > kMaxListKeys) {
      throw BusinessError(std::string("A lista de ") + what + " tem mais de " + std::to_string(kMaxListKeys) +
                          " itens. Restrinja o filtro.");
    }
    sql_ += in_sql + orca::BindList(prefix, keys, params_) + end_sql;
  }

  // Appends the ORDER BY, so this must be the last call on the query and must run only once.
  DataPacket Run(db::Database& db) {
    sql_ += kSqlOrder;
    return db.Query(sql_, params_);
  }

 private:
  void Add(const char* sql, const char* param, const Variant& value) {
    sql_ += sql;
    params_.emplace_back(param, value);
  }

  std::string sql_;
  db::Params params_;
};

// Only digit characters are kept, each as its own code: the text 1,3x gives 1 and 3. With no
// digits the list is empty, and KeyList then matches nothing.
std::vector<std::string> SituationCodes(const Variant& situations, const Variant& all) {
  std::string text = Unrestricted(all) ? kAllButCancellation : orca::TrimmedText(situations);
  std::vector<std::string> codes;
  for (char c : text) {
    if (c >= '0' && c <= '9') codes.emplace_back(1, c);
  }
  return codes;
}

// Each of the six lists is skipped when its all-flag is set. Otherwise its key text is split and
// bound, so an empty list with the flag off returns no quotes.
void AddLists(QuoteQuery& query, const std::vector<Variant>& a) {
  struct List {
    protocol::QuoteListArg keys, all;
    const char* in_sql;
    const char* end_sql;
    const char* prefix;
    const char* what;
  };
  const List lists[] = {
      {kSellers, kAllSellers, kSqlSellersIn, kSqlListEnd, "VEND", "vendedores"},
      {kClients, kAllClients, kSqlClientsIn, kSqlListEnd, "CLIE", "clientes"},
      {kServiceTypes, kAllServiceTypes, kSqlServiceTypesIn, kSqlListEnd, "TPSERV", "tipos de serviço"},
      {kEventTypes, kAllEventTypes, kSqlEventTypesIn, kSqlListEnd, "TPEVEN", "tipos de evento"},
      {kProducts, kAllProducts, kSqlProductsIn, kSqlExistsListEnd, "PROD", "produtos"},
      {kLabour, kAllLabour, kSqlLabourIn, kSqlExistsListEnd, "MOBRA", "mãos de obra"},
  };
  for (const List& l : lists) {
    if (Unrestricted(a[l.all])) continue;
    query.KeyList(orca::SplitKeyList(orca::TrimmedText(a[l.keys])), l.in_sql, l.end_sql, l.prefix, l.what);
  }
}

// Keeps the rows whose column contains the text, ignoring case.
void KeepContaining(DataPacket& quotes, const char* column, const std::string& text) {
  // Runs on rows that are already fetched, after the SQL filters, and compares the case-folded
  // column text with the case-folded search text.
  std::string wanted = FoldCase(text);
  int index = quotes.RequireField(column);
  auto& rows = quotes.Rows();
  std::erase_if(rows, [&](const Row& row) { return FoldCase(row[index].AsString()).find(wanted) == std::string::npos; });
}

DataPacket Quotes(db::Database& db, const std::string& branch, const std::vector<Variant>& a) {
  QuoteQuery query(branch);
  if (!Unrestricted(a[kAllEventDates])) {
    query.DateRange(a[kEventFrom], a[kEventTo], kSqlEventFrom, "P_DTEVENDE", kSqlEventBefore, "P_DTEVENATE");
  }
  if (!Unrestricted(a[kAllValidDates])) {
    query.DateRange(a[kValidFrom], a[kValidTo], kSqlValidFrom, "P_DTVALIDE", kSqlValidBefore, "P_DTVALIATE");
  }
  if (!Unrestricted(a[kAllNumbers])) query.Numbers(a[kNumberFrom], a[kNumberTo]);
  AddLists(query, a);
  // Situations are never skipped: the all-flag switches them to the fixed code set instead, so
  // cancellations are left out when it is set.
  query.KeyList(SituationCodes(a[kSituations], a[kAllSituations]), kSqlSituationsIn, kSqlListEnd, "SIT", "situações");
  DataPacket quotes = query.Run(db);

  // Unlike the key lists, an empty text here means no filter.
  std::string new_client = orca::TrimmedText(a[kNewClient]);
  if (!Unrestricted(a[kAllNewClients]) && !new_client.empty()) KeepContaining(quotes, "NMCLIEORCEVE", new_client);
  std::string title = orca::TrimmedText(a[kTitle]);
  if (!Unrestricted(a[kAllTitles]) && !title.empty()) KeepContaining(quotes, "DSTITUORCEVE", title);
  return ShapePacket(quotes, orca::QuoteFields());
}

// A branch without a PARAMORCA row fails the whole call.
DataPacket Params(db::Database& db, const std::string& branch) {
  DataPacket params = db.Query(kSqlParams, {{"P_CDFILIAL", branch}});
  if (params.RowCount() == 0) {
    throw BusinessError("Parâmetros do orçamento de eventos não cadastrados para a filial " + branch + ".");
  }
  return ShapePacket(params, orca::QuoteParamFields());
}

// Element 0 the quotes, element 1 the branch's quote parameters.
Variant GetOrcamento(MethodContext& ctx, std::vector<Variant>& args) {
  std::string branch = orca::RequireBranch(args[kBranch]);
  // Parameters are read first, so a branch that lacks them fails before the quote query runs.
  DataPacket params = Params(ctx.db(), branch);
  return VariantArray{Quotes(ctx.db(), branch, args), std::move(params)};
}

std::vector<ArgSpec> GetOrcamentoArgs() {
  // Dates may arrive as a date, number, string or null, and the all-flags as a string, boolean or
  // null.
  const unsigned date = kArgDate | kArgNumber | kArgString | kArgNull;
  const unsigned flag = kArgString | kArgBoolean | kArgNull;
  // Every position starts as an unnamed string, and the table below overwrites each named one at
  // its enum position.
  std::vector<ArgSpec> spec(kQuoteListArgCount, ArgString(""));
  const std::pair<protocol::QuoteListArg, ArgSpec> named[] = {
      {kBranch, ArgBranch("stFiltFilial")}, {kEventFrom, {"dtEvenDe", date}}, {kEventTo, {"dtEvenAte", date}},
      {kAllEventDates, {"TDtEven", flag}}, {kValidFrom, {"dtValiDe", date}}, {kValidTo, {"dtValiAte", date}},
      {kNumberFrom, ArgString("stFiltOrcaDe")}, {kNumberTo, ArgString("stFiltOrcaAte")},
      {kAllNumbers, {"TOrca", flag}}, {kSellers, ArgString("stListaVend")}, {kAllSellers, {"TVend", flag}},
      {kClients, ArgString("stListaClie")}, {kAllClients, {"TClie", flag}},
      {kServiceTypes, ArgString("stListaTpServ")}, {kAllServiceTypes, {"TTpServ", flag}},
      {kEventTypes, ArgString("stListaTpEven")}, {kAllEventTypes, {"TTpEven", flag}},
      {kProducts, ArgString("stListaProd")}, {kAllProducts, {"TProd", flag}},
      {kLabour, ArgString("stListaMaoObra")}, {kAllLabour, {"TMaoObra", flag}},
      {kAllValidDates, {"TDtVali", flag}}, {kSituations, ArgString("stFiltSituacoes")},
      {kAllSituations, {"TSituacoes", flag}}, {kNewClient, ArgString("stFiltNovoClie")},
      {kAllNewClients, {"TNovoClie", flag}}, {kTitle, ArgString("stFiltTitulo")}, {kAllTitles, {"TTitulo", flag}},
  };
  for (const auto& [position, arg] : named) spec[position] = arg;
  return spec;
}

}  // namespace

void RegisterMethods_OrcaFestaList(MethodRegistry& registry) {
  // Registered as read-only, because the call only queries.
  registry.Register({kModuleOrcaFesta, "GetOrcamento", GetOrcamentoArgs(), GetOrcamento, true, /*read_only=*/true});
}

}  // namespace qev::server
