/*
 * Builds the program icon by painting one square picture for each of several side lengths and
 * adding each to a QIcon.
 */
#include "gui/app_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace qev::gui {

namespace {

QPixmap Drawn(int side) {
  QPixmap picture(side, side);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  // Every coordinate is a fraction of the side, so each size draws the same picture scaled; at
  // side 32 the tile's corner radius is 32 × 0.18 = 5.76.
  const qreal s = side;
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x8e, 0x1b, 0x3a));
  painter.drawRoundedRect(QRectF(0, 0, s, s), s * 0.18, s * 0.18);
  painter.setBrush(QColor(0xf6, 0xe7, 0xc8));
  // The cloche: a half disc on the plate, with its knob.
  QPainterPath dome;
  dome.moveTo(s * 0.18, s * 0.66);
  // The rectangle's centre height is 0.30 + 0.72 / 2 = 0.66, so the start point is its left end,
  // and the negative 180° sweep draws only the upper half.
  dome.arcTo(QRectF(s * 0.18, s * 0.30, s * 0.64, s * 0.72), 180, -180);
  dome.closeSubpath();
  painter.drawPath(dome);
  painter.drawEllipse(QPointF(s * 0.5, s * 0.27), s * 0.06, s * 0.06);
  painter.drawRoundedRect(QRectF(s * 0.10, s * 0.70, s * 0.80, s * 0.08), s * 0.04, s * 0.04);
  return picture;
}

}  // namespace

QIcon AppIcon() {
  QIcon icon;
  for (int side : {16, 24, 32, 48, 64, 128}) icon.addPixmap(Drawn(side));
  return icon;
}

}  // namespace qev::gui
