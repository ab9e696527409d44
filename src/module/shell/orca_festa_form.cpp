/*
 * Builds the quote screen in a fixed order and keeps name-indexed registries of its datasets and
 * data sources. The base TfrmPadrao is built first. DefineDataSets and BuildLayout then run inside
 * laidOut_'s initializer, so the controls exist before the reference members bind by name through
 * Get. The constructor body creates the subsystems, registers the detail lists, points dtsPadrao
 * at cdsOrcaFesta, wires the handlers and announces the not-built actions. DataSet and Source look
 * names up in the maps that DefineDataSets fills, and subsystems add owned extras under new names.
 */
#include "module/shell/orca_festa_form.h"

#include "framework/messages/situacao.h"
#include "framework/routines/masks.h"
#include "framework/ui/app_context.h"
#include "module/header/additional_data.h"
#include "module/header/client_address.h"
#include "module/header/header_checks.h"
#include "module/halls/halls.h"
#include "module/items/items.h"
#include "module/money/discount.h"
#include "module/money/labour.h"
#include "module/money/payment_terms.h"
#include "module/money/totals.h"
#include "module/observations/observations.h"
#include "module/quote/browsing.h"
#include "module/quote/confirmation.h"
#include "module/quote/detail_list.h"
#include "module/quote/detail_records.h"
#include "module/quote/edit_modes.h"
#include "module/quote/enabling.h"
#include "module/quote/quote_record.h"
#include "module/quote/sibling_modules.h"
#include "module/shell/layout.h"
#include "module/shell/not_built.h"

