#pragma once

namespace qev::module {

class TfrmOrcaFesta;

// Additional header data: school, course, contact type and the client's
// interlocutor. Every code is optional; a typed code must exist.
class AdditionalData {
 public:
  explicit AdditionalData(TfrmOrcaFesta& screen) : f(screen) {}

  void Vd_Escola();
  void Vd_Curso();
  void Vd_TipoCont();
  void Vd_Interlocutor();

  void dbeEscolaExit();
  void dbeEscolaChange();
  void btnEscolaAfterPesq();
  void dbeCursoExit();
  void dbeCursoChange();
  void btnCursoBeforePesq();
  void btnCursoAfterPesq();
  void depDtConclCursoChange();
  void depDtConclCursoExit();
  void dbeCdTipoContExit();
  void dbeCdTipoContChange();
  void btnTipoContAfterPesq();
  void dbeCdInterlocutorExit();
  void dbeCdInterlocutorChange();
  void btnInterlocutorClick();

 private:
  TfrmOrcaFesta& f;
};

}  // namespace qev::module
