#pragma once

// Field layouts of the screen's datasets that the quote methods fill: names,
// sizes and flags as the client declares them. Packets of stored rows also
// carry NRVERSAO (the row version the save checks) and, where the client has
// no line number, the stored one (NRPARCORCEVE, NRENDNOVOCLI), so that the
// changes sent back find their row.
#include <vector>

#include "core/data_packet.h"

namespace qev::server::orca {

using Fields = std::vector<FieldDef>;

const Fields& QuoteFields();            // cdsOrcaFesta, without the calculated CLIENTE and NMORCA
const Fields& QuoteParamFields();       // cdsParamOrca
const Fields& ItemFields();             // cdsItemOrca, without the calculated ValorTotal
const Fields& GroupTotalFields();       // cdsTotalizacao
const Fields& OptionTotalFields();      // cdsOpcao
const Fields& LabourFields();           // cdsMaoObra
const Fields& HallFields();             // cdsSalaoEven
const Fields& InstallmentFields();      // cdsPrazoPgto
const Fields& InternalObsFields();      // cdsObsInt
const Fields& ExternalObsFields();      // cdsObsExt
const Fields& NewClientAddressFields(); // cdsEndeNovoClie
const Fields& InterlocutorFields();     // cdsInteclieOrev
const Fields& DepartmentCostFields();   // cdsCalcCusto
const Fields& DepartmentFields();       // cdsDepto
const Fields& ClientAddressFields();    // cdsCliente
const Fields& MainQuoteEventFields();   // cdsVerifDtEvenOrc
const Fields& FixedCostFields();        // cdsCtFixo
const Fields& HighestSequenceFields();  // cdsMaiorSeqOrca
const Fields& SuggestedItemFields();    // cdsItemSugerido

}  // namespace qev::server::orca