namespace qev::module {

// The comma expression runs DefineDataSets, then BuildLayout, and keeps BuildLayout's result.
// laidOut_ is declared before the control references, so this runs before any Get below. Moving it
// after them would make Get look for controls that do not exist yet.
TfrmOrcaFesta::TfrmOrcaFesta()
    : fw::TfrmPadrao("frmOrcaFesta", "TfrmOrcaFesta"),
      laidOut_((DefineDataSets(), layout::BuildLayout(*this))),
      panFilial(Get<fw::Panel>("panFilial")),
      medCdFilial(Get<fw::MaskEdit>("medCdFilial")),
      edtNmFilial(Get<fw::Edit>("edtNmFilial")),
      btnFilial(Get<fw::BtnPesquisa>("btnFilial")),
      dbtNome(Get<fw::DBText>("dbtNome")),
      tshItens(Get<fw::TabSheet>("tshItens")),
      tshMaoObra(Get<fw::TabSheet>("tshMaoObra")),
      tshDadosAdic(Get<fw::TabSheet>("tshDadosAdic")),
      tshObservacao(Get<fw::TabSheet>("tshObservacao")),
      tshFormaPgto(Get<fw::TabSheet>("tshFormaPgto")),
      pgcObservacao(Get<fw::PageControl>("pgcObservacao")),
      tshObsInt(Get<fw::TabSheet>("tshObsInt")),
      tshObsExt(Get<fw::TabSheet>("tshObsExt")),
      dbgItensOrca(Get<fw::DBGrid>("dbgItensOrca")),
      dbgTotalizacao(Get<fw::DBGrid>("dbgTotalizacao")),
      dbgOpcao(Get<fw::DBGrid>("dbgOpcao")),
      dbgMaoObra(Get<fw::DBGrid>("dbgMaoObra")),
      dbgSalaoOrca(Get<fw::DBGrid>("dbgSalaoOrca")),
      dbgObsInt(Get<fw::DBGrid>("dbgObsInt")),
      dbgPrazoPgClie(Get<fw::DBGrid>("dbgPrazoPgClie")),
      panPaiValores(Get<fw::Panel>("panPaiValores")),
      drgFormPgto(Get<fw::RadioGroup>("drgFormPgto")),
      speDiaFixo(Get<fw::SpinEdit>("speDiaFixo")),
      speParcela(Get<fw::SpinEdit>("speParcela")),
      sbtProcOrca(Get<fw::SpeedButton>("sbtProcOrca")),
      mnuProcOrca(Get<fw::MenuItem>("mnuProcOrca")),
      mnuItens(Get<fw::MenuItem>("mnuItens")),
      mnuMaoOBra(Get<fw::MenuItem>("mnuMaoOBra")),
      mnuDadosAdic(Get<fw::MenuItem>("mnuDadosAdic")),
      mnuObser(Get<fw::MenuItem>("mnuObser")),
      mnuFormaPgto(Get<fw::MenuItem>("mnuFormaPgto")),
      browsing_(std::make_unique<QuoteBrowsing>(*this)) {
  // Before the data source runs the state-change handler (HabilitaBotoes).
  items_ = std::make_unique<module::Items>(*this);
  labour_ = std::make_unique<module::Labour>(*this);
  totals_ = std::make_unique<module::Totals>(*this);
  payment_ = std::make_unique<module::PaymentTerms>(*this);
  discount_ = std::make_unique<module::Discount>(*this);
  observations_ = std::make_unique<module::Observations>(*this);
  halls_ = std::make_unique<module::Halls>(*this);
  // details_ is created just before RegisterDetailLists, so Details() is valid while the registry
  // runs.
  details_ = std::make_unique<DetailLists>();
  RegisterDetailLists();
  modes_ = std::make_unique<EditModes>(*this);
  enabling_ = std::make_unique<module::Enabling>(*this);
  siblings_ = std::make_unique<SiblingModules>(*this);
  dtsPadrao.SetDataSet(&cdsOrcaFesta);
  header_ = std::make_unique<HeaderChecks>(*this);
  additional_ = std::make_unique<AdditionalData>(*this);
  address_ = std::make_unique<ClientAddress>(*this);
  confirm_ = std::make_unique<Confirmation>(*this);
  // Wiring starts only once every subsystem exists. AnnounceNotBuiltActions comes last, so it
  // skips any button that Wire or WireItems already gave an OnClick.
  Wire();
  WireItems(*this, *items_);
  AnnounceNotBuiltActions(*this);
}

// Defaulted here, where the subsystem types are complete, so the unique_ptr members can destroy
// them.
TfrmOrcaFesta::~TfrmOrcaFesta() = default;

// Runs from laidOut_'s initializer, so it may use only members declared before laidOut_. The
// datasets, data sources and both maps qualify, and msgPadrao and dtsPadrao come from the base.
void TfrmOrcaFesta::DefineDataSets() {
  const fw::Messages& messages = msgPadrao;
  // Two callbacks: one turns a situation code into its text through msgPadrao, the other formats a
  // digit string with the mask of a person kind.
  DefineOrcaFestaFields(cdsOrcaFesta,
                        QuoteRecordTexts{[&messages](const std::string& code) { return fw::SituacaoTexto(messages, code); },
                                         [](const std::string& kind, const std::string& digits) {
                                           return fw::FormatMaskText(fw::PictPess(kind), digits);
                                         }});
  DefineParamOrcaFields(cdsParamOrca);
  DefineOperControleFields(cdsOperControle);
  DefineParamControleFields(cdsParamControle);
  DefineItemOrcaFields(cdsItemOrca);
  DefineItemOrcaAuxFields(cdsItemOrcaAux);
  DefineTotalizacaoFields(cdsTotalizacao);
  DefineOpcaoFields(cdsOpcao);
  DefineMaoObraFields(cdsMaoObra, true);
  DefineMaoObraFields(cdsMaoObraAux, false);
  DefineSalaoEvenFields(cdsSalaoEven);
  DefineSalaoEvenFields(cdsSalaoEvenAux);
  DefinePesqSalaoVuzFields(cdsPesqSalaoVuz);
  DefinePrazoPgtoFields(cdsPrazoPgto);
  DefinePrazoPgtoFields(cdsCancOperPrazoPgto);
  DefineObsIntFields(cdsObsInt);
  DefineObsExtFields(cdsObsExt);
  DefineEndeNovoClieFields(cdsEndeNovoClie);
  DefineEndeNovoClieFields(cdsEndeNovoClieAux);
  DefineInteclieOrevFields(cdsInteclieOrev);
  DefineCalcCustoFields(cdsCalcCusto);
  DefineLogAltItFields(cdsLogAltIt);
  DefineCursoFields(cdsCurso);
  // Five lists share one two-column builder and differ only in the captions. cdsBloqInc also gets
  // a hidden one-character IDBLOQINC field.
  DefineProductListFields(cdsErroProd, "Código", "Nome");
  DefineProductListFields(cdsErro, "Código", "Nome");
  DefineProductListFields(cdsPrecoZero, "Código", "Nome do Produto");
  DefineProductListFields(cdsMaoObraZero, "Mão de Obra", "Descrição da Mão de Obra");
  DefineProductListFields(cdsBloqInc, "Código do produto", "Nome do produto");
  cdsBloqInc.AddField("IDBLOQINC", FieldType::String, 1).Visible = false;
  DefineCustoPesqProdFields(cdsCustoPesqProd);
  // cdsDepto, cdsVerifDtEvenOrc and cdsCtFixo take the fields of the packets they load.

  for (fw::ClientDataSet* cds :
       {&cdsOrcaFesta, &cdsParamOrca, &cdsOperControle, &cdsParamControle, &cdsItemOrca, &cdsItemOrcaAux,
        &cdsTotalizacao, &cdsOpcao, &cdsMaoObra, &cdsMaoObraAux, &cdsSalaoEven, &cdsSalaoEvenAux, &cdsPesqSalaoVuz,
        &cdsPrazoPgto, &cdsObsInt, &cdsObsExt, &cdsEndeNovoClie, &cdsEndeNovoClieAux, &cdsInteclieOrev,
        &cdsCalcCusto, &cdsDepto, &cdsVerifDtEvenOrc, &cdsCtFixo, &cdsLogAltIt, &cdsCurso, &cdsErroProd, &cdsErro,
        &cdsPrecoZero, &cdsMaoObraZero, &cdsCustoPesqProd, &cdsBloqInc, &cdsCancOperPrazoPgto}) {
    // Keyed by the name each member was built with. cdsDepto, cdsVerifDtEvenOrc and cdsCtFixo are
    // indexed even though they have no fields yet.
    dataSets_[cds->Name()] = cds;
  }
  // dtsPadrao belongs to the base class but is registered too, so Source("dtsPadrao") finds it.
  for (fw::DataSource* dts : {&dtsPadrao, &dtsItemOrca, &dtsTotalizacao, &dtsOpcao, &dtsMaoObra, &dtsSalaoEven,
                              &dtsPesqSalaoVuz, &dtsPrazoPgto, &dtsObsInt, &dtsObsExt, &dtsEndeNovoClie,
                              &dtsInteclieOrev}) {
    sources_[dts->Name()] = dts;
  }
}

fw::LookupSource& TfrmOrcaFesta::Lookups() const { return fw::AppContext::Current().Lookups(); }

// A misspelled name throws ComponentError at the call instead of yielding null.
fw::ClientDataSet& TfrmOrcaFesta::DataSet(const std::string& name) const {
  auto it = dataSets_.find(name);
  if (it == dataSets_.end()) throw fw::ComponentError("TfrmOrcaFesta has no dataset " + name);
  return *it->second;
}

fw::DataSource& TfrmOrcaFesta::Source(const std::string& name) const {
  auto it = sources_.find(name);
  if (it == sources_.end()) throw fw::ComponentError("TfrmOrcaFesta has no data source " + name);
  return *it->second;
}

// Rejects any name already present, built-in ones included, so an extra never hides a member
// dataset. Each extra lives in its own unique_ptr, so its address stays put when the vector grows,
// while the map keeps the raw pointer.
fw::ClientDataSet& TfrmOrcaFesta::AddDataSet(const std::string& name) {
  if (dataSets_.count(name)) throw fw::ComponentError("TfrmOrcaFesta already has a dataset " + name);
  extraDataSets_.push_back(std::make_unique<fw::ClientDataSet>(name));
  dataSets_[name] = extraDataSets_.back().get();
  return *extraDataSets_.back();
}

fw::DataSource& TfrmOrcaFesta::AddDataSource(const std::string& name, fw::ClientDataSet* dataSet) {
  if (sources_.count(name)) throw fw::ComponentError("TfrmOrcaFesta already has a data source " + name);
  extraSources_.push_back(std::make_unique<fw::DataSource>(name, dataSet));
  sources_[name] = extraSources_.back().get();
  return *extraSources_.back();
}

// Insert counts as well as Edit, so a new, unsaved quote counts as being edited. Browse and every
// other state give false.
bool TfrmOrcaFesta::QuoteEditing() const {
  const fw::DataSetState state = cdsOrcaFesta.State();
  return state == fw::DataSetState::Edit || state == fw::DataSetState::Insert;
}

void TfrmOrcaFesta::LoadElement(fw::ClientDataSet& dataSet, const Variant& element) { dataSet.SetData(element); }

}  // namespace qev::module
