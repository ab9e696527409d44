#pragma once

#include <string>

#include "framework/controls/button.h"
#include "framework/controls/db_grid.h"
#include "framework/controls/db_navigator.h"
#include "framework/controls/menu_item.h"
#include "framework/controls/page_control.h"
#include "framework/controls/panel.h"
#include "framework/dataset/client_data_set.h"
#include "framework/forms/form.h"
#include "framework/messages/messages.h"

namespace qev::fw {

// Base of a main record screen: a toolbar of record buttons with their menu
// items, the page control pgcPadrao with the list page tshFolhaDados (grid
// dbgPadrao) and the form page tshFormulario, the navigator dbnPadrao and its
// menu items, the data source dtsPadrao (the screen sets its dataset) and the
// catalogues msgPadrao (the screen's own, loaded by class name when there is
// one) and msgMensagensPadroes.
//
// Every handler is virtual; a screen overrides it and runs the inherited one
// where its documents say so. Pages changed by the base's code run no page
// handler; the page menu items and Enter on the list act as a click on the
// tab (a double click on a row too). The base handlers act on dtsPadrao's dataset: Incluir appends and
// shows the form page, Alterar edits, Excluir asks "Excl"
// and deletes, Confirmar posts, Cancelar asks "Canc" and cancels, Procurar
// searches the list; Verificar, Imprimir and Filtro do nothing. The record
// buttons follow the dataset's state (HabilitaBotoesPadrao) and each menu
// item follows its button.
class TfrmPadrao : public Form {
 public:
  TfrmPadrao(std::string name, std::string className);

  void FormCreate() override;
  // Closing frees the screen (the host destroys it).
  void FormClose(CloseAction& action) override;
  // With dtsPadrao's dataset in edit or insert, asks before the screen
  // closes (No, the default, keeps it open with the edits).
  bool CloseQuery() override;
  // The current record as the delete question names it; empty: "o registro".
  virtual std::string RecordCaption() { return {}; }

  virtual void sbtIncluirClick();
  virtual void sbtAlterarClick();
  virtual void sbtExcluirClick();
  virtual void sbtConfirmarClick();
  virtual void sbtCancelarClick();
  virtual void sbtProcurarClick();
  virtual void sbtVerificarClick();
  virtual void sbtImprimirClick();
  virtual void sbtFiltroClick();
  virtual void pgcPadraoChanging(bool& allowChange);
  virtual void pgcPadraoChange();
  virtual void dtsPadraoStateChange();
  virtual void dtsPadraoDataChange(Field* field);
  // Enter on the list opens the form page; Ctrl+Del (a grid's own record
  // deletion) is refused: deleting is the toolbar's.
  virtual void dbgPadraoKeyDown(int& key, unsigned shift);
  virtual void dbnPadraoClick(NavigateBtn button);
  virtual void Primeiro1Click();
  virtual void Anterior1Click();
  virtual void Proximo1Click();
  virtual void Ultimo1Click();

  // Record buttons by the state of dtsPadrao's dataset: Incluir while
  // browsing; Alterar, Excluir, Procurar, Verificar and Imprimir while
  // browsing a non-empty list; Confirmar and Cancelar while editing or
  // inserting; Filtro unless editing or inserting.
  void HabilitaBotoesPadrao();
  ClientDataSet* PadraoDataSet() const { return dtsPadrao.DataSet(); }
  // Makes a page active from code (no page handlers run) and checks its menu item.
  void ShowPage(TabSheet& page);

  DataSource dtsPadrao{"dtsPadrao"};
  Messages msgPadrao;
  Messages msgMensagensPadroes;

  Panel& panBotoes;
  SpeedButton& sbtIncluir;
  SpeedButton& sbtAlterar;
  SpeedButton& sbtExcluir;
  SpeedButton& sbtConfirmar;
  SpeedButton& sbtCancelar;
  SpeedButton& sbtProcurar;
  SpeedButton& sbtVerificar;
  SpeedButton& sbtImprimir;
  SpeedButton& sbtFiltro;
  DBNavigator& dbnPadrao;
  PageControl& pgcPadrao;
  TabSheet& tshFolhaDados;
  DBGrid& dbgPadrao;
  TabSheet& tshFormulario;

  MenuItem& mnuManutencao;
  MenuItem& mnuIncluir;
  MenuItem& mnuAlterar;
  MenuItem& mnuExcluir;
  MenuItem& mnuConfirmar;
  MenuItem& mnuCancelar;
  MenuItem& mnuProcurar;
  MenuItem& mnuVerificar;
  MenuItem& mnuImprimir;
  MenuItem& mnuFiltro;
  MenuItem& mnuOperacao;
  MenuItem& mnuListagem;
  MenuItem& mnuFormulario;
  MenuItem& mnuNavegacao;
  MenuItem& Primeiro1;
  MenuItem& Anterior1;
  MenuItem& Proximo1;
  MenuItem& Ultimo1;

 private:
  void Wire();
  void CheckPageMenus();
  MenuItem& AddMenu(const std::string& name, MenuItem* parent, const std::string& caption,
                    const std::string& shortcut = {});
};

}  // namespace qev::fw
