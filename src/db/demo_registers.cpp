// Demo registers: places, branches, people and event settings of the company.
#include <cstdio>
#include <tuple>

#include "db/demo_company.h"
#include "db/tax_numbers.h"

namespace qev::db::demo {

namespace {

// The CDPAIS of the Brasil row inserted below. Every state, city, district, client address and
// hall in the demo points at it, so all of them belong to that one country.
constexpr char kBrasil[] = "1058";

}  // namespace

// Zero-pads n on the left to width digits. For example, Code(7, 4) gives "0007" and Code(21, 10)
// gives "0000000021". A number with more digits than width is printed whole.
std::string Code(long long n, int width) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%0*lld", width, n);
  return buf;
}

// District codes are numbered across all cities in insertion order, not per city. Moema is
// "0000000001", Tatuapé "0000000006", Cambuí "0000000007", and so on up to "0000000021".
// SeedClients and the halls use these codes as fixed strings, so changing the order or count of
// cities or districts here moves those addresses to other districts.
void SeedGeography(Database& db) {
  for (auto [code, name] : {std::pair{kBrasil, "Brasil"}, {"0639", "Argentina"}, {"6076", "Portugal"}}) {
    InsertRow(db, "PAIS", {{"CDPAIS", code}, {"NMPAIS", name}});
  }
  // Every state is created under kBrasil, so the SGESTADO values below are unique only within that
  // country.
  for (auto [sg, name] : {std::pair{"SP", "São Paulo"}, {"RJ", "Rio de Janeiro"}, {"MG", "Minas Gerais"}}) {
    InsertRow(db, "ESTADO", {{"CDPAIS", kBrasil}, {"SGESTADO", sg}, {"NMESTADO", name}});
  }
  // code is the CDMUNICIPIO and state the SGESTADO the city belongs to. districts lists the names
  // that get consecutive global codes.
  struct City {
    const char* code;
    const char* state;
    const char* name;
    std::vector<const char*> districts;
  };
  const std::vector<City> cities = {
      {"0001", "SP", "São Paulo", {"Moema", "Pinheiros", "Vila Mariana", "Itaim Bibi", "Jardim Paulista", "Tatuapé"}},
      {"0002", "SP", "Campinas", {"Cambuí", "Taquaral", "Barão Geraldo", "Nova Campinas", "Centro"}},
      {"0003", "SP", "Valinhos", {"Centro", "Jardim Paiquerê"}},
      {"0004", "SP", "Jundiaí", {"Anhangabaú", "Vila Arens"}},
      {"0005", "SP", "Santo André", {"Centro", "Vila Assunção"}},
      {"0006", "RJ", "Rio de Janeiro", {"Copacabana", "Botafogo"}},
      {"0007", "MG", "Belo Horizonte", {"Savassi", "Lourdes"}},
  };
  // Shared by all cities and pre-incremented, so the first district gets 1. The 6+5+2+2+2+2+2
  // names give codes 1 to 21.
  int district = 0;
  for (const auto& c : cities) {
    InsertRow(db, "MUNICIPIO", {{"CDMUNICIPIO", c.code}, {"CDPAIS", kBrasil}, {"SGESTADO", c.state}, {"NMMUNICIPIO", c.name}});
    for (const char* d : c.districts) {
      // A district's key repeats the country, state and city of its parent row, so the city row
      // must be inserted first, as it is just above.
      InsertRow(db, "BAIRRO", {{"CDPAIS", kBrasil}, {"SGESTADO", c.state}, {"CDMUNICIPIO", c.code},
                               {"CDBAIRRO", Code(++district, 10)}, {"NMBAIRRO", d}});
    }
  }
}

