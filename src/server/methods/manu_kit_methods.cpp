// QEV12300.rdmManuKitProdOrca: the kit maintenance of a quote, as far as the
// quote screen uses it (getProdKitOrca).
#include <set>

#include "core/date_time.h"
#include "core/decimal.h"
#include "server/methods/orca_festa_common.h"
#include "server/methods/register_methods.h"
#include "server/modules.h"
#include "server/rpc/method_context.h"
#include "server/rpc/rpc_error.h"

namespace qev::server {

namespace {

using orca::QuoteKey;

// Kits are read in code order. Since a product already present is skipped, a product found in
// several kits keeps the quantity from the first kit read.
constexpr const char* kSqlKitsOfProduct =
    "SELECT CDKITORCAEVEN FROM KITORCAEVEN WHERE CDPRODSERV = :P_CDPRODUTO ORDER BY CDKITORCAEVEN";
// The LEFT JOIN keeps products that have no subgroup, with a null subgroup name. The CDARVPROD
// order decides which product gets the lower item number.
constexpr const char* kSqlKitProducts =
    "SELECT K.CDPRODUTO, K.QTPRODKIT, P.CDARVPROD, P.NMPRODUTO, P.NMFANTPRODUTO, P.SGUNIDADE, P.CDGRUPPROD, "
    "P.CDSUBGRPROD, S.NMSUBGRPROD, P.CDGRTOTAPROD, P.CDDEPTPEDORC, P.IDTIPOPRODOREV, P.IDPRODCUSFIXO, "
    "P.VRPEDESCPRODORC FROM ITKITORCAEVEN K JOIN PRODUTO P ON P.CDPRODUTO = K.CDPRODUTO "
    "LEFT JOIN SUBGRUPPROD S ON S.CDGRUPPROD = P.CDGRUPPROD AND S.CDSUBGRPROD = P.CDSUBGRPROD "
    "WHERE K.CDKITORCAEVEN = :P_CDKITORCAEVEN ORDER BY P.CDARVPROD";
// Read once by KitInsertion to learn which products the quote already has and its highest item
// number.
constexpr const char* kSqlQuoteItems =
    "SELECT CDPRODUTO, NRITEMORCEVE FROM ITORCAEVENTO WHERE CDFILIAL = :P_CDFILIAL "
    "AND NRORCAEVENTO = :P_NRORCAEVENTO AND NRSEQORCAEVE = :P_NRSEQORCAEVE";
// The price of the guest range the quote falls in, still valid.
constexpr const char* kSqlPrice =
    "SELECT VRITEPREBASE FROM PRECOPROD WHERE CDPRECOBASE = :P_CDPRECOBASE AND CDPRODUTO = :P_CDPRODUTO "
    "AND QTCONVINI <= :P_QTCONV AND (QTCONVFIM IS NULL OR QTCONVFIM >= :P_QTCONV) "
    "AND (DTVALIPRECO IS NULL OR DTVALIPRECO >= :P_HOJE) ORDER BY QTCONVINI DESC";
// Only the first row is used; a missing row means cost 0.
constexpr const char* kSqlCost =
    "SELECT VRCOMPCUSTO, VRFATOCONV, IDPRODCOMPRA FROM CUSTOPROD WHERE CDFILIAL = :P_CDFILIAL "
    "AND CDPRODUTO = :P_CDPRODUTO";
// The LEFT JOIN still returns the branch's row when the service type is not found, with the profit
// column null.
constexpr const char* kSqlPricing =
    "SELECT P.IDORIGPRUNITORE, P.CDGRPRODRELORCA, T.VRPELUCROTPSERV FROM PARAMORCA P "
    "LEFT JOIN TIPOSERVEVEN T ON T.CDTPSERVEVEN = :P_CDTPSERVEVEN WHERE P.CDFILIAL = :P_CDFILIAL";
// QTADICORCEVE and VRACREITOREV are fixed at 0 and IDITOREVPROD at 'N'. VRORIGITEMORCA reuses the
// price parameter.
constexpr const char* kSqlInsertItem =
    "INSERT INTO ITORCAEVENTO (CDFILIAL, NRORCAEVENTO, NRSEQORCAEVE, NRITEMORCEVE, CDPRODUTO, CDARVPROD, NMPRODUTO, "
    "NMFANTPRODOREV, SGUNIDADE, QTITEMORCEVE, QTADICORCEVE, VRITEMORCEVE, VRDESCITOREV, VRACREITOREV, VRCUSTOTAL, "
    "VRCUSTOESTPROD, VRORIGITEMORCA, CDGRTOTAPROD, IDITOREVPROD, CDGRUPPRODREL, CDSUBGRPRODREL, NMSUBGRPROD, "
    "IDFATUITEMOREV, IDTIPOPRODOREV, CDDEPTPEDORC, IDORIGITEM, IDCUSTOFIXO) VALUES (:P_CDFILIAL, :P_NRORCAEVENTO, "
    ":P_NRSEQORCAEVE, :P_NRITEMORCEVE, :P_CDPRODUTO, :P_CDARVPROD, :P_NMPRODUTO, :P_NMFANTPRODOREV, :P_SGUNIDADE, "
    ":P_QTITEMORCEVE, 0, :P_VRITEMORCEVE, :P_VRDESCITOREV, 0, :P_VRCUSTOTAL, :P_VRCUSTOESTPROD, :P_VRITEMORCEVE, "
    ":P_CDGRTOTAPROD, 'N', :P_CDGRUPPRODREL, :P_CDSUBGRPRODREL, :P_NMSUBGRPROD, :P_IDFATUITEMOREV, "
    ":P_IDTIPOPRODOREV, :P_CDDEPTPEDORC, :P_IDORIGITEM, :P_IDCUSTOFIXO)";

// The origin sent is cut to this many characters; an empty one becomes "SIS".
constexpr size_t kOriginSize = 6;

// Filled once per call by getProdKitOrca and shared by every insertion through a reference.
struct Pricing {
  std::string table;
  // Also scales each kit quantity, besides choosing the price range.
  double guests = 0;
  bool from_cost = false;  // IDORIGPRUNITORE "C": cost plus the service type's profit
  double profit = 0;
};

// With IDPRODCOMPRA "S", the cost is multiplied by the conversion factor: 2.5 at factor 12 gives
// 30. The result is rounded to 6 decimals.
double Cost(db::Database& db, const QuoteKey& quote, const Variant& product) {
  DataPacket cost = db.Query(kSqlCost, {{"P_CDFILIAL", quote.branch}, {"P_CDPRODUTO", product}});
  if (cost.RowCount() == 0) return 0;
  double value = cost.Value(0, "VRCOMPCUSTO").AsFloat();
  if (cost.Value(0, "IDPRODCOMPRA").AsString() == "S") value *= cost.Value(0, "VRFATOCONV").AsFloat();
  return RoundDec(value, 6);
}

// Null when the product has no valid price in the table for the guests.
Variant Price(db::Database& db, const Pricing& pricing, const Variant& product, double cost) {
  // Cost mode never reads the table, so the price is never null here: cost 10 with profit 35 gives
  // 13.50.
  if (pricing.from_cost) return RoundDec(cost + cost * pricing.profit / 100.0, 2);
  // Rows whose range holds the guests come largest start first: with ranges starting at 0 and 100
  // and 150 guests, the one from 100 is taken.
  DataPacket price = db.Query(kSqlPrice, {{"P_CDPRECOBASE", pricing.table}, {"P_CDPRODUTO", product},
                                          {"P_QTCONV", pricing.guests}, {"P_HOJE", DateTime::Today()}});
  return price.RowCount() == 0 ? Variant() : price.Value(0, "VRITEPREBASE");
}

// Built once per call. present_ and last_item_ are shared by every kit inserted, so kits never
// duplicate a product or reuse an item number. It keeps references to the caller's quote and
// pricing, which must outlive it.
class KitInsertion {
 public:
  KitInsertion(db::Database& db, const QuoteKey& quote, const Pricing& pricing, std::string origin)
      : db_(db), quote_(quote), pricing_(pricing), origin_(std::move(origin)) {
    DataPacket items = db.Query(kSqlQuoteItems, quote.Params());
    for (size_t i = 0; i < items.RowCount(); ++i) {
      present_.insert(items.Value(i, "CDPRODUTO").AsString());
      std::string number = orca::TrimmedText(items.Value(i, "NRITEMORCEVE"));
      // Only all-digit item numbers count; any other text is ignored, and with none the numbering
      // starts from 0.
      if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos) {
        last_item_ = std::max(last_item_, std::stoll(number));
      }
    }
  }

