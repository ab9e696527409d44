#pragma once

#include <memory>
#include <string>

#include "framework/messages/catalogue.h"
#include "framework/ui/ui.h"

namespace qev::fw {

// A screen's message catalogue component (msgPadrao, msgMensagensPadroes):
// texts by key from an embedded catalogue, and modal questions with them.
class Messages {
 public:
  Messages() = default;
  explicit Messages(const std::string& catalogue) { Load(catalogue); }

  // CatalogueError when no catalogue of that name is embedded.
  void Load(const std::string& catalogue);
  bool Loaded() const { return catalogue_ != nullptr; }
  std::string CatalogueName() const;

  bool Has(const std::string& key) const;
  // The text of a key. A key that is not in the catalogue is a programmer
  // error: CatalogueError naming the key and the catalogue.
  const std::string& Msg(const std::string& key) const;
  // A modal message box with the key's text through the Ui; returns the
  // button pressed (mrYes = 6, mrNo = 7, mrOk = 1).
  int ShowMsg(const std::string& key, MsgDlgType type, unsigned buttons, int helpContext = 0) const;

 private:
  std::shared_ptr<const Catalogue> catalogue_;
};

}  // namespace qev::fw
