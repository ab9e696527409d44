// The quote filter's lookup lists: sellers, clients, event and service types,
// products and labour, each choosing the keys of its group.
#include <vector>

#include "framework/dataset/client_data_set.h"
#include "framework/routines/masks.h"
#include "framework/ui/app_context.h"
#include "framework/ui/pesquisa.h"
#include "framework/ui/ui.h"
#include "module/header/filter_dialog_form.h"
#include "module/header/product_search_sql.h"

namespace qev::module {

namespace {

// The dialog's lookups, registered on the server.
constexpr const char* kSqlVendedor = "TfrmFiltroOrcaFesta.qryVendedor";
constexpr const char* kSqlCliente = "TfrmFiltroOrcaFesta.qryCliente";
constexpr const char* kSqlTipoEvento = "TfrmFiltroOrcaFesta.qryTipoEvento";
constexpr const char* kSqlTipoServ = "TfrmFiltroOrcaFesta.qryTipoServ";
// Replaced by SQL_Pesquisa_Produto before each use.
constexpr const char* kSqlProduto = "SQL_Pesquisa_Produto";

using Columns = std::vector<fw::PesquisaColumn>;

// Picks the picker's columns by key field; each entry names the field, its heading and its width.
// Any key field not matched below, CDARVPROD for both products and labour, gets the product
// columns.
Columns ColumnsOf(const std::string& keyField) {
  if (keyField == "CDVENDEDOR") return {{"CDVENDEDOR", "Código", 4}, {"NMFANVEN", "Nome", 50}};
  if (keyField == "CDCLIENTE") {
    // CDCLIENTE and IDTPIJURCLIE are read, not shown.
    return {{"NRINSJURCLIE", "Nr. Inscrição", 18}, {"NMFANTCLIE", "Nome", 50}, {"NMRAZSOCCLIE", "Razão Social", 50},
            {"NMPAIS", "País", 30},  {"SGESTADO", "Estado", 2}, {"NMMUNICIPIO", "Municipio", 30},
            {"DSENDECLIE", "Endereço", 50}};
  }
  if (keyField == "CDTIPOEVENTO") return {{"CDTIPOEVENTO", "Código", 3}, {"NMTIPOEVENTO", "Nome", 30}};
  if (keyField == "CDTPSERVEVEN") return {{"CDTPSERVEVEN", "Código", 3}, {"NMTPSERVEVEN", "Nome", 30}};
  return {{"CDARVPROD", "Código", 16}, {"NMPRODUTO", "Nome", 50}};
}

// Codes shown with their pictures: the tax number by kind of person, the
// product code by the product tree.
void SetPictures(fw::ClientDataSet& rows) {
  // The pointer checks mean a lookup without the field gets no picture, so only client rows get
  // the tax-number picture and only product rows get the product picture.
  if (fw::Field* number = rows.FindField("NRINSJURCLIE")) {
    number->OnGetText = [](fw::Field& field, std::string& text, bool) {
      // The picture depends on the same row's IDTPIJURCLIE, so that field is read on every
      // display.
      const std::string kind = field.DataSet().FieldByName("IDTPIJURCLIE").AsString();
      text = fw::FormatMaskText(fw::PictPess(kind), field.AsString());
    };
  }
  if (fw::Field* code = rows.FindField("CDARVPROD")) {
    code->OnGetText = [](fw::Field& field, std::string& text, bool) {
      text = fw::FormatMaskText(fw::DBPict(fw::PictType::Produto), field.AsString());
    };
  }
}

}  // namespace

fw::Query& TfrmFiltroOrcaFesta::Lookup(std::unique_ptr<fw::Query>& query, const char* sql) {
  // The query is created on first use and kept in the member, so later clicks reuse the same query
  // object.
  if (!query) query = std::make_unique<fw::Query>(fw::AppContext::Current().Lookups(), sql);
  return *query;
}

void TfrmFiltroOrcaFesta::ChooseKeys(fw::Query& query, const ListGroup& group, const std::string& title,
                                     const char* keyField) {
  fw::ClientDataSet rows;
  // The picker works on a copy of the query's rows and starts from the group's current keys. It
  // writes back only when it returns a choice; a picker that returns nothing leaves the keys as
  // they were.
  rows.SetData(query.ToPacket());
  SetPictures(rows);
  auto chosen = fw::PesquisaLista(rows, title, keyField, *group.keys, ColumnsOf(keyField));
  if (chosen) *group.keys = *chosen;
}

void TfrmFiltroOrcaFesta::OpenList(std::unique_ptr<fw::Query>& query, const char* sql, const ListGroup& group,
                                   const char* emptyKey, const char* titleKey, const char* keyField) {
  fw::Query& lookup = Lookup(query, sql);
  lookup.Open();
  // An empty lookup shows its message, puts the focus back on Lista and leaves the keys unchanged,
  // with no picker shown.
  if (lookup.IsEmpty()) {
    fw::CurrentUi().ShowInfo(msgPadrao.Msg(emptyKey));
    if (group.lista->CanFocus()) group.lista->SetFocus();
    return;
  }
  ChooseKeys(lookup, group, msgPadrao.Msg(titleKey), keyField);
}

void TfrmFiltroOrcaFesta::OpenProductList(std::unique_ptr<fw::Query>& query, const ListGroup& group,
                                          const char* titleKey) {
  fw::Query& lookup = Lookup(query, kSqlProduto);
  // The query is closed first so SQL_Pesquisa_Produto can rebuild it for branch_ before it
  // reopens; its text output is appended to the title after a "|". Unlike OpenList, this path
  // shows no empty-lookup message.
  lookup.Close();
  std::string text;
  SQL_Pesquisa_Produto(branch_, "", lookup, text, true);
  lookup.Open();
  ChooseKeys(lookup, group, msgPadrao.Msg(titleKey) + "|" + text, "CDARVPROD");
}

void TfrmFiltroOrcaFesta::sbtVendedorClick() {
  // Index 0 is the sellers' group in ListGroups; each handler's index must match that order.
  OpenList(qryVendedor, kSqlVendedor, ListGroups()[0], "VEND", "VENDEDOR", "CDVENDEDOR");
}

void TfrmFiltroOrcaFesta::sbtClienteClick() {
  OpenList(qryCliente, kSqlCliente, ListGroups()[1], "CLIE", "CLIENTE", "CDCLIENTE");
}

void TfrmFiltroOrcaFesta::sbtTipoServClick() {
  OpenList(qryTipoServ, kSqlTipoServ, ListGroups()[2], "Serv", "TipoServ", "CDTPSERVEVEN");
}

void TfrmFiltroOrcaFesta::sbtTipoEvenClick() {
  OpenList(qryTipoEvento, kSqlTipoEvento, ListGroups()[3], "Even", "EVENTO", "CDTIPOEVENTO");
}

// Products and labour share the product search and key field, but each keeps its own query object
// and key list.
void TfrmFiltroOrcaFesta::sbtProdutoClick() { OpenProductList(qryProduto, ListGroups()[4], "PRODUTO"); }

void TfrmFiltroOrcaFesta::sbtMaoObraClick() { OpenProductList(qryMaoObra, ListGroups()[5], "MAOOBRA"); }

}  // namespace qev::module
