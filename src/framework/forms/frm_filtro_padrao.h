#pragma once

#include "framework/controls/panel.h"
#include "framework/forms/frm_roti_geral.h"
#include "framework/forms/option_store.h"

namespace qev::fw {

// Base of a filter dialog: the criteria group grbFiltroPadrao, confirm
// sbtConfirma, cancel sbtCancel, help sbtAjuda, and saved option sets
// (btfSaveOpc, btfLoadOpc) kept per user and screen in an OptionStore.
//
// A saved set holds the value of every plain input control of the dialog by
// its name (edits, mask, date and number edits: the text; check boxes and
// radio buttons: "S"/"N"; radio groups and combo boxes: the item index; spin
// edits: the value), plus what SaveOptions adds. Loading sets those controls
// (their handlers run, as for a user) and then calls LoadOptions.
class TfrmFiltroPadrao : public TfrmRotiGeral {
 public:
  TfrmFiltroPadrao(std::string name, std::string className);

  // Asks a name (an existing one is replaced after a question) and saves.
  virtual void btfSaveOpcClick();
  // Offers the saved names and loads the chosen set.
  virtual void btfLoadOpcClick();
  // Dialog hooks: extra name=value pairs, and their use on loading.
  virtual void SaveOptions(OptionList& options) {}
  virtual void LoadOptions(const OptionList& options) {}

  // The controls' values, and their application.
  OptionList CollectOptions() const;
  void ApplyOptions(const OptionList& options);
  OptionStore Store() const;

  GroupBox& grbFiltroPadrao;
  SpeedButton& sbtAjuda;
  SpeedButton& btfSaveOpc;
  SpeedButton& btfLoadOpc;
};

}  // namespace qev::fw
