#pragma once

#include "framework/dataset/client_data_set.h"

namespace qev::module {

// Field layouts of the quote's detail lists and of the screen's work lists.
// A list the server loads keeps the fields its packets carry (the row
// version NRVERSAO and the server's row numbers included), so that its
// change set finds the rows again; labels and formats are the screen's.

void DefineItemOrcaFields(fw::ClientDataSet& cds);     // cdsItemOrca, with the calculated ValorTotal
void DefineItemOrcaAuxFields(fw::ClientDataSet& cds);  // cdsItemOrcaAux
void DefineTotalizacaoFields(fw::ClientDataSet& cds);  // cdsTotalizacao
void DefineOpcaoFields(fw::ClientDataSet& cds);        // cdsOpcao
void DefineMaoObraFields(fw::ClientDataSet& cds, bool withCheck);  // cdsMaoObra (with IDCHECK), cdsMaoObraAux
void DefineSalaoEvenFields(fw::ClientDataSet& cds);    // cdsSalaoEven, cdsSalaoEvenAux
void DefinePesqSalaoVuzFields(fw::ClientDataSet& cds);
void DefinePrazoPgtoFields(fw::ClientDataSet& cds);
void DefineObsIntFields(fw::ClientDataSet& cds);
void DefineObsExtFields(fw::ClientDataSet& cds);
void DefineEndeNovoClieFields(fw::ClientDataSet& cds);  // cdsEndeNovoClie, cdsEndeNovoClieAux
void DefineInteclieOrevFields(fw::ClientDataSet& cds);
void DefineCalcCustoFields(fw::ClientDataSet& cds);
void DefineLogAltItFields(fw::ClientDataSet& cds);
void DefineOperControleFields(fw::ClientDataSet& cds);
void DefineParamControleFields(fw::ClientDataSet& cds);
// Lists of products by code and name (cdsErroProd, cdsErro, cdsPrecoZero,
// cdsMaoObraZero, cdsBloqInc), titled by the screen.
void DefineProductListFields(fw::ClientDataSet& cds, const char* codeLabel, const char* nameLabel);
void DefineCursoFields(fw::ClientDataSet& cds);
void DefineCustoPesqProdFields(fw::ClientDataSet& cds);

// The line total of an item: the unit price rounded to cents first.
double ItemLineTotal(double price, double quantity, double discount, double surcharge);

}  // namespace qev::module
