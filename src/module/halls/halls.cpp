// The halls' answers to the rest of the screen. Each does nothing until the
// halls are built here.
#include "module/halls/halls.h"

namespace qev::module {

void Halls::InsereProdSalao() {}

}  // namespace qev::module
