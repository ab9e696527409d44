#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/quote_protocol.h"
#include "core/variant.h"
#include "framework/dataset/client_data_set.h"

namespace qev::fw {
class Control;
class TabSheet;
}  // namespace qev::fw

namespace qev::module {

class TfrmOrcaFesta;

// The key a new row of a detail list gets before its change set is sent.
struct DetailKey {
  std::string branch;    // medCdFilial
  std::string number;    // medNrOrcamento
  std::string sequence;  // dbeSeq
  bool mainQuote = false;
};

// The conditions of the quote the record buttons are enabled by (quote/enabling.h).
struct QuoteConditions {
  bool actionable = false;  // neither in edit nor insert, not empty and changeable
  bool browse = false;      // the quote is in browse
  bool changeable = false;  // new, or pending and not approved commercially
};

// One detail list of the quote (items, labour, halls, observations,
// installments, the new client's lists). A list says where it is shown, what
// the record buttons do on it and how it travels with the confirmation; edit
// modes, enabling, the confirmation and the whole-quote cancel go through
// every registered list instead of naming them. The defaults fit a plain
// list: Include inserts, Alter alters the quote, Cancel drops the line after
// the list's question, a pending line is posted (an untouched new one is
// dropped) and the change set travels in the list's slot.
class DetailList {
 public:
  DetailList(TfrmOrcaFesta& screen, fw::ClientDataSet& dataSet) : f(screen), cds(dataSet) {}
  virtual ~DetailList() = default;
  DetailList(const DetailList&) = delete;
  DetailList& operator=(const DetailList&) = delete;

  fw::ClientDataSet& DataSet() const { return cds; }

  // ---- Where it is shown ----
  // The page showing the list; null for a list without a page of its own.
  virtual fw::TabSheet* Page() const { return nullptr; }
  // The list is what the user looks at (its page is active).
  virtual bool Shown() const;
  // Include, Alter and Cancel act on this list while it is shown.
  virtual bool TakesRecordButtons() const { return Page() != nullptr; }
  // The control a new line is typed into.
  virtual fw::Control* Editor() const { return nullptr; }

  // ---- Record buttons ----
  // Include and Alter are enabled while the list is shown.
  virtual bool IncludeAllowed(const QuoteConditions& quote) const { return quote.actionable && quote.browse; }
  virtual bool AlterAllowed() const { return cds.HasRows(); }
  // Puts a new line in; false when the list takes none (nothing else happens).
  virtual bool Include();
  // Alters the current line; false when Alter acts on the quote instead.
  virtual bool Alter() { return false; }
  // The list's part of altering the quote while it is shown.
  virtual void AlterWithQuote() {}
  // Catalogue key of the question before the current line is cancelled;
  // null when Cancel always acts on the whole quote.
  virtual const char* CancelQuestion() const { return nullptr; }
  // Cancel acts on the current line rather than on the whole quote.
  virtual bool CancelsLine() const { return CancelQuestion() != nullptr && cds.Editing(); }
  virtual void CancelLine() { cds.Cancel(); }

  // ---- The whole-quote cancel ----
  // Cancel was clicked: called before anything is cancelled (a list may remember its row).
  virtual void BeforeCancel() {}
  // The list is discarded before the quote itself is cancelled.
  virtual bool DiscardsBeforeQuote() const { return false; }
  // Drops the line being edited and every pending change.
  virtual void Discard();
  // After the quote and every list were cancelled.
  virtual void AfterQuoteCancel() {}

  // ---- The confirmation ----
  // Posts the line being edited; true when a line was posted.
  virtual bool PostPending();
  // The SetConfirmar argument the change set travels in; none for a list
  // that is not saved with the quote.
  virtual std::optional<protocol::ConfirmSlot> Slot() const { return std::nullopt; }
  // Called once before the change sets are gathered.
  virtual void BeforeChangeSets() {}
  // Completes the key of the rows that have none.
  virtual void StampKeys(const DetailKey&) {}
  // The change set sent in the slot; null when there is nothing to send.
  virtual Variant ChangeSet(const DetailKey& key);
  // Merges the change log after a save.
  virtual void Merge();

 protected:
  // The change set of the list, or null without changes.
  Variant Changes() const;
  // A text of the current row ("" on an empty or closed list).
  std::string Current(const char* field) const;

  TfrmOrcaFesta& f;
  fw::ClientDataSet& cds;
};

// A line of a list put into edit or insert takes the quote into edit, so
// that Confirm and Cancel act on the whole quote.
void QuoteFollowsDetail(TfrmOrcaFesta& f);
// Focus moves to the control when it can take it.
void FocusIfPossible(TfrmOrcaFesta& f, fw::Control& control);
// A quote made by the commercial cancellation process cannot be changed.
void RefuseCancellationQuote(TfrmOrcaFesta& f);

// Posts the row being edited; a new row nobody filled is dropped. True when a row was posted.
bool PostOrDrop(fw::ClientDataSet& cds);
// Runs write on every row of the list in turn; the cursor comes back.
void EachRow(fw::ClientDataSet& cds, const std::function<void()>& write);
// Puts the cursor back on a remembered row that is still there.
void RestorePosition(fw::ClientDataSet& cds, fw::ClientDataSet::Bookmark mark);

// The registered detail lists, in registration order.
class DetailLists {
 public:
  DetailList& Add(std::unique_ptr<DetailList> list);
  const std::vector<std::unique_ptr<DetailList>>& All() const { return lists_; }
  // The list the record buttons act on now; null on the quote's own pages.
  DetailList* Active() const;
  // A list with a page has a line in edit or insert.
  bool AnyEditing() const;

 private:
  std::vector<std::unique_ptr<DetailList>> lists_;
};

}  // namespace qev::module
