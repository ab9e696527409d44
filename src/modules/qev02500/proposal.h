#pragma once

// The client-facing proposal of a quote: what it shows, built from the
// quote's lists (the screen's datasets or the same packets from the server).

#include <map>
#include <string>
#include <vector>

#include "core/date_time.h"

namespace qev::fw {
class ClientDataSet;
}

namespace qev::modules {

// The company and branch that issue the proposal.
struct ProposalIssuer {
  std::string branchName;     // NMFILIAL
  std::string corporateName;  // NMRAZSOCFILI
  std::string taxNumber;      // NRINSJURFILI, formatted
  std::string address;        // street, district, town
  std::string phone;
};

struct ProposalItem {
  std::string name;
  double quantity = 0;
  std::string unit;
  double price = 0;
  double total = 0;
  bool billed = true;  // a line not billed is offered without charge
  std::string note;    // item observation
};

// Items under one heading of the item list's "Grupo" column (the report
// subgroup); an empty name for items without one.
struct ProposalGroup {
  std::string name;
  std::vector<ProposalItem> items;
  double total = 0;
};

// The items common to every option (option empty), or one option's own items.
struct ProposalSection {
  std::string option;  // "" for the common items, "01", "02", ...
  std::vector<ProposalGroup> groups;
  double total = 0;  // billed lines of this section
};

struct ProposalLabour {
  std::string name;
  std::string shift;
  double quantity = 0;
  double price = 0;
  double total = 0;
};

struct ProposalHall {
  std::string name;
  double value = 0;
};

struct ProposalInstallment {
  std::string number;
  DateTime due;
  double value = 0;
  std::string note;
};

struct Proposal {
  ProposalIssuer issuer;
  std::string number;    // "0000000016/00"
  std::string title;     // DSTITUORCEVE
  std::string client;
  std::string contact;   // interlocutor of a registered client
  std::string eventType;
  std::string serviceType;
  DateTime eventDate;
  double startHour = 0;  // HORAINISERV, hours since midnight
  double duration = 0;   // QTHREVENTO, hours
  std::string place;     // the event's address
  double guests = 0, adults = 0, children = 0;
  std::vector<ProposalHall> halls;
  std::vector<ProposalSection> sections;  // the common items first, then each option
  std::vector<ProposalLabour> labour;
  double itemsTotal = 0;   // billed common items
  double labourTotal = 0;
  double hallsTotal = 0;
  double discount = 0;
  double surcharge = 0;
  double total = 0;        // items + labour + halls − discount + surcharge
  std::string paymentTerms;
  std::string paymentForm;
  std::vector<ProposalInstallment> installments;
  std::string observation;  // the external observation, for the client
  DateTime validUntil;
  std::string seller;
  DateTime issuedOn;

  bool HasOptions() const { return sections.size() > 1 || (!sections.empty() && !sections[0].option.empty()); }
  // Common items plus the option's own: what the client pays with that option chosen.
  double OptionItemsTotal(const ProposalSection& option) const;
  double TotalWithOption(const ProposalSection& option) const;
};

// The quote's lists in the screen's layouts (cdsOrcaFesta's current record,
// cdsItemOrca, cdsMaoObra, cdsSalaoEven, cdsPrazoPgto, cdsObsExt). Items,
// labour and halls of other sequences of the quote are left out.
struct ProposalLists {
  fw::ClientDataSet& quote;
  fw::ClientDataSet& items;
  fw::ClientDataSet& labour;
  fw::ClientDataSet& halls;
  fw::ClientDataSet& installments;
  fw::ClientDataSet* observation = nullptr;
  // Names of the report subgroups by code (CDSUBGRPRODREL), for items whose
  // NMSUBGRPROD is empty.
  const std::map<std::string, std::string>* groupNames = nullptr;
};

Proposal BuildProposal(const ProposalLists& lists, ProposalIssuer issuer, DateTime issuedOn);

}  // namespace qev::modules
