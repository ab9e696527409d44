/*
 * The new client's addresses and interlocutors share one rule for sending: ChangeSet gives the
 * dataset's changes only for a main quote with the new-client option checked, and an empty Variant
 * otherwise. Each list stamps the quote key into its own rows, and only on a main quote whose
 * dataset is open and has changes.
 */
#include "module/header/new_client_lists.h"

#include "framework/controls/check_box.h"
#include "framework/routines/strings.h"
#include "module/shell/orca_festa_form.h"

namespace qev::module {

Variant NewClientList::ChangeSet(const DetailKey& key) {
  const bool newClient = f.Get<fw::RadioButton>("rbtNovoClie").Checked() && key.mainQuote;
  return newClient ? Changes() : Variant();
}

NewClientAddressList::NewClientAddressList(TfrmOrcaFesta& screen) : NewClientList(screen, screen.cdsEndeNovoClie) {}

void NewClientAddressList::StampKeys(const DetailKey& key) {
  if (!key.mainQuote || !cds.Active() || !cds.HasChanges()) return;
  EachRow(cds, [&] {
    // Rows that already carry a quote number keep it; only empty ones receive key.number.
    if (!fw::EmptyString(cds.FieldByName("NRORCAEVENTO").AsString())) return;
    cds.Edit();
    cds.FieldByName("NRORCAEVENTO").SetValue(key.number);
    cds.Post();
  });
}

InterlocutorList::InterlocutorList(TfrmOrcaFesta& screen) : NewClientList(screen, screen.cdsInteclieOrev) {}

void InterlocutorList::StampKeys(const DetailKey& key) {
  if (!key.mainQuote || !cds.Active() || !cds.HasChanges()) return;
  const std::pair<const char*, const std::string*> keys[] = {
      {"NRORCAEVENTO", &key.number}, {"CDFILIAL", &key.branch}, {"NRSEQORCAEVE", &key.sequence}};
  EachRow(cds, [&] {
    // Every row is edited and posted, even one whose three key columns are all filled.
    cds.Edit();
    for (const auto& [column, value] : keys) {
      if (fw::EmptyString(cds.FieldByName(column).AsString())) cds.FieldByName(column).SetValue(*value);
    }
    cds.Post();
  });
}

}  // namespace qev::module
