#include "module/header/additional_data.h"

namespace qev::module {
void AdditionalData::Vd_Escola() {}
void AdditionalData::Vd_Curso() {}
void AdditionalData::Vd_TipoCont() {}
void AdditionalData::Vd_Interlocutor() {}
void AdditionalData::dbeEscolaExit() {}
void AdditionalData::dbeEscolaChange() {}
void AdditionalData::btnEscolaAfterPesq() {}
void AdditionalData::dbeCursoExit() {}
void AdditionalData::dbeCursoChange() {}
void AdditionalData::btnCursoBeforePesq() {}
void AdditionalData::btnCursoAfterPesq() {}
void AdditionalData::depDtConclCursoChange() {}
void AdditionalData::depDtConclCursoExit() {}
void AdditionalData::dbeCdTipoContExit() {}
void AdditionalData::dbeCdTipoContChange() {}
void AdditionalData::btnTipoContAfterPesq() {}
void AdditionalData::dbeCdInterlocutorExit() {}
void AdditionalData::dbeCdInterlocutorChange() {}
void AdditionalData::btnInterlocutorClick() {}

}  // namespace qev::module
