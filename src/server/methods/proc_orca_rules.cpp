/*
 * Holds the fixed table of situation moves and the checks built on it. Each move names the
 * one-character situations it may start from as a string, the situation it leads to, the right it
 * requires and whether a reason is needed. FindMove looks up a code, AllowedFrom tests a situation
 * against the from-set, and RightGranted combines the operator's value with the module default.
 */
#include "server/methods/proc_orca_rules.h"

#include <array>

namespace qev::server::proc {

namespace {

constexpr const char* kNoAccess = "SEMACESSO";

}  // namespace

// Built once; FindMove returns pointers into this vector, which stay valid for the life of the
// program.
const std::vector<Move>& Moves() {
  static const std::vector<Move> moves = {
      {"AP", "Aprovar", "1", "2", Right::Approval, false},
      {"FC", "Fechar", "2", "3", Right::Closing, false},
      {"EP", "Executar por Produção", "3", "4", Right::Launch, false},
      {"EM", "Executar por Materiais", "34", "5", Right::Launch, false},
      {"ET", "Executar Totalmente", "345", "6", Right::Launch, false},
      {"EC", "Encerrar", "6", "7", Right::Closing, false},
      {"CN", "Cancelar", "12", "8", Right::Approval, true},
      {"AD", "Adiar", "12", "9", Right::Approval, true},
      {"DI", "Distratar", "3456", "0", Right::Closing, true},
  };
  return moves;
}

const Move* FindMove(const std::string& code) {
  for (const Move& move : Moves()) {
    if (move.code == code) return &move;
  }
  return nullptr;
}

bool AllowedFrom(const Move& move, const std::string& situation) {
  // Only a single character can match: for EM ("34"), "4" passes, while "34", "" and "7" do not.
  return situation.size() == 1 && move.from.find(situation[0]) != std::string::npos;
}

std::string SituationName(const std::string& situation) {
  static constexpr std::array<const char*, 10> kNames = {
      "Distrato",       "Pendente",        "Aprovado",          "Fechado",   "Exec. Produção",
      "Exec. Materiais", "Exec. Totalmente", "Encerrado", "Cancelado", "Adiado"};
  // Anything other than one digit is returned unchanged; digit '0' maps to index 0, "Distrato".
  if (situation.size() != 1 || situation[0] < '0' || situation[0] > '9') return situation;
  return kNames[static_cast<size_t>(situation[0] - '0')];
}

bool RightGranted(const std::string& operatorValue, const std::string& moduleDefault) {
  // An operator value of "SEMACESSO" denies the right even when the module default would grant it.
  // Any other non-empty operator value grants it; otherwise the module default decides.
  if (operatorValue == kNoAccess) return false;
  if (!operatorValue.empty()) return true;
  return !moduleDefault.empty() && moduleDefault != kNoAccess;
}

}  // namespace qev::server::proc
