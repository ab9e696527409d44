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
// its detail lists in one SetConfirmar call (docs/confirmation.md). The
// lists are posted, keyed, sent and merged through the registered detail
// lists (quote/detail_list.h); the checks of other subsystems are asked of
// their owners.
//   confirm_checks.cpp      sbtConfirmarClick, header checks, Vd_Geral, payment clamps
//   confirm_completion.cpp  interest, title, client, pending rows, the post of the quote
//   confirm_record.cpp      cdsOrcaFestaBeforePost
//   confirm_readjust.cpp    index movements, the question and the compounding
//   saving.cpp              change sets, SetConfirmar, follow-ups, verdict, merges, reload
class Confirmation {
 public:
  explicit Confirmation(TfrmOrcaFesta& screen);

  // The Confirm button: checks, record completion and save.
  void sbtConfirmarClick();
  // Before-post of the quote: its checks and the columns completed from the screen.
  void cdsOrcaFestaBeforePost();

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
    std::vector<const fw::ClientDataSet*> postedLists;  // lists whose pending line this confirmation posted
    bool reajustar = false;            // the readjustment question was answered yes
    std::vector<double> indices;       // VRINDICE of the index movements, in order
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

  // Before-post parts (confirm_record.cpp).
  void RecordChecks();
  void PaymentFormChecks();
  void ChildDuration();
  void ClientColumns();
  void PaymentColumns();
  void HallValue();

  // Second half (saving.cpp).
  void Save(Run& run);
  std::vector<Variant> ChangeSets();
  void FollowUps(const Run& run);
  void MergeAndReload(const Run& run, bool itemsChanged);
  // "level percentage%" of SetConfirmar's margin verdict.
  static std::string MarginLevel(const Variant& result);

  TfrmOrcaFesta& f;
  fw::ClientDataSet& cdsMovIndice;
};

}  // namespace qev::module
