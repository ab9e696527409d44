#include "module/quote/enabling.h"

namespace qev::module {

bool Enabling::Changeable() const { return true; }
bool Enabling::Open() const { return true; }
bool Enabling::HeaderOpen() const { return true; }
bool Enabling::Actionable() const { return true; }
bool Enabling::HallFocus() const { return false; }

void Enabling::HabilitaBotoes() {}
void Enabling::HabilitaCampos() {}
void Enabling::SaidaCampos() {}

}  // namespace qev::module
