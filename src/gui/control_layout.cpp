/*
 * A QLayout that places a container's child widgets the way the framework's controls describe
 * them, and measures the same arrangement for Qt's size queries. Arrange is the single pass for
 * both. It docks Top, Bottom, Left and Right controls around the client area and gives what
 * remains to Client controls and fill entries. It sets controls with Left/Top at their place,
 * widened where their content needs it, lays the buttons of a top or bottom bar in a wrapping row,
 * and flows controls without geometry in rows below. sizeHint, minimumSize and heightForWidth call
 * it without applying, and setGeometry applies it.
 */
#include "gui/control_layout.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QWidget>
#include <algorithm>
#include <string_view>

#include "framework/controls/control.h"

namespace qev::gui {

namespace {

// The gap between flowed widgets and around their rows.
constexpr int kFlowSpacing = 6;

bool HasGeometry(const fw::Control& control) {
  // Any positive coordinate or size counts. A control with all four at zero has no geometry and
  // flows instead.
  return control.Width > 0 || control.Height > 0 || control.Left > 0 || control.Top > 0;
}

}  // namespace

ControlLayout::ControlLayout(QWidget* parent) : QLayout(parent) { setContentsMargins(0, 0, 0, 0); }

// Deletes the layout items only; the widgets stay with their parent widget.
ControlLayout::~ControlLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void ControlLayout::SetOwner(const fw::Control& owner) {
  // A container docked to the top or bottom is a bar, whose buttons ArrangeBar lays out.
  bar_ = owner.Align == fw::TAlign::Top || owner.Align == fw::TAlign::Bottom;
  invalidate();
}

void ControlLayout::AddControlWidget(QWidget* widget, const fw::Control& control) {
  addChildWidget(widget);
  entries_.append({new QWidgetItem(widget), &control});
  invalidate();
}

void ControlLayout::AddFillWidget(QWidget* widget) {
  addChildWidget(widget);
  entries_.append({new QWidgetItem(widget), nullptr});
  invalidate();
}

// Items added through QLayout's own API have no control and are laid out like Client controls.
void ControlLayout::addItem(QLayoutItem* item) { entries_.append({item, nullptr}); }

QLayoutItem* ControlLayout::itemAt(int index) const {
  // Out-of-range indexes give nullptr, as Qt expects; the destructor's takeAt loop also relies on
  // this to stop.
  return index >= 0 && index < entries_.size() ? entries_[index].item : nullptr;
}

QLayoutItem* ControlLayout::takeAt(int index) {
  if (index < 0 || index >= entries_.size()) return nullptr;
  return entries_.takeAt(index).item;
}

int ControlLayout::count() const { return static_cast<int>(entries_.size()); }

// Measuring passes a zero rectangle and no limit, so the bar row never wraps and flowed rows use
// the fixed measuring width.
QSize ControlLayout::sizeHint() const { return Arrange(QRect(0, 0, 0, 0), false, 0); }

// With least set, docked controls count their minimum sizes and each bar control counts as if it
// started a row.
QSize ControlLayout::minimumSize() const { return Arrange(QRect(0, 0, 0, 0), false, 0, true); }

int ControlLayout::heightForWidth(int width) const {
  const QMargins m = contentsMargins();
  // The width less the margins is the wrapping limit for the bar row. Flowed rows still measure at
  // the fixed width.
  return Arrange(QRect(0, 0, width - m.left() - m.right(), 0), false, width - m.left() - m.right()).height();
}

void ControlLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  const QRect inside = contentsRect();
  // Applying uses the rectangle inside the margins as the client area and its width as the bar's
  // wrapping limit.
  Arrange(inside, true, inside.width());
}

bool ControlLayout::InBarRow(const Entry& entry) const {
  const fw::Control* c = entry.control;
  // Only an entry inside a bar can join the row. It needs a control with geometry, no Align, one
  // of these kind names, and a non-empty item (Qt treats a hidden widget's item as empty).
  if (!bar_ || !c || entry.item->isEmpty() || c->Align != fw::TAlign::None || !HasGeometry(*c)) return false;
  const std::string_view kind = c->KindName();
  return kind == "Button" || kind == "SpeedButton" || kind == "BtnPesquisa" || kind == "DBNavigator" ||
         kind == "ComboBox";
}

