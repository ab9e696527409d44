/*
 * Builds an HTML page for a quote proposal and prints it to an A4 PDF. A small Html helper
 * collects markup in its public out string and supplies escaping, number and hour formatting,
 * catalogue texts and table builders. A chain of section writers each appends one block, several
 * of them skipping themselves when their data is empty, and ProposalHtml calls them in page order
 * between the body tags. RenderProposalPdf lays that HTML out in a QTextDocument sized to the page
 * body minus a footer strip. It then paints the document slice by slice onto PDF pages, adding a
 * footer with the branch, title, number and page count.
 */
#include "modules/qev02500/proposal_pdf.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QAbstractTextDocumentLayout>

#include <cmath>

#include "core/decimal.h"
#include "framework/messages/messages.h"
#include "framework/routines/strings.h"

namespace qev::modules {

namespace {

constexpr const char* kAccent = "#7a1f3d";     // wine: headings and the header band
constexpr const char* kShade = "#f4ede6";      // light shade of table heads
// Colour of table rules and of the footer line.
constexpr const char* kRule = "#d9c9bb";
constexpr const char* kOptionShade = "#eef3f7";

// Accumulates markup in out while section writers append to it directly. The formatting helpers
// are static, so they can be called as Html::Esc and the like without an instance.
class Html {
 public:
  explicit Html(const fw::Messages& texts) : t_(texts) {}

  std::string Msg(const char* key) const { return t_.Msg(key); }
  // Fetches the catalogue text for key and fills its placeholders with args through fw::Format.
  std::string Msg(const char* key, std::vector<std::string> args) const { return fw::Format(t_.Msg(key), args); }
  // Drops carriage returns, escapes HTML special characters and turns each line feed into a break.
  // For example, "a\r\nb<c" becomes "a<br/>b&lt;c".
  static std::string Esc(const std::string& text) {
    // Memo texts come with "\r\n" line ends.
    return QString::fromStdString(text).remove('\r').toHtmlEscaped().replace("\n", "<br/>").toStdString();
  }
  // Formats money with thousands grouping and exactly two decimals.
  static std::string Money(double value) { return FormatFloat("#,##0.00", value); }
  // Values within 1e-9 of a whole number print without decimals, so 12.0 uses the integer pattern
  // while 2.5 uses the three-decimal pattern.
  static std::string Qty(double value) {
    return std::fabs(value - std::round(value)) < 1e-9 ? FormatFloat("#,##0", value) : FormatFloat("#,##0.000", value);
  }
  // Rounds fractional hours to whole minutes and wraps the hour past midnight. For example, 25.75
  // gives 1545 minutes, 1545/60 = 25 % 24 = 1 and 1545 % 60 = 45, so the result is "01:45". The
  // 8-byte buffer holds "HH:MM" and its terminator.
  static std::string Hour(double hours) {
    const int minutes = static_cast<int>(std::lround(hours * 60));
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", (minutes / 60) % 24, minutes % 60);
    return text;
  }

  // The document under construction, appended to in call order.
  std::string out;

  void Heading(const std::string& text) {
    out += "<p style=\"color:" + std::string(kAccent) +
           "; font-size:13pt; font-weight:bold; margin-top:16px; margin-bottom:4px;\">" + Esc(text) + "</p>";
  }
  // One column head. Its width is a percentage of the table's width.
  struct Head {
    std::string text;
    const char* align;
    int width;  // percent of the page
  };
  // Opens a full-width table and writes its head row, escaping each head text. Callers follow with
  // Row calls and close with TableEnd.
  void TableStart(const std::vector<Head>& heads) {
    out += "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"4\" style=\"border-collapse:collapse;\"><tr>";
    for (const Head& head : heads) {
      out += "<th width=\"" + std::to_string(head.width) + "%\" align=\"" + head.align +
             "\" style=\"background-color:" + kShade + "; color:" + kAccent + "; border-bottom:1px solid " + kRule +
             "; font-size:9pt;\">" + Esc(head.text) + "</th>";
    }
    out += "</tr>";
  }
  // Cell texts go in unescaped, so callers pass already escaped text or deliberate markup. Section
  // relies on this to add a note span. style is appended after each cell's bottom border.
  void Row(const std::vector<std::pair<std::string, const char*>>& cells, const char* style = "") {
    out += "<tr>";
    for (const auto& [text, align] : cells) {
      out += "<td align=\"" + std::string(align) + "\" style=\"border-bottom:1px solid " + kRule + "; " + style +
             "\">" + text + "</td>";
    }
    out += "</tr>";
  }
  void TableEnd() { out += "</table>"; }

