// Before-post of the quote: its checks in their fixed order and the columns
// completed from the screen.
#include <cctype>

#include "core/decimal.h"
#include "framework/controls/check_box.h"
#include "framework/controls/date_edit_plus.h"
#include "framework/controls/label.h"
#include "framework/controls/mask_edit.h"
#include "framework/controls/number_edit.h"
#include "framework/events/handler_guard.h"
#include "framework/login/login_context.h"
#include "framework/routines/mens_erro.h"
#include "framework/routines/strings.h"
#include "module/header/additional_data.h"
#include "module/header/client_address.h"
#include "module/header/header_checks.h"
#include "module/header/header_time.h"
#include "module/items/items.h"
#include "module/money/labour.h"
#include "module/money/payment_terms.h"
#include "module/quote/browsing.h"
#include "module/quote/confirmation.h"
#include "module/quote/hour_text.h"
#include "module/shell/orca_festa_form.h"

namespace qev::module {

namespace {

// Fills the quote record from the screen just before cdsOrcaFesta is posted.
// cdsOrcaFestaBeforePost runs the header checks and the payment-form checks first, then writes
// screen values into the quote's columns. ChildDuration runs before the duration column is
// written, and the client, payment and hall helpers run in that order. EventDateTime joins a date
// with an HHMM text. The helpers in the anonymous namespace turn zero dates into nulls and keep
// the fixed-day inputs within their limits.
Variant DateOrNull(DateTime date) { return date.IsZero() ? Variant() : Variant(date); }

// Digits "HH" and "MM" of an HHMM text; false when they are not digits.
bool HourAndMinute(const std::string& hhmm, int& hour, int& minute) {
  // Only exactly four characters are parsed: "930" or "09:30" returns false and leaves hour and
  // minute as they were.
  if (hhmm.size() != 4) return false;
  for (char c : hhmm) {
    // The cast to unsigned char keeps std::isdigit defined for characters with the high bit set.
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  // All four characters are digits at this point, so std::stoi cannot throw. For example, "0930"
  // gives hour 9 and minute 30.
  hour = std::stoi(hhmm.substr(0, 2));
  minute = std::stoi(hhmm.substr(2, 2));
  return true;
}

// The day of a fixed-day payment and its installment count, within their limits.
int FixedDay(int day) { return day > 31 ? 31 : (day <= 0 ? 1 : day); }
// AtLeastOne(0) and AtLeastOne(-3) give 1, and 4 stays 4. FixedDay beside it maps 40 to 31 and 0
// to 1.
int AtLeastOne(int count) { return count <= 0 ? 1 : count; }

}  // namespace

// A zero date comes back unchanged, so DateOrNull can still turn it into null. Otherwise the time
// part is dropped first, so no earlier time survives. The date with "1430" gives 14:30, "0000"
// gives 00:00:01, and "" or "14h" gives the date at midnight.
DateTime Confirmation::EventDateTime(DateTime date, const std::string& hhmm) {
  if (date.IsZero()) return date;
  date = date.DatePart();
  if (fw::EmptyString(hhmm)) return date;
  // A midnight event keeps a time part.
  if (hhmm == "0000") return date.WithTime(0, 0, 1);
  int hour = 0, minute = 0;
  // A malformed hour text falls back to the bare date instead of failing the post.
  if (!HourAndMinute(hhmm, hour, minute)) return date;
  return date.WithTime(hour, minute);
}

// The checks run before any column is written. ChildDuration comes before QTHREVENTO is taken from
// medDuracao, so its duration rule is applied before that value is stored.
void Confirmation::cdsOrcaFestaBeforePost() {
  RecordChecks();
  PaymentFormChecks();

  fw::ClientDataSet& quote = f.cdsOrcaFesta;
  const std::string number = f.Get<fw::MaskEdit>("medNrOrcamento").Text();
  // The typed quote number goes into both NRORCAEVENTO and CDALTEORCEVE.
  quote.FieldByName("NRORCAEVENTO").SetValue(number);
  quote.FieldByName("CDALTEORCEVE").SetValue(number);
  quote.FieldByName("DTEVENTO").SetValue(
      DateOrNull(EventDateTime(f.Get<fw::DateEditPlus>("depData").GetDate(), f.Get<fw::MaskEdit>("medHora").Text())));
  ChildDuration();
  quote.FieldByName("QTHREVENTO").SetValue(StTimeToReal(f.Get<fw::MaskEdit>("medDuracao").Text()));
  quote.FieldByName("HORAINISERV").SetValue(StTimeToReal(f.Get<fw::MaskEdit>("medIniServico").Text()));
  quote.FieldByName("DTCONCLCURSO").SetValue(DateOrNull(f.Get<fw::DateEditPlus>("depDtConclCurso").GetDate()));
  quote.FieldByName("DTVALIORCEVE").SetValue(DateOrNull(f.Get<fw::DateEditPlus>("depDataValidade").GetDate()));
  // Every post stamps the logged-in operator into CDOPEJUSTORC.
  quote.FieldByName("CDOPEJUSTORC").SetValue(fw::Login().Operador);
  ClientColumns();

  // IDTPORCAEVEN is set to "O" on every post, whatever it held before.
  quote.FieldByName("IDTPORCAEVEN").SetValue("O");
  if (fw::EmptyString(quote.FieldByName("CDSALAOEVEN").AsString())) quote.FieldByName("VRSALAORCEVE").Clear();
  // Combo positions 0, 1 and 2 map to "T", "C" and "P". Any other index, including -1 for no
  // selection, leaves IDENDENTOREV as it was.
  static const char* const kAddressKinds[] = {"T", "C", "P"};
  const int source = f.Get<fw::ComboBox>("cbbEndeCliente").ItemIndex();
  if (source >= 0 && source <= 2) quote.FieldByName("IDENDENTOREV").SetValue(kAddressKinds[source]);
  PaymentColumns();
  // HallValue writes VRSALAORCEVE unconditionally, after the clearing above.
  HallValue();

  // Null adult and child counts and a null VRPEREALOREV are posted as 0.0 instead of null.
  for (const char* column : {"QTADULORCEVE", "QTCRIAORCEVE", "VRPEREALOREV"}) {
    if (quote.FieldByName(column).IsNull()) quote.FieldByName(column).SetValue(0.0);
  }
  quote.FieldByName("VRCONVEXTCRI").SetValue(f.Get<fw::NumberEdit>("nedVrConvExtCri").GetNumber());
  quote.FieldByName("VRCONVEXTADU").SetValue(f.Get<fw::NumberEdit>("nedVrConvExtAdu").GetNumber());
  // Address columns that fw::EmptyString reports as empty are rewritten with an empty std::string.
  for (const char* column : {"DSENDENTOREV", "SGESTADO", "DSCOMPENDORCEVE", "DSREFENDOREV"}) {
    if (fw::EmptyString(quote.FieldByName(column).AsString())) quote.FieldByName(column).SetValue(std::string());
  }
}

// The checks run in this fixed order. Most of them get true, Vd_Bairro gets false, and
// Vd_NrDiasAltConv, Vd_Escola and Vd_Curso take no argument. The item base-price check runs only
// when cdsParamOrca's IDORIGPRUNITORE is "P".
void Confirmation::RecordChecks() {
  module::HeaderChecks& header = f.Header();
  ClientAddress& address = f.Address();
  AdditionalData& additional = f.Additional();
  header.Vd_DataValidade(true);
  header.Vd_Vendedor(true);
  header.Vd_CdTipoRece(true);
  header.Vd_Cliente(true);
  header.Vd_TipoEvento(true);
  f.Items().Vd_NrConvidados(true);
  header.Vd_NrDiasAltConv();
  header.Vd_TipoServico(true);
  if (f.cdsParamOrca.FieldByName("IDORIGPRUNITORE").AsString() == "P") f.Items().Vd_PrecoBase(true);
  f.Labour().Vd_PreBaseMO(true);
  address.Vd_Pais(true);
  address.Vd_Estado(true);
  address.Vd_Municipio(true);
  address.Vd_Bairro(false);
  additional.Vd_Escola();
  additional.Vd_Curso();
}

// Payment by a payment form: its installments are checked.
void Confirmation::PaymentFormChecks() {
  // Nothing is checked unless radio item 2 of drgFormPgto is chosen and the quote is in edit.
  if (f.drgFormPgto.ItemIndex() != 2 || !f.QuoteEditing()) return;
  // The installments are fetched from the server only when cdsPrazoPgto is closed or empty, so
  // rows already loaded are not reloaded.
  if (!f.cdsPrazoPgto.Active() || f.cdsPrazoPgto.IsEmpty()) f.Browsing().GetPrazoPgto();
  f.PaymentTerms().Vd_FormaPgto(true);
  f.PaymentTerms().Vd_VerifPrazo();
}

// A child quote on its main quote's event date lasts as long as the main quote.
void Confirmation::ChildDuration() {
  fw::ClientDataSet& quote = f.cdsOrcaFesta;
  fw::MaskEdit& required = f.Get<fw::MaskEdit>("medVerifDuracao");
  // medVerifDuracao is cleared first, without notification, so a required duration from an earlier
  // check never lingers when the rule does not apply.
  required.SetText("", fw::Notify::No);
  fw::ClientDataSet& main = f.cdsVerifDtEvenOrc;
  // The rule skips the main quote (sequence "00") and any quote whose IDSITUORCEVE is not "1".
  if (quote.FieldByName("NRSEQORCAEVE").AsString() == "00" || quote.FieldByName("IDSITUORCEVE").AsString() != "1") {
    return;
  }
  // cdsVerifDtEvenOrc must be open, must hold rows, and must carry both DTEVENTO and QTHREVENTO.
  // Otherwise nothing is compared.
  if (!main.Active() || main.IsEmpty() || !main.FindField("DTEVENTO") || !main.FindField("QTHREVENTO")) return;
  const DateTime mainDate = main.FieldByName("DTEVENTO").AsDateTime();
  const DateTime date = f.Get<fw::DateEditPlus>("depData").GetDate();
  // Only the date parts are compared, so different start hours on the same day still count as the
  // same day.
  if (mainDate.IsZero() || date.IsZero() || mainDate.DatePart() != date.DatePart()) return;

  const std::string hours = formataHoraMin(main.FieldByName("QTHREVENTO").AsFloat());
  required.SetText(hours, fw::Notify::No);
  fw::MaskEdit& duration = f.Get<fw::MaskEdit>("medDuracao");
  // The comparison is on text: when medDuracao already shows the main quote's HHMM, no page change
  // or message follows.
  if (duration.Text() == hours) return;
  f.ShowPage(f.tshFormulario);
  {
    // depData's OnExit stays detached only until the closing brace, so enabling and focusing the
    // duration here does not run the date's exit handling.
    fw::DetachHandler keep(f.Get<fw::DateEditPlus>("depData").OnExit);
    if (!duration.Enabled()) {
      duration.SetEnabled(true);
      f.Get<fw::Label>("lblDuracao").SetEnabled(true);
    }
    // The duration is reachable even where the header is closed to the
    // child's other event fields, which stay disabled on their own.
    for (fw::Control* box = duration.Parent(); box && box != &f.tshFormulario; box = box->Parent()) {
      if (!box->Enabled()) box->SetEnabled(true);
    }
    if (duration.CanFocus()) f.FocusControl(duration);
  }
  // The message shows the hours as HH:MM. For example, "0230" is shown as "02:30".
  fw::MensErro(fw::Format(f.Msg("Erro_Duracao"), {hours.substr(0, 2) + ":" + hours.substr(2, 2)}), true);
}

// The asterisk fills the client column that does not apply.
void Confirmation::ClientColumns() {
  fw::ClientDataSet& quote = f.cdsOrcaFesta;
  // Only one of NMCLIEORCEVE and CDCLIENTE is given the asterisk. The other column keeps what the
  // screen put there.
  if (f.Get<fw::RadioButton>("rbtClieJaCad").Checked()) {
    quote.FieldByName("IDSITCLIOREV").SetValue("C");
    quote.FieldByName("NMCLIEORCEVE").SetValue("*");
  } else {
    quote.FieldByName("IDSITCLIOREV").SetValue("N");
    quote.FieldByName("CDCLIENTE").SetValue("*");
  }
}

// Payment kinds: none ("X" or empty) is stored as "E"; a fixed day keeps its
// day (1 to 31) and installment count (at least 1); a payment form stays.
void Confirmation::PaymentColumns() {
  fw::ClientDataSet& quote = f.cdsOrcaFesta;
  fw::Field& kind = quote.FieldByName("IDTPFORMPGTOREV");
  // The value is trimmed first, so " X " counts as "X". Any kind other than "X", empty or "F"
  // leaves every payment column untouched.
  const std::string value = fw::Trim(kind.AsString());
  if (value == "X" || value.empty()) {
    kind.SetValue("E");
    quote.FieldByName("CDFORMPGTO").Clear();
  } else if (value == "F") {
    // An empty spin text is set to 1 before Value is read, so a cleared box posts 1.
    for (fw::SpinEdit* spin : {&f.speDiaFixo, &f.speParcela}) {
      if (fw::EmptyString(spin->Text())) spin->SetValue(1);
    }
    // For example, a day of 35 is stored as 31 and a day of 0 as 1. An installment count of 0 is
    // stored as 1. Both are stored as doubles.
    quote.FieldByName("NRDIAPGTOREV").SetValue(static_cast<double>(FixedDay(f.speDiaFixo.Value())));
    quote.FieldByName("QTPARCPGTOREV").SetValue(static_cast<double>(AtLeastOne(f.speParcela.Value())));
    quote.FieldByName("CDFORMPGTO").Clear();
  }
}

// The hall value is the sum of the quote's halls. A child quote whose list
// still holds its main quote's halls is charged nothing: they are the main's.
void Confirmation::HallValue() {
  // A closed hall list gives 0. For example, a main quote with halls of 100.00 and 50.555 gets
  // their sum rounded to two decimals. A child quote whose list holds a row with its own branch
  // and number and sequence "00" gets 0, whatever the other rows hold.
  fw::ClientDataSet& quote = f.cdsOrcaFesta;
  fw::ClientDataSet& halls = f.cdsSalaoEven;
  double sum = 0;
  if (halls.Active()) {
    fw::Field& branch = halls.FieldByName("CDFILIAL");
    fw::Field& number = halls.FieldByName("NRORCAEVENTO");
    fw::Field& sequence = halls.FieldByName("NRSEQORCAEVE");
    fw::Field& value = halls.FieldByName("VRCOBAGENSALAO");
    const bool child = quote.FieldByName("NRSEQORCAEVE").AsString() != "00";
    const std::string quoteBranch = quote.FieldByName("CDFILIAL").AsString();
    const std::string quoteNumber = quote.FieldByName("NRORCAEVENTO").AsString();
    bool mainHalls = false;
    // Rows are read by record number through RowValue, starting at 1, so the cursor of
    // cdsSalaoEven is not moved.
    for (int recNo = 1; recNo <= halls.RecordCount(); ++recNo) {
      if (child && halls.RowValue(recNo, branch).AsString() == quoteBranch &&
          halls.RowValue(recNo, number).AsString() == quoteNumber &&
          halls.RowValue(recNo, sequence).AsString() == "00") {
        mainHalls = true;
      }
      sum += halls.RowValue(recNo, value).AsFloat();
    }
    if (mainHalls) sum = 0;
  }
  quote.FieldByName("VRSALAORCEVE").SetValue(RoundDec(sum, 2));
}

}  // namespace qev::module
