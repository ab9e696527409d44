#pragma once

// The rules of quote processing: which moves exist, from which situations
// each may be made, which right it needs and whether it needs a reason.
// docs/processing.md explains them.

#include <string>
#include <vector>

namespace qev::server::proc {

// The three process rights of OPERCONTROLE (operator) and PARAMCONTROLE
// (module default): launch, approval and closing.
enum class Right { Launch, Approval, Closing };

struct Move {
  std::string code;   // IDMOVIMENTO, "AP"
  std::string name;   // "Aprovar", as the user reads it
  std::string from;   // the situations it may start from, one code per character
  std::string to;     // the situation it leads to
  Right right;
  bool needsReason;
};

const std::vector<Move>& Moves();
// The move of a code; nullptr for an unknown one.
const Move* FindMove(const std::string& code);
bool AllowedFrom(const Move& move, const std::string& situation);
// "Pendente" for "1"; the code itself when unknown.
std::string SituationName(const std::string& situation);
// An operator's right: its own value ("SEMACESSO" denies, any other text
// grants), else the module's default (any text grants).
bool RightGranted(const std::string& operatorValue, const std::string& moduleDefault);

}  // namespace qev::server::proc
