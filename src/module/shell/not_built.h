#pragma once

#include <string_view>

namespace qev::module {

class TfrmOrcaFesta;

// Toolbar actions whose work is not built yet. They keep the enabling the
// screen's rules give them; their hint says they are not available yet, and
// a click (or their menu item) says so in a box. Building an action removes
// it from this list.
inline constexpr std::string_view kNotBuiltActions[] = {
    "sbtPesqIngred",    "sbtPesqKit",        "sbtImpOrca",      "sbtDescGeral",    "sbtIncOrcFilho",
    "sbtCadAuto",       "sbtCalcular",       "sbtConsultaProdVuz", "sbtImpLancPadrao", "sbtImpProd",
    "sbtParamOrcPadrao", "sbtMultGrupProd",  "sbtOrdenarProd",  "sbtRateioQtde",   "sbtTrocaGrupo",
    "sbtTpEvenServ",
};

// Gives each not-built action its hint and its click; once, after the wiring.
void AnnounceNotBuiltActions(TfrmOrcaFesta& f);

}  // namespace qev::module
