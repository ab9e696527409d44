// QEV00100.rdmOrcaFesta: the product lists behind the item grid. PesqProd kind
// "P" lists the products of a price base with their price for a guest count,
// or only the product of the tree code given (the by-code form that a typed
// item uses, so that it downloads no catalogue); kind "G" gives the report
// group of one product. GetCustoPesqProd lists the products with a cost in
// the caller's branch.
#include "core/date_time.h"
#include "server/methods/items/item_common.h"
#include "server/methods/orca_festa_common.h"
#include "server/methods/packet_shape.h"
#include "server/methods/register_methods.h"
#include "server/modules.h"
#include "server/rpc/method_context.h"
#include "server/rpc/rpc_error.h"

namespace qev::server {

namespace {

using items::F;
using items::S;

// Indices into args, in the order the registration declares TIPO, CDPRECOBASE, CDARVPROD and
// QTCONV.
enum PesqProdArg { kKind, kPriceBase, kTree, kGuests };

// This SELECT is shared by both priced queries. It ends in a space and has no ORDER BY, so each
// variant can append its own tail. A price row matches when QTCONVINI ≤ guests ≤ QTCONVFIM, where
// a null QTCONVFIM leaves the range open. For example, 80 guests match a 50–100 row but not a
// 101–150 row. The validity date must also be null or not before today. A product with several
// matching price rows appears once per row. Only rows with CDNVPRODUTO '5' and IDATIVOPROD 'S' are
// listed.
constexpr const char* kSqlProductColumns =
    "SELECT P.CDPRODUTO, P.CDARVPROD, P.CDPRODESTO, P.NMPRODUTO, P.SGUNIDADE, P.CDNVPRODUTO, R.VRITEPREBASE, "
    "P.CDGRTOTAPROD, P.CDSALAOEVEN, P.VRPEDESCPRODORC, P.NMFANTPRODUTO, P.CDDEPTPEDORC, P.IDTIPOPRODOREV, "
    "P.IDPRODCUSFIXO FROM PRODUTO P JOIN PRECOPROD R ON R.CDPRODUTO = P.CDPRODUTO "
    "WHERE R.CDPRECOBASE = :P_CDPRECOBASE AND R.QTCONVINI <= :P_QTCONV "
    "AND (R.QTCONVFIM IS NULL OR R.QTCONVFIM >= :P_QTCONV) AND (R.DTVALIPRECO IS NULL OR R.DTVALIPRECO >= :P_HOJE) "
    "AND P.CDNVPRODUTO = '5' AND P.IDATIVOPROD = 'S' ";
// The whole price-base list, sorted by tree code.
const std::string kSqlPricedProducts = std::string(kSqlProductColumns) + "ORDER BY P.CDARVPROD";
// The single-product form adds an equality on the tree code and has no ORDER BY.
const std::string kSqlPricedProduct = std::string(kSqlProductColumns) + "AND P.CDARVPROD = :P_CDARVPROD";

// The report subgroup of the product with this tree code. An unknown tree code, or a product
// without a matching subgroup, gives an empty packet.
constexpr const char* kSqlProductGroups =
    "SELECT S.CDGRUPPROD, S.CDSUBGRPROD, S.NMSUBGRPROD, S.CDDEPTPEDORC FROM PRODUTO P "
    "JOIN SUBGRUPPROD S ON S.CDGRUPPROD = P.CDGRUPPROD AND S.CDSUBGRPROD = P.CDSUBGRPROD "
    "WHERE P.CDARVPROD = :P_CDARVPROD ORDER BY S.CDGRUPPROD, S.CDSUBGRPROD";

// Products that have a CUSTOPROD row in the given branch. There is no price join here, so no
// VRITEPREBASE column, and the same CDNVPRODUTO and IDATIVOPROD filters as the priced list apply.
constexpr const char* kSqlCostedProducts =
    "SELECT P.CDARVPROD, P.NMPRODUTO, P.SGUNIDADE, P.CDPRODESTO, P.CDPRODUTO, P.CDNVPRODUTO, P.CDGRTOTAPROD, "
    "P.CDSALAOEVEN, P.VRPEDESCPRODORC, P.NMFANTPRODUTO, P.CDDEPTPEDORC, P.IDTIPOPRODOREV, P.IDPRODCUSFIXO "
    "FROM PRODUTO P JOIN CUSTOPROD C ON C.CDPRODUTO = P.CDPRODUTO AND C.CDFILIAL = :P_CDFILIAL "
    "WHERE P.CDNVPRODUTO = '5' AND P.IDATIVOPROD = 'S' ORDER BY P.CDARVPROD";

// The layout each PesqProd "P" row is shaped into, with VRITEPREBASE as its only price column.
std::vector<FieldDef> PesqProdFields() {
  return {S("CDPRODUTO", 10),    S("CDARVPROD", 20),     S("CDPRODESTO", 10),   S("NMPRODUTO", 50),
          S("SGUNIDADE", 10),    S("CDNVPRODUTO", 1),    F("VRITEPREBASE"),     S("CDGRTOTAPROD", 3),
          S("CDSALAOEVEN", 3),   F("VRPEDESCPRODORC"),   S("NMFANTPRODUTO", 50), S("CDDEPTPEDORC", 3),
          S("IDTIPOPRODOREV", 1), S("IDPRODCUSFIXO", 1)};
}
std::vector<FieldDef> PesqGrupProdFields() {
  return {S("CDGRUPPROD", 10), S("CDSUBGRPROD", 10), S("NMSUBGRPROD", 40), S("CDDEPTPEDORC", 3)};
}
// The same columns as the PesqProd layout minus VRITEPREBASE, listed in the query's own column
// order.
std::vector<FieldDef> CustoPesqProdFields() {
  return {S("CDARVPROD", 20),      S("NMPRODUTO", 50),     S("SGUNIDADE", 10),    S("CDPRODESTO", 10),
          S("CDPRODUTO", 10),      S("CDNVPRODUTO", 1),    S("CDGRTOTAPROD", 3),  S("CDSALAOEVEN", 3),
          F("VRPEDESCPRODORC"),    S("NMFANTPRODUTO", 50), S("CDDEPTPEDORC", 3),  S("IDTIPOPRODOREV", 1),
          S("IDPRODCUSFIXO", 1)};
}

DataPacket PricedProducts(db::Database& db, const std::vector<Variant>& args) {
  // The price base is padded to width 2 by PadCode, and the guest count is read as a float.
  // Today's date is what price validity is checked against.
  db::Params params = {{"P_CDPRECOBASE", orca::PadCode(items::Code(args[kPriceBase]), 2)},
                       {"P_QTCONV", args[kGuests].AsFloat()},
                       {"P_HOJE", DateTime::Today()}};
  const std::string tree = items::Code(args[kTree]);
  // An empty tree code, after trimming, means the whole list.
  if (tree.empty()) return db.Query(kSqlPricedProducts, params);
  params.emplace_back("P_CDARVPROD", tree);
  return db.Query(kSqlPricedProduct, params);
}

// PesqProd(&kind, &price base, &tree code, &guests).
Variant PesqProd(MethodContext& ctx, std::vector<Variant>& args) {
  // The kind is trimmed, so a kind sent with surrounding blanks still matches "P" or "G".
  const std::string kind = items::Code(args[kKind]);
  if (kind == "P") return ShapePacket(PricedProducts(ctx.db(), args), PesqProdFields());
  if (kind == "G") {
    return ShapePacket(ctx.db().Query(kSqlProductGroups, {{"P_CDARVPROD", items::Code(args[kTree])}}),
                       PesqGrupProdFields());
  }
  // Any other kind, including an empty one, ends the call with a BusinessError that quotes the
  // kind received.
  throw BusinessError("Tipo de pesquisa de produto desconhecido: \"" + kind + "\".");
}

// The arguments are ignored; the branch always comes from the session.
Variant GetCustoPesqProd(MethodContext& ctx, std::vector<Variant>&) {
  return ShapePacket(ctx.db().Query(kSqlCostedProducts, {{"P_CDFILIAL", ctx.session().branch_code}}),
                     CustoPesqProdFields());
}

}  // namespace

void RegisterMethods_ItemSearch(MethodRegistry& registry) {
  registry.Register({kModuleOrcaFesta, "PesqProd",
                     {ArgString("TIPO"), ArgString("CDPRECOBASE"), ArgString("CDARVPROD"), ArgNumber("QTCONV")},
                     PesqProd});
  // Registered with an empty argument list, matching GetCustoPesqProd's unused args.
  registry.Register({kModuleOrcaFesta, "GetCustoPesqProd", {}, GetCustoPesqProd});
}

}  // namespace qev::server
