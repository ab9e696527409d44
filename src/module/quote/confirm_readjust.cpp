// Confirm: readjustment of the quote's prices by the financial index of the
// quote parameters, for an event in a later year.
#include "framework/dataset/client_data_set.h"
#include "framework/events/handler_guard.h"
#include "framework/net/check_result_serv.h"
#include "framework/routines/strings.h"
#include "framework/ui/results.h"
#include "framework/ui/ui.h"
#include "module/quote/confirmation.h"
#include "module/quote/detail_list.h"
#include "module/shell/module_globals.h"
#include "module/shell/orca_festa_form.h"

namespace qev::module {

namespace {

// boCalculaReajuste is set while readjusted rows are written, so that the
// rows' own before-post handlers keep their first-set values; cleared on
// every way out.
class ReadjustingRows {
 public:
  ReadjustingRows() { boCalculaReajuste = true; }
  ~ReadjustingRows() { boCalculaReajuste = false; }
  ReadjustingRows(const ReadjustingRows&) = delete;
  ReadjustingRows& operator=(const ReadjustingRows&) = delete;
};

// A column compounded from its first-set value (the current value when none was kept).
void CompoundFrom(fw::ClientDataSet& cds, const std::string& target, const std::string& original,
                  const std::vector<double>& percentages) {
  const Variant kept = cds.FieldByName(original).Value();
  const double base = kept.IsNull() ? cds.FieldByName(target).AsFloat() : kept.AsFloat();
  cds.FieldByName(target).SetValue(Confirmation::Compound(base, percentages));
}

}  // namespace

double Confirmation::Compound(double value, const std::vector<double>& percentages) {
  for (double percent : percentages) value += value * percent / 100;
  return value;
}

// For an event in a later year, with an index in the parameters and periods
// of it to come, the user decides whether the prices follow the index.
void Confirmation::AskReadjustment(Run& run) {
  fw::ClientDataSet& quote = f.cdsOrcaFesta;
  fw::ClientDataSet& params = f.cdsParamOrca;
  const DateTime event = quote.FieldByName("DTEVENTO").AsDateTime();
  if (event.IsZero() || event.Year() <= DateTime::Today().Year()) return;
  if (fw::EmptyString(params.FieldByName("CDINDICE").AsString())) return;
  Variant result = f.netOrcaFesta.Call("GetMovIndice", {params.FieldByName("CDTPINDICE").AsString(),
                                                        params.FieldByName("IDPERVALOR").AsString(),
                                                        params.FieldByName("CDINDICE").AsString(), event.DatePart()});
  fw::CheckResultServ(result, true, 0);
  TfrmOrcaFesta::LoadElement(cdsMovIndice, result);
  if (cdsMovIndice.IsEmpty()) return;
  run.indices.clear();
  fw::Field& percent = cdsMovIndice.FieldByName("VRINDICE");
  for (int recNo = 1; recNo <= cdsMovIndice.RecordCount(); ++recNo) {
    run.indices.push_back(cdsMovIndice.RowValue(recNo, percent).AsFloat());
  }
  run.reajustar =
      f.msgPadrao.ShowMsg("REAJUSTA_VALOR", fw::MsgDlgType::Confirmation, fw::mbYesNo) == fw::mrYes;
}

// Items, labour and halls compounded from their first-set values. The halls
// are readjusted here, with the others, and the quote is posted again so that
// its hall value is the sum of the readjusted halls.
void Confirmation::ReadjustAll(const Run& run) {
  {
    fw::ClientDataSet& items = f.cdsItemOrca;
    fw::DetachHandler beforePost(items.BeforePost);
    fw::DetachHandler afterPost(items.AfterPost);
    fw::DetachHandler stateChange(f.dtsItemOrca.OnStateChange);
    fw::DisableControlsGuard frozen(items);
    ReadjustingRows readjusting;
    EachRow(items, [&] {
      items.Edit();
      CompoundFrom(items, "VRITEMORCEVE", "VRORIGITEMORCA", run.indices);
      items.Post();
    });
    fw::ClientDataSet& labour = f.cdsMaoObra;
    EachRow(labour, [&] {
      labour.Edit();
      CompoundFrom(labour, "VRCOBRMOBRA", "VRORIGMOBRAORCA", run.indices);
      CompoundFrom(labour, "VRPAGOMOBRA", "VRORIGPAGMOBRA", run.indices);
      labour.Post();
    });
  }
  fw::ClientDataSet& halls = f.cdsSalaoEven;
  if (!halls.Active() || halls.IsEmpty()) return;
  {
    ReadjustingRows readjusting;
    EachRow(halls, [&] {
      halls.Edit();
      CompoundFrom(halls, "VRCOBAGENSALAO", "VRORIGSALAO", run.indices);
      halls.Post();
    });
  }
  fw::ClientDataSet& quote = f.cdsOrcaFesta;
  quote.Edit();
  quote.Post();
}

}  // namespace qev::module
