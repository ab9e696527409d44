// Registers behind the item tools: kits, suggestions, recipes, client
// restrictions, supplier prices, type-driven products and tastings.
#include "db/schema_tables.h"

namespace qev::db {

std::vector<TableSpec> ItemToolTables() {
  return {
      Table("KITORCAEVEN")
          .Cols({S("CDKITORCAEVEN", 10), S("NMKITORCAEVEN", 50), S("CDPRODSERV", 10)})
          .Key({"CDKITORCAEVEN"}),
      Table("ITKITORCAEVEN")
          .Cols({S("CDKITORCAEVEN", 10), S("CDPRODUTO", 10), F("QTPRODKIT")})
          .Key({"CDKITORCAEVEN", "CDPRODUTO"})
          .Ref({"CDKITORCAEVEN"}, "KITORCAEVEN", true)
          .Ref({"CDPRODUTO"}, "PRODUTO"),
      Table("GRUSUGESPROD")
          .Cols({S("CDGRUSUGESPROD", 10), S("NMGRUSUGESPROD", 40)})
          .Key({"CDGRUSUGESPROD"}),
      // A product that triggers a suggestion group, in order.
      Table("SUGESPROD")
          .Cols({S("CDGRUSUGESPROD", 10), S("CDPRODUTO", 10), S("NRORDEM", 4)})
          .Key({"CDGRUSUGESPROD", "CDPRODUTO"})
          .Ref({"CDGRUSUGESPROD"}, "GRUSUGESPROD", true)
          .Ref({"CDPRODUTO"}, "PRODUTO"),
      // The products a suggestion group offers.
      Table("SUGESPRODRELAC")
          .Cols({S("CDGRUSUGESPROD", 10), I("CDSUGESPRODRELAC"), S("CDPRODUTORELAC", 10), S("IDQUANTPROD", 1),
                 S("IDTOTALPROD", 1)})
          .Key({"CDGRUSUGESPROD", "CDSUGESPRODRELAC"})
          .Ref({"CDGRUSUGESPROD"}, "GRUSUGESPROD", true)
          .RefTo({"CDPRODUTORELAC"}, "PRODUTO", {"CDPRODUTO"}),
      // Recipe: the ingredients of a dish, per guest.
      Table("RECEITA")
          .Cols({S("CDPRODUTO", 10), S("CDPRODINGRE", 10), F("QTINGRECONV")})
          .Key({"CDPRODUTO", "CDPRODINGRE"})
          .Ref({"CDPRODUTO"}, "PRODUTO", true)
          .RefTo({"CDPRODINGRE"}, "PRODUTO", {"CDPRODUTO"}),
      // IDRESTPREF "R" restriction, "P" preference of a client for a product.
      Table("RESTRICLIENTE")
          .Cols({S("CDCLIENTE", 21), S("CDPRODUTO", 10), S("IDRESTPREF", 1)})
          .Key({"CDCLIENTE", "CDPRODUTO"})
          .Ref({"CDCLIENTE"}, "CLIENTE", true)
          .Ref({"CDPRODUTO"}, "PRODUTO"),
      Table("PRECOFORNEC")
          .Cols({S("CDFORNECED", 21), S("CDPRODUTO", 10), F("VRPRECOFORN"), D("DTVALIPRECO")})
          .Key({"CDFORNECED", "CDPRODUTO"})
          .Ref({"CDFORNECED"}, "FORNECEDOR", true)
          .Ref({"CDPRODUTO"}, "PRODUTO"),
      // Products an event type or a service type brings into a quote (per hundred guests).
      Table("TIPOEVENPROD")
          .Cols({S("CDTIPOEVENTO", 3), S("CDPRODUTO", 10), F("QTPRODCONV")})
          .Key({"CDTIPOEVENTO", "CDPRODUTO"})
          .Ref({"CDTIPOEVENTO"}, "TIPOEVENTO", true)
          .Ref({"CDPRODUTO"}, "PRODUTO"),
      Table("TIPOSERVPROD")
          .Cols({S("CDTPSERVEVEN", 3), S("CDPRODUTO", 10), F("QTPRODCONV")})
          .Key({"CDTPSERVEVEN", "CDPRODUTO"})
          .Ref({"CDTPSERVEVEN"}, "TIPOSERVEVEN", true)
          .Ref({"CDPRODUTO"}, "PRODUTO"),
      // Tastings scheduled for a quote; IDSITDEGUST "A" scheduled, "R" done, "C" cancelled.
      Table("DEGUSTACAO")
          .Cols({S("CDFILIAL", 4), S("NRORCAEVENTO", 10), S("NRSEQORCAEVE", 2), D("DTDEGUSTACAO"),
                 S("IDSITDEGUST", 1), S("CDOPERADOR", 12)})
          .Key({"CDFILIAL", "NRORCAEVENTO", "NRSEQORCAEVE", "DTDEGUSTACAO"})
          .Ref({"CDFILIAL", "NRORCAEVENTO", "NRSEQORCAEVE"}, "ORCAEVENTO", true),
  };
}

}  // namespace qev::db
