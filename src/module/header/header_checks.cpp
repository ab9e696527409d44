// The header's lookup datasets and the helpers its checks share.
#include "module/header/header_checks.h"

#include "framework/query/query.h"
#include "framework/routines/masks.h"
#include "module/header/header_lookup_names.h"
#include "module/header/header_lookup.h"
#include "module/shell/orca_festa_form.h"

namespace qev::module {

namespace {

using lookup::Hidden;
using lookup::Shown;
// Short aliases keep the field lists below compact; the date, float and memo fields are all given
// size 0.
constexpr FieldType S = FieldType::String;
constexpr FieldType F = FieldType::Float;
constexpr FieldType D = FieldType::DateTime;

// The seller list shows only code, registration number and trade name; the legal names and the
// supervisor and manager columns are hidden but travel with each row.
void DefineVendedor(fw::ClientDataSet& cds) {
  lookup::Define(cds, {Shown("CDVENDEDOR", S, 4, "Código"), Hidden("IDTPIJURVEN", S, 1),
                       Shown("NRINSJURVEN", S, 20, "Inscrição"), Hidden("NMRAZSOCVEN", S, 50),
                       Shown("NMFANVEN", S, 50, "Nome"), Hidden("CDVENDEDORSUP", S, 4), Hidden("NMRAZSOCSUP", S, 50),
                       Hidden("NMFANSUP", S, 50), Hidden("CDVENDEDORGER", S, 4), Hidden("NMRAZSOCGER", S, 50),
                       Hidden("NMFANGER", S, 50)});
  // The registration number is displayed through a mask chosen from the same row's IDTPIJURVEN, so
  // the person-type column must be loaded with the row for the text to format; the handler only
  // sets the display text.
  cds.FieldByName("NRINSJURVEN").OnGetText = [](fw::Field& field, std::string& text, bool) {
    text = fw::FormatMaskText(fw::PictPess(field.DataSet().FieldByName("IDTPIJURVEN").AsString()), field.AsString());
  };
}

}  // namespace

// Every dataset is created by the screen under its own name in the initializer list, so the body
// can define their fields. The body then ties five lookup buttons to their lists.
HeaderChecks::HeaderChecks(TfrmOrcaFesta& screen)
    : cdsVendedor(screen.AddDataSet("cdsVendedor")),
      cdsTpReceOrev(screen.AddDataSet("cdsTpReceOrev")),
      cdsVdCliente(screen.AddDataSet("cdsVdCliente")),
      cdsObsCliente(screen.AddDataSet("cdsObsCliente")),
      cdsOrcaRepete(screen.AddDataSet("cdsOrcaRepete")),
      cdsVd_TipoEvento(screen.AddDataSet("cdsVd_TipoEvento")),
      cdsVd_AntTpEvento(screen.AddDataSet("cdsVd_AntTpEvento")),
      cdsRestriCliente(screen.AddDataSet("cdsRestriCliente")),
      qryFilial(screen.AddDataSet("qryFilial")),
      qryTipoEvento(screen.AddDataSet("qryTipoEvento")),
      qryTipoServ(screen.AddDataSet("qryTipoServ")),
      f(screen) {
  // The seller list has its own definer because it also installs the display handler for the
  // registration number.
  DefineVendedor(cdsVendedor);
  lookup::Define(cdsTpReceOrev,
                 {Shown("CDTPRECEOREV", S, 2, "Código"), Shown("NMTPRECEOREV", S, 50, "Nome"), Hidden("IDTPRECEOREV", S, 1)});
  lookup::Define(cdsVdCliente, {Shown("IDTPIJURCLIE", S, 1), Shown("NRINSJURCLIE", S, 20), Shown("CDCLIENTE", S, 21),
                                Shown("NMFANTCLIE", S, 50), Shown("NMRAZSOCCLIE", S, 50)});
  lookup::Define(cdsObsCliente, {Shown("CDCLIENTE", S, 21), Shown("DTHROBSCLIE", D, 0), Shown("CDOPERADOR", S, 12),
                                 Shown("DSOBSERVCLIE", FieldType::Memo, 0), Shown("NMOPERADOR", S, 40)});
  lookup::Define(cdsOrcaRepete, {Shown("CDFILIAL", S, 4), Shown("NRORCAEVENTO", S, 10), Shown("NRSEQORCAEVE", S, 2)});
  lookup::Define(cdsVd_TipoEvento, {Shown("CDTIPOEVENTO", S, 3), Shown("NMTIPOEVENTO", S, 30), Shown("IDDEGUSTPEVE", S, 1),
                                    Shown("DTULTATUTPEV", D, 0), Shown("CDTPCTRECEBORE", S, 6), Shown("NRDIASALTCONV", F, 0),
                                    Shown("IDUTILCUSTOFIXOEVEN", S, 1)});
  lookup::Define(cdsVd_AntTpEvento, {Shown("CDTIPOEVENTO", S, 3)});
  lookup::Define(cdsRestriCliente, {Shown("CDPRODUTO", S, 10), Shown("NMPRODUTO", S, 50), Shown("CDCLIENTE", S, 21)});

  // The qry lists back the lookup buttons and carry column titles. The cds datasets above are
  // filled from server calls and are given no titles.
  lookup::Define(qryFilial, {Shown("CDFILIAL", S, 4, "Código"), Shown("NMFILIAL", S, 30, "Nome")});
  lookup::Define(qryTipoEvento, {Shown("CDTIPOEVENTO", S, 3, "Código"), Shown("NMTIPOEVENTO", S, 30, "Nome"),
                                 Shown("NRDIASALTCONV", F, 0, "Nr. de Dias para Alterar Convidados"),
                                 Hidden("IDPEJUROSTIPOEVENTO", S, 30), Hidden("VRPEJUROSTIPOEVENTO", F, 0)});
  lookup::Define(qryTipoServ, {Shown("CDTPSERVEVEN", S, 3, "Código"), Shown("NMTPSERVEVEN", S, 30, "Nome")});

  // Each entry pairs a button with the list it opens and the key field that the button copies into
  // its edit.
  const std::pair<const char*, std::pair<fw::ClientDataSet*, const char*>> lists[] = {
      {"btnFilial", {&qryFilial, "CDFILIAL"}},          {"btnVend", {&cdsVendedor, "CDVENDEDOR"}},
      {"btnTipoRece", {&cdsTpReceOrev, "CDTPRECEOREV"}}, {"btnTipoEven", {&qryTipoEvento, "CDTIPOEVENTO"}},
      {"BtnPesquisa2", {&qryTipoServ, "CDTPSERVEVEN"}}};
  for (const auto& [button, list] : lists) lookup::SetList(f.Get<fw::BtnPesquisa>(button), *list.first, list.second);
}

HeaderChecks::~HeaderChecks() = default;

// The query is built once and kept. The row that Vd_TipoEvento opened therefore stays readable
// afterwards by dbeTipoEventoExit.
fw::Query& HeaderChecks::qryVd_TipoEvento() {
  if (!qryVd_TipoEvento_) qryVd_TipoEvento_ = std::make_unique<fw::Query>(f.Lookups(), lookup::kVd_TipoEvento);
  return *qryVd_TipoEvento_;
}

// Example: Typed("2500", "HR_INV") returns "'2500' " followed by the catalogue text for HR_INV.
std::string HeaderChecks::Typed(const std::string& typed, const std::string& key) const {
  return "'" + typed + "' " + f.Msg(key);
}

// The page is switched only when it is not already active.
void HeaderChecks::ShowFormPage() {
  if (f.pgcPadrao.ActivePage() != &f.tshFormulario) f.ShowPage(f.tshFormulario);
}

// Lookup choices call this before Put, so the quote record accepts writes even when the user
// picked from a browsing record.
void HeaderChecks::EditQuote() {
  if (!f.QuoteEditing()) f.cdsOrcaFesta.Edit();
}

}  // namespace qev::module
