/*
 * Maps the framework's colour roles to Qt colours. System roles come from the application palette,
 * read again at each call, and named colours are fixed RGB values.
 */
#include "gui/colours.h"

#include <QApplication>
#include <QPalette>

namespace qev::gui {

QColor ToQColor(fw::TColor colour) {
  const QPalette palette = QApplication::palette();
  switch (colour) {
    // An invalid QColor tells the caller to keep the widget's own palette colour.
    case fw::TColor::Default: return {};
    case fw::TColor::Window: return palette.color(QPalette::Base);
    case fw::TColor::WindowText: return palette.color(QPalette::Text);
    case fw::TColor::InfoBk: return QColor(0xff, 0xff, 0xe1);
    case fw::TColor::BtnFace: return palette.color(QPalette::Button);
    case fw::TColor::Highlight: return palette.color(QPalette::Highlight);
    case fw::TColor::HighlightText: return palette.color(QPalette::HighlightedText);
    // Grey text is the palette's Text colour in its Disabled group.
    case fw::TColor::GrayText: return palette.color(QPalette::Disabled, QPalette::Text);
    case fw::TColor::Black: return QColor(0x00, 0x00, 0x00);
    case fw::TColor::White: return QColor(0xff, 0xff, 0xff);
    case fw::TColor::Red: return QColor(0xff, 0x00, 0x00);
    case fw::TColor::Green: return QColor(0x00, 0x80, 0x00);
    case fw::TColor::Blue: return QColor(0x00, 0x00, 0xff);
    case fw::TColor::Navy: return QColor(0x00, 0x00, 0x80);
    case fw::TColor::Maroon: return QColor(0x80, 0x00, 0x00);
    case fw::TColor::Olive: return QColor(0x80, 0x80, 0x00);
    case fw::TColor::Yellow: return QColor(0xff, 0xff, 0x00);
    case fw::TColor::Gray: return QColor(0x80, 0x80, 0x80);
    case fw::TColor::Silver: return QColor(0xc0, 0xc0, 0xc0);
  }
  // Reached only for a value outside the listed enumerators, which is then treated like Default.
  return {};
}

}  // namespace qev::gui
