/*
 * Adds help and saved option sets to the filter dialog base. Saving collects the plain input
 * controls' values by name, lets SaveOptions add to them and writes the set under a typed name.
 * Loading offers the stored names, sets the controls from the chosen set and then calls
 * LoadOptions. Sets live in an OptionStore built on each call from the configuration directory,
 * the operator's login and the class name.
 */
#include "framework/forms/frm_filtro_padrao.h"

#include "framework/controls/check_box.h"
#include "framework/controls/db_edit.h"
#include "framework/controls/radio_group.h"
#include "framework/messages/framework_messages.h"
#include "framework/routines/mens_erro.h"
#include "framework/routines/strings.h"
#include "framework/ui/app_context.h"
#include "framework/ui/ui.h"

namespace qev::fw {

namespace {

// Falls back on any parse error, out-of-range numbers included. Leading digits still count, so
// "12x" gives 12.
int ToInt(const std::string& text, int fallback) {
  try {
    return std::stoi(text);
  } catch (const std::exception&) {
    return fallback;
  }
}

}  // namespace

TfrmFiltroPadrao::TfrmFiltroPadrao(std::string name, std::string className)
    : TfrmRotiGeral(std::move(name), std::move(className)),
      grbFiltroPadrao(Add<GroupBox>("grbFiltroPadrao")),
      sbtAjuda(Add<SpeedButton>("sbtAjuda", &panBotoes)),
      btfSaveOpc(Add<SpeedButton>("btfSaveOpc", &panBotoes)),
      btfLoadOpc(Add<SpeedButton>("btfLoadOpc", &panBotoes)) {
  sbtAjuda.SetCaption("Ajuda");
  // No help is written yet: the button says so.
  sbtAjuda.Hint = FwMsg("Ajuda_N_Disp");
  sbtAjuda.OnClick = [](Control&) { CurrentUi().ShowInfo(FwMsg("Ajuda_N_Disp")); };
  btfSaveOpc.SetCaption("Salvar opções");
  btfLoadOpc.SetCaption("Carregar opções");
  btfSaveOpc.OnClick = [this](Control&) { btfSaveOpcClick(); };
  btfLoadOpc.OnClick = [this](Control&) { btfLoadOpcClick(); };
}

OptionStore TfrmFiltroPadrao::Store() const {
  AppContext& context = AppContext::Current();
  return OptionStore(context.ConfigDir(), context.Login().Operador, ClassName());
}

OptionList TfrmFiltroPadrao::CollectOptions() const {
  OptionList options;
  for (Control* control : Components()) {
    if (dynamic_cast<DBEdit*>(control)) continue;  // bound to data, not an option
    // The first matching kind wins; a control of none of these kinds adds nothing.
    if (auto* edit = dynamic_cast<Edit*>(control)) {
      options.Set(edit->Name(), edit->Text());
    } else if (auto* check = dynamic_cast<CheckBox*>(control)) {
      options.Set(check->Name(), check->Checked() ? "S" : "N");
    } else if (auto* radio = dynamic_cast<RadioButton*>(control)) {
      options.Set(radio->Name(), radio->Checked() ? "S" : "N");
    } else if (auto* group = dynamic_cast<RadioGroup*>(control)) {
      options.Set(group->Name(), std::to_string(group->ItemIndex()));
    } else if (auto* combo = dynamic_cast<ComboBox*>(control)) {
      options.Set(combo->Name(), std::to_string(combo->ItemIndex()));
    } else if (auto* spin = dynamic_cast<SpinEdit*>(control)) {
      options.Set(spin->Name(), std::to_string(spin->Value()));
    }
  }
  return options;
}

void TfrmFiltroPadrao::ApplyOptions(const OptionList& options) {
  for (const auto& [name, value] : options.Entries()) {
    Control* control = FindControl(name);
    // Names with no matching control are ignored, as are DBEdits.
    if (!control || dynamic_cast<DBEdit*>(control)) continue;
    if (auto* edit = dynamic_cast<Edit*>(control)) {
      edit->SetText(value);
    } else if (auto* check = dynamic_cast<CheckBox*>(control)) {
      check->SetChecked(value == "S");
    } else if (auto* radio = dynamic_cast<RadioButton*>(control)) {
      // "N" is not applied; only "S" checks the button.
      if (value == "S") radio->SetChecked(true);
    } else if (auto* group = dynamic_cast<RadioGroup*>(control)) {
      // Index -1 clears the selection, and so does an unparsable value through the fallback. With
      // three items, "5" is ignored and "x" clears the selection.
      const int index = ToInt(value, -1);
      if (index >= -1 && index < static_cast<int>(group->Items.size())) group->SetItemIndex(index);
    } else if (auto* combo = dynamic_cast<ComboBox*>(control)) {
      const int index = ToInt(value, -1);
      if (index >= -1 && index < static_cast<int>(combo->Items.size())) combo->SetItemIndex(index);
    } else if (auto* spin = dynamic_cast<SpinEdit*>(control)) {
      // An unparsable value keeps the current one.
      spin->SetValue(ToInt(value, spin->Value()));
    }
  }
}

void TfrmFiltroPadrao::btfSaveOpcClick() {
  Ui& ui = CurrentUi();
  const auto typed = ui.InputText(FwMsg("Opc_Salvar"), FwMsg("Opc_Nome"), {});
  // With no answer, nothing is saved.
  if (!typed) return;
  const std::string name = Trim(*typed);
  // A name that trims to empty is reported through MensErro.
  if (name.empty()) MensErro(FwMsg("Opc_Nome_Inv"), true);
  OptionStore store = Store();
  if (store.Has(name) &&
      ui.MessageDlg(Format(FwMsg("Opc_Substituir"), {name}), MsgDlgType::Confirmation, mbYesNo) != mrYes) {
    return;
  }
  OptionList options = CollectOptions();
  // The hook runs after collection, so its pairs can add to or replace the controls' values.
  SaveOptions(options);
  try {
    store.Save(name, options);
  } catch (const std::exception& e) {
    // A failing save is reported with the store's message.
    MensErro(Format(FwMsg("Opc_Erro"), {e.what()}), true);
  }
}

void TfrmFiltroPadrao::btfLoadOpcClick() {
  Ui& ui = CurrentUi();
  OptionStore store = Store();
  const auto names = store.Names();
  if (names.empty()) {
    ui.ShowInfo(FwMsg("Opc_Nenhuma"));
    return;
  }
  const int index = ui.AskChoice(FwMsg("Opc_Carregar"), names);
  // Any index outside the list ends without loading.
  if (index < 0 || index >= static_cast<int>(names.size())) return;
  const auto options = store.Load(names[static_cast<size_t>(index)]);
  if (!options) return;
  ApplyOptions(*options);
  // Runs after ApplyOptions, so the hook sees the controls already set.
  LoadOptions(*options);
}

}  // namespace qev::fw
