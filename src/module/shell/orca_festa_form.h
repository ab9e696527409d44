#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/controls/btn_pesquisa.h"
#include "framework/controls/check_box.h"
#include "framework/controls/date_edit_plus.h"
#include "framework/controls/db_edit.h"
#include "framework/controls/db_text.h"
#include "framework/controls/label.h"
#include "framework/controls/mask_edit.h"
#include "framework/controls/memo.h"
#include "framework/controls/number_edit.h"
#include "framework/controls/radio_group.h"
#include "framework/forms/frm_padrao.h"
#include "framework/net/net_connection.h"
#include "module/quote/filter_criteria.h"

namespace qev::db {
class Database;
}

namespace qev::module {

class QuoteBrowsing;
class HeaderChecks;
class AdditionalData;
class ClientAddress;
class Confirmation;
class EditModes;
class Enabling;
class SiblingModules;
class Items;
class Labour;
class Totals;
class PaymentTerms;
class Discount;
class Observations;
class Halls;
class DetailLists;

// The event-quote entry screen (QEV00100).
//
// The screen object holds what every subsystem shares: the datasets and data
// sources, the three server connections, the filter criteria, the screen
// state, and a few typed references to the controls most code touches. Every
// other control is reached by name: Get<fw::DBEdit>("dbeVendedor"). The
// layout is built in shell/layout_*.cpp, handlers are wired in
// shell/orca_festa_wiring.cpp, and the behaviour lives in subsystem classes
// and files per folder (quote/browsing.cpp, ...). See docs/module.md.
class TfrmOrcaFesta : public fw::TfrmPadrao {
 public:
  TfrmOrcaFesta();
  ~TfrmOrcaFesta() override;

  // ---- Lifecycle (shell/lifecycle.cpp) ----
  void FormCreate() override;
  void FormActivate() override;
  void FormClose(fw::CloseAction& action) override;
  // Closing answered Free: the window is gone and the entry creates a new screen.
  bool Released() const { return released_; }
  // Process permissions of the operator (first activation) and the enabling of sbtProcOrca.
  void CarregaPermissoes();
  void HabilitaProcOrca();

  // ---- Branch panel (shell/branch_panel.cpp) ----
  void panFilialEnter();
  void medCdFilialEnter();
  void panFilialExit();
  // (Re)attaches panFilialExit as the panel's exit handler.
  void AttachPanFilialExit();
  // (Re)attaches the hall grid's column-exit handler (event halls).
  void AttachHallColExit();

  // ---- Connections (shell/connections.cpp) ----
  void AbreConexoes();
  void FechaConexoes();
  // Host and port of the application server from the login (all three connections).
  static void netBeforeConnect(fw::NetConnection& connection);

  // ---- Base handlers; the bodies delegate to QuoteBrowsing (quote/) ----
  void sbtFiltroClick() override;
  void sbtVerificarClick() override;
  void sbtProcurarClick() override;
  void pgcPadraoChanging(bool& allowChange) override;
  void pgcPadraoChange() override;
  void dtsPadraoStateChange() override;
  void dtsPadraoDataChange(fw::Field* field) override;
  void dbnPadraoClick(fw::NavigateBtn button) override;
  void Primeiro1Click() override;
  void Anterior1Click() override;
  void Proximo1Click() override;
  void Ultimo1Click() override;

  QuoteBrowsing& Browsing() { return *browsing_; }
  HeaderChecks& Header() { return *header_; }                 // header checks (header/header_*.cpp)
  AdditionalData& Additional() { return *additional_; }       // additional data (header/additional_data.cpp)
  ClientAddress& Address() { return *address_; }              // client and delivery address (header/client_*.cpp)
  Confirmation& Confirm() { return *confirm_; }               // confirmation and save (quote/confirm_*.cpp, saving.cpp)
  EditModes& Modes() { return *modes_; }                      // include, alter, cancel (quote/edit_modes*.cpp)
  module::Enabling& Enabling() { return *enabling_; }         // conditions, buttons, fields (quote/enabling.cpp)
  SiblingModules& Siblings() { return *siblings_; }           // sibling-module hand-over (quote/sibling_modules.cpp)
  module::Items& Items() { return *items_; }                  // item list (items/)
  module::Labour& Labour() { return *labour_; }               // labour (money/labour*)
  module::Totals& Totals() { return *totals_; }               // quote totals (money/totals*)
  module::PaymentTerms& PaymentTerms() { return *payment_; }  // payment terms (money/payment_*)
  module::Discount& Discount() { return *discount_; }         // general discount (money/discount*)
  module::Observations& Observations() { return *observations_; }  // observations (observations/)
  module::Halls& Halls() { return *halls_; }                       // event halls (halls/)
  // The detail lists Include, Alter, Cancel, enabling and Confirm go through
  // (quote/detail_list.h); registered in shell/detail_registry.cpp.
  DetailLists& Details() { return *details_; }