void SeedCompany(Database& db) {
  struct Dept {
    const char* code;
    const char* name;
    // A Variant so that the Comercial department can store a null cost target instead of a number.
    Variant target;
  };
  for (const Dept& d : {Dept{"001", "Cozinha", 38.0}, Dept{"002", "Confeitaria", 40.0}, Dept{"003", "Bebidas", 30.0},
                        Dept{"004", "Salão e Garçons", 45.0}, Dept{"005", "Decoração", 50.0},
                        Dept{"006", "Comercial", Variant()}}) {
    InsertRow(db, "DEPARTAMENTO", {{"CDDEPTO", d.code}, {"NMDEPTO", d.name}, {"VRPEMETACUSTO", d.target}});
  }
  int n = 0;
  // n is the seller's 1-based position in Sellers(). It drives the tax number, the branch and the
  // discount cap below.
  for (const Seller& s : Sellers()) {
    ++n;
    // A seller with neither supervisor nor manager counts as a manager only if it is among the
    // first two in Sellers(). A later top-level seller gets the ordinary discount cap.
    const bool manager = s.supervisor.empty() && s.manager.empty() && n <= 2;
    InsertRow(db, "VENDEDOR",
              {{"CDVENDEDOR", s.code},
               {"IDTPIJURVEN", "F"},
               {"NRINSJURVEN", CpfFromBase(Code(311'200'000 + n * 7'331, 9))},
               {"NMRAZSOCVEN", s.name},
               {"NMFANVEN", s.name},
               {"SGVENDEDOR", s.name.substr(0, 1) + s.name.substr(s.name.rfind(' ') + 1, 1)},
               {"CDVENDEDORSUP", s.supervisor.empty() ? Variant() : Variant(s.supervisor)},
               {"CDVENDEDORGER", s.manager.empty() ? Variant() : Variant(s.manager)},
               {"CDFILIAL", n % 2 ? "0001" : "0002"},
               {"VRPEMAXDESVE", manager ? Variant(15.0) : n == 9 ? Variant() : Variant(5.0 + n % 3)},
               {"IDATIVOVEN", "S"}});
  }
  for (auto [code, name] : {std::pair{"01", "Faculdade Paulista de Medicina"}, {"02", "Universidade Campineira"},
                            {"03", "Instituto Tecnológico do Vale"}, {"04", "Faculdade de Administração São Bento"},
                            {"05", "Centro Universitário Moema"}}) {
    InsertRow(db, "ESCOLA", {{"CDESCOLA", code}, {"NMESCOLA", name}});
  }
  for (auto [code, name] : {std::pair{"0001", "Medicina"}, {"0002", "Direito"}, {"0003", "Engenharia Civil"},
                            {"0004", "Administração de Empresas"}, {"0005", "Arquitetura e Urbanismo"},
                            {"0006", "Psicologia"}}) {
    InsertRow(db, "CURSO", {{"CDCURSO", code}, {"NMCURSO", name}});
  }
  for (auto [code, name] : {std::pair{"01", "Indicação"}, {"02", "Site da empresa"}, {"03", "Redes sociais"},
                            {"04", "Feira de noivas"}, {"05", "Cliente antigo"}}) {
    InsertRow(db, "TIPOCONT", {{"CDTIPOCONT", code}, {"NMTIPOCONT", name}});
  }
  // IDTPRECEOREV "N": the quote generates receivables; "S": it does not.
  for (auto [code, name, kind] : {std::tuple{"01", "Faturamento normal", "N"}, {"02", "Cortesia da casa", "S"},
                                  {"03", "Permuta comercial", "S"}}) {
    InsertRow(db, "TPRECEOREV", {{"CDTPRECEOREV", code}, {"NMTPRECEOREV", name}, {"IDTPRECEOREV", kind}});
  }
  // parts is the number of installments and days the interval between them. All four payment forms
  // use 30 days.
  for (auto [code, name, parts, days] : {std::tuple{"01", "Boleto bancário", 6.0, 30.0}, {"02", "Cartão de crédito", 10.0, 30.0},
                                         {"03", "Transferência ou PIX", 4.0, 30.0}, {"04", "Cheque pré-datado", 5.0, 30.0}}) {
    InsertRow(db, "FORMPGTO", {{"CDFORMPGTO", code}, {"NMFORMPGTO", name}, {"QTPARCFORMPGTO", parts},
                               {"QTDIASINTFORMPGTO", days}});
  }
  for (auto [code, name] : {std::pair{"00001", "Sinal de 30% na assinatura e saldo até a data do evento"},
                            {"00002", "À vista na assinatura do contrato"}, {"00003", "Parcelado em pagamentos mensais"}}) {
    InsertRow(db, "MODPGTO", {{"CDMODPGTO", code}, {"DSMODPGTO", name}});
  }
  InsertRow(db, "INDICE", {{"CDINDICE", "0001"}, {"NMINDICE", "IPCA"}, {"CDTPINDICE", "M"}});
  InsertRow(db, "INDICE", {{"CDINDICE", "0002"}, {"NMINDICE", "IGP-M"}, {"CDTPINDICE", "M"}});
  // Monthly movements around today, two years back and one ahead (projected).
  const DateTime today = DateTime::Today();
  // Covers 37 months, from 24 before the current month to 12 after it.
  for (int m = -24; m <= 12; ++m) {
    // The month is normalised into 1..12 while the year carries. In March with m = -24, month is
    // -21; two additions of 12 give 3, and the year goes back by two.
    int year = today.Year(), month = today.Month() + m;
    while (month < 1) month += 12, --year;
    while (month > 12) month -= 12, ++year;
    // Cycles through 0.30, 0.35 … 0.50. The + 30 keeps the operand of % positive for every m from
    // -24, so that no negative remainder occurs. For example, m = -24 gives 6 % 5 = 1 and a value
    // of 0.35. IGP-M is always this value plus 0.12.
    const double ipca = 0.30 + 0.05 * ((m + 30) % 5);
    // Both indices are dated on day 1 of the month, so there is one movement per index per month.
    InsertRow(db, "MOVINDICE", {{"CDINDICE", "0001"}, {"IDPERVALOR", "M"},
                                {"DTMOVINDICE", DateTime::FromDate(year, month, 1)}, {"VRINDICE", ipca}});
    InsertRow(db, "MOVINDICE", {{"CDINDICE", "0002"}, {"IDPERVALOR", "M"},
                                {"DTMOVINDICE", DateTime::FromDate(year, month, 1)}, {"VRINDICE", ipca + 0.12}});
  }
}

void SeedClients(Database& db) {
  struct Address {
    const char* street;
    const char* city;
    const char* district;
    const char* zip;
  };
  // Indexed by the client's position in Clients(), so there can be at most twelve clients. Each
  // city and district code matches a row created by SeedGeography: districts 1–6 are in city 0001,
  // 7–11 in 0002 and 12 in 0003.
  const Address addresses[] = {
      {"Rua Normandia, 210", "0001", "0000000001", "04517-000"},   {"Rua dos Pinheiros, 1050", "0001", "0000000002", "05422-001"},
      {"Rua Domingos de Morais, 880", "0001", "0000000003", "04010-100"}, {"Av. Brigadeiro Faria Lima, 3400", "0001", "0000000004", "04538-132"},
      {"Alameda Santos, 1200", "0001", "0000000005", "01418-100"}, {"Rua Tuiuti, 2100", "0001", "0000000006", "03081-000"},
      {"Rua Coronel Quirino, 640", "0002", "0000000007", "13025-001"}, {"Av. Heitor Penteado, 1800", "0002", "0000000008", "13087-000"},
      {"Av. Albino J. B. de Oliveira, 1200", "0002", "0000000009", "13084-008"}, {"Rua Sampaio Ferraz, 300", "0002", "0000000010", "13024-430"},
      {"Av. Francisco Glicério, 1000", "0002", "0000000011", "13012-100"}, {"Rua 13 de Maio, 55", "0003", "0000000012", "13270-000"},
  };
  int i = 0;
  for (const Client& c : Clients()) {
    const Address& a = addresses[i];
    // i is incremented after the address lookup, so the phone, email and date below use the
    // 1-based position. For i = 1 the landline is "(11) 3537-1211" and the mobile "(11)
    // 98153-2097".
    ++i;
    // The registration date is in month 1 + i % 12 on day 10 + i. i = 1 gives February 11, and i =
    // 12 gives January 22.
    InsertRow(db, "CLIENTE",
              {{"CDCLIENTE", c.code}, {"IDTPIJURCLIE", c.kind}, {"NRINSJURCLIE", c.tax_number},
               {"NMRAZSOCCLIE", c.corporate_name}, {"NMFANTCLIE", c.trade_name},
               {"NRTELECLIE", "(11) 3" + Code(500 + i * 37, 3) + "-" + Code(1000 + i * 211, 4)},
               {"NRCELULARCLI", "(11) 9" + Code(8100 + i * 53, 4) + "-" + Code(2000 + i * 97, 4)},
               {"DSEMAILCLIE", "contato" + std::to_string(i) + "@cliente.com.br"},
               {"DTCADACLIE", DateTime::FromDate(2023, 1 + i % 12, 10 + i)}});
    InsertRow(db, "ENDECLIE",
              {{"CDCLIENTE", c.code}, {"NRSEQENDECLIE", "001"}, {"IDTPENDECLIE", "P"}, {"DSENDECLIE", a.street},
               {"DSCOMPENDCLI", i % 3 == 0 ? "Conjunto " + std::to_string(10 * i) : ""},
               {"DSPTOREFECLI", i % 2 ? "Próximo à praça" : "Em frente ao mercado"}, {"CDPAIS", kBrasil},
               {"SGESTADO", "SP"}, {"CDMUNICIPIO", a.city}, {"CDBAIRRO", a.district}, {"NRCEPCLIE", a.zip},
               {"NMCONTCLIE", c.kind == "J" ? "Recepção" : c.trade_name.substr(0, c.trade_name.find(' '))}});
    // Clients of kind "J" also get a second address, with sequence 002 and type "C", and two
    // contacts.
    if (c.kind == "J") {
      InsertRow(db, "ENDECLIE",
                {{"CDCLIENTE", c.code}, {"NRSEQENDECLIE", "002"}, {"IDTPENDECLIE", "C"},
                 {"DSENDECLIE", "Caixa Postal " + std::to_string(1000 + i)}, {"CDPAIS", kBrasil}, {"SGESTADO", "SP"},
                 {"CDMUNICIPIO", a.city}, {"CDBAIRRO", a.district}, {"NRCEPCLIE", a.zip}});
      InsertRow(db, "INTECLIE", {{"CDCLIENTE", c.code}, {"CDINTECLIE", "01"}, {"NMINTECLIE", "Sandra Vieira"},
                                 {"DSTPINTECLIE", "Gerente de RH"}, {"NRTELEINTECLIE", "(11) 3333-1000"}});
      InsertRow(db, "INTECLIE", {{"CDCLIENTE", c.code}, {"CDINTECLIE", "02"}, {"NMINTECLIE", "Paulo Henrique Dias"},
                                 {"DSTPINTECLIE", "Compras"}, {"DSEMAILINTECLIE", "compras@cliente.com.br"}});
    }
  }
  // Uses the first and the ninth client, so Clients() needs at least nine entries. The operator
  // codes match those in DemoOperators.
  InsertRow(db, "OBSCLIENTE", {{"CDCLIENTE", Clients()[0].code}, {"DTHROBSCLIE", DateTime::FromDateTime(2024, 3, 5, 14, 20)},
                               {"CDOPERADOR", "000000000001"},
                               {"DSOBSERVCLIE", "Noiva com alergia a frutos do mar: não oferecer canapés de salmão."}});
  InsertRow(db, "OBSCLIENTE", {{"CDCLIENTE", Clients()[8].code}, {"DTHROBSCLIE", DateTime::FromDateTime(2024, 8, 12, 9, 0)},
                               {"CDOPERADOR", "000000000003"},
                               {"DSOBSERVCLIE", "Pagamentos costumam atrasar: exigir sinal antes de reservar o salão."}});
  // Legal-entity suppliers pass a 12-digit base to CnpjFromBase. The individual supplier passes a
  // 9-digit base to CpfFromBase.
  for (auto [code, kind, base, name] :
       {std::tuple{"000001", "J", "123456780001", "Bebidas Vale Distribuidora Ltda"},
        {"000002", "J", "223344550001", "Flores & Arte Decorações Ltda"}, {"000003", "J", "334455660001", "Doces Finos da Vovó ME"},
        {"000004", "F", "451236789", "José Aparecido Barbosa"}}) {
    // Copied into a std::string so that the comparison below compares text rather than two char
    // pointers.
    const std::string kindStr = kind;
    InsertRow(db, "FORNECEDOR", {{"CDFORNECED", code}, {"IDTPIJURFORN", kind},
                                 {"NRINSJURFORN", kindStr == "J" ? CnpjFromBase(base) : CpfFromBase(base)},
                                 {"NMRAZSOCFORN", name}, {"NMFANTFORN", std::string(name).substr(0, 40)}});
  }
}

void SeedEvents(Database& db) {
  struct EventType {
    const char* code;
    const char* name;
    double days;
    double interest;
    const char* interest_rule;
    const char* tasting;
    const char* fixed_cost;
  };
  // Only Casamento and Festa de 15 anos set the "EVENTO" interest rule, and only Corporativo uses
  // fixed costs. Every type points at the same receivable type "000001".
  for (const EventType& e : {EventType{"001", "Casamento", 10, 1.5, "EVENTO", "S", "N"},
                             EventType{"002", "Formatura", 15, 2.0, "", "S", "N"},
                             EventType{"003", "Aniversário", 5, 0, "", "N", "N"},
                             EventType{"004", "Corporativo", 7, 0, "", "N", "S"},
                             EventType{"005", "Festa de 15 anos", 10, 1.0, "EVENTO", "S", "N"}}) {
    InsertRow(db, "TIPOEVENTO", {{"CDTIPOEVENTO", e.code}, {"NMTIPOEVENTO", e.name}, {"NRDIASALTCONV", e.days},
                                 {"VRPEJUROSTIPOEVENTO", e.interest}, {"IDPEJUROSTIPOEVENTO", e.interest_rule},
                                 {"IDDEGUSTPEVE", e.tasting}, {"DTULTATUTPEV", DateTime::FromDateTime(2024, 11, 4, 10, 30)},
                                 {"CDTPCTRECEBORE", "000001"}, {"IDUTILCUSTOFIXOEVEN", e.fixed_cost}});
  }
  for (auto [code, name, profit] : {std::tuple{"001", "Buffet completo", 35.0}, {"002", "Coquetel volante", 30.0},
                                    {"003", "Coffee break", 25.0}, {"004", "Jantar servido à francesa", 40.0},
                                    {"005", "Churrasco", 30.0}}) {
    InsertRow(db, "TIPOSERVEVEN", {{"CDTPSERVEVEN", code}, {"NMTPSERVEVEN", name}, {"VRPELUCROTPSERV", profit}});
  }
  // The Noite shift ends at 0200, after midnight, so an end hour can be earlier than its start
  // hour.
  for (auto [code, name, from, to] : {std::tuple{"01", "Manhã", "0700", "1300"}, {"02", "Tarde", "1300", "1900"},
                                      {"03", "Noite", "1900", "0200"}}) {
    InsertRow(db, "TURNO", {{"NRTURNO", code}, {"DSTURNO", name}, {"HRINITURNO", from}, {"HRFIMTURNO", to}});
  }
  int i = 0;
  // i is the hall's 1-based position and is used only for its phone: the first hall gets "(11)
  // 3050-4001".
  for (const Hall& h : Halls()) {
    ++i;
    InsertRow(db, "SALAOEVEN",
              {{"CDSALAOEVEN", h.code}, {"NMSALAOEVEN", h.name}, {"CDFILIAL", h.branch}, {"QTCAPACSALAO", h.capacity},
               {"VRPEACRSALEV", h.surcharge}, {"CDPAIS", kBrasil}, {"SGESTADO", "SP"}, {"CDMUNICIPIO", h.municipality},
               {"CDBAIRRO", h.district}, {"DSENDSALAOEV", h.street}, {"DSCOMPENDSAL", ""}, {"NRCEPSALAOEV", "04000-000"},
               {"NMCONTSALAEV", "Administração do salão"}, {"NRTELESALEV1", "(11) 3050-" + Code(4000 + i, 4)},
               {"DSPTOREFESAL", "Portão principal"}, {"DSEMAILSALA1", "salao" + h.code + "@buffet.com.br"}});
    // Two price periods per hall: the base price from 2024-01-01, and from 2026-01-01 that price
    // times 1.08 passed through Cents. For example, 1000 becomes 1080.
    InsertRow(db, "PRECOSALAO", {{"CDSALAOEVEN", h.code}, {"DTINIVIGSALAO", DateTime::FromDate(2024, 1, 1)},
                                 {"VRITEPREBASE", h.price}});
    InsertRow(db, "PRECOSALAO", {{"CDSALAOEVEN", h.code}, {"DTINIVIGSALAO", DateTime::FromDate(2026, 1, 1)},
                                 {"VRITEPREBASE", Cents(h.price * 1.08)}});
  }
}

}  // namespace qev::db::demo
