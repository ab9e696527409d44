#pragma once

#include <QHash>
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
// Items of no control fill the client area. In a bar (a container docked at
// the top or bottom) the placed buttons, navigators and combo boxes form a row: a button
// whose caption needs more width than it was given gets it and pushes the
// rest right, and the row wraps at the bar's width. Elsewhere a caption or a
// container that needs more width than it was given gets it and pushes what
// lies to its right in its row.
class ControlLayout : public QLayout {
 public:
  explicit ControlLayout(QWidget* parent = nullptr);
  ~ControlLayout() override;

  // The container's own control (a docked one makes this layout a bar).
  void SetOwner(const fw::Control& owner);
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
  bool hasHeightForWidth() const override { return bar_; }
  // How much farther right the placed controls reach than they were drawn
  // (captions that need more width push them).
  int Overflow() const;
  int heightForWidth(int width) const override;

 private:
  struct Entry {
    QLayoutItem* item;
    const fw::Control* control;
  };
  // Places every item inside rect (when apply); gives the size the content
  // needs, a bar's rows wrapping at limit (0: one row), from the items'
  // minimum sizes when least.
  QSize Arrange(const QRect& rect, bool apply, int limit, bool least = false) const;
  // The buttons of a bar; gives their bottom. At least, only the widest
  // button counts for the width (the row may wrap that far).
  int ArrangeBar(const QPoint& origin, bool apply, int limit, bool least, int& needWidth) const;
  bool InBarRow(const Entry& entry) const;
  // A placed control outside a bar (Align none, with geometry).
  bool Placed(const Entry& entry) const;
  // The places of the placed controls: as given, except that a caption (a
  // label, check box, radio button) or a container whose content needs more
  // width than it was given gets it and pushes the controls to its right in
  // the same row as far. Texts of the default font fit whatever pixels the
  // screen was drawn for.
  QHash<const Entry*, QRect> PlaceControls() const;

  QList<Entry> entries_;
  bool bar_ = false;
};

}  // namespace qev::gui
