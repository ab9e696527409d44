#pragma once

#include <string>

namespace qev::fw {
class ClientDataSet;
class DataSource;
}  // namespace qev::fw

namespace qev::module {

class TfrmOrcaFesta;

// Additional header data: school and course of a graduation, the contact
// type, and the registered client's interlocutor. Every code is optional; a
// typed code must exist. A refusal shows its catalogue text, focuses the
// field and aborts the running operation.
class AdditionalData {
 public:
  explicit AdditionalData(TfrmOrcaFesta& screen);

  void Vd_Escola();
  void Vd_Curso();
  void Vd_TipoCont();
  void Vd_Interlocutor();

  void dbeEscolaExit();
  void dbeEscolaChange();
  void btnEscolaBeforePesq();
  void btnEscolaAfterPesq();
  void dbeCursoExit();
  void dbeCursoChange();
  void btnCursoBeforePesq();
  void btnCursoAfterPesq();
  void depDtConclCursoChange();
  void depDtConclCursoExit();
  void dbeCdTipoContExit();
  void dbeCdTipoContChange();
  void btnTipoContBeforePesq();
  void btnTipoContAfterPesq();
  void dbeCdInterlocutorExit();
  void dbeCdInterlocutorChange();
  void btnInterlocutorClick();

  fw::ClientDataSet& cdsVdCurso;
  fw::ClientDataSet& cdsInterlocutor;
  fw::DataSource& dtsInterlocutor;
  // Lists of the lookup buttons, read from the host's connection.
  fw::ClientDataSet& qryEscola;
  fw::ClientDataSet& qryTipoCont;

 private:
  // The chosen or found interlocutor into the quote.
  void CopyInterlocutor();
  void LoadInterlocutors(const std::string& code);

  TfrmOrcaFesta& f;
};

}  // namespace qev::module
