// qev-client: the desktop host of the event-quote screen.
#include <QApplication>
#include <QDir>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <cstdio>
#include <memory>

#include "framework/controls/keys.h"
#include "framework/controls/page_control.h"
#include "framework/forms/frm_padrao.h"
#include "framework/ui/dispatch.h"
#include "framework/ui/app_context.h"
#include "framework/ui/results.h"
#include "framework/ui/user_input.h"
#include "gui/app_icon.h"
#include "gui/client_options.h"
#include "gui/client_session.h"
#include "gui/form_dialog.h"
#include "gui/form_view.h"
#include "gui/login_window.h"
#include "gui/lookup_dialog.h"
#include "gui/main_window.h"
#include "gui/mirror_set.h"
#include "gui/module_library.h"
#include "gui/qt_ui.h"
#include "gui/screen_window.h"
#include "gui/screenshot.h"

namespace {

using namespace qev;

// Confirms a dialog as Enter does, after saving its picture.
void ConfirmForPicture(gui::FormDialog& dialog, const QString& dir) {
  // Lets the dialog lay out and paint before its picture is taken.
  QApplication::processEvents();
  fw::Form& form = dialog.View()->Form();
  gui::SaveWidgetPicture(dialog, dir, QStringLiteral("dialogo-") + QString::fromStdString(form.ClassName()));
  // Enter is sent through the form's own key handling, so the form decides what confirming means.
  dialog.View()->Mirror().Gesture([&] { return fw::UserKeyDown(form, fw::VK_RETURN); });
  // If the form set no modal result, the dialog is rejected so an unattended run does not wait on
  // it.
  if (form.ModalResult() == fw::mrNone) dialog.reject();
}

// Pictures of the lookup lists: Procurar on the list page, then every lookup
// button on every page while the current quote is altered. The alteration
// is dropped afterwards without a question (no one is there to answer it).
QStringList TakeLookupPictures(gui::ScreenWindow& screen, gui::QtUi& ui, gui::MirrorSet& mirrors, const QString& dir) {
  QStringList written;
  // Each lookup shown while this runs is saved; the file's path is listed only when the picture
  // was written.
  ui.OnLookupShown = [&written, dir](gui::LookupDialog& dialog) {
    QString title = dialog.windowTitle();
    static const QRegularExpression kNotWord(QStringLiteral("[^\\w]+"), QRegularExpression::UseUnicodePropertiesOption);
    title.replace(kNotWord, QStringLiteral("-"));
    // Pictures are numbered from 1 in two digits with non-word runs of the title turned into "-":
    // the third one titled "Buscar cliente" is "pesquisa-03-Buscar-cliente".
    const QString name = QStringLiteral("pesquisa-%1-%2").arg(written.size() + 1, 2, 10, QChar(u'0')).arg(title);
    if (gui::SaveWidgetPicture(dialog, dir, name)) written << QDir(dir).filePath(name + QStringLiteral(".png"));
  };
  fw::Form& form = screen.Form();
  gui::FormMirror& mirror = screen.View()->Mirror();
  // Clicks only controls that are showing and enabled, then handles pending events so the
  // resulting dialog has run.
  auto click = [&](fw::Control& control) {
    if (control.Showing() && control.EnabledInTree()) mirror.Gesture([&] { return fw::UserClick(control); });
    QApplication::processEvents();
  };
  auto* pages = form.FindControl<fw::PageControl>("pgcPadrao");
  auto* padrao = dynamic_cast<fw::TfrmPadrao*>(&form);
  // Only a TfrmPadrao form with a "pgcPadrao" page control gets the lookup pictures.
  if (pages && padrao) {
    // The list page is selected first so Procurar applies there, then Alterar puts the quote into
    // alteration before the other pages are visited.
    mirror.Gesture([&] { return fw::UserSelectPage(*pages, padrao->tshFolhaDados); });
    click(padrao->sbtProcurar);
    click(padrao->sbtAlterar);
    for (fw::TabSheet* page : pages->Pages()) {
      // Hidden pages and the list page are skipped.
      if (!page->Visible() || page == &padrao->tshFolhaDados) continue;
      mirror.Gesture([&] { return fw::UserSelectPage(*pages, *page); });
      for (fw::Control* control : form.Components()) {
        // Lookup buttons are recognised by their kind name.
        if (std::string_view(control->KindName()) == "BtnPesquisa") click(*control);
      }
    }
    // The cancel runs inside Dispatch and only when the quote is in Edit or Insert; the mirrors
    // are then re-read, since the controls send no notifications.
    fw::Dispatch([&] {
      fw::ClientDataSet* quote = padrao->PadraoDataSet();
      if (quote && (quote->State() == fw::DataSetState::Edit || quote->State() == fw::DataSetState::Insert)) {
        quote->Cancel();
      }
    });
    mirrors.RefreshAll();
  }
  // Cleared before returning because the callback holds written by reference.
  ui.OnLookupShown = nullptr;
  return written;
}

// Returns 1 when the screen does not open or no picture was written, else 0.
int TakePictures(gui::MainWindow& window, gui::QtUi& ui, gui::MirrorSet& mirrors, const QString& dir) {
  // Unattended questions are answered with their default instead of waiting for a user.
  ui.SetUnattended(true);
  // Every modal dialog is pictured and then confirmed as Enter would.
  ui.OnModalShown = [dir](gui::FormDialog& dialog) { ConfirmForPicture(dialog, dir); };
  window.resize(1280, 860);
  window.show();
  if (!window.OpenQuoteScreen()) return 1;
  // The active child window is taken to be the screen the module just opened.
  auto* screen = qobject_cast<gui::ScreenWindow*>(window.Mdi()->activeSubWindow());
  if (!screen) {
    std::fprintf(stderr, "qev-client: o módulo não abriu a tela.\n");
    return 1;
  }
  QStringList files = gui::SaveScreenPages(screen->Form(), *screen, mirrors, dir);
  files << TakeLookupPictures(*screen, ui, mirrors, dir);
  for (const QString& file : files) std::printf("%s\n", qUtf8Printable(file));
  window.close();
  return files.isEmpty() ? 1 : 0;
}

}  // namespace