  // Adds the kit's products the quote does not have yet.
  void Kit(const Variant& kit) {
    DataPacket products = db_.Query(kSqlKitProducts, {{"P_CDKITORCAEVEN", kit}});
    for (size_t i = 0; i < products.RowCount(); ++i) {
      // insert() reports true only for a product not yet seen, so items the quote already had and
      // repeats from earlier kits are skipped.
      if (present_.insert(products.Value(i, "CDPRODUTO").AsString()).second) Insert(products, i);
    }
  }

 private:
  // Kit quantities are per hundred guests.
  void Insert(const DataPacket& p, size_t i) {
    const Variant product = p.Value(i, "CDPRODUTO");
    // QTPRODKIT 2 with 150 guests gives 3.000.
    const double quantity = RoundDec(p.Value(i, "QTPRODKIT").AsFloat() * pricing_.guests / 100.0, 3);
    const double cost = Cost(db_, quote_, product);
    const Variant price = Price(db_, pricing_, product, cost);
    // The discount is a percentage of quantity times price: 10% of 3 × 20.00 gives 6.00.
    const double discount = RoundDec(p.Value(i, "VRPEDESCPRODORC").AsFloat() * quantity * price.AsFloat() / 100.0, 2);
    // Any value other than "S" is stored as "N".
    const Variant fixed_cost = p.Value(i, "IDPRODCUSFIXO").AsString() == "S" ? "S" : "N";
    db::Params params = quote_.Params();
    // The counter is incremented before use: after item 7 the new item is numbered "8", padded to
    // width 10. Items with a positive price are marked billable ("S").
    params.insert(params.end(), {{"P_NRITEMORCEVE", orca::PadCode(std::to_string(++last_item_), 10)},
                                 {"P_CDPRODUTO", product},
                                 {"P_CDARVPROD", p.Value(i, "CDARVPROD")},
                                 {"P_NMPRODUTO", p.Value(i, "NMPRODUTO")},
                                 {"P_NMFANTPRODOREV", p.Value(i, "NMFANTPRODUTO")},
                                 {"P_SGUNIDADE", p.Value(i, "SGUNIDADE")},
                                 {"P_QTITEMORCEVE", quantity},
                                 {"P_VRITEMORCEVE", price},
                                 {"P_VRDESCITOREV", discount},
                                 {"P_VRCUSTOTAL", RoundDec(quantity * cost, 2)},
                                 {"P_VRCUSTOESTPROD", cost},
                                 {"P_CDGRTOTAPROD", p.Value(i, "CDGRTOTAPROD")},
                                 {"P_CDGRUPPRODREL", p.Value(i, "CDGRUPPROD")},
                                 {"P_CDSUBGRPRODREL", p.Value(i, "CDSUBGRPROD")},
                                 {"P_NMSUBGRPROD", p.Value(i, "NMSUBGRPROD")},
                                 {"P_IDFATUITEMOREV", price.AsFloat() > 0 ? "S" : "N"},
                                 {"P_IDTIPOPRODOREV", p.Value(i, "IDTIPOPRODOREV")},
                                 {"P_CDDEPTPEDORC", p.Value(i, "CDDEPTPEDORC")},
                                 {"P_IDORIGITEM", origin_},
                                 {"P_IDCUSTOFIXO", fixed_cost}});
    // One insert per new product.
    db_.Execute(kSqlInsertItem, params);
  }

