/*
 * Helpers that look up a grid column by field name and then read its cell text or remove it.
 * FindColumn's -1 for an unknown field gives empty text or no change. SetChildEnabled walks one
 * level of a container's Children.
 */
#include "framework/routines/control_routines.h"

#include "framework/controls/db_grid.h"

namespace qev::fw {

std::string GridText(const DBGrid& grid, const std::string& field) {
  const int column = grid.FindColumn(field);
  return column < 0 ? std::string() : grid.CellText(column);
}

int IndiceCol(const DBGrid& grid, const std::string& field) { return grid.FindColumn(field); }

void DestroiColuna(DBGrid& grid, const std::string& field) {
  const int column = grid.FindColumn(field);
  if (column >= 0) grid.RemoveColumn(column);
}

void SetChildEnabled(Control& container, bool on) {
  for (Control* child : container.Children()) child->SetEnabled(on);
}

}  // namespace qev::fw
