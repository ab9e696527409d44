#pragma once

#include <string>
#include <vector>

#include "framework/controls/db_edit.h"

namespace qev::fw {

// A multi-line text editor (mem); lines are joined by "\n" in Text(). It may
// be bound to a field like a DBEdit (the observation editors are).
class Memo : public DBEdit {
 public:
  using DBEdit::DBEdit;
  const char* KindName() const override { return "Memo"; }

  std::vector<std::string> Lines() const;
  void SetLines(const std::vector<std::string>& lines, Notify notify = Notify::Yes);

  bool WordWrap = true;
};

// A rich-text editor (mem); kept as plain text here, formatting is the host's.
class RichEdit : public Memo {
 public:
  using Memo::Memo;
  const char* KindName() const override { return "RichEdit"; }
};

}  // namespace qev::fw
