#pragma once

#include <string>

#include "core/date_time.h"

namespace qev::module {

// The criteria that select the quotes of the list. The screen owns them (they
// outlive the filter dialog); the dialog writes them on confirmation and the
// list load sends them to the server.
struct FilterCriteria {
  std::string stFiltFilial;
  bool boFiltOrca = false;  // no number range
  std::string stFiltOrcaDe;
  std::string stFiltOrcaAte;

  bool boTodosVend = true;
  std::string stListaVend;
  bool boTodosClie = true;
  std::string stListaClie;
  bool boTodosTpServ = true;
  std::string stListaTpServ;
  bool boTodosTpEven = true;
  std::string stListaTpEven;
  bool boTodosProd = true;
  std::string stListaProd;
  bool boTodosMaoObra = true;
  std::string stListaMaoObra;

  bool boFiltDtEven = false;  // no event-date range
  DateTime dtEvenDe;
  DateTime dtEvenAte;
  bool boFiltDtVali = false;  // no validity range
  DateTime dtValiDe;
  DateTime dtValiAte;

  // Situations, in the order of their codes "1" to "9", then "0".
  bool boPendente = true;
  bool boAprovado = false;
  bool boFechado = false;
  bool boExecProducao = false;
  bool boExecMateriais = false;
  bool boExecTotalmente = false;
  bool boEncerrado = false;
  bool boCancelado = false;
  bool boAdiado = false;
  bool boDistrato = false;

  bool boFiltNovoClie = false;  // no new-client name
  std::string stFiltNovoClie;
  bool boFiltTitulo = false;  // no title text
  std::string stFiltTitulo;

  // "1" if Pendente, "2" if Aprovado, ... "9" if Adiado, "0" if Distrato, in that order.
  std::string SituationCodes() const {
    const bool flags[] = {boPendente,       boAprovado,  boFechado,   boExecProducao, boExecMateriais,
                          boExecTotalmente, boEncerrado, boCancelado, boAdiado,       boDistrato};
    const char codes[] = "1234567890";
    std::string out;
    for (int i = 0; i < 10; ++i) {
      if (flags[i]) out += codes[i];
    }
    return out;
  }
};

}  // namespace qev::module
