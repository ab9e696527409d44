#pragma once

#include <QLayout>
#include <QList>

namespace qev::fw {
class Control;
}

namespace qev::gui {

// Lays the widgets of a container out as their headless controls say: docked
// by Align (top, bottom, left and right in creation order, then the client
// area), placed at Left/Top/Width/Height, and, for controls without any
// geometry, flowed in rows by their size hints below the placed ones.
// Items of no control fill the client area.
class ControlLayout : public QLayout {
 public:
  explicit ControlLayout(QWidget* parent = nullptr);
  ~ControlLayout() override;

  void AddControlWidget(QWidget* widget, const fw::Control& control);
  // A widget of no control (a panel's caption): it fills the client area.
  void AddFillWidget(QWidget* widget);

  void addItem(QLayoutItem* item) override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  int count() const override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;
  Qt::Orientations expandingDirections() const override { return Qt::Horizontal | Qt::Vertical; }

 private:
  struct Entry {
    QLayoutItem* item;
    const fw::Control* control;
  };
  // Places every item inside rect; gives the size the content needs.
  QSize Arrange(const QRect& rect, bool apply) const;

  QList<Entry> entries_;
};

}  // namespace qev::gui