  // ---- Record buttons by the active page; print hands the quote over ----
  void sbtIncluirClick() override;
  void sbtAlterarClick() override;
  void sbtCancelarClick() override;
  void sbtImprimirClick() override;
  void sbtConfirmarClick() override;

  // ---- Button states (quote/enabling.cpp) ----
  void HabilitaBotoes();

  // Field enabling by the quote's conditions (quote/enabling.cpp).
  void HabilitaCampos();

  // ---- Delete: refused until deleting goes through the server (quote/deleting.cpp) ----
  void sbtExcluirClick() override;

  // ---- Helpers shared by the subsystems ----
  // Catalogue text of the screen (msgPadrao).
  const std::string& Msg(const std::string& key) const { return msgPadrao.Msg(key); }
  // The host's shared connection for the read-only lookups.
  db::Database& LookupDatabase() const;
  // Any dataset or data source of the screen by name; ComponentError when absent.
  fw::ClientDataSet& DataSet(const std::string& name) const;
  fw::DataSource& Source(const std::string& name) const;
  // A dataset or data source a subsystem adds for itself (owned by the screen).
  fw::ClientDataSet& AddDataSet(const std::string& name);
  fw::DataSource& AddDataSource(const std::string& name, fw::ClientDataSet* dataSet);
  // cdsOrcaFesta in edit or insert.
  bool QuoteEditing() const;
  // Loads a result element into a dataset; a missing element empties it.
  static void LoadElement(fw::ClientDataSet& dataSet, const Variant& element);

  // ---- Datasets (declared before their data sources) ----
  fw::ClientDataSet cdsOrcaFesta{"cdsOrcaFesta"};
  fw::ClientDataSet cdsParamOrca{"cdsParamOrca"};
  fw::ClientDataSet cdsOperControle{"cdsOperControle"};
  fw::ClientDataSet cdsParamControle{"cdsParamControle"};
  fw::ClientDataSet cdsItemOrca{"cdsItemOrca"};
  fw::ClientDataSet cdsItemOrcaAux{"cdsItemOrcaAux"};
  fw::ClientDataSet cdsTotalizacao{"cdsTotalizacao"};
  fw::ClientDataSet cdsOpcao{"cdsOpcao"};
  fw::ClientDataSet cdsMaoObra{"cdsMaoObra"};
  fw::ClientDataSet cdsMaoObraAux{"cdsMaoObraAux"};
  fw::ClientDataSet cdsSalaoEven{"cdsSalaoEven"};
  fw::ClientDataSet cdsSalaoEvenAux{"cdsSalaoEvenAux"};
  fw::ClientDataSet cdsPesqSalaoVuz{"cdsPesqSalaoVuz"};
  fw::ClientDataSet cdsPrazoPgto{"cdsPrazoPgto"};
  fw::ClientDataSet cdsObsInt{"cdsObsInt"};
  fw::ClientDataSet cdsObsExt{"cdsObsExt"};
  fw::ClientDataSet cdsEndeNovoClie{"cdsEndeNovoClie"};
  fw::ClientDataSet cdsEndeNovoClieAux{"cdsEndeNovoClieAux"};
  fw::ClientDataSet cdsInteclieOrev{"cdsInteclieOrev"};
  fw::ClientDataSet cdsCalcCusto{"cdsCalcCusto"};
  fw::ClientDataSet cdsDepto{"cdsDepto"};
  fw::ClientDataSet cdsVerifDtEvenOrc{"cdsVerifDtEvenOrc"};
  fw::ClientDataSet cdsCtFixo{"cdsCtFixo"};
  fw::ClientDataSet cdsLogAltIt{"cdsLogAltIt"};
  fw::ClientDataSet cdsCurso{"cdsCurso"};
  fw::ClientDataSet cdsErroProd{"cdsErroProd"};
  fw::ClientDataSet cdsErro{"cdsErro"};
  fw::ClientDataSet cdsPrecoZero{"cdsPrecoZero"};
  fw::ClientDataSet cdsMaoObraZero{"cdsMaoObraZero"};
  fw::ClientDataSet cdsCustoPesqProd{"cdsCustoPesqProd"};
  fw::ClientDataSet cdsBloqInc{"cdsBloqInc"};
  fw::ClientDataSet cdsCancOperPrazoPgto{"cdsCancOperPrazoPgto"};  // installments a regeneration removed

  // ---- Data sources (dtsPadrao, on cdsOrcaFesta, comes from the base) ----
  fw::DataSource dtsItemOrca{"dtsItemOrca", &cdsItemOrca};
  fw::DataSource dtsTotalizacao{"dtsTotalizacao", &cdsTotalizacao};
  fw::DataSource dtsOpcao{"dtsOpcao", &cdsOpcao};
  fw::DataSource dtsMaoObra{"dtsMaoObra", &cdsMaoObra};
  fw::DataSource dtsSalaoEven{"dtsSalaoEven", &cdsSalaoEven};
  fw::DataSource dtsPesqSalaoVuz{"dtsPesqSalaoVuz", &cdsPesqSalaoVuz};
  fw::DataSource dtsPrazoPgto{"dtsPrazoPgto", &cdsPrazoPgto};
  fw::DataSource dtsObsInt{"dtsObsInt", &cdsObsInt};
  fw::DataSource dtsObsExt{"dtsObsExt", &cdsObsExt};
  fw::DataSource dtsEndeNovoClie{"dtsEndeNovoClie", &cdsEndeNovoClie};
  fw::DataSource dtsInteclieOrev{"dtsInteclieOrev", &cdsInteclieOrev};

