#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/variant.h"
#include "framework/dataset/client_data_set.h"

namespace qev::module {

class TfrmOrcaFesta;

// Confirm: the checks of the header, the completion of the quote record, the
// optional readjustment by a financial index, and the save of the quote with
// its eight detail lists in one SetConfirmar call (docs/confirmation.md).
//   confirm_checks.cpp      sbtConfirmarClick, header checks, Vd_Geral, payment clamps
//   confirm_completion.cpp  interest, title, client, pending rows, the post of the quote
//   confirm_record.cpp      cdsOrcaFestaBeforePost
//   confirm_readjust.cpp    index movements, the question and the compounding
//   confirm_hooks.cpp       named checks of lists still to come (they pass)
//   saving.cpp              change sets, SetConfirmar, follow-ups, verdict, merges, reload
class Confirmation {
 public:
  explicit Confirmation(TfrmOrcaFesta& screen);

  // The Confirm button: checks, record completion and save.
  void sbtConfirmarClick();
  // Before-post of the quote: its checks and the columns completed from the screen.
  void cdsOrcaFestaBeforePost();

  // ---- Named checks and steps of lists still to come: they pass / do nothing ----
  void Vd_NrConvidados(bool obrigatorio);       // guests
  void Vd_PrecoBase(bool obrigatorio);          // price base
  void Vd_PreBaseMO(bool obrigatorio);          // labour price base
  void InsereMaoObra();                         // default labour of the service type
  void InsereProdSalao();                       // hall products into the items
  void Vd_CustoDepto(const Variant& itens);     // department cost check of the saved items
  void Vd_Limite();                             // discount limit

  // The tasting check when the delivery address differs from its snapshot.
  void Vd_Degustacao();

  // ---- Screen state read by the save ----
  std::string stProdKit;        // kit product chosen during this edit (kit search)
  bool boIncOrcFilho = false;   // set by the child-quote dialog: the child books the main quote's halls

  // The graduation title, cut to the 100 characters of DSTITUORCEVE.
  static std::string TituloFormatura(const std::string& formatura, const std::string& curso,
                                     const std::string& faculdade, const std::string& escola);
  // The event date and hour: HHMM "0000" keeps one second, no hour gives the date alone.
  static DateTime EventDateTime(DateTime date, const std::string& hhmm);
  // A value compounded by every index percentage in order.
  static double Compound(double value, const std::vector<double>& percentages);

 private:
  // What one confirmation carries from its first half to its second.
  struct Run {
    bool novo = false;                 // the quote is new (not stored yet)
    double jurosEvento = 0;            // VRJUROSEVENTO remembered before the installment check
    double salaoAntes = 0;             // VRSALAORCEVE before the post
    bool salaoPostado = false;         // a hall row was posted by this confirmation
    bool reajustar = false;            // the readjustment question was answered yes
    std::vector<double> indices;       // VRINDICE of the index movements, in order
    fw::ClientDataSet::Bookmark hallMark = -1;
    bool posted = false;               // the quote was posted: a failure puts it back into edit
    std::string branch, number, sequence;
  };

  // First half (confirm_checks.cpp, confirm_completion.cpp). Returns false
  // when the confirmation ends without saving and without an error.
  bool CheckAndComplete(Run& run);
  void HeaderChecks();
  void FixedDayClamps();
  void Vd_Geral();
  void Interest(Run& run);
  void LabourQuantity();
  void GraduationTitle();
  void RegisteredClient();
  bool NewClient();
  void HallAddress();
  void PostPendingRows(Run& run);
  void PostQuote(Run& run);
  void HallValueChange(Run& run);

  // Readjustment by index (confirm_readjust.cpp).
  void AskReadjustment(Run& run);
  void ReadjustAll(const Run& run);

  // Row helpers: every row of a list in turn (the cursor comes back), and a
  // cursor put back on a remembered row.
  static void EachRow(fw::ClientDataSet& cds, const std::function<void()>& write);
  static void RestorePosition(fw::ClientDataSet& cds, fw::ClientDataSet::Bookmark mark);

  // Before-post parts (confirm_record.cpp).
  void RecordChecks();
  void PaymentFormChecks();
  void ChildDuration();
  void ClientColumns();
  void PaymentColumns();
  void HallValue();

  // Second half (saving.cpp).
  void Save(Run& run);
  std::vector<Variant> ChangeSets(Run& run);
  void FollowUps(const Run& run);
  void MergeAndReload(const Run& run, bool itemsChanged);
  // "level percentage%" of SetConfirmar's margin verdict.
  static std::string MarginLevel(const Variant& result);

  TfrmOrcaFesta& f;
  fw::ClientDataSet& cdsMovIndice;
};

}  // namespace qev::module
