#pragma once

#include <string>

namespace qev::fw {

class Control;
class DBGrid;

// The text of the current record's cell of a field in a grid (a typed text
// not yet written, else the field's edit text); empty when the grid has no
// column for the field.
std::string GridText(const DBGrid& grid, const std::string& field);
// Index of the grid column of a field (names compared without case); -1 when none.
int IndiceCol(const DBGrid& grid, const std::string& field);
// Removes the column of a field from a grid; nothing when there is none.
void DestroiColuna(DBGrid& grid, const std::string& field);
// Enables or disables every control placed directly in the container (the
// container itself and deeper levels keep their own state).
void SetChildEnabled(Control& container, bool on);

}  // namespace qev::fw