bool ControlLayout::Placed(const Entry& entry) const {
  const fw::Control* c = entry.control;
  // Every other non-empty control with geometry and no Align is set at its Left/Top by
  // PlaceControls.
  return c && !entry.item->isEmpty() && c->Align == fw::TAlign::None && HasGeometry(*c) && !InBarRow(entry);
}

namespace {

// The width a placed widget needs beyond the one it was given: a caption's
// text, a container's content.
int NeededWidth(QLayoutItem* item, int given) {
  QWidget* widget = item->widget();
  if (!widget) return given;
  // Captioned widgets grow to fit their text, and a nested ControlLayout grows by its Overflow.
  // The result is never less than given.
  if (qobject_cast<QLabel*>(widget) || qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget)) {
    return std::max(given, widget->sizeHint().width());
  }
  if (auto* layout = dynamic_cast<ControlLayout*>(widget->layout())) return given + layout->Overflow();
  return given;
}

// Two rectangles share a row only when they overlap vertically. Tops 0 and 20 with height 20 each
// do not, since the first one's bottom is 19.
bool SameRow(const QRect& a, const QRect& b) { return a.top() < b.bottom() && b.top() < a.bottom(); }

}  // namespace

QHash<const ControlLayout::Entry*, QRect> ControlLayout::PlaceControls() const {
  std::vector<const Entry*> placed;
  for (const Entry& entry : entries_) {
    if (Placed(entry)) placed.push_back(&entry);
  }
  // Sorting by Left places a control only after every control that could push it, so its shift is
  // final when its turn comes.
  std::stable_sort(placed.begin(), placed.end(),
                   [](const Entry* a, const Entry* b) { return a->control->Left < b->control->Left; });
  QHash<const Entry*, QRect> given;
  for (const Entry* entry : placed) {
    const fw::Control& c = *entry->control;
    const QSize hint = entry->item->sizeHint();
    // A zero Width or Height falls back to the widget's size hint.
    const QSize size(c.Width > 0 ? c.Width : hint.width(), c.Height > 0 ? c.Height : hint.height());
    given.insert(entry, QRect(QPoint(c.Left, c.Top), size));
  }
  QHash<const Entry*, int> shift;
  QHash<const Entry*, QRect> places;
  for (const Entry* entry : placed) {
    const QRect at = given.value(entry);
    const int by = shift.value(entry, 0);
    const int width = NeededWidth(entry->item, at.width());
    places.insert(entry, QRect(at.left() + by, at.top(), width, at.height()));
    if (width == at.width()) continue;
    // What starts at or after this control's right edge, in its row, moves by the overflow.
    constexpr int kTouching = 2;
    for (const Entry* other : placed) {
      const QRect there = given.value(other);
      // Others in the same row that start at or after this control's right edge, with 2 pixels of
      // slack, move by its growth plus its own shift. For example, a label at Left 10, width 50,
      // needing 80 has right edge 59, so controls at Left 57 or more move 30.
      if (other == entry || there.left() < at.right() - kTouching || !SameRow(at, there)) continue;
      shift[other] = std::max(shift.value(other, 0), by + width - at.width());
    }
  }
  return places;
}

int ControlLayout::Overflow() const {
  int drawn = 0;
  int placed = 0;
  const QHash<const Entry*, QRect> places = PlaceControls();
  for (auto it = places.cbegin(); it != places.cend(); ++it) {
    const fw::Control& c = *it.key()->control;
    // drawn is the right edge as designed and placed is the right edge after widening and
    // shifting. Values of 200 and 230 give an overflow of 30, which NeededWidth adds to this
    // container in its parent.
    drawn = std::max(drawn, c.Left + (c.Width > 0 ? c.Width : it.value().width()));
    placed = std::max(placed, it.value().right() + 1);
  }
  return std::max(0, placed - drawn);
}