 private:
  // Held by reference, so the Messages object must outlive this Html.
  const fw::Messages& t_;
};

// Writes an accent-coloured two-cell band, with the branch and issuer details on the left and the
// title, quote number and issue date on the right. The proposal title follows below it when
// present.
void Header(Html& h, const Proposal& p) {
  const ProposalIssuer& i = p.issuer;
  std::string left = "<span style=\"font-size:18pt; font-weight:bold; color:white;\">" + Html::Esc(i.branchName) +
                     "</span><br/><span style=\"color:white; font-size:8.5pt;\">" + Html::Esc(i.corporateName);
  std::vector<std::string> contact;
  if (!i.taxNumber.empty()) contact.push_back(Html::Esc(h.Msg("CNPJ", {i.taxNumber})));
  if (!i.phone.empty()) contact.push_back(Html::Esc(h.Msg("FONE", {i.phone})));
  // Joins tax number and phone with a middle dot only when both exist. If just one is present, it
  // stands alone as contact[0].
  if (!contact.empty()) left += "<br/>" + contact[0] + (contact.size() > 1 ? " · " + contact[1] : std::string());
  if (!i.address.empty()) left += "<br/>" + Html::Esc(i.address);
  left += "</span>";
  const std::string right = "<span style=\"font-size:14pt; font-weight:bold; color:white;\">" +
                            Html::Esc(h.Msg("TITULO")) + "</span><br/><span style=\"color:white; font-size:9pt;\">" +
                            Html::Esc(h.Msg("ORCAMENTO", {p.number})) + "<br/>" +
                            Html::Esc(h.Msg("EMITIDA", {p.issuedOn.ToBrDate()})) + "</span>";
  h.out += "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"10\" style=\"background-color:" +
           std::string(kAccent) + ";\"><tr><td width=\"62%\" valign=\"middle\">" + left +
           "</td><td width=\"38%\" align=\"right\" valign=\"middle\">" + right + "</td></tr></table>";
  if (!p.title.empty()) {
    h.out += "<p style=\"font-size:13pt; font-weight:bold; margin-top:12px;\">" + Html::Esc(p.title) + "</p>";
  }
}

// Collects label/value pairs and lays them out two pairs per row. Client, event type and date
// always appear; the date cell is blank when the date is zero. Every other fact appears only when
// it has a value.
void EventDetails(Html& h, const Proposal& p) {
  std::vector<std::pair<std::string, std::string>> facts = {{h.Msg("CLIENTE"), p.client}};
  if (!p.contact.empty()) facts.push_back({h.Msg("CONTATO"), p.contact});
  facts.push_back({h.Msg("EVENTO"), p.eventType});
  if (!p.serviceType.empty()) facts.push_back({h.Msg("SERVICO"), p.serviceType});
  facts.push_back({h.Msg("DATA"), p.eventDate.IsZero() ? std::string() : p.eventDate.ToBrDate()});
  // Shows a start–end range. For example, a start of 19.5 and a duration of 4 print "19:30" and
  // "23:30", and an end past midnight wraps through Hour.
  if (p.startHour > 0 || p.duration > 0) {
    facts.push_back({h.Msg("HORARIO"), h.Msg("HORARIO_TEXTO", {Html::Hour(p.startHour),
                                                                Html::Hour(p.startHour + p.duration)})});
  }
  if (!p.place.empty()) facts.push_back({h.Msg("LOCAL"), p.place});
  // Guests gate the line, but adults and children are printed even when they are zero.
  if (p.guests > 0) {
    facts.push_back({h.Msg("CONVIDADOS"), h.Msg("CONVIDADOS_TEXTO", {Html::Qty(p.guests), Html::Qty(p.adults),
                                                                      Html::Qty(p.children)})});
  }
  h.out += "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"3\">";
  // Steps by two pairs per row. With 5 facts this makes 3 rows, and the last row gets only the two
  // cells of its single pair.
  for (size_t i = 0; i < facts.size(); i += 2) {
    h.out += "<tr>";
    for (size_t j = i; j < i + 2; ++j) {
      if (j < facts.size()) {
        h.out += "<td width=\"14%\" style=\"color:#6b5e55; font-size:9pt;\">" + Html::Esc(facts[j].first) +
                 "</td><td width=\"36%\" style=\"font-weight:bold;\">" + Html::Esc(facts[j].second) + "</td>";
      }
    }
    h.out += "</tr>";
  }
  h.out += "</table>";
}

void Halls(Html& h, const Proposal& p) {
  if (p.halls.empty()) return;
  h.Heading(h.Msg("SALOES"));
  // The two widths add up to the full table, 80 + 20 = 100.
  h.TableStart({{h.Msg("SALAO"), "left", 80}, {h.Msg("VALOR"), "right", 20}});
  for (const ProposalHall& hall : p.halls) h.Row({{Html::Esc(hall.name), "left"}, {Html::Money(hall.value), "right"}});
  h.TableEnd();
}

// Writes one section table. A non-empty option code makes it an option, with a blue title, an
// explanatory note and the option's own total. Otherwise the title reads as common items when the
// proposal has options, or as event items when it has none.
void Section(Html& h, const Proposal& p, const ProposalSection& s) {
  const bool option = !s.option.empty();
  // The option number comes from std::atoi, so "02" is shown as 2 and non-numeric text as 0.
  std::string title = option ? h.Msg("OPCAO", {std::to_string(std::atoi(s.option.c_str()))})
                             : (p.HasOptions() ? h.Msg("ITENS_COMUNS") : h.Msg("ITENS_EVENTO"));
  h.out += "<p style=\"font-weight:bold; font-size:10.5pt; margin-top:10px; margin-bottom:2px;" +
           std::string(option ? " color:#1f4e79;" : "") + "\">" + Html::Esc(title) + "</p>";
  if (option) h.out += "<p style=\"font-size:8.5pt; color:#555555; margin-top:0px;\">" + Html::Esc(h.Msg("OPCAO_NOTA")) + "</p>";
  h.TableStart({{h.Msg("PRODUTO"), "left", 46}, {h.Msg("QTDE"), "right", 11}, {h.Msg("UN"), "center", 14},
                {h.Msg("VR_UNIT"), "right", 14}, {h.Msg("TOTAL"), "right", 15}});
  const char* groupStyle = option ? "background-color:#eef3f7; font-weight:bold;" : "background-color:#faf7f4; font-weight:bold;";
  for (const ProposalGroup& g : s.groups) {
    // A group header row with empty numeric cells. A group without a name takes the DIVERSOS text.
    h.Row({{Html::Esc(g.name.empty() ? h.Msg("DIVERSOS") : g.name), "left"}, {"", "right"}, {"", "center"}, {"", "right"}, {"", "right"}}, groupStyle);
    for (const ProposalItem& item : g.items) {
      std::string name = Html::Esc(item.name);
      // The note is appended as markup under the escaped name, which works because Row does not
      // escape.
      if (!item.note.empty()) name += "<br/><span style=\"font-size:8pt; color:#666666;\">" + Html::Esc(item.note) + "</span>";
      // Unbilled items show no unit price and put the CORTESIA text in place of the total.
      h.Row({{name, "left"},
             {Html::Qty(item.quantity), "right"},
             {Html::Esc(item.unit), "center"},
             {item.billed ? Html::Money(item.price) : "", "right"},
             {item.billed ? Html::Money(item.total) : Html::Esc(h.Msg("CORTESIA")), "right"}});
    }
  }
  const std::string totalText = option ? h.Msg("TOTAL_OPCAO", {std::to_string(std::atoi(s.option.c_str()))})
                                       : h.Msg("TOTAL_COMUNS");
  // An option's total comes from p.OptionItemsTotal(s); a common section uses its own s.total.
  const double value = option ? p.OptionItemsTotal(s) : s.total;
  // The label cell spans the first four columns, so the value lines up under TOTAL.
  h.out += "<tr><td colspan=\"4\" align=\"right\" style=\"font-weight:bold;\">" + Html::Esc(totalText) +
           "</td><td align=\"right\" style=\"font-weight:bold;\">" + Html::Money(value) + "</td></tr>";
  h.TableEnd();
}

void Items(Html& h, const Proposal& p) {
  if (p.sections.empty()) return;
  h.Heading(h.Msg("ITENS"));
  for (const ProposalSection& s : p.sections) Section(h, p, s);
}

void Labour(Html& h, const Proposal& p) {
  if (p.labour.empty()) return;
  h.Heading(h.Msg("MAO_OBRA"));
  // Widths add up to 100: 40 + 20 + 12 + 14 + 14.
  h.TableStart({{h.Msg("PRODUTO"), "left", 40}, {h.Msg("TURNO"), "left", 20}, {h.Msg("QTDE"), "right", 12},
                {h.Msg("VR_UNIT"), "right", 14}, {h.Msg("TOTAL"), "right", 14}});
  for (const ProposalLabour& l : p.labour) {
    h.Row({{Html::Esc(l.name), "left"}, {Html::Esc(l.shift), "left"}, {Html::Qty(l.quantity), "right"},
           {Html::Money(l.price), "right"}, {Html::Money(l.total), "right"}});
  }
  h.TableEnd();
}

// A right-aligned, 60%-wide table. The items total is always shown; labour, halls, discount and
// surcharge appear only when non-zero, and the discount is prefixed with a minus sign.
void Summary(Html& h, const Proposal& p) {
  h.Heading(h.Msg("RESUMO"));
  std::vector<std::pair<std::string, std::string>> lines = {{h.Msg("RES_ITENS"), Html::Money(p.itemsTotal)}};
  if (p.labourTotal != 0) lines.push_back({h.Msg("RES_MAO_OBRA"), Html::Money(p.labourTotal)});
  if (p.hallsTotal != 0) lines.push_back({h.Msg("RES_SALOES"), Html::Money(p.hallsTotal)});
  if (p.discount != 0) lines.push_back({h.Msg("RES_DESCONTO"), "− " + Html::Money(p.discount)});
  if (p.surcharge != 0) lines.push_back({h.Msg("RES_ACRESCIMO"), Html::Money(p.surcharge)});
  h.out += "<table width=\"60%\" align=\"right\" cellspacing=\"0\" cellpadding=\"4\">";
  for (const auto& [label, value] : lines) {
    h.out += "<tr><td>" + Html::Esc(label) + "</td><td align=\"right\">" + value + "</td></tr>";
  }
  auto total = [&](const std::string& label, double value) {
    h.out += "<tr><td style=\"background-color:" + std::string(kAccent) + "; color:white; font-weight:bold;\">" +
             Html::Esc(label) + "</td><td align=\"right\" style=\"background-color:" + kAccent +
             "; color:white; font-weight:bold; font-size:11pt;\">R$ " + Html::Money(value) + "</td></tr>";
  };
  // With options, p.total appears as a plain bold row, followed by one highlighted total per
  // option section from TotalWithOption. Without options, a single highlighted grand total is
  // shown.
  if (p.HasOptions()) {
    h.out += "<tr><td style=\"font-weight:bold;\">" + Html::Esc(h.Msg("RES_TOTAL_OPCOES")) +
             "</td><td align=\"right\" style=\"font-weight:bold;\">R$ " + Html::Money(p.total) + "</td></tr>";
    for (const ProposalSection& s : p.sections) {
      if (!s.option.empty()) total(h.Msg("RES_TOTAL_COM_OPCAO", {std::to_string(std::atoi(s.option.c_str()))}), p.TotalWithOption(s));
    }
  } else {
    total(h.Msg("RES_TOTAL"), p.total);
  }
  // Clearing after the right-aligned table makes the next block start below it.
  h.out += "</table><br clear=\"all\"/>";
}

void Payment(Html& h, const Proposal& p) {
  // The whole block is skipped only when terms, form and installments are all empty.
  if (p.paymentTerms.empty() && p.paymentForm.empty() && p.installments.empty()) return;
  h.Heading(h.Msg("PAGAMENTO"));
  if (!p.paymentTerms.empty()) h.out += "<p>" + Html::Esc(p.paymentTerms) + "</p>";
  if (!p.paymentForm.empty()) h.out += "<p>" + Html::Esc(h.Msg("FORMA")) + ": " + Html::Esc(p.paymentForm) + "</p>";
  // Free text can stand alone, without an installment table.
  if (p.installments.empty()) return;
  h.TableStart({{h.Msg("PARCELA"), "center", 12}, {h.Msg("VENCIMENTO"), "center", 20}, {h.Msg("VALOR"), "right", 20},
                {h.Msg("OBSERVACAO"), "left", 48}});
  for (const ProposalInstallment& i : p.installments) {
    // An installment with a zero due date leaves its date cell blank.
    h.Row({{Html::Esc(i.number), "center"}, {i.due.IsZero() ? "" : i.due.ToBrDate(), "center"},
           {Html::Money(i.value), "right"}, {Html::Esc(i.note), "left"}});
  }
  h.TableEnd();
}

void Closing(Html& h, const Proposal& p) {
  if (!p.observation.empty()) {
    h.Heading(h.Msg("OBSERVACOES"));
    h.out += "<p>" + Html::Esc(p.observation) + "</p>";
  }
  if (!p.validUntil.IsZero()) {
    h.out += "<p style=\"margin-top:12px; font-weight:bold; color:" + std::string(kAccent) + ";\">" +
             Html::Esc(h.Msg("VALIDADE", {p.validUntil.ToBrDate()})) + "</p>";
  }
  // The sign-off names the seller, or the branch when no seller is set, and the branch again on
  // the line below.
  h.out += "<p style=\"margin-top:18px;\">" + Html::Esc(h.Msg("ATENCIOSAMENTE")) + "<br/><b>" +
           Html::Esc(p.seller.empty() ? p.issuer.branchName : p.seller) + "</b><br/>" + Html::Esc(p.issuer.branchName) +
           "</p>";
}

}  // namespace

// Loads the PropostaOrca catalogue on each call. The sections are written in the order they appear
// on the page, inside a body whose default font is DejaVu Sans at 9.5pt.
std::string ProposalHtml(const Proposal& proposal) {
  const fw::Messages texts("PropostaOrca");
  Html h(texts);
  h.out = "<html><body style=\"font-family:'DejaVu Sans'; font-size:9.5pt; color:#2b2b2b;\">";
  Header(h, proposal);
  EventDetails(h, proposal);
  Halls(h, proposal);
  Items(h, proposal);
  Labour(h, proposal);
  Summary(h, proposal);
  Payment(h, proposal);
  Closing(h, proposal);
  h.out += "</body></html>";
  return h.out;
}

// Returns an empty string on success, or a short reason on failure.
std::string RenderProposalPdf(const Proposal& proposal, const std::string& file) {
  if (!QGuiApplication::instance()) return "no Qt GUI application";
  const fw::Messages texts("PropostaOrca");
  QPdfWriter writer(QString::fromStdString(file));
  // At 300 dpi, every length below is in device pixels at that resolution.
  writer.setResolution(300);
  // A4 portrait with margins of 16 mm left, 14 mm top, 16 mm right and 16 mm bottom.
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(16, 14, 16, 16),
                                   QPageLayout::Millimeter));
  writer.setTitle(QString::fromStdString(texts.Msg("TITULO") + " " + proposal.number));
  writer.setCreator(QString::fromStdString(proposal.issuer.branchName));

  QTextDocument doc;
  // Lays the text out against the writer, so measurements match what is printed.
  doc.documentLayout()->setPaintDevice(&writer);
  // Plain letters, no ligatures: the text copied or searched in the PDF reads as typed.
  QFont font("DejaVu Sans");
  font.setStyleStrategy(QFont::PreferNoShaping);
  doc.setDefaultFont(font);
  // No document margin, because the page layout already supplies the margins.
  doc.setDocumentMargin(0);
  doc.setHtml(QString::fromStdString(ProposalHtml(proposal)));
  // The printable area in pixels. For example, the width is (210 − 32) mm / 25.4 × 300 ≈ 2102 px.
  const QRect page = writer.pageLayout().paintRectPixels(writer.resolution());
  // 300 / 3 = 100 px.
  const int footerHeight = writer.resolution() / 3;  // a third of an inch
  // The body is shortened by the footer height, so text never runs into the footer.
  const QSizeF body(page.width(), page.height() - footerHeight);
  doc.setPageSize(body);
  // Counted only after setPageSize, since the page size decides where the text breaks.
  const int pages = doc.pageCount();

  QPainter painter;
  // Returns a reason when the painter cannot begin on the writer.
  if (!painter.begin(&writer)) return "the PDF file could not be written";
  QFont footerFont("DejaVu Sans");
  footerFont.setPointSizeF(7.5);
  for (int i = 0; i < pages; ++i) {
    // Each page after the first needs an explicit new page.
    if (i > 0) writer.newPage();
    painter.save();
    // Shifts and clips to the i-th slice of the document. This brings the slice starting at i ×
    // body height to the top of the current page.
    painter.translate(0, -i * body.height());
    doc.drawContents(&painter, QRectF(0, i * body.height(), body.width(), body.height()));
    // Restores the untranslated coordinates so the footer is painted relative to the page.
    painter.restore();
    painter.setFont(footerFont);
    painter.setPen(QColor(kRule));
    // The rule sits a third of the footer below the body, 100/3 = 33 px at 300 dpi, and the text
    // fills the remaining 67 px.
    const int y = static_cast<int>(body.height()) + footerHeight / 3;
    painter.drawLine(0, y, static_cast<int>(body.width()), y);
    painter.setPen(QColor("#6b5e55"));
    const QRect footer(0, y, static_cast<int>(body.width()), footerHeight - footerHeight / 3);
    painter.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromStdString(proposal.issuer.branchName + " · " + texts.Msg("TITULO") + " " +
                                            proposal.number));
    // The PAGINA text is filled with the 1-based page number and the page count.
    painter.drawText(footer, Qt::AlignRight | Qt::AlignVCenter,
                     QString::fromStdString(fw::Format(texts.Msg("PAGINA"), {std::to_string(i + 1),
                                                                            std::to_string(pages)})));
  }
  painter.end();
  return {};
}

}  // namespace qev::modules