 private:
  // Every dataset and data source by name; the ones subsystems add are owned here.
  std::map<std::string, fw::ClientDataSet*> dataSets_;
  std::map<std::string, fw::DataSource*> sources_;
  std::vector<std::unique_ptr<fw::ClientDataSet>> extraDataSets_;
  std::vector<std::unique_ptr<fw::DataSource>> extraSources_;

 public:
  // ---- Server connections ----
  fw::NetConnection netOrcaFesta;        // QEV00100.rdmOrcaFesta
  fw::NetConnection netProcOrca;         // QEV06400.rdmProcOrca
  fw::NetConnection netManuProdKitOrca;  // QEV12300.rdmManuKitProdOrca

  // ---- Screen state ----
  FilterCriteria criteria;                   // the filter the list is loaded with
  int inResultFiltro = 0;                    // modal result of the last filter dialog (1 OK, 2 cancelled)
  std::string stNrOrcaPai;                   // parent number while a child quote is inserted
  double doConvAnterior = 0;                 // guest count remembered on a record change
  bool boConvVazio = false;                  // the guest count was empty
  double doPercJurosAnterior = 0;            // interest percentage when an edit or insert began
  bool boCabecEditavel = false;              // header open (edit modes)
  bool boSalaoEditado = false;               // a hall line was posted from the hall grid
  bool boDescVerificado = false;             // general discount checked (discounts)
  bool boValidaPrazo = false;                // the installments must be checked on leaving
  double doQtConvCalc = 0;                   // guest count used for pricing
  std::vector<std::string> lstDiasParcelas;  // installment day counts to reuse

 private:
  bool laidOut_;  // the layout is built here, before the references below bind

 public:
  // ---- Controls most code touches (everything else: Get<T>(name)) ----
  fw::Panel& panFilial;
  fw::MaskEdit& medCdFilial;
  fw::Edit& edtNmFilial;
  fw::BtnPesquisa& btnFilial;
  fw::DBText& dbtNome;
  fw::TabSheet& tshItens;
  fw::TabSheet& tshMaoObra;
  fw::TabSheet& tshDadosAdic;
  fw::TabSheet& tshObservacao;
  fw::TabSheet& tshFormaPgto;
  fw::PageControl& pgcObservacao;
  fw::TabSheet& tshObsInt;
  fw::TabSheet& tshObsExt;
  fw::DBGrid& dbgItensOrca;
  fw::DBGrid& dbgTotalizacao;
  fw::DBGrid& dbgOpcao;
  fw::DBGrid& dbgMaoObra;
  fw::DBGrid& dbgSalaoOrca;
  fw::DBGrid& dbgObsInt;
  fw::DBGrid& dbgPrazoPgClie;
  fw::Panel& panPaiValores;
  fw::RadioGroup& drgFormPgto;
  fw::SpinEdit& speDiaFixo;
  fw::SpinEdit& speParcela;
  fw::SpeedButton& sbtProcOrca;
  fw::MenuItem& mnuProcOrca;
  fw::MenuItem& mnuItens;
  fw::MenuItem& mnuMaoOBra;
  fw::MenuItem& mnuDadosAdic;
  fw::MenuItem& mnuObser;
  fw::MenuItem& mnuFormaPgto;

 private:
  void Wire();                 // shell/orca_festa_wiring.cpp
  void RegisterDetailLists();  // shell/detail_registry.cpp
  void DefineDataSets();

  std::unique_ptr<QuoteBrowsing> browsing_;
  std::unique_ptr<HeaderChecks> header_;
  std::unique_ptr<AdditionalData> additional_;
  std::unique_ptr<ClientAddress> address_;
  std::unique_ptr<Confirmation> confirm_;
  std::unique_ptr<EditModes> modes_;
  std::unique_ptr<module::Enabling> enabling_;
  std::unique_ptr<SiblingModules> siblings_;
  std::unique_ptr<module::Items> items_;
  std::unique_ptr<module::Labour> labour_;
  std::unique_ptr<module::Totals> totals_;
  std::unique_ptr<module::PaymentTerms> payment_;
  std::unique_ptr<module::Discount> discount_;
  std::unique_ptr<module::Observations> observations_;
  std::unique_ptr<module::Halls> halls_;
  std::unique_ptr<DetailLists> details_;
  bool released_ = false;
};

}  // namespace qev::module
