// The header page (tshFormulario): quote, seller, receipt type, client,
// interlocutor, title, event, date and hour, service, guests, deposit,
// extra invitations and realized percentage.
#include "module/shell/layout.h"

namespace qev::module::layout {

namespace {

// Builds the header tab of the quote screen from framed groups, with each helper laying out one
// band of controls on the page it is given. Most edits are bound through Bound to fields of
// f.dtsPadrao. The date, hour and number edits made with Put are not bound here. Lookup pairs a
// code edit with a search button and the message shown when nothing is registered, and NameBox
// adds the description box beside it. BuildHeaderPage calls the band helpers from top to bottom
// and keeps no state of its own.
void QuoteGroup(TfrmOrcaFesta& f, fw::Control& page) {
  auto& g = Group(f, "grbOrcamento", page, "Orçamento", 8, 4, 984, 48);
  auto& number = Put<fw::MaskEdit>(f, "medNrOrcamento", g, 96, 18, 84, kEditHeight);
  // The quote number is for display only: it is read-only and Tab passes it by, so it can't be
  // typed over.
  number.ReadOnly = true;
  number.TabStop = false;
  Caption(f, "lblNrOrcamento", g, "Nr. Orçamento", 8, 22, 84, &number);
  auto& seq = Bound(f, "dbeSeq", g, f.dtsPadrao, "NRSEQORCAEVE", 220, 18, 28);
  Caption(f, "lblSeq", g, "Seq.", 190, 22, 28, &seq);
  auto& validity = Put<fw::DateEditPlus>(f, "depDataValidade", g, 330, 18, 90, kEditHeight);
  Caption(f, "lblDataValidade", g, "Validade", 274, 22, 52, &validity);
  auto& typist = NameBox(f, "edtDigitador", g, 520, 18, 250);
  Caption(f, "lblDigitador", g, "Digitador", 460, 22, 56, &typist);
}

void SellerGroups(TfrmOrcaFesta& f, fw::Control& page) {
  auto& g = Group(f, "grbVendedor", page, "Vendedor", 8, 56, 600, 72);
  auto& seller = Bound(f, "dbeVendedor", g, f.dtsPadrao, "CDVENDEDOR", 80, 16, 44);
  Caption(f, "lblVendedor", g, "Vendedor", 8, 20, 68, &seller);
  Lookup(f, "btnVend", g, seller, "Vendedor", "Não há vendedor cadastrado.", 126, 16);
  NameBox(f, "edtVendedor", g, 150, 16, 440);
  auto& supervisor = Bound(f, "dbeSupervisor", g, f.dtsPadrao, "CDSUPVENDEDOR", 80, 42, 44);
  Caption(f, "lblSupervisor", g, "Supervisor", 8, 46, 68, &supervisor);
  // The supervisor name comes from NMFANSUP and is taken out of the tab order, as the manager name
  // is below.
  Bound(f, "dbeNmSupervisor", g, f.dtsPadrao, "NMFANSUP", 126, 42, 170).TabStop = false;
  auto& manager = Bound(f, "dbeGerente", g, f.dtsPadrao, "CDGERVENDEDOR", 356, 42, 44);
  Caption(f, "lblGerente", g, "Gerente", 304, 46, 48, &manager);
  Bound(f, "dbeNmGerente", g, f.dtsPadrao, "NMFANGER", 402, 42, 188).TabStop = false;
  // The supervisor and manager codes are fetched back by name through f.Get and removed from the
  // tab order. This relies on Bound registering each edit under the name it was given. Of the
  // bound edits in this group, only the seller code keeps whatever tab stop Bound gave it.
  for (const char* name : {"dbeSupervisor", "dbeGerente"}) f.Get<fw::DBEdit>(name).TabStop = false;

  auto& r = Group(f, "grbTipoRece", page, "Tipo de Recebimento", 616, 56, 376, 72);
  auto& receipt = Bound(f, "dbeCdTipoRece", r, f.dtsPadrao, "CDTPRECEOREV", 8, 28, 32);
  Lookup(f, "btnTipoRece", r, receipt, "Tipo de Recebimento do Orçamento", "Não há tipo de recebimento cadastrado.",
         42, 28);
  NameBox(f, "edtNmTipoRece", r, 66, 28, 300);
}

void ClientGroups(TfrmOrcaFesta& f, fw::Control& page) {
  auto& g = Group(f, "grbCliente", page, "Cliente", 8, 132, 600, 96);
  // Both radio buttons sit in group g. One stands for the registered-client row below
  // (grbClieJaCad), the other for the free-text name dbeNovoClie at top 70. Neither is checked
  // here.
  auto& registered = Put<fw::RadioButton>(f, "rbtClieJaCad", g, 8, 18, 150, 17);
  registered.SetCaption("Cliente já cadastrado");
  auto& unregistered = Put<fw::RadioButton>(f, "rbtNovoClie", g, 170, 18, 120, 17);
  unregistered.SetCaption("Novo Cliente");
  // This inner group has no caption and gathers the client code (NRINSJURCLIE), its lookup and its
  // name into one control under the radio buttons.
  auto& known = Group(f, "grbClieJaCad", g, "", 8, 38, 584, 28);
  auto& client = Bound(f, "dbeCliente", known, f.dtsPadrao, "NRINSJURCLIE", 4, 4, 140);
  Lookup(f, "btnCliente", known, client, "Cliente", "Não há cliente cadastrado.", 146, 4);
  NameBox(f, "edtCliente", known, 170, 4, 408);
  auto& name = Bound(f, "dbeNovoClie", g, f.dtsPadrao, "NMCLIEORCEVE", 100, 70, 492);
  Caption(f, "lblNovoClie", g, "Novo Cliente", 8, 74, 88, &name);

  auto& i = Group(f, "grbInterlocutor", page, "Interlocutor", 616, 132, 376, 96);
  // The caption sits below the group's frame line, the code below it.
  auto& contact = Bound(f, "dbeCdInterlocutor", i, f.dtsPadrao, "CDINTECLIE", 8, 36, 32);
  // Unlike the other search buttons, this one is a plain Tool and gets no empty-list message here.
  Tool(f, "btnInterlocutor", i, "Interlocutor", 42, 36).SetCaption("...");  // the hint names it
  NameBox(f, "edtNmInterlocutor", i, 66, 36, 300);
  Caption(f, "lblInterlocutor", i, "Código", 8, 20, 60, &contact);

  // The title group spans the full width, from 8 to 992, and holds one edit bound to DSTITUORCEVE.
  auto& t = Group(f, "grbTitulo", page, "Título do Orçamento", 8, 232, 984, 44);
  Bound(f, "dbeTitulo", t, f.dtsPadrao, "DSTITUORCEVE", 8, 16, 968);
}

void EventGroups(TfrmOrcaFesta& f, fw::Control& page) {
  auto& e = Group(f, "grbTipoEvento", page, "Evento", 8, 280, 490, 72);
  auto& type = Bound(f, "dbeTipoEvento", e, f.dtsPadrao, "CDTIPOEVENTO", 100, 16, 36);
  Caption(f, "lblEvento", e, "Tipo de Evento", 8, 20, 88, &type);
  Lookup(f, "btnTipoEven", e, type, "Tipo de Evento", "Não há tipo de evento cadastrado.", 138, 16);
  NameBox(f, "edtTipoEvento", e, 162, 16, 318);
  auto& days = Bound(f, "edtNrDias", e, f.dtsPadrao, "NRDIASALTCONVORE", 220, 44, 40);
  // The long caption needs its 210 width, which ends at 218 (8 + 210), just before the days edit
  // at 220.
  Caption(f, "lblNrDias", e, "Nr. de dias para Alterar Convidados", 8, 48, 210, &days);

  auto& d = Group(f, "grbDataHora", page, "Data e Hora", 506, 280, 486, 72);
  auto& date = Put<fw::DateEditPlus>(f, "depData", d, 100, 16, 100, kEditHeight);
  date.ShowWeekDay = true;
  Caption(f, "lblDataEvento", d, "Data do Evento", 8, 20, 88, &date);
  // Hour, duration and service start are unbound HourEdit controls. Duration and start share the
  // second row at top 44.
  auto& hour = HourEdit(f, "medHora", d, 250, 16);
  Caption(f, "lblHoraEvento", d, "Hora", 214, 20, 32, &hour);
  auto& duration = HourEdit(f, "medDuracao", d, 100, 44);
  Caption(f, "lblDuracao", d, "Duração", 8, 48, 88, &duration);
  auto& start = HourEdit(f, "medIniServico", d, 306, 44);
  Caption(f, "lblIniServico", d, "Início dos Serviços", 190, 48, 112, &start);

  auto& s = Group(f, "grbTipoServ", page, "Serviço", 8, 356, 490, 44);
  auto& service = Bound(f, "dbeTipoServ", s, f.dtsPadrao, "CDTPSERVEVEN", 100, 16, 36);
  Caption(f, "lblServico", s, "Tipo de Serviço", 8, 20, 88, &service);
  Lookup(f, "BtnPesquisa2", s, service, "Tipo de Serviço", "Não há tipo de serviço cadastrado.", 138, 16);
  NameBox(f, "edtTipoServ", s, 162, 16, 318);
}

void GuestGroups(TfrmOrcaFesta& f, fw::Control& page) {
  auto& g = Group(f, "grbConvidados", page, "Convidados", 506, 356, 486, 44);
  // Guests, adults and children are three separate bound fields, and nothing in this layout adds
  // adults and children into the guest count.
  auto& guests = Bound(f, "dbeNrConvidados", g, f.dtsPadrao, "QTCONVORCEVE", 100, 16, 60);
  Caption(f, "lblConvidados", g, "Nr. Convidados", 8, 20, 88, &guests);
  auto& adults = Bound(f, "dbeAdultos", g, f.dtsPadrao, "QTADULORCEVE", 220, 16, 60);
  Caption(f, "lblAdultos", g, "Adultos", 170, 20, 46, &adults);
  auto& children = Bound(f, "dbeCriancas", g, f.dtsPadrao, "QTCRIAORCEVE", 350, 16, 60);
  Caption(f, "lblCriancas", g, "Crianças", 290, 20, 56, &children);

  auto& c = Group(f, "grbCaucao", page, "Caução", 8, 404, 330, 44);
  auto& unit = Bound(f, "dbeVrUnitConv", c, f.dtsPadrao, "VRUNITCONVEVE", 140, 16, 80);
  Caption(f, "lblVrUnitConv", c, "Vr. Unit. do Convidado", 8, 20, 128, &unit);
  // The deposit total has no caption of its own and sits just right of the unit value (226 = 140 +
  // 80 + 6).
  Total(f, "nedTotalConv", c, 226, 16, 96);

  auto& x = Group(f, "grbVrConvExtr", page, "Valor do Convite Extra", 346, 404, 330, 44);
  auto& adult = Put<fw::NumberEdit>(f, "nedVrConvExtAdu", x, 60, 16, 90, kEditHeight);
  Caption(f, "lblVrConvExtAdu", x, "Adulto", 8, 20, 48, &adult);
  auto& child = Put<fw::NumberEdit>(f, "nedVrConvExtCri", x, 220, 16, 90, kEditHeight);
  Caption(f, "lblVrConvExtCri", x, "Criança", 164, 20, 52, &child);

  auto& r = Group(f, "grbRealizado", page, "Realizado", 684, 404, 140, 44);
  auto& realized = Bound(f, "dbeRealizado", r, f.dtsPadrao, "VRPEREALOREV", 70, 16, 60);
  // Realized percentage and the number of contracting parties are both limited to 10 characters of
  // input.
  realized.MaxLength = 10;
  Caption(f, "lblRealizado", r, "% Realizado", 8, 20, 60, &realized);
  // The contracting-parties edit sits directly on the page, not in a group, to the right of the
  // Realized group (684 + 140 = 824, with its caption at 832).
  auto& parties = Bound(f, "dbeContratantes", page, f.dtsPadrao, "QTCONTRATANTE", 912, 420, 72);
  parties.MaxLength = 10;
  Caption(f, "lblContratantes", page, "Contratantes", 832, 424, 76, &parties);

  // Working edits the confirmation reads; never shown.
  auto& count = Put<fw::Edit>(f, "edtQtContratantes", page, 0, 0, 0, kEditHeight);
  count.SetVisible(false);
  // This hidden duration edit is a second HourEdit besides medDuracao, placed at the page origin.
  auto& mainDuration = HourEdit(f, "medVerifDuracao", page, 0, 0);
  mainDuration.SetVisible(false);
}

}  // namespace

// Bands stack with a 4 gap. The quote group ends at 4 + 48 = 52, before the sellers at 56. The
// sellers end at 56 + 72 = 128, before the clients at 132. The title follows at 232, the event at
// 280, service and guests at 356, and deposit at 404. Left groups run from 8 to 608 and right ones
// from 616 to 992, the same right edge as the full-width groups (8 + 984).
void BuildHeaderPage(TfrmOrcaFesta& f) {
  fw::TabSheet& page = f.tshFormulario;
  QuoteGroup(f, page);
  SellerGroups(f, page);
  ClientGroups(f, page);
  EventGroups(f, page);
  GuestGroups(f, page);
}

}  // namespace qev::module::layout
