/*
 * Small helpers shared by the header checks. They bind a lookup button to its list dataset and key
 * field, and fill a list from a named lookup query. Put writes a column only when the value
 * differs.
 */
#include "module/header/header_lookup.h"

#include "framework/controls/btn_pesquisa.h"
#include "framework/events/abort.h"
#include "framework/query/query.h"
#include "framework/routines/mens_erro.h"
#include "module/shell/orca_festa_form.h"

namespace qev::module::lookup {

void SetList(fw::BtnPesquisa& button, fw::ClientDataSet& list, const char* keyField) {
  button.SetDataSet(&list);
  button.KeyField = keyField;
}

void LoadRows(fw::ClientDataSet& list, fw::LookupSource& lookups, const char* name) {
  fw::Query query(lookups, name);
  query.Open();
  list.SetData(query.ToPacket());
}

void Put(fw::ClientDataSet& cds, const char* name, const Variant& value) {
  fw::Field& field = cds.FieldByName(name);
  // Null state and text are both compared, so a null field and an empty-string value count as
  // different and are written.
  if (field.Value().IsNull() != value.IsNull() || field.AsString() != value.AsString()) field.SetValue(value);
}

}  // namespace qev::module::lookup
