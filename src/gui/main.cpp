// qev-client: the desktop host of the event-quote screen.
#include <QApplication>
#include <QDir>
#include <QMdiSubWindow>
#include <cstdio>
#include <memory>

#include "framework/controls/keys.h"
#include "framework/ui/app_context.h"
#include "framework/ui/results.h"
#include "framework/ui/user_input.h"
#include "gui/client_options.h"
#include "gui/client_session.h"
#include "gui/form_dialog.h"
#include "gui/form_view.h"
#include "gui/login_window.h"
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
  QApplication::processEvents();
  fw::Form& form = dialog.View()->Form();
  gui::SaveWidgetPicture(dialog, dir, QStringLiteral("dialogo-") + QString::fromStdString(form.ClassName()));
  dialog.View()->Mirror().Gesture([&] { return fw::UserKeyDown(form, fw::VK_RETURN); });
  if (form.ModalResult() == fw::mrNone) dialog.reject();
}

int TakePictures(gui::MainWindow& window, gui::QtUi& ui, gui::MirrorSet& mirrors, const QString& dir) {
  ui.SetUnattended(true);
  ui.OnModalShown = [dir](gui::FormDialog& dialog) { ConfirmForPicture(dialog, dir); };
  window.resize(1280, 860);
  window.show();
  if (!window.OpenQuoteScreen()) return 1;
  auto* screen = qobject_cast<gui::ScreenWindow*>(window.Mdi()->activeSubWindow());
  if (!screen) {
    std::fprintf(stderr, "qev-client: o módulo não abriu a tela.\n");
    return 1;
  }
  const QStringList files = gui::SaveScreenPages(screen->Form(), *screen, mirrors, dir);
  for (const QString& file : files) std::printf("%s\n", qUtf8Printable(file));
  window.close();
  return files.isEmpty() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("qev-client"));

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
  if (options.autoLogin || pictures) {
    try {
      session = gui::ClientSession::Open(login.Request());
    } catch (const gui::LoginError& refused) {
      std::fprintf(stderr, "qev-client: %s\n", refused.what());
      if (pictures) return 1;
      login.ShowError(refused);
    }
  }
  if (!session) {
    if (login.exec() != QDialog::Accepted) return 0;
    session = login.TakeSession();
  }
  session->Install(context);

  int result = 0;
  {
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
  session->Logout();
  context.SetUi(nullptr);
  return result;
}
