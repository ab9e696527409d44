#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/ui/ui.h"

namespace qev::fw {

// The visible fields of a dataset as list columns, titled by their labels.
std::vector<PesquisaColumn> DefaultColumns(ClientDataSet& dataSet);

// A snapshot of a dataset for a lookup list: every row with its bookmark, its
// key (the key fields' texts joined by ";") and its cells. The dataset's
// current record is restored and its controls are not disturbed.
PesquisaRequest BuildPesquisa(ClientDataSet& dataSet, const std::string& title, const std::string& keyFields,
                              std::vector<PesquisaColumn> columns = {});

// Single-choice list (framework routine Pesquisar). An empty or closed dataset
// shows emptyText (a standard text when empty) in an information box and
// chooses nothing. A choice positions the dataset on the row and returns its
// bookmark; no choice leaves the dataset where it was.
std::optional<ClientDataSet::Bookmark> Pesquisar(ClientDataSet& dataSet, const std::string& title,
                                                 const std::string& emptyText, const std::string& keyFields,
                                                 std::vector<PesquisaColumn> columns = {});

// Multi-choice list (PesquisaLista) keyed on one field; current is the keys
// chosen before, joined by "_". Returns the new choice joined by "_", or
// nullopt when the list is cancelled or the dataset is empty.
std::optional<std::string> PesquisaLista(ClientDataSet& dataSet, const std::string& title,
                                         const std::string& keyField, const std::string& current = {},
                                         std::vector<PesquisaColumn> columns = {});

// The framework search (Procura): the dataset's rows in a single-choice list
// titled "Procurar"; the chosen row becomes current. keyFields defaults to
// the first visible field.
bool Procura(ClientDataSet& dataSet, const std::string& keyFields = {});

}  // namespace qev::fw
