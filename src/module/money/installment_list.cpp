/*
 * Connects the installments of the payment terms (cdsPrazoPgto) to the payment page. Before
 * saving, it stamps each row with the quote number and with the note kept for its position. It
 * offers its changes only while boOrcFilho is set.
 */
#include "module/money/installment_list.h"

#include "framework/routines/strings.h"
#include "framework/routines/utf8.h"
#include "module/shell/module_globals.h"
#include "module/shell/orca_festa_form.h"

namespace qev::module {

InstallmentList::InstallmentList(TfrmOrcaFesta& screen) : DetailList(screen, screen.cdsPrazoPgto) {}

fw::TabSheet* InstallmentList::Page() const { return &f.tshFormaPgto; }

// Each installment gets the quote number and the note kept for its position;
// none kept leaves its own.
void InstallmentList::StampKeys(const DetailKey& key) {
  if (!cds.Active() || !cds.HasChanges()) return;
  size_t position = 0;
  EachRow(cds, [&] {
    cds.Edit();
    if (fw::EmptyString(cds.FieldByName("NRORCAEVENTO").AsString()))
      cds.FieldByName("NRORCAEVENTO").SetValue(key.number);
    // The notes in vtObsParc follow row order, so the third row takes vtObsParc[2]; rows past its
    // size keep their own note.
    if (position < vtObsParc.size()) {
      fw::Field& note = cds.FieldByName("DSOBSPARCOREV");
      note.SetValue(fw::Utf8Left(vtObsParc[position], note.Size()));
    }
    cds.Post();
    ++position;
  });
}

// When boOrcFilho is false, an empty Variant goes out and no installment change is sent.
Variant InstallmentList::ChangeSet(const DetailKey&) { return boOrcFilho ? Changes() : Variant(); }

}  // namespace qev::module
