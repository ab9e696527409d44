// The detail lists of the current quote, as the server sends them.
#include "framework/ui/busy_animation.h"
#include "module/quote/browsing.h"
#include "module/shell/orca_festa_form.h"

namespace qev::module {

// Loads the current quote's detail lists from the server. Each method shows a busy animation while
// it calls a named method on netOrcaFesta and loads the reply into one or more client datasets.
// The key is branch, quote number and sequence, with the branch taken from medCdFilial or from the
// CDFILIAL column. GetVerifDtEvenOrc sends number then branch, with no sequence, and getCustoFixo
// sends the branch and the number typed in medNrOrcamento. GetItemProd spreads its reply over six
// datasets by position and skips element 4.
void QuoteBrowsing::GetItemProd() {
  fw::BusyAnimation busy;
  Variant result = f.netOrcaFesta.Call(
      "GetItemProd", {f.medCdFilial.Text(), f.cdsOrcaFesta.CurrentText("NRORCAEVENTO"), f.cdsOrcaFesta.CurrentText("NRSEQORCAEVE")});
  TfrmOrcaFesta::LoadElement(f.cdsItemOrca, result[0]);
  TfrmOrcaFesta::LoadElement(f.cdsTotalizacao, result[1]);
  TfrmOrcaFesta::LoadElement(f.cdsOpcao, result[2]);
  TfrmOrcaFesta::LoadElement(f.cdsMaoObra, result[3]);
  TfrmOrcaFesta::LoadElement(f.cdsCalcCusto, result[5]);
  TfrmOrcaFesta::LoadElement(f.cdsDepto, result[6]);
}

// Makes the same GetGeral call as GetGeralObservacoes but keeps only element 1. The other elements
// of the reply are discarded.
void QuoteBrowsing::GetGeralMaoObra() {
  fw::BusyAnimation busy;
  Variant result = f.netOrcaFesta.Call(
      "GetGeral", {f.medCdFilial.Text(), f.cdsOrcaFesta.CurrentText("NRORCAEVENTO"), f.cdsOrcaFesta.CurrentText("NRSEQORCAEVE")});
  TfrmOrcaFesta::LoadElement(f.cdsMaoObra, result[1]);
}

// Keeps elements 2 and 3 of GetGeral for the internal and external observations. Element 1, the
// labour list, is not reloaded here.
void QuoteBrowsing::GetGeralObservacoes() {
  fw::BusyAnimation busy;
  Variant result = f.netOrcaFesta.Call(
      "GetGeral", {f.medCdFilial.Text(), f.cdsOrcaFesta.CurrentText("NRORCAEVENTO"), f.cdsOrcaFesta.CurrentText("NRSEQORCAEVE")});
  TfrmOrcaFesta::LoadElement(f.cdsObsInt, result[2]);
  TfrmOrcaFesta::LoadElement(f.cdsObsExt, result[3]);
}

// The whole reply of GetSalao is a single dataset, loaded without indexing.
void QuoteBrowsing::GetSalao() {
  fw::BusyAnimation busy;
  Variant result =
      f.netOrcaFesta.Call("GetSalao", {f.cdsOrcaFesta.CurrentText("CDFILIAL"), f.cdsOrcaFesta.CurrentText("NRORCAEVENTO"),
                                       f.cdsOrcaFesta.CurrentText("NRSEQORCAEVE")});
  TfrmOrcaFesta::LoadElement(f.cdsSalaoEven, result);
}

void QuoteBrowsing::GetPrazoPgto() {
  fw::BusyAnimation busy;
  Variant result =
      f.netOrcaFesta.Call("GetPrazoPgto", {f.cdsOrcaFesta.CurrentText("CDFILIAL"), f.cdsOrcaFesta.CurrentText("NRORCAEVENTO"),
                                           f.cdsOrcaFesta.CurrentText("NRSEQORCAEVE")});
  TfrmOrcaFesta::LoadElement(f.cdsPrazoPgto, result);
}

void QuoteBrowsing::GetVerifDtEvenOrc() {
  fw::BusyAnimation busy;
  Variant result = f.netOrcaFesta.Call("GetVerifDtEvenOrc",
                                       {f.cdsOrcaFesta.CurrentText("NRORCAEVENTO"), f.cdsOrcaFesta.CurrentText("CDFILIAL")});
  TfrmOrcaFesta::LoadElement(f.cdsVerifDtEvenOrc, result);
}

// The number comes from the mask edit's text rather than from the record, so a number typed but
// not yet posted is the one sent.
void QuoteBrowsing::getCustoFixo() {
  fw::BusyAnimation busy;
  Variant result = f.netOrcaFesta.Call(
      "getCustoFixo", {f.medCdFilial.Text(), f.Get<fw::MaskEdit>("medNrOrcamento").Text()});
  TfrmOrcaFesta::LoadElement(f.cdsCtFixo, result);
}

}  // namespace qev::module
