#pragma once

#include <array>
#include <memory>
#include <string>

#include "framework/controls/check_box.h"
#include "framework/controls/date_edit_plus.h"
#include "framework/controls/mask_edit.h"
#include "framework/forms/frm_filtro_padrao.h"
#include "framework/query/query.h"
#include "module/quote/filter_criteria.h"

namespace qev::module {

// The quote filter (QEV00101): collects the criteria of the quote list and,
// once they pass every check, writes them into the main screen's criteria.
// It reads no quotes itself; the lookups it runs are the lists of sellers,
// clients, event and service types, products and labour.
class TfrmFiltroOrcaFesta : public fw::TfrmFiltroPadrao {
 public:
  // Quote numbers are normalised to this width.
  static constexpr int kNumberWidth = 10;

  TfrmFiltroOrcaFesta(FilterCriteria& criteria, std::string branch);
  ~TfrmFiltroOrcaFesta() override;

  // The main screen whose criteria are shown and written.
  void SetCriteria(FilterCriteria& criteria, std::string branch);

  void FormCreate() override;
  void FormActivate() override;
  void sbtConfirmaClick() override;
  void SaveOptions(fw::OptionList& options) override;
  void LoadOptions(const fw::OptionList& options) override;

  void chbTodasClick();
  void sbtLimpaClick();
  void medDeIntervaloChange();
  void medDeIntervaloExit();
  void medAteIntervaloExit();
  void sbtVendedorClick();
  void sbtClienteClick();
  void sbtTipoEvenClick();
  void sbtTipoServClick();
  void sbtProdutoClick();
  void sbtMaoObraClick();

  // The checks of the confirmation, in their order; each refuses with its
  // message and the focus on the control concerned.
  void Vd_OrcaDe();
  void Vd_OrcaAte();
  void Vd_DtEvento();
  void Vd_DtValidade();
  void Vd_Lista();
  void Vd_Status();

  fw::GroupBox& grbNrOrcamento;
  fw::MaskEdit& medDeIntervalo;
  fw::MaskEdit& medAteIntervalo;
  fw::GroupBox& grbDataEvento;
  fw::DateEditPlus& depDeEvento;
  fw::DateEditPlus& depAteEvento;
  fw::GroupBox& grbDataValidade;
  fw::DateEditPlus& depDeValidade;
  fw::DateEditPlus& depAteValidade;
  fw::GroupBox& grbSituacao;
  fw::CheckBox& chbPendente;
  fw::CheckBox& chbAprovado;
  fw::CheckBox& chbFechado;
  fw::CheckBox& chbTotalmente;
  fw::CheckBox& chbEncerrado;
  fw::CheckBox& chbCancelado;
  fw::CheckBox& chbProducao;
  fw::CheckBox& chbMateriais;
  fw::CheckBox& chbAdiado;
  fw::CheckBox& chbDistrato;
  fw::CheckBox& chbTodas;
  fw::GroupBox& grbVendedor;
  fw::RadioButton& rbtTVendedor;
  fw::RadioButton& rbtLVendedor;
  fw::SpeedButton& sbtVendedor;
  fw::GroupBox& grbCliente;
  fw::RadioButton& rbtTCliente;
  fw::RadioButton& rbtLCliente;
  fw::SpeedButton& sbtCliente;
  fw::GroupBox& grbTipoServ;
  fw::RadioButton& rbtTTipoServ;
  fw::RadioButton& rbtLTipoServ;
  fw::SpeedButton& sbtTipoServ;
  fw::GroupBox& grbTipoEven;
  fw::RadioButton& rbtTTipoEven;
  fw::RadioButton& rbtLTipoEven;
  fw::SpeedButton& sbtTipoEven;
  fw::GroupBox& grbProduto;
  fw::RadioButton& rbtTProduto;
  fw::RadioButton& rbtLProduto;
  fw::SpeedButton& sbtProduto;
  fw::GroupBox& grbMaoObra;
  fw::RadioButton& rbtTMaoObra;
  fw::RadioButton& rbtLMaoObra;
  fw::SpeedButton& sbtMaoObra;
  fw::GroupBox& grbNovoClie;
  fw::Edit& edtNovoClie;
  fw::GroupBox& grbTitulo;
  fw::Edit& edtTitulo;
  fw::SpeedButton& sbtLimpa;

  // The key lists chosen in each group (keys joined by "_").
  std::string stVendedor;
  std::string stCliente;
  std::string stTipoServ;
  std::string stTipoEven;
  std::string stProduto;
  std::string stMaoObra;

 private:
  // A "Todos"/"Lista" group: its radio pair, its list button, the dialog's
  // key list and the criteria it is written to.
  struct ListGroup {
    fw::RadioButton* todos;
    fw::RadioButton* lista;
    fw::SpeedButton* botao;
    std::string* keys;
    const char* optionKey;  // name in the saved options
    const char* missingKey;  // message of a "Lista" without keys
    bool FilterCriteria::*criteriaTodos;
    std::string FilterCriteria::*criteriaLista;
  };
  struct Situation {
    fw::CheckBox* box;
    bool FilterCriteria::*flag;
  };

  void Wire();
  void WireListGroup(const ListGroup& group, void (TfrmFiltroOrcaFesta::*open)());
  std::array<ListGroup, 6> ListGroups();
  std::array<Situation, 10> Situations();
  void ShowCriteria();
  void SetNumber(fw::MaskEdit& edit, const std::string& text);
  [[noreturn]] void Refuse(fw::Control& control, const std::string& key);
  void CheckDate(fw::DateEditPlus& edit);
  void Vd_Periodo(fw::DateEditPlus& from, fw::DateEditPlus& to, const char* fromMissing, const char* toMissing,
                  const char* fromAfterTo);
  FilterCriteria CollectCriteria();

  // Lists: runs the query and lets the user choose keys (filter_dialog_lists.cpp).
  void OpenList(std::unique_ptr<fw::Query>& query, const char* sql, const ListGroup& group, const char* emptyKey,
                const char* titleKey, const char* keyField);
  void OpenProductList(std::unique_ptr<fw::Query>& query, const ListGroup& group, const char* titleKey);
  void ChooseKeys(fw::Query& query, const ListGroup& group, const std::string& title, const char* keyField);
  fw::Query& Lookup(std::unique_ptr<fw::Query>& query, const char* sql);

  FilterCriteria* criteria_;
  std::string branch_;
  std::unique_ptr<fw::Query> qryVendedor;
  std::unique_ptr<fw::Query> qryCliente;
  std::unique_ptr<fw::Query> qryTipoEvento;
  std::unique_ptr<fw::Query> qryTipoServ;
  std::unique_ptr<fw::Query> qryProduto;
  std::unique_ptr<fw::Query> qryMaoObra;
};

}  // namespace qev::module
