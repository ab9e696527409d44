/*
 * Click runs OnClick first, then passes a non-zero ModalResult to the owner form.
 */
#include "framework/controls/button.h"

#include "framework/forms/form.h"

namespace qev::fw {

void Button::Click() {
  Control::Click();
  if (ModalResult != 0 && Owner()) Owner()->SetModalResult(ModalResult);
}

}  // namespace qev::fw
