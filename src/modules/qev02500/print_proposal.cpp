/*
 * Prints a quote's proposal to a PDF. LoadProposal calls the server module, fills one dataset per
 * returned packet and hands them to BuildProposal together with the issuing branch.
 * ImprimeProposta then asks where to save the file, through a Qt file dialog or the Ui's text
 * prompt. It renders the PDF and tries to open it in the system's viewer. A cancelled choice
 * aborts the operation, and a render failure is reported with its reason.
 */
#include "modules/common/module_connection.h"
#include "modules/qev02500/print_proposal.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QUrl>

#include "framework/dataset/client_data_set.h"
#include "framework/events/abort.h"
#include "framework/login/login_context.h"
#include "framework/messages/messages.h"
#include "framework/net/net_connection.h"
#include "framework/routines/mens_erro.h"
#include "framework/routines/strings.h"
#include "framework/ui/app_context.h"
#include "framework/ui/busy_animation.h"
#include "framework/ui/ui.h"
#include "modules/qev02500/proposal_pdf.h"

namespace qev::modules {

namespace {

// These are positions in the server's result and must follow the order in which it returns the
// packets: quote, items, labour, halls, installments, external observation, issuing branch.
enum PropostaElement : size_t { kQuote, kItems, kLabour, kHalls, kInstallments, kObservation, kIssuer };

constexpr const char* kServerModule = "QEV02500.rdmImpOrca";

// "12345678000195" → "12.345.678/0001-95"; other texts as they are.
std::string TaxNumberText(const std::string& number) {
  // Only exactly 14 digits are formatted; "1234567800019" (13 digits) or any text containing a dot
  // comes back unchanged.
  if (number.size() != 14 || number.find_first_not_of("0123456789") != std::string::npos) return number;
  return number.substr(0, 2) + "." + number.substr(2, 3) + "." + number.substr(5, 3) + "/" + number.substr(8, 4) + "-" +
         number.substr(12);
}

ProposalIssuer IssuerOf(fw::ClientDataSet& branch) {
  // Without a branch packet, the issuer carries only the session's branch name and leaves the
  // other fields empty.
  if (!branch.Active() || branch.IsEmpty()) return {fw::Login().NomeFiliProc, {}, {}, {}, {}};
  auto text = [&](const char* f) { return branch.FieldByName(f).AsString(); };
  std::string address = text("DSENDEFILI");
  // Empty parts are skipped, so no dash is left dangling. With street "Rua A", an empty district
  // and town "Campinas", the address is "Rua A – Campinas", then "/SP" is appended if a state is
  // set.
  for (const std::string& part : {text("NMBAIRRO"), text("NMMUNICIPIO")}) {
    if (!part.empty()) address += (address.empty() ? "" : " – ") + part;
  }
  if (!text("SGESTADO").empty()) address += "/" + text("SGESTADO");
  return {text("NMFILIAL"), text("NMRAZSOCFILI"), TaxNumberText(text("NRINSJURFILI")), address, text("NRTELEFILI")};
}

// Where the user wants the file: the desktop's save dialog in the graphical
// client, else the Ui's text prompt (headless runs).
std::optional<std::string> ChooseFile(const fw::Messages& texts, const std::string& suggested) {
  // Only a widgets application can show QFileDialog; a plain GUI or core application falls through
  // to the text prompt.
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
    const QString file = QFileDialog::getSaveFileName(nullptr, QString::fromStdString(texts.Msg("CAPTION")),
                                                      QString::fromStdString(suggested),
                                                      QString::fromStdString(texts.Msg("FILTRO_PDF")));
    // An empty name means the user cancelled the dialog.
    if (file.isEmpty()) return std::nullopt;
    return file.toStdString();
  }
  auto file = fw::CurrentUi().InputText(texts.Msg("CAPTION"), texts.Msg("SALVAR_EM"), suggested);
  // A blank or whitespace-only answer counts as a cancel, and the trimmed path is what gets
  // returned.
  if (!file || fw::Trim(*file).empty()) return std::nullopt;
  return fw::Trim(*file);
}

std::string SuggestedFile(const fw::Messages& texts, const ImpOrcaKey& key) {
  QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // Falls back to the home directory when no usable documents folder exists.
  if (dir.isEmpty() || !QDir(dir).exists()) dir = QDir::homePath();
  return QDir(dir).filePath(QString::fromStdString(fw::Format(texts.Msg("ARQUIVO"), {key.number, key.sequence})))
      .toStdString();
}

}  // namespace

Proposal LoadProposal(const ImpOrcaKey& key) {
  fw::NetConnection connection;
  Connect(connection, kServerModule);
  Variant result;
  {
    // The busy animation is scoped to cover only the server call.
    fw::BusyAnimation busy;
    result = connection.Call("GetPropostaOrca", {key.number, key.sequence});
  }
  fw::ClientDataSet quote{"cdsOrcaFesta"}, items{"cdsItemOrca"}, labour{"cdsMaoObra"}, halls{"cdsSalaoEven"},
      installments{"cdsPrazoPgto"}, observation{"cdsObsExt"}, branch{"cdsFilial"};
  quote.SetData(result[kQuote]);
  items.SetData(result[kItems]);
  labour.SetData(result[kLabour]);
  halls.SetData(result[kHalls]);
  installments.SetData(result[kInstallments]);
  observation.SetData(result[kObservation]);
  branch.SetData(result[kIssuer]);
  // The observation packet is passed by pointer because ProposalLists treats it as optional. The
  // issue date is today's date.
  return BuildProposal({quote, items, labour, halls, installments, &observation}, IssuerOf(branch),
                       DateTime::Today());
}

void ImprimeProposta(const ImpOrcaKey& key) {
  const fw::Messages texts("TfrmImpOrca");
  // A QGuiApplication is needed to render and open the file, even when ChooseFile later falls back
  // to the text prompt.
  if (!QGuiApplication::instance()) fw::MensErro(texts.Msg("SEM_QT"), true);
  // The server is read before the prompt, so a failed read never asks for a file name.
  const Proposal proposal = LoadProposal(key);
  const auto file = ChooseFile(texts, SuggestedFile(texts, key));
  if (!file) fw::Abort();
  std::string why;
  {
    fw::BusyAnimation busy;
    // An empty result means the PDF was written; anything else is the reason it was not.
    why = RenderProposalPdf(proposal, *file);
  }
  if (!why.empty()) fw::MensErro(fw::Format(texts.Msg("ERRO_PDF"), {*file, why}), true);
  // The file is already saved either way; whether it opened only decides which message is shown.
  const bool opened = QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(*file)));
  fw::CurrentUi().ShowInfo(fw::Format(texts.Msg(opened ? "SALVA" : "SEM_VISUALIZADOR"), {*file}));
}

}  // namespace qev::modules
