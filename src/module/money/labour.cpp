// The labour list's answers to the rest of the screen. Each passes or does
// nothing until the labour list is built here.
#include "module/money/labour.h"

namespace qev::module {

void Labour::Vd_PreBaseMO(bool) {}
void Labour::InsereMaoObra() {}

}  // namespace qev::module
