/*
 * A form built entirely in code for the UI tests, with no form file behind it. Its members are
 * created in declaration order, and each Add call takes a parent declared above it, so the panel
 * exists before its button and each page before its controls; the dataset and data source come
 * first so the grid can bind to them. The constructor body runs after every member exists. It
 * fills the client dataset with three stored rows, then sets layout, captions, masks and grid
 * columns. The toolbar button counts its clicks in saves, and the menu item is tied to that button
 * through Follow.
 */
#pragma once

#include <string>
#include <vector>

#include "framework/controls/button.h"
#include "framework/controls/check_box.h"
#include "framework/controls/db_grid.h"
#include "framework/controls/edit.h"
#include "framework/controls/label.h"
#include "framework/controls/mask_edit.h"
#include "framework/controls/menu_item.h"
#include "framework/controls/page_control.h"
#include "framework/controls/panel.h"
#include "framework/controls/radio_group.h"
#include "framework/dataset/client_data_set.h"
#include "framework/forms/form.h"

namespace qev::test {

// A small screen: a docked toolbar, a page control filling the rest with a
// data page (placed edits, a radio group, a combo, a check box) and a list
// page (a grid on a ClientDataSet of clients), and a menu.
class SampleForm : public fw::Form {
 public:
  SampleForm() : Form("frmAmostra", "TfrmAmostra") {
    SetCaption("Amostra");
    // Two string fields with their sizes and a float field, which takes no size.
    cdsCliente.AddField("CDCLIENTE", FieldType::String, 4);
    cdsCliente.AddField("NMCLIENTE", FieldType::String, 40);
    cdsCliente.AddField("VRLIMITE", FieldType::Float);
    cdsCliente.CreateDataSet();
    const std::vector<std::tuple<std::string, std::string, double>> rows = {
        {"0001", "José da Silva", 1500.0}, {"0002", "Maria Souza", 250.5}, {"0003", "Buffet Alegria", 12000.0}};
    // Each row is appended, filled and posted on its own.
    for (const auto& [code, name, limit] : rows) {
      cdsCliente.Append();
      cdsCliente.FieldByName("CDCLIENTE").SetAsString(code);
      cdsCliente.FieldByName("NMCLIENTE").SetAsString(name);
      cdsCliente.FieldByName("VRLIMITE").SetAsFloat(limit);
      cdsCliente.Post();
    }
    // MergeChangeLog makes the three appends part of the stored data instead of pending changes.
    // First then puts the cursor on the "0001" row.
    cdsCliente.MergeChangeLog();
    cdsCliente.First();

    panBotoes.Align = fw::TAlign::Top;
    sbtGravar.SetCaption("Gravar");
    pgcPaginas.Align = fw::TAlign::Client;
    tshDados.SetCaption("Dados");
    tshLista.SetCaption("Lista");
    // Place takes left, top, width and height in pixels. The label at top 8 sits above its edit at
    // top 24.
    Place(lblNome, 8, 8, 60, 13);
    // The '&' makes N the mnemonic, and FocusControl sends that mnemonic to edtNome.
    lblNome.SetCaption("&Nome");
    lblNome.FocusControl = &edtNome;
    Place(edtNome, 8, 24, 200, 21);
    edtNome.CharCase = fw::TEditCharCase::Upper;
    Place(medCodigo, 216, 24, 60, 21);
    medCodigo.SetEditMask("9999;0; ");
    Place(edtCidade, 8, 56, 200, 21);
    Place(rdgTipo, 8, 88, 160, 70);
    rdgTipo.SetCaption("Pessoa");
    rdgTipo.Items = {"Física", "Jurídica"};
    Place(cbbUf, 216, 88, 80, 21);
    cbbUf.Items = {"SP", "RJ", "MG"};
    Place(chbAtivo, 216, 120, 80, 21);
    chbAtivo.SetCaption("Ativo");
    // The grid fills the list page and shows three columns of cdsCliente through dtsCliente.
    // Editing is turned off.
    dbgClientes.Align = fw::TAlign::Client;
    dbgClientes.SetDataSource(&dtsCliente);
    dbgClientes.AddColumn("CDCLIENTE", "Código", 60);
    dbgClientes.AddColumn("NMCLIENTE", "Nome", 200);
    dbgClientes.AddColumn("VRLIMITE", "Limite", 90);
    dbgClientes.EditingEnabled = false;
    // Two decimals with a group separator, so 250.5 shows as 250.50.
    cdsCliente.FieldByName("VRLIMITE").DisplayFormat = "#,##0.00";
    mnuArquivo.SetCaption("&Arquivo");
    mnuGravar.SetCaption("&Gravar");
    mnuGravar.ShortCut = "Ctrl+G";
    mnuGravar.Follow(&sbtGravar);
    // Each click that reaches the button adds one to saves, which tests read back.
    sbtGravar.OnClick = [this](fw::Control&) { ++saves; };
  }

  static void Place(fw::Control& c, int left, int top, int width, int height) {
    c.Left = left;
    c.Top = top;
    c.Width = width;
    c.Height = height;
  }

  fw::ClientDataSet cdsCliente{"cdsCliente"};
  fw::DataSource dtsCliente{"dtsCliente", &cdsCliente};
  fw::Panel& panBotoes = Add<fw::Panel>("panBotoes");
  fw::SpeedButton& sbtGravar = Add<fw::SpeedButton>("sbtGravar", &panBotoes);
  fw::PageControl& pgcPaginas = Add<fw::PageControl>("pgcPaginas");
  fw::TabSheet& tshDados = Add<fw::TabSheet>("tshDados", &pgcPaginas);
  fw::Label& lblNome = Add<fw::Label>("lblNome", &tshDados);
  fw::Edit& edtNome = Add<fw::Edit>("edtNome", &tshDados);
  fw::MaskEdit& medCodigo = Add<fw::MaskEdit>("medCodigo", &tshDados);
  fw::Edit& edtCidade = Add<fw::Edit>("edtCidade", &tshDados);
  fw::RadioGroup& rdgTipo = Add<fw::RadioGroup>("rdgTipo", &tshDados);
  fw::ComboBox& cbbUf = Add<fw::ComboBox>("cbbUf", &tshDados);
  fw::CheckBox& chbAtivo = Add<fw::CheckBox>("chbAtivo", &tshDados);
  fw::TabSheet& tshLista = Add<fw::TabSheet>("tshLista", &pgcPaginas);
  fw::DBGrid& dbgClientes = Add<fw::DBGrid>("dbgClientes", &tshLista);
  fw::MenuItem& mnuArquivo = Add<fw::MenuItem>("mnuArquivo");
  fw::MenuItem& mnuGravar = Add<fw::MenuItem>("mnuGravar", &mnuArquivo);
  // Starts at 0, and the only change shown is the increment in sbtGravar's OnClick.
  int saves = 0;
};

}  // namespace qev::test
