// The ellipsis buttons of the item grid: observation, report group,
// totalization group, supplier and product.
#include "framework/events/abort.h"
#include "framework/query/query.h"
#include "framework/routines/mens_erro.h"
#include "framework/ui/app_context.h"
#include "framework/ui/busy_animation.h"
#include "framework/ui/pesquisa.h"
#include "module/items/items.h"
#include "module/items/item_obs_dialog.h"
#include "module/items/item_lookup_names.h"
#include "module/shell/orca_festa_form.h"

namespace qev::module {

namespace {

// Opens the query and replaces the whole content of the lookup dataset with the query's packet, so
// each search shows only the rows of the current call.
void Load(fw::ClientDataSet& list, fw::Query& query) {
  query.Open();
  list.SetData(query.ToPacket());
}

}  // namespace

// Asks the server's GetPrecoFornecedor by position: supplier, product, today's date, "S", the
// branch on screen, the quote number, the item sequence, an empty string, a null and the guest
// count text. The order of these ten arguments must stay as it is. The reply is read as a float.
double Items::PrecoFornecedor(const std::string& supplier, const std::string& product) {
  std::vector<Variant> args = {supplier,
                               product,
                               DateTime::Today(),
                               "S",
                               f.medCdFilial.Text(),
                               Quote("NRORCAEVENTO"),
                               Item("NRSEQORCAEVE").Value(),
                               "",
                               Variant(),
                               f.Get<fw::Edit>("dbeNrConvidados").Text()};
  // The busy animation lasts only while the server call runs; it ends when the function returns.
  fw::BusyAnimation busy;
  Variant price = f.netOrcaFesta.Call("GetPrecoFornecedor", args);
  return price.AsFloat();
}

// Picks the lookup by the field name of the selected column. With no selected field the name is
// empty, so no branch runs.
void Items::dbgItensOrcaEditButtonClick() {
  const fw::Field* selected = f.dbgItensOrca.SelectedField();
  const std::string column = selected ? selected->FieldName() : "";
  if (column == "TXOBSITEMOREV") {
    // The grid is moved to the observation column before the modal dialog opens over the current
    // item.
    FocusColumn("TXOBSITEMOREV");
    CriaObsItOrca(f.cdsItemOrca);
  } else if (column == "CDSUBGRPRODREL") {
    const std::string group = Param("CDGRPRODRELORCA");
    // An empty report group parameter is reported before the query is built.
    if (group.empty()) fw::MensErro(f.Msg("GRREL_N_PARAM"), true);
    fw::Query query(f.Lookups(), lookup::kSubGrupProd);
    query.ParamByName("P_CDGRUPPROD").SetAsString(group);
    Load(qrySubGrupProd, query);
    // When the search gives no choice, the item is left untouched and is not put into edit.
    if (!fw::Pesquisar(qrySubGrupProd, f.Msg("GRUPO"), f.Msg("SUBGR_N_CAD"), "CDSUBGRPROD")) return;
    EditItem();
    // The subgroup name is copied along with the codes because the group column's display text
    // reads NMSUBGRPROD.
    Item("CDGRUPPRODREL").SetValue(qrySubGrupProd.FieldByName("CDGRUPPROD").Value());
    Item("CDSUBGRPRODREL").SetValue(qrySubGrupProd.FieldByName("CDSUBGRPROD").Value());
    Item("NMSUBGRPROD").SetValue(qrySubGrupProd.FieldByName("NMSUBGRPROD").Value());
  } else if (column == "CDGRTOTAPROD") {
    fw::Query query(f.Lookups(), lookup::kPesqTota);
    Load(qryPesqTota, query);
    if (!fw::Pesquisar(qryPesqTota, f.Msg("TOTALIZACAO"), f.Msg("Tot_Nao_Cad"), "CDGRTOTAPROD")) return;
    EditItem();
    Item("CDGRTOTAPROD").SetValue(qryPesqTota.FieldByName("CDGRTOTAPROD").Value());
  } else if (column == "NRINSJURFORN") {
    SupplierLookup();
  } else if (column == "CDARVPROD") {
    ProductLookup();
  }
}

// A quote whose situation is not "1" goes through TrocaFornecedor first. The lookup goes on only
// if the grid still allows editing afterwards.
void Items::SupplierLookup() {
  if (Quote("IDSITUORCEVE") != "1") {
    TrocaFornecedor();
    if (!f.dbgItensOrca.EditingEnabled) return;
  }
  // With approval in use and an approval seller set on the quote, no supplier can be chosen. A
  // pending item edit is cancelled first; otherwise a pending quote edit is cancelled. An empty or
  // missing parameter also counts as in use, because Param then gives "".
  if (Param("IDUTAPROVCOMORE") != "N" && !Quote("CDVENDAPROVCOM").empty()) {
    if (ItemEditing()) {
      f.cdsItemOrca.Cancel();
    } else if (f.QuoteEditing()) {
      f.cdsOrcaFesta.Cancel();
    }
    return;
  }
  fw::Query query(f.Lookups(), lookup::kFornecedorIt);
  // Each "T" flag makes its condition in the SQL true, so the empty codes here match nothing and
  // every supplier is listed.
  query.ParamByName("P_CDFORNECED").SetAsString("");
  query.ParamByName("P_TCDFORNECED").SetAsString("T");
  query.ParamByName("P_NRINSJURFORN").SetAsString("");
  query.ParamByName("P_TNRINSJURFORN").SetAsString("T");
  Load(qryFornecedorIt, query);
  if (!fw::Pesquisar(qryFornecedorIt, f.Msg("FORNECEDOR"), f.Msg("Forn_N_Cad"), "CDFORNECED")) return;
  EditItem();
  // The four supplier columns have the same names in the query and in the item.
  for (const char* name : {"NRINSJURFORN", "NMRAZSOCFORN", "CDFORNECED", "IDTPIJURFORN"}) {
    Item(name).SetValue(qryFornecedorIt.FieldByName(name).Value());
  }
  // The supplier's price is looked up only when IDVERIFPRECOFORN is "S".
  if (Param("IDVERIFPRECOFORN") != "S") return;
  const double price = PrecoFornecedor(Item("CDFORNECED").AsString(), Item("CDPRODUTO").AsString());
  // A supplier without a price keeps the item's price.
  if (price != 0 || Item("VRITEMORCEVE").AsFloat() == 0) Item("VRITEMORCEVE").SetAsFloat(price);
}

// CalculaQtConv runs before either catalogue is loaded. The list searched depends on
// IDORIGPRUNITORE: "C" uses the cost catalogue, and any other value uses the server's PesqProd
// result in cdsPesqProd.
void Items::ProductLookup() {
  CalculaQtConv();
  const bool fromCost = Param("IDORIGPRUNITORE") == "C";
  fw::ClientDataSet& list = fromCost ? f.cdsCustoPesqProd : cdsPesqProd;
  {
    fw::BusyAnimation busy;
    if (fromCost) {
      LoadCostCatalogue();
      // The profit percent for the service type on screen is loaded into cdsVrAcreTpServ and read
      // later when the price is built from cost.
      Variant profit = f.netOrcaFesta.Call("GetVrPercTpServ", {f.Get<fw::Edit>("dbeTipoServ").Text()});
      TfrmOrcaFesta::LoadElement(cdsVrAcreTpServ, profit);
    } else {
      std::vector<Variant> args = {"P", f.Get<fw::Edit>("dbePrecoBase").Text(), "", f.doQtConvCalc};
      Variant result = f.netOrcaFesta.Call("PesqProd", args);
      TfrmOrcaFesta::LoadElement(cdsPesqProd, result);
    }
  }
  if (!fw::Pesquisar(list, f.Msg("PRODUTO"), f.Msg("N_Prod_Nao_Cad"), "CDARVPROD")) return;
  EditItem();
  for (const char* name : {"CDARVPROD", "CDPRODUTO", "NMPRODUTO", "SGUNIDADE"}) {
    Item(name).SetValue(list.FieldByName(name).Value());
  }
  // The fantasy name and the fixed-cost flag come from columns whose names differ in the list and
  // in the item.
  Item("NMFANTPRODOREV").SetValue(list.FieldByName("NMFANTPRODUTO").Value());
  Item("IDCUSTOFIXO").SetValue(list.FieldByName("IDPRODCUSFIXO").Value());
  const std::string product = Item("CDPRODUTO").AsString();
  const double percent = list.FieldByName("VRPEDESCPRODORC").AsFloat();
  const double quantity = Item("QTITEMORCEVE").AsFloat();
  // The purchase cost is read for both branches: as the estimated cost in the price branch and as
  // the base of the price in the cost branch.
  const double cost = Produto_Compra(Quote("CDFILIAL"), product);
  if (!fromCost) {
    const double base = cdsPesqProd.FieldByName("VRITEPREBASE").AsFloat();
    Item("VRITEMORCEVE").SetAsFloat(base);
    Item("CDGRTOTAPROD").SetValue(list.FieldByName("CDGRTOTAPROD").Value());
    Item("IDTIPOPRODOREV").SetValue(list.FieldByName("IDTIPOPRODOREV").Value());
    // The discount is the product's percent of quantity times base price, rounded to two places.
    // With 10% of 3 × 25.50 = 76.50, the discount is 7.65.
    Item("VRDESCITOREV").SetAsFloat(RoundDec(percent * (quantity * base) / 100.0, 2));
    Item("VRCUSTOESTPROD").SetAsFloat(cost);
    if (Param("IDVERIFPRECOFORN") == "S" && !Item("CDFORNECED").AsString().empty()) {
      const double price = PrecoFornecedor(Item("CDFORNECED").AsString(), product);
      // A supplier price replaces the base price unless it is zero while the item already has a
      // price. A price of 0 over 25.50 keeps 25.50; a price of 18 sets 18.
      if (price != 0 || Item("VRITEMORCEVE").AsFloat() == 0) Item("VRITEMORCEVE").SetAsFloat(price);
    }
    // With the "A" source, a zero cost adds the product's code and name to cdsErro, and the line's
    // total cost becomes quantity × cost rounded to two places.
    if (Param("IDORIGPRUNITORE") == "A") {
      if (cost == 0) {
        f.cdsErro.Append();
        f.cdsErro.FieldByName("CDARVPROD").SetValue(Item("CDARVPROD").Value());
        f.cdsErro.FieldByName("NMPRODUTO").SetValue(Item("NMPRODUTO").Value());
        f.cdsErro.Post();
      }
      Item("VRCUSTOTAL").SetAsFloat(RoundDec(quantity * cost, 2));
    }
  } else {
    // With no service-type row the profit is 0, so the price equals the cost. A cost of 40 with
    // 25% profit gives 40 + 10 = 50.
    const double profit = cdsVrAcreTpServ.IsEmpty() ? 0 : cdsVrAcreTpServ.FieldByName("VRPELUCROTPSERV").AsFloat();
    Item("VRITEMORCEVE").SetAsFloat(RoundDec(cost + profit * cost / 100.0, 2));
    Item("VRCUSTOESTPROD").SetAsFloat(cost);
    Item("VRDESCITOREV").SetAsFloat(RoundDec(percent * (quantity * cost) / 100.0, 2));
    // A product priced at zero is kept, not refused. The item page is shown, the product column
    // takes focus and the user gets an information message.
    if (!product.empty() && Item("VRITEMORCEVE").AsFloat() == 0) {
      if (f.pgcPadrao.ActivePage() != &f.tshItens) f.ShowPage(f.tshItens);
      FocusColumn("CDARVPROD");
      fw::CurrentUi().ShowInfo(f.Msg("Custo_Zero"));
    }
  }
  if (Item("QTITEMORCEVE").IsNull()) Item("QTITEMORCEVE").SetAsFloat(0);
  // The flag is set only after a product has been chosen and copied; GrupoDoProduto runs last,
  // over the final item values.
  produtoValidadoPesquisa_ = true;
  GrupoDoProduto(true);
}

}  // namespace qev::module
