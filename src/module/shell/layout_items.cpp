// The items page (tshItens) with its headings, price base, item grid, totals
// grids and legend; the labour page (tshMaoObra).
#include "module/shell/layout.h"

namespace qev::module::layout {

namespace {

// Builds the items tab and the labour tab of the quote screen. Grid columns are declared as
// GridColumn tables and turned into real columns by AddColumns, which uses each field's display
// label when a title is empty. For that reason a grid's data source is set before its columns are
// added. The items tab stacks a heading panel over a data panel. That panel holds the item grid, a
// bound fantasy-name edit under it and, on the right, two read-only totals grids with a legend.
struct GridColumn {
  const char* field;
  const char* title;  // empty: the field's label
  int width;
  bool readOnly = false;
  bool ellipsis = false;
  fw::TAlignment alignment = fw::TAlignment::Left;
  bool visible = true;
};

// Each entry keeps its given title. When the title is empty and the grid has a data set containing
// that field, the field's DisplayLabel is used; otherwise the title stays empty. The remaining
// options are then copied onto the new column. Example: {"CDPRODUTO", "", 70, false, true, Left,
// false} gives a hidden column, 70 wide, with an ellipsis button and CDPRODUTO's label as its
// title.
void AddColumns(fw::DBGrid& grid, std::initializer_list<GridColumn> columns) {
  for (const GridColumn& c : columns) {
    std::string title = c.title;
    if (title.empty() && grid.DataSet()) {
      if (fw::Field* field = grid.DataSet()->FindField(c.field)) title = field->DisplayLabel;
    }
    fw::Column& col = grid.AddColumn(c.field, title, c.width);
    col.ReadOnly = c.readOnly;
    col.EllipsisButton = c.ellipsis;
    col.Alignment = c.alignment;
    col.Visible = c.visible;
  }
}

// The short alignment aliases keep each column entry below on one line.
constexpr auto R = fw::TAlignment::Right;
constexpr auto C = fw::TAlignment::Center;

void ItemHeadings(TfrmOrcaFesta& f, fw::Control& page) {
  auto& top = Box(f, "Panel3", page, 0, 0, 1008, 100, fw::TAlign::Top);
  struct H {
    const char* caption;
    const char* name;
    int left, top, width;
  };
  // Each entry makes two labels: a fixed caption named name + "Titulo", 70 wide, and a bold value
  // label named name at left + 72, left empty here. Example: lblCliente gives lblClienteTitulo at
  // (8, 8) and lblCliente at (80, 8), 380 wide.
  const H headings[] = {
      {"Cliente:", "lblCliente", 8, 8, 380},        {"Evento:", "lblTipoEvento", 8, 28, 180},
      {"Convidados:", "lblNrConvidados", 260, 28, 60}, {"Serviço:", "lblTipoServico", 8, 48, 180},
      {"Data:", "lblData", 260, 48, 80},              {"Hora:", "lblHora", 420, 48, 50},
      {"Local:", "lblLocal", 8, 68, 380},
  };
  for (const H& h : headings) {
    Caption(f, std::string(h.name) + "Titulo", top, h.caption, h.left, h.top, 70);
    Caption(f, h.name, top, "", h.left + 72, h.top, h.width).FontBold = true;
  }
  auto& price = Box(f, "panPrecoBase", top, 520, 8, 480, 30);
  auto& code = Bound(f, "dbePrecoBase", price, f.dtsPadrao, "CDPRECOBASE", 72, 4, 32);
  Caption(f, "lblPrecoBase", price, "Preço Base", 4, 8, 64, &code);
  Lookup(f, "btnPrcBase", price, code, "Preço Base", "Não há preço base cadastrado.", 106, 4);
  NameBox(f, "edtPrcBase", price, 130, 4, 340);
}

void ItemGrids(TfrmOrcaFesta& f, fw::Control& page) {
  // Alignment splits the data panel. The totals panel takes 200 on the right (808 + 200 = 1008),
  // the fantasy-name panel takes 34 at the bottom (356 + 34 = 390), and the item grid fills the
  // rest.
  auto& data = Box(f, "panDados", page, 0, 100, 1008, 390, fw::TAlign::Client);
  auto& side = Box(f, "panTotaisItens", data, 808, 0, 200, 390, fw::TAlign::Right);
  auto& fantasy = Box(f, "panNmFantasia", data, 0, 356, 808, 34, fw::TAlign::Bottom);
  // Bound to dtsItemOrca, so it edits the fantasy name of the item row that is current in the
  // grid.
  auto& name = Bound(f, "dbeNmFantProd", fantasy, f.dtsItemOrca, "NMFANTPRODOREV", 150, 6, 650);
  Caption(f, "lblNmFantProd", fantasy, "Nome Fantasia do Produto", 8, 10, 140, &name);

  auto& items = Put<fw::DBGrid>(f, "dbgItensOrca", data, 0, 0, 808, 356);
  items.Align = fw::TAlign::Client;
  // Set before AddColumns so the empty titles below can be read from the item fields' labels.
  items.SetDataSource(&f.dtsItemOrca);
  AddColumns(items, {
                        {"IDCHECK", "Excluir", 40, false, false, C},
                        {"CDPRODUTO", "", 70, false, true, fw::TAlignment::Left, false},
                        {"IDCUSTOFIXO", "", 60, false, false, C},
                        {"CDARVPROD", "", 100, false, true},
                        {"NMPRODUTO", "", 220, true},
                        {"IDFATUITEMOREV", "", 48, true, false, C},
                        {"CDSUBGRPRODREL", "", 120, false, true},
                        {"QTITEMORCEVE", "", 80, false, false, R},
                        {"QTADICORCEVE", "", 80, false, false, R},
                        {"VRITEMORCEVE", "", 80, false, false, R},
                        {"SGUNIDADE", "", 36, true},
                        {"VRDESCITOREV", "", 72, false, false, R},
                        {"VRACREITOREV", "", 72, false, false, R},
                        {"ValorTotal", "", 90, false, false, R},
                        {"VRCUSTOTAL", "", 90, true, false, R},
                        {"CDGRTOTAPROD", "Tot.", 40, false, true},
                        {"NROPCAITOREV", "", 44},
                        {"TXOBSITEMOREV", "Observação", 120, false, true},
                        {"NRINSJURFORN", "", 130, false, true},
                        {"NMRAZSOCFORN", "", 200, true},
                    });
  // Only the delete-check column's title is drawn in white.
  items.Columns(items.FindColumn("IDCHECK")).TitleFontColor = fw::TColor::White;

  auto& groups = Put<fw::DBGrid>(f, "dbgTotalizacao", side, 4, 4, 192, 150);
  groups.SetDataSource(&f.dtsTotalizacao);
  groups.ReadOnly = true;
  AddColumns(groups, {{"CDGRTOTAPROD", "Tot.", 50}, {"VRTOTAL", "", 120, true, false, R}});
  auto& options = Put<fw::DBGrid>(f, "dbgOpcao", side, 4, 160, 192, 120);
  options.SetDataSource(&f.dtsOpcao);
  options.ReadOnly = true;
  AddColumns(options, {{"NROPCAITOREV", "", 50}, {"VRTOTAL", "", 120, true, false, R}});
  // Both totals grids are read-only with editing turned off, so they only display the totals per
  // group and per option.
  for (fw::DBGrid* grid : {&groups, &options}) grid->EditingEnabled = false;

  // The legend captions use red for unregistered products and green for service products.
  auto& missing = Caption(f, "lblProdNaoCad", side, "Produto não cadastrado", 24, 290, 170);
  missing.FontColor = fw::TColor::Red;
  auto& service = Caption(f, "lblProdServico", side, "Produto serviço", 24, 308, 170);
  service.FontColor = fw::TColor::Green;
  auto& hall = Put<fw::Button>(f, "btnSalCompPrecUnit", side, 4, 330, 192, 26);
  hall.SetCaption("Salão Compõe Preço Unitário");
  hall.Hint = hall.Caption();
}

}  // namespace

void BuildItemsPage(TfrmOrcaFesta& f) {
  fw::TabSheet& page = f.Get<fw::TabSheet>("tshItens");
  ItemHeadings(f, page);
  ItemGrids(f, page);
}

void BuildLabourPage(TfrmOrcaFesta& f) {
  fw::TabSheet& page = f.Get<fw::TabSheet>("tshMaoObra");
  auto& price = Box(f, "panPrecoMObra", page, 0, 0, 1008, 34, fw::TAlign::Top);
  // The labour tab has its own price base field, CDPREBAMOBRA, separate from the items'
  // CDPRECOBASE.
  auto& code = Bound(f, "dbePreBase", price, f.dtsPadrao, "CDPREBAMOBRA", 72, 6, 32);
  Caption(f, "lblPreBase", price, "Preço Base", 8, 10, 60, &code);
  Lookup(f, "sbtPreBase", price, code, "Preço Base", "Não há preço base cadastrado.", 106, 6);
  NameBox(f, "edtPreBase", price, 130, 6, 340);

  auto& grid = Put<fw::DBGrid>(f, "dbgMaoObra", page, 0, 34, 1008, 456);
  grid.Align = fw::TAlign::Client;
  grid.SetDataSource(&f.dtsMaoObra);
  AddColumns(grid, {
                       {"IDCHECK", "Excluir", 40, false, false, C},
                       {"NRTURNO", "", 44, false, true},
                       {"DSTURNO", "", 160, true},
                       {"CDARVPROD", "", 100, false, true},
                       {"NMPRODUTO", "", 280, true},
                       {"QTPRODMOBRA", "", 90, false, false, R},
                       {"CDGRTOTAPROD", "Tot.", 40, false, true},
                       {"VRCOBRMOBRA", "", 100, false, false, R},
                   });
}

}  // namespace qev::module::layout