int ControlLayout::ArrangeBar(const QPoint& origin, bool apply, int limit, bool least, int& needWidth) const {
  std::vector<const Entry*> placed;
  for (const Entry& entry : entries_) {
    if (InBarRow(entry)) placed.push_back(&entry);
  }
  std::stable_sort(placed.begin(), placed.end(),
                   [](const Entry* a, const Entry* b) { return a->control->Left < b->control->Left; });
  constexpr int kRowGap = 2;
  int shift = 0;      // how far the overflow so far pushes the next control
  int rowTop = 0;     // added to Top on the rows after the first
  int rowBottom = 0;  // bottom of the current row
  int bottom = 0;
  int rowStart = placed.empty() ? 0 : placed.front()->control->Left;
  for (const Entry* entry : placed) {
    const fw::Control& c = *entry->control;
    const QSize hint = entry->item->sizeHint();
    const int given = c.Width > 0 ? c.Width : hint.width();
    // A button gets the width its caption needs; a box in the row keeps its own.
    const int w = std::string_view(c.KindName()) == "ComboBox" ? given : std::max(given, hint.width());
    const int h = c.Height > 0 ? c.Height : hint.height();
    int x = c.Left + shift;
    // A control wraps when it would pass limit and does not already start a row. Take rowStart 0,
    // a first button 100 wide and 25 high at Left 0, and a second at Left 100, width 100, under a
    // limit of 150. The second goes to x 0 with rowTop 27 (25 + 2 − Top 0).
    if (limit > 0 && x + w > limit && x > rowStart) {
      rowTop = rowBottom + kRowGap - c.Top;
      shift -= x - rowStart;
      x = rowStart;
    }
    const QRect place(origin.x() + x, origin.y() + c.Top + rowTop, w, h);
    if (apply) entry->item->setGeometry(place);
    // Widening pushes every later control in the row by the extra width; a ComboBox adds nothing.
    shift += w - given;
    rowBottom = std::max(rowBottom, c.Top + rowTop + h);
    bottom = std::max(bottom, rowBottom);
    // For the minimum width any control may start its own row, so only rowStart plus its width
    // counts.
    needWidth = std::max(needWidth, least ? rowStart + w : x + w);
  }
  return bottom;
}

