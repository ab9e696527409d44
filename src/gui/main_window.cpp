/*
 * Hosts the screens (forms) as child windows of an MDI area, with a menu to open the event-quote
 * screen and a status bar showing the login and a changing message. OpenQuoteScreen runs the
 * module's entry through ModuleLibrary inside Dispatch; a form shown by the module reaches
 * ShowScreen, which reuses the existing ScreenWindow found by WindowOf or makes a new one. active_
 * remembers the last activated child so that ScreenActivated tells a form it was activated only
 * when a different screen comes forward. Closing the main window first closes every child and
 * stays open if any remains.
 */
#include "gui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QStatusBar>

#include "framework/ui/dispatch.h"
#include "framework/ui/ui.h"
#include "gui/form_view.h"
#include "gui/mirror_set.h"
#include "gui/module_library.h"
#include "gui/screen_window.h"

namespace qev::gui {

MainWindow::MainWindow(fw::AppContext& context, MirrorSet& mirrors, QWidget* parent)
    : QMainWindow(parent), context_(context), mirrors_(mirrors), mdi_(new QMdiArea(this)) {
  const fw::LoginContext& login = context.Login();
  // The title shows the branch code and branch name from the login.
  setWindowTitle(QString::fromStdString("qev - Filial " + login.FiliProc + " " + login.NomeFiliProc));
  setCentralWidget(mdi_);
  mdi_->setViewMode(QMdiArea::SubWindowView);

  QMenu* quotes = menuBar()->addMenu(QStringLiteral("O&rçamentos"));
  QAction* open = quotes->addAction(QStringLiteral("&Lançamento do Orçamento de Eventos"));
  open->setObjectName(QStringLiteral("actLancOrcaFesta"));
  connect(open, &QAction::triggered, this, [this] { OpenQuoteScreen(); });
  quotes->addSeparator();
  connect(quotes->addAction(QStringLiteral("Sai&r")), &QAction::triggered, this, &QWidget::close);
  QMenu* windows = menuBar()->addMenu(QStringLiteral("&Janela"));
  connect(windows->addAction(QStringLiteral("&Cascata")), &QAction::triggered, mdi_, &QMdiArea::cascadeSubWindows);
  connect(windows->addAction(QStringLiteral("&Lado a lado")), &QAction::triggered, mdi_, &QMdiArea::tileSubWindows);
  connect(windows->addAction(QStringLiteral("&Fechar")), &QAction::triggered, mdi_,
          &QMdiArea::closeActiveSubWindow);

  status_ = new QLabel(this);
  // The permanent label is built once from the login, so it does not follow later changes to the
  // login context.
  statusBar()->addPermanentWidget(new QLabel(QString::fromStdString(
      "Operador: " + login.Operador + " " + login.NomeOperador + "  |  Filial: " + login.FiliProc + " " +
      login.NomeFiliProc + "  |  Servidor: " + login.WebURL + ":" + std::to_string(login.WebPort))));
  statusBar()->addWidget(status_, 1);
  connect(mdi_, &QMdiArea::subWindowActivated, this, &MainWindow::ScreenActivated);
}

void MainWindow::ShowStatus(const QString& text) {
  status_->setText(text);
  // Repaints at once so the text is visible even while the event loop is blocked by work in
  // progress.
  status_->repaint();
}

bool MainWindow::OpenQuoteScreen() {
  std::string error;
  // An empty text means the module ran; the mirrors are re-read afterwards whatever the outcome.
  fw::Dispatch([&] { error = ModuleLibrary::Run(context_, "QEV00100", "CriaLancOrcaFesta"); });
  mirrors_.RefreshAll();
  if (!error.empty()) {
    // The error goes through the framework's UI, inside Dispatch like the module call.
    fw::Dispatch([&] { context_.GetUi().ShowError(error); });
    return false;
  }
  return true;
}

// Returns null when no child window shows the form; a child whose view is gone is not matched.
ScreenWindow* MainWindow::WindowOf(const fw::Form& form) const {
  for (QMdiSubWindow* window : mdi_->subWindowList()) {
    auto* screen = qobject_cast<ScreenWindow*>(window);
    if (screen && screen->View() && &screen->Form() == &form) return screen;
  }
  return nullptr;
}

void MainWindow::ShowScreen(fw::Form& form) {
  ScreenWindow* window = WindowOf(form);
  if (!window) {
    window = new ScreenWindow(form, mirrors_);
    mdi_->addSubWindow(window);
    const QSize size = window->View()->sizeHint();
    window->resize(size.expandedTo(QSize(640, 480)));
    active_ = window;  // its first activation is the form's own (Show)
  }
  // Only a form whose State is Maximized is shown maximized; others keep their size.
  if (form.State == fw::WindowState::Maximized) {
    window->showMaximized();
  } else {
    window->show();
  }
  mdi_->setActiveSubWindow(window);
}

void MainWindow::ScreenActivated(QMdiSubWindow* window) {
  // Null (nothing active) and the already active child are ignored, so each screen's Activate runs
  // once per time it comes forward.
  if (!window || window == active_) return;
  active_ = window;
  // A screen coming forward again is activated, as the form expects.
  if (auto* screen = qobject_cast<ScreenWindow*>(window); screen && screen->View()) {
    // Activate runs inside Dispatch wrapped in the mirror's gesture, as user input on the form.
    screen->View()->Mirror().Gesture([&] { return fw::Dispatch([&] { screen->Form().Activate(); }); });
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // A child may refuse to close; while any is left the close is ignored and the main window stays.
  mdi_->closeAllSubWindows();
  if (!mdi_->subWindowList().isEmpty()) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
}

}  // namespace qev::gui