// Exit codes: 2 for bad options, 1 when a picture run fails, 0 when the login is cancelled, else
// the event loop's result.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("qev-client"));
  QApplication::setWindowIcon(gui::AppIcon());

  gui::ClientOptions options;
  std::string error;
  if (!gui::ParseClientOptions(QApplication::arguments(), options, error)) {
    std::fprintf(stderr, "qev-client: %s\n", error.c_str());
    return 2;
  }

  // These outlive the module library's own globals, which are destroyed first at exit.
  static fw::AppContext context;
  static std::unique_ptr<gui::ClientSession> session;
  gui::MirrorSet mirrors;
  gui::QtUi ui(mirrors);
  context.SetUi(&ui);
  fw::AppContext::Install(&context);
  for (const auto& dir : gui::ModuleLibrary::SearchDirs()) context.Modules().AddSearchDir(dir);

  const bool pictures = !options.screenshotDir.empty();
  gui::LoginWindow login(options);
  // An automatic login or a picture run tries to open the session without showing the login window
  // first.
  if (options.autoLogin || pictures) {
    try {
      session = gui::ClientSession::Open(login.Request());
    } catch (const gui::LoginError& refused) {
      std::fprintf(stderr, "qev-client: %s\n", refused.what());
      // A picture run has no one to retype, so a refusal ends it.
      if (pictures) return 1;
      login.ShowError(refused);
    }
  }
  // No session yet means no automatic attempt was made or it was refused; the login window then
  // asks, keeping any shown refusal.
  if (!session) {
    if (login.exec() != QDialog::Accepted) return 0;
    session = login.TakeSession();
  }
  session->Install(context);

  int result = 0;
  {
    // The window lives in this block so it is destroyed before Logout; the callbacks that capture
    // it are cleared before it goes.
    gui::MainWindow window(context, mirrors);
    ui.SetMainWindow(&window);
    ui.OnShowForm = [&window](fw::Form& form) { window.ShowScreen(form); };
    ui.OnStatus = [&window](const QString& text) { window.ShowStatus(text); };
    if (pictures) {
      result = TakePictures(window, ui, mirrors, QDir(QString::fromStdString(options.screenshotDir)).absolutePath());
    } else {
      window.resize(1280, 860);
      window.show();
      result = QApplication::exec();
    }
    ui.OnShowForm = nullptr;
    ui.OnStatus = nullptr;
    ui.SetMainWindow(nullptr);
  }
  // Logout comes after the window is gone, and the UI is detached from the context last.
  session->Logout();
  context.SetUi(nullptr);
  return result;
}