QSize ControlLayout::Arrange(const QRect& rect, bool apply, int limit, bool least) const {
  QRect client = rect;
  int needWidth = 0;
  int needHeight = 0;
  // Docked space taken around the client area, for the size asked.
  int dockedTop = 0, dockedBottom = 0, dockedLeft = 0, dockedRight = 0;
  int dockedMinWidth = 0, dockedMinHeight = 0;

  // All Top docks are placed first, then Bottom, Left and Right, so side docks span only the
  // height left between the top and bottom docks.
  const fw::TAlign order[] = {fw::TAlign::Top, fw::TAlign::Bottom, fw::TAlign::Left, fw::TAlign::Right};
  for (fw::TAlign align : order) {
    for (const Entry& entry : entries_) {
      if (!entry.control || entry.item->isEmpty() || entry.control->Align != align) continue;
      const QSize hint = least ? entry.item->minimumSize() : entry.item->sizeHint();
      const QSize smallest = entry.item->minimumSize();
      const bool vertical = align == fw::TAlign::Top || align == fw::TAlign::Bottom;
      if (vertical) {
        // A set Height never goes below the widget's minimum, and a height-for-width widget may
        // grow taller for the client width.
        int h = entry.control->Height > 0 ? std::max(entry.control->Height, smallest.height()) : hint.height();
        if (entry.item->hasHeightForWidth() && client.width() > 0) {
          h = std::max(h, entry.item->heightForWidth(client.width()));
        }
        const QRect place = align == fw::TAlign::Top ? QRect(client.left(), client.top(), client.width(), h)
                                                     : QRect(client.left(), client.bottom() - h + 1, client.width(), h);
        if (apply) entry.item->setGeometry(place);
        if (align == fw::TAlign::Top) {
          client.setTop(client.top() + h);
          dockedTop += h;
        } else {
          client.setBottom(client.bottom() - h);
          dockedBottom += h;
        }
        // Side docks are not placed yet at this point, so this records the widest top or bottom
        // dock, which the final width never goes below.
        dockedMinWidth = std::max(dockedMinWidth, hint.width() + dockedLeft + dockedRight);
      } else {
        const int w = entry.control->Width > 0 ? std::max(entry.control->Width, smallest.width()) : hint.width();
        const QRect place = align == fw::TAlign::Left ? QRect(client.left(), client.top(), w, client.height())
                                                      : QRect(client.right() - w + 1, client.top(), w, client.height());
        if (apply) entry.item->setGeometry(place);
        if (align == fw::TAlign::Left) {
          client.setLeft(client.left() + w);
          dockedLeft += w;
        } else {
          client.setRight(client.right() - w);
          dockedRight += w;
        }
        // Adds the top and bottom docks to each side dock's height, so the final height covers the
        // tallest side dock plus them.
        dockedMinHeight = std::max(dockedMinHeight, hint.height() + dockedTop + dockedBottom);
      }
    }
  }

  int clientNeedWidth = 0;
  int clientNeedHeight = 0;
  for (const Entry& entry : entries_) {
    // Entries without a control, such as a panel's caption, fill the client area like Client
    // controls.
    if (entry.item->isEmpty() || (entry.control && entry.control->Align != fw::TAlign::Client)) continue;
    if (apply) entry.item->setGeometry(client);
    // The size hint counts only up to 320 by 200. A hint of 800×600 with a minimum of 400×50 needs
    // 400×200.
    const QSize need = entry.item->minimumSize().expandedTo(entry.item->sizeHint().boundedTo(QSize(320, 200)));
    clientNeedWidth = std::max(clientNeedWidth, need.width());
    clientNeedHeight = std::max(clientNeedHeight, need.height());
  }

  // Placed controls: Left/Top are relative to the container's corner, its
  // frame and title included (as the screens were laid out).
  const QPoint origin = apply ? QPoint(0, 0) : rect.topLeft();
  int placedBottom = 0;
  if (bar_) {
    // The bar row comes first, and placed controls and flow then start below its bottom.
    placedBottom = origin.y() + ArrangeBar(origin, apply, limit, least, needWidth);
    needHeight = std::max(needHeight, placedBottom - origin.y());
  }
  const QHash<const Entry*, QRect> places = PlaceControls();
  for (auto it = places.cbegin(); it != places.cend(); ++it) {
    const QRect place = it.value().translated(origin);
    if (apply) it.key()->item->setGeometry(place);
    needWidth = std::max(needWidth, it.value().right() + 1);
    needHeight = std::max(needHeight, it.value().bottom() + 1);
    placedBottom = std::max(placedBottom, place.bottom() + 1);
  }

  // Controls without geometry flow in rows inside the client area, below the
  // placed ones; asked for a size, rows are at most kFlowWidth wide.
  constexpr int kFlowWidth = 900;
  const int flowLeft = client.left() + kFlowSpacing;
  // Applying wraps at the client width less both spacings, at least 200, while measuring wraps at
  // 900. With a 300-wide client at left 0 the right edge is 6 + 288 = 294, so 150-wide widgets at
  // x 6 and 162 wrap, since 162 + 150 > 294.
  const int flowRight = flowLeft + (apply ? std::max(client.width() - 2 * kFlowSpacing, 200) : kFlowWidth);
  const int flowTop = std::max(client.top(), placedBottom) + kFlowSpacing;
  int x = flowLeft;
  int y = flowTop;
  int rowHeight = 0;
  int widest = 0;
  bool flowed = false;
  for (const Entry& entry : entries_) {
    const fw::Control* c = entry.control;
    if (!c || entry.item->isEmpty() || c->Align != fw::TAlign::None || HasGeometry(*c)) continue;
    const QSize hint = entry.item->sizeHint();
    // The first widget of a row is never wrapped, even when it is wider than the row.
    if (x > flowLeft && x + hint.width() > flowRight) {
      x = flowLeft;
      y += rowHeight + kFlowSpacing;
      rowHeight = 0;
    }
    if (apply) entry.item->setGeometry(QRect(QPoint(x, y), hint));
    x += hint.width() + kFlowSpacing;
    widest = std::max(widest, x - flowLeft);
    rowHeight = std::max(rowHeight, hint.height());
    flowed = true;
  }
  if (flowed) {
    // widest already ends with a spacing, and the added one is the leading margin. The height
    // likewise counts a spacing above and below.
    needWidth = std::max(needWidth, widest + kFlowSpacing);
    needHeight = std::max(needHeight, y + rowHeight + kFlowSpacing - client.top());
  }

  // Docked space is added around the largest inner need, but the total never drops below the
  // widest top or bottom dock. For a top dock hint 400 wide, a 100-wide left dock and a need of
  // 200, the width is max(200, 300) + 100 = 400.
  const int width = std::max({needWidth, clientNeedWidth, dockedMinWidth - dockedLeft - dockedRight}) + dockedLeft +
                    dockedRight;
  const int height = std::max({needHeight, clientNeedHeight, dockedMinHeight - dockedTop - dockedBottom}) +
                     dockedTop + dockedBottom;
  const QMargins m = contentsMargins();
  return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

}  // namespace qev::gui
