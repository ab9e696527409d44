#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>

#include "framework/forms/form.h"
#include "framework/ui/app_context.h"

namespace qev::gui {

class MirrorSet;
class ScreenWindow;

// The main window: the module menu, the screens as child windows, and a
// status bar with the login and the busy message.
class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  MainWindow(fw::AppContext& context, MirrorSet& mirrors, QWidget* parent = nullptr);

  // Opens the event-quote screen from its module; false (after saying why)
  // when it could not.
  bool OpenQuoteScreen();
  // Shows a screen as a maximized child window (an open one comes forward).
  void ShowScreen(fw::Form& form);
  ScreenWindow* WindowOf(const fw::Form& form) const;
  QMdiArea* Mdi() const { return mdi_; }
  void ShowStatus(const QString& text);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void ScreenActivated(QMdiSubWindow* window);

  fw::AppContext& context_;
  MirrorSet& mirrors_;
  QMdiArea* mdi_;
  QLabel* status_;
  QPointer<QMdiSubWindow> active_;
};

}  // namespace qev::gui