  db::Database& db_;
  const QuoteKey& quote_;
  const Pricing& pricing_;
  std::string origin_;
  std::set<std::string> present_;
  // Highest all-digit item number seen so far; it grows with each insert.
  long long last_item_ = 0;
};

// Inserts the products of the kits whose service product is the given one as
// items of the stored quote: quantity per hundred guests, priced from the
// price table (or from cost with IDORIGPRUNITORE "C"); products the quote has
// already are skipped. Arguments: branch, number, sequence, the kit's product
// (by reference, sent back as it came), price table, service type, guests,
// the items' origin.
Variant getProdKitOrca(MethodContext& ctx, std::vector<Variant>& args) {
  db::Database& db = ctx.db();
  QuoteKey quote = orca::KeyFromArgs(args[0], args[1], args[2]);
  orca::RequireQuote(quote);
  // A quote that is not stored ends the call quietly with null, while a product without a kit is
  // refused.
  if (!orca::QuoteExists(db, quote)) return Variant();
  std::string product = orca::PadCode(orca::TrimmedText(args[3]), 10);
  DataPacket kits = db.Query(kSqlKitsOfProduct, {{"P_CDPRODUTO", product}});
  // This refusal comes before LockQuote, so a product without a kit never takes the lock.
  if (kits.RowCount() == 0) throw BusinessError("Não há kit cadastrado para o produto " + product + ".");
  // Locked before KitInsertion reads the quote's items and numbers the new ones.
  orca::LockQuote(db, quote);

  // Table and guests come from the arguments; cost mode and profit stay off and 0 unless the
  // branch has a parameter row.
  Pricing pricing{orca::TrimmedText(args[4]), args[6].AsFloat()};
  DataPacket params =
      db.Query(kSqlPricing, {{"P_CDFILIAL", quote.branch}, {"P_CDTPSERVEVEN", orca::TrimmedText(args[5])}});
  if (params.RowCount() > 0) {
    pricing.from_cost = params.Value(0, "IDORIGPRUNITORE").AsString() == "C";
    pricing.profit = params.Value(0, "VRPELUCROTPSERV").AsFloat();
  }
  // Cut to kOriginSize characters, then "SIS" replaces an empty origin.
  std::string origin = orca::TrimmedText(args[7]).substr(0, kOriginSize);
  KitInsertion insertion(db, quote, pricing, origin.empty() ? "SIS" : origin);
  // Each kit adds only products still missing, in kit-code order.
  for (size_t i = 0; i < kits.RowCount(); ++i) insertion.Kit(kits.Value(i, "CDKITORCAEVEN"));
  return Variant();
}

}  // namespace

void RegisterMethods_ManuKit(MethodRegistry& registry) {
  // The argument order fixes the args indexes getProdKitOrca reads, from 0 for the branch to 7 for
  // the origin.
  registry.Register({kModuleManuKitProdOrca,
                     "getProdKitOrca",
                     {ArgBranch("CDFILIAL"), ArgString("NRORCAEVENTO"), ArgString("NRSEQORCAEVE"),
                      ArgString("CDPRODUTO"), ArgString("CDPRECOBASE"), ArgString("CDTPSERVEVEN"),
                      ArgNumber("QTCONVIDADOS"), ArgString("ORIGEM")},
                     getProdKitOrca});
}

}  // namespace qev::server
