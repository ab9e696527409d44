// Product entry: the guest count prices are read for, the product with its
// register data, unit price, automatic discount, stock cost and report group,
// the duplicate check, the release deadline and the minimum unit price.
#include <cctype>

#include "core/decimal.h"
#include "framework/events/abort.h"
#include "framework/routines/strings.h"
#include "framework/ui/app_context.h"
#include "framework/ui/busy_animation.h"
#include "module/items/items.h"
#include "module/money/confere_senha_dialog.h"
#include "module/shell/module_globals.h"
#include "module/shell/orca_festa_form.h"

namespace qev::module {

namespace {

double TypedNumber(const std::string& text) { return ParseDecimalComma(text).value_or(0.0); }

std::string Text(const Variant& value) { return fw::Trim(value.AsString()); }

// The latest event moment that still needs a release: now plus the product's
// deadline, given as hours and minutes ("0720" or "07:20" is 7 h 20 min).
DateTime LimitMoment(const std::string& deadline) {
  std::string digits;
  for (char c : deadline)
    if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
  if (digits.size() < 3) digits = std::string(3 - digits.size(), '0') + digits;
  const double hours = std::stod(digits.substr(0, digits.size() - 2));
  const double minutes = std::stod(digits.substr(digits.size() - 2));
  return DateTime::Now().AddDays((hours + minutes / 60.0) / 24.0);
}

}  // namespace

void Items::CalculaQtConv() {
  const std::string sequence = Quote("NRSEQORCAEVE");
  if (sequence.empty() || sequence == "00" || Quote("IDSITUORCEVE") >= "7") {
    f.doQtConvCalc = f.cdsOrcaFesta.FieldByName("QTCONVORCEVE").AsFloat();
    return;
  }
  fw::BusyAnimation busy;
  Variant result = f.netOrcaFesta.Call("GetConvOrceve", {Quote("CDFILIAL"), Quote("NRORCAEVENTO"), sequence});
  f.doQtConvCalc = result.AsFloat() + TypedNumber(f.Get<fw::Edit>("dbeNrConvidados").Text());
}

void Items::LoadCostCatalogue() {
  if (costCatalogueLoaded_ && f.cdsCustoPesqProd.Active() && !f.cdsCustoPesqProd.IsEmpty()) return;
  Variant result = f.netOrcaFesta.Call("GetCustoPesqProd", {});
  TfrmOrcaFesta::LoadElement(f.cdsCustoPesqProd, result);
  costCatalogueLoaded_ = true;
}

// The product list holds only the typed product: PesqProd's by-code form, so
// that a typed item downloads no catalogue. Cost prices come from the cost
// catalogue, read once.
bool Items::LocateProduct(bool fromCost, const std::string& tree) {
  if (fromCost) {
    LoadCostCatalogue();
    return f.cdsCustoPesqProd.Locate("CDARVPROD", {tree}, fw::LocateOptions{true});
  }
  std::vector<Variant> args = {"P", f.Get<fw::Edit>("dbePrecoBase").Text(), tree, f.doQtConvCalc};
  Variant result = f.netOrcaFesta.Call("PesqProd", args);
  TfrmOrcaFesta::LoadElement(cdsPesqProd, result);
  return cdsPesqProd.Locate("CDARVPROD", {tree}, fw::LocateOptions{true});
}

double Items::Produto_Compra(const std::string& branch, const std::string& product) {
  std::vector<Variant> args = {branch, product};
  Variant result = f.netOrcaFesta.Call("GetProdutoCompra", args);
  TfrmOrcaFesta::LoadElement(cdsProdutoCompra, result);
  if (cdsProdutoCompra.IsEmpty()) return 0;
  const double cost = cdsProdutoCompra.FieldByName("VRCOMPCUSTO").AsFloat();
  if (cdsProdutoCompra.FieldByName("PRODCOMPRA").AsString() == "S") {
    return cost * cdsProdutoCompra.FieldByName("VRFATOCONV").AsFloat();
  }
  return cost;
}

// The operator who released a product ordered after its deadline; empty
// when no release is needed. An item released before keeps its operator
// while its product stays the same.
std::string Items::PrazoProd() {
  const std::string released = Item("CDOPLIBPRORE").AsString();
  const bool productChanged = f.cdsItemOrca.State() == fw::DataSetState::Edit &&
                              Text(Item("CDARVPROD").OldValue()) != Text(Item("CDARVPROD").Value());
  if (!released.empty() && !productChanged) return released;
  Variant result = f.netOrcaFesta.Call("GetPrazoProd", {Item("CDARVPROD").AsString()});
  TfrmOrcaFesta::LoadElement(cdsPrazoProd, result);
  const std::string deadline = cdsPrazoProd.IsEmpty() ? "" : Text(cdsPrazoProd.FieldByName("HRLIMPRODORE").Value());
  if (deadline.empty()) return "";
  const Variant event = f.cdsOrcaFesta.FieldByName("DTEVENTO").Value();
  if (!event.IsNull() && event.AsDateTime() >= LimitMoment(deadline)) return "";
  fw::CurrentUi().ShowInfo(f.Msg("PROD_FORA_PRAZO"));
  const std::string releaser = CriaConfirSenha(f.netOrcaFesta, Param("CDGROPEPROPRAZO"), f.Msg("Oper"), f.Msg("Oper"));
  if (releaser.empty()) fw::Abort();
  Item("DTLIBPRODORE").SetValue(DateTime::Now());
  return releaser;
}

void Items::CopyProduct(bool fromCost) {
  fw::ClientDataSet& product = fromCost ? f.cdsCustoPesqProd : cdsPesqProd;
  for (const char* name : {"CDARVPROD", "NMPRODUTO", "CDPRODUTO", "SGUNIDADE", "CDSALAOEVEN", "CDDEPTPEDORC"}) {
    Item(name).SetValue(product.FieldByName(name).Value());
  }
  if (fromCost) Item("CDGRTOTAPROD").SetValue(product.FieldByName("CDGRTOTAPROD").Value());
  Item("IDTIPOPRODOREV").SetValue(product.FieldByName("IDTIPOPRODOREV").Value());
  if (fromCost || ItemInserting()) Item("IDCUSTOFIXO").SetValue(product.FieldByName("IDPRODCUSFIXO").Value());
  if (!fromCost) {
    if (!Globals().stGridTotaItem.empty()) {
      Item("CDGRTOTAPROD").SetAsString(Globals().stGridTotaItem);
    } else if (!product.FieldByName("CDGRTOTAPROD").AsString().empty()) {
      Item("CDGRTOTAPROD").SetValue(product.FieldByName("CDGRTOTAPROD").Value());
    }
  }
  if (Item("NMFANTPRODOREV").AsString().empty()) Item("NMFANTPRODOREV").SetValue(product.FieldByName("NMFANTPRODUTO").Value());
}

// The report group of the product: the lookup always sets it, the
// validation only fills an empty one.
void Items::GrupoDoProduto(bool overwrite) {
  std::vector<Variant> args = {"G", "", Item("CDARVPROD").AsString(), f.doQtConvCalc};
  Variant result = f.netOrcaFesta.Call("PesqProd", args);
  TfrmOrcaFesta::LoadElement(cdsPesqGrupProd, result);
  Globals().stGridTextItens = f.dbgItensOrca.CellText(f.dbgItensOrca.FindColumn("CDSUBGRPRODREL"));
  if (cdsPesqGrupProd.IsEmpty() || !ItemEditing()) return;
  if (!overwrite && !Item("CDGRUPPRODREL").AsString().empty()) return;
  cdsPesqGrupProd.First();
  Item("CDGRUPPRODREL").SetValue(cdsPesqGrupProd.FieldByName("CDGRUPPROD").Value());
  Item("CDSUBGRPRODREL").SetValue(cdsPesqGrupProd.FieldByName("CDSUBGRPROD").Value());
  Item("NMSUBGRPROD").SetValue(cdsPesqGrupProd.FieldByName("NMSUBGRPROD").Value());
}

void Items::Vd_CdProduto(bool comMensagem) {
  if (!ItemEditing()) return;
  {
    fw::BusyAnimation busy;
    CalculaQtConv();
    const std::string tree = fw::Trim(Item("CDARVPROD").AsString());
    if (tree.empty()) {
      // Product, quantity and group are required while the quote is being
      // included as well as altered.
      if (f.QuoteEditing() && Item("NMFANTPRODOREV").AsString().empty() && comMensagem) {
        Refuse("CDARVPROD", f.Msg("Prod_Inf"));
      }
      // An unregistered product takes nothing from the register.
      if (!Item("CDPRODUTO").IsNull()) Item("CDPRODUTO").Clear();
      return;
    }
    const bool fromCost = Param("IDORIGPRUNITORE") == "C";
    if (!LocateProduct(fromCost, tree)) Refuse("CDARVPROD", f.Msg("Prod_Nao_Cad"));
    fw::ClientDataSet& product = fromCost ? f.cdsCustoPesqProd : cdsPesqProd;
    const std::string code = product.FieldByName("CDPRODUTO").AsString();

    std::vector<Variant> verif = {Quote("NRORCAEVENTO"), Quote("NRSEQORCAEVE"), f.medCdFilial.Text(), code,
                                  Item("NRITEMORCEVE").Value()};
    Variant stored = f.netOrcaFesta.Call("GetVerifQtItem", verif);
    TfrmOrcaFesta::LoadElement(cdsVerifQtItem, stored);

    Item("CDPRODUTO").SetAsString(code);
    Vd_InformacoesProd(comMensagem);
    const std::string releaser = PrazoProd();
    Globals().stGridTotaItem = f.dbgItensOrca.CellText(f.dbgItensOrca.FindColumn("CDGRTOTAPROD"));
    CopyProduct(fromCost);

    const double percent = product.FieldByName("VRPEDESCPRODORC").AsFloat();
    const Variant storedQuantity = cdsVerifQtItem.Locate("NRITEMORCEVE", {Item("NRITEMORCEVE").AsString()})
                                       ? cdsVerifQtItem.FieldByName("QTITEMORCEVE").Value()
                                       : Variant();
    const bool quantityChanged = storedQuantity.IsNull() != Item("QTITEMORCEVE").IsNull() ||
                                 storedQuantity.AsFloat() != Item("QTITEMORCEVE").AsFloat();

    double cost = 0;
    if (!fromCost) {
      const double base = cdsPesqProd.FieldByName("VRITEPREBASE").AsFloat();
      // Rounded to cents when assigned, so that what is shown is what is summed.
      if (quantityChanged && percent != 0) {
        Item("VRDESCITOREV").SetAsFloat(RoundDec(percent * (Item("QTITEMORCEVE").AsFloat() * base) / 100.0, 2));
      }
      if (ItemInserting() && Item("VRITEMORCEVE").IsNull()) Item("VRITEMORCEVE").SetAsFloat(base);
      cost = Produto_Compra(Quote("CDFILIAL"), code);
      Item("VRCUSTOESTPROD").SetAsFloat(cost);
      if (Param("IDORIGPRUNITORE") == "A") {
        if (cost == 0) {
          f.cdsErro.Append();
          f.cdsErro.FieldByName("CDARVPROD").SetValue(Item("CDARVPROD").Value());
          f.cdsErro.FieldByName("NMPRODUTO").SetValue(Item("NMPRODUTO").Value());
          f.cdsErro.Post();
          if (f.pgcPadrao.ActivePage() != &f.tshItens) f.ShowPage(f.tshItens);
        }
        Item("VRCUSTOTAL").SetAsFloat(RoundDec(Item("QTITEMORCEVE").AsFloat() * cost, 2));
      }
    } else {
      if (ItemInserting() && Item("VRITEMORCEVE").IsNull()) {
        Variant profit = f.netOrcaFesta.Call("GetVrPercTpServ", {f.Get<fw::Edit>("dbeTipoServ").Text()});
        TfrmOrcaFesta::LoadElement(cdsVrAcreTpServ, profit);
        cost = Produto_Compra(Quote("CDFILIAL"), code);
        const double percentProfit = cdsVrAcreTpServ.IsEmpty() ? 0 : cdsVrAcreTpServ.FieldByName("VRPELUCROTPSERV").AsFloat();
        Item("VRITEMORCEVE").SetAsFloat(RoundDec(cost + percentProfit * cost / 100.0, 2));
        Item("VRCUSTOESTPROD").SetAsFloat(cost);
      }
      if (quantityChanged && percent != 0) {
        Item("VRDESCITOREV").SetAsFloat(
            RoundDec(percent * (Item("QTITEMORCEVE").AsFloat() * Item("VRITEMORCEVE").AsFloat()) / 100.0, 2));
      }
    }
    if (releaser != Item("CDOPLIBPRORE").AsString()) Item("CDOPLIBPRORE").SetAsString(releaser);
    GrupoDoProduto(false);
  }
  Vd_VrUnit(true);
}

// A unit price below the product's price-base price (pending quotes) or below
// its cost (cost prices), compared in cents. Only the item's own product is
// the reference: an item without product, or a product list left on another
// product, is not judged.
void Items::Vd_VrUnit(bool abortar) {
  if (!ItemEditing()) return;
  const std::string product = Item("CDPRODUTO").AsString();
  if (product.empty()) return;
  const double price = RoundDec(Item("VRITEMORCEVE").AsFloat(), 2);
  if (Param("IDORIGPRUNITORE") != "C") {
    if (Quote("IDSITUORCEVE") != "1") return;
    if (!cdsPesqProd.Active() || cdsPesqProd.IsEmpty()) return;
    if (cdsPesqProd.FieldByName("CDPRODUTO").AsString() != product &&
        !cdsPesqProd.Locate("CDPRODUTO", {product})) {
      return;
    }
    if (RoundDec(cdsPesqProd.FieldByName("VRITEPREBASE").AsFloat(), 2) > price && abortar) {
      Refuse("VRITEMORCEVE", f.Msg("PROD_PBASE_MENOR"));
    }
    return;
  }
  const double cost = Produto_Compra(Quote("CDFILIAL"), product);
  if (RoundDec(cost, 2) > price && abortar) Refuse("VRITEMORCEVE", f.Msg("PROD_CUST_MENOR"));
}

// The same product in the same option, report group and supplier as another
// item of the quote is refused; a product repeats only in another option,
// group or supplier.
void Items::Vd_InformacoesProd(bool comMensagem) {
  if (!comMensagem || !ItemEditing()) return;
  const std::string product = Text(Item("CDPRODUTO").Value());
  if (product.empty()) return;
  // An item being edited is judged only when it changes what makes it unique.
  if (!ItemInserting()) {
    bool changed = false;
    for (const char* name : {"CDPRODUTO", "CDSUBGRPRODREL", "NROPCAITOREV", "CDFORNECED"}) {
      changed = changed || Text(Item(name).OldValue()) != Text(Item(name).Value());
    }
    if (!changed) return;
  }
  fw::ClientDataSet& items = f.cdsItemOrca;
  const std::string group = fw::Ajusta(Text(Item("CDSUBGRPRODREL").Value()), 10);
  const std::string option = Text(Item("NROPCAITOREV").Value());
  const std::string supplier = Text(Item("CDFORNECED").Value());
  const std::string number = Text(Item("NRITEMORCEVE").Value());
  fw::Field& productField = items.FieldByName("CDPRODUTO");
  for (int rec = 1; rec <= items.RecordCount(); ++rec) {
    if (Text(items.RowValue(rec, productField)) != product) continue;
    auto at = [&](const char* name) { return Text(items.RowValue(rec, items.FieldByName(name))); };
    if (at("CDSUBGRPRODREL") == group && at("NROPCAITOREV") == option && at("CDFORNECED") == supplier &&
        at("NRITEMORCEVE") != number) {
      Refuse("CDARVPROD", f.Msg("PROD_JA_CAD"));
    }
  }
}

}  // namespace qev::module
