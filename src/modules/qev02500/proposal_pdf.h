#pragma once

#include <string>

#include "modules/qev02500/proposal.h"

namespace qev::modules {

// The proposal as HTML for a QTextDocument (texts from the PropostaOrca catalogue).
std::string ProposalHtml(const Proposal& proposal);

// Writes the proposal as an A4 PDF file; the empty text when written, else
// why not. Needs a Qt GUI application (fonts).
std::string RenderProposalPdf(const Proposal& proposal, const std::string& file);

}  // namespace qev::modules
