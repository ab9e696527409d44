/*
 * Saves documentation pictures of a screen. MainPages finds the screen's page control, and Settle
 * re-reads the mirrored forms and lets Qt process pending work. SaveScreenPages then steps through
 * the visible pages, grabbing the window after each switch, and finally returns to the page that
 * was active at the start.
 */
#include "gui/screenshot.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include "framework/controls/page_control.h"
#include "framework/ui/dispatch.h"
#include "framework/ui/user_input.h"
#include "gui/mirror_set.h"

namespace qev::gui {

namespace {

// Prefers the control named pgcPadrao, then the first page control among the form's components,
// and gives nullptr when there is none.
fw::PageControl* MainPages(const fw::Form& form) {
  if (auto* pages = form.FindControl<fw::PageControl>("pgcPadrao")) return pages;
  for (fw::Control* control : form.Components()) {
    if (auto* pages = dynamic_cast<fw::PageControl*>(control)) return pages;
  }
  return nullptr;
}

void Settle(MirrorSet& mirrors) {
  mirrors.RefreshAll();
  // A second pass handles events queued during the first, such as repaints, before the window is
  // grabbed.
  QApplication::processEvents();
  QApplication::processEvents();
}

}  // namespace

bool SaveWidgetPicture(QWidget& widget, const QString& dir, const QString& name) {
  if (!QDir().mkpath(dir)) return false;
  return widget.grab().save(QDir(dir).filePath(name + QStringLiteral(".png")), "PNG");
}

QStringList SaveScreenPages(fw::Form& form, QWidget& window, MirrorSet& mirrors, const QString& dir) {
  QStringList written;
  Settle(mirrors);
  fw::PageControl* pages = MainPages(form);
  // Without a page control, the whole window gives a single picture named 01-<form name>.png.
  if (!pages) {
    if (SaveWidgetPicture(window, dir, QStringLiteral("01-") + QString::fromStdString(form.Name()))) {
      written << QDir(dir).filePath(QStringLiteral("01-%1.png").arg(QString::fromStdString(form.Name())));
    }
    return written;
  }
  fw::TabSheet* before = pages->ActivePage();
  int number = 0;
  for (fw::TabSheet* page : pages->Pages()) {
    if (!page->Visible()) continue;
    // The page is set from code through Dispatch only when the user's selection was refused and
    // the page did not become active anyway.
    if (!fw::UserSelectPage(*pages, *page) && pages->ActivePage() != page) {
      fw::Dispatch([&] { pages->SetActivePage(page); });
    }
    Settle(mirrors);
    // Only visible pages are numbered, with two zero-padded digits, so the third visible page
    // "Extras" becomes 03-Extras.
    const QString name = QStringLiteral("%1-%2").arg(++number, 2, 10, QChar(u'0')).arg(QString::fromStdString(page->Name()));
    if (SaveWidgetPicture(window, dir, name)) written << QDir(dir).filePath(name + QStringLiteral(".png"));
  }
  if (before && pages->ActivePage() != before) {
    if (!fw::UserSelectPage(*pages, *before)) fw::Dispatch([&] { pages->SetActivePage(before); });
    Settle(mirrors);
  }
  return written;
}

}  // namespace qev::gui
