// Operators, their permissions and the quote parameters of each branch.
#include "db/schema_tables.h"

namespace qev::db {

std::vector<TableSpec> SecurityTables() {
  return {
      // DSHASHSENHA: Argon2id hash of the password, verified by the server only.
      // CDSENHOPER, a short digest of old, is dropped by migration 7.
      Table("OPERADOR")
          .Cols({S("CDOPERADOR", 12), S("NMOPERADOR", 40), S("CDSENHOPER", 10), S("DSHASHSENHA", 255),
                 S("CDFILIAL", 4), S("IDATIVOOPER", 1)})
          .Key({"CDOPERADOR"}),
      Table("GRUPOPER").Cols({S("CDGRUPOPER", 2), S("NMGRUPOPER", 30)}).Key({"CDGRUPOPER"}),
      Table("OPERGRUPOP")
          .Cols({S("CDOPERADOR", 12), S("CDGRUPOPER", 2)})
          .Key({"CDOPERADOR", "CDGRUPOPER"})
          .Ref({"CDOPERADOR"}, "OPERADOR", true)
          .Ref({"CDGRUPOPER"}, "GRUPOPER", true),
      // Process permissions of an operator ("SEMACESSO" = no access; empty = module default).
      Table("OPERCONTROLE")
          .Cols({S("CDOPERADOR", 12), S("CDPROCHABLANOPE", 30), S("CDPROCHABAPROPE", 30), S("CDPROCHABFECOPE", 30)})
          .Key({"CDOPERADOR"})
          .Ref({"CDOPERADOR"}, "OPERADOR", true),
      // Default process permissions of a module (CDMODULO "QEV06400" for quote processing).
      Table("PARAMCONTROLE")
          .Cols({S("CDMODULO", 8), S("CDPROCHABLANORE", 30), S("CDPROCHABAPRORE", 30), S("CDPROCHABFECORE", 30)})
          .Key({"CDMODULO"}),
      // Quote parameters of a branch. The descriptions DSPRECOMAOOBRA and
      // DSPRECOITEM come from PRECOBASE by CDPREBAMOBRA and CDPBASEITEM. The
      // margin levels give the save's verdict: a profit percentage below
      // VRPEMARLUCBLOQ blocks (level NMNIVMARLUCBLOQ), below VRPEMARLUCAVISO warns.
      Table("PARAMORCA")
          .Cols({S("CDFILIAL", 4),           S("IDETAPENDCLIINF", 1),  S("IDORCFILHORETRO", 1),
                 S("NRLIMLANORCFIL", 2),     S("IDETAPENDENTINF", 1),  F("QTDIAVALORCA"),
                 S("CDMODPGMOBRA", 5),       S("CDPREBAMOBRA", 2),     S("DSMODPGTO", 100),
                 S("CDGRPRODRELORCA", 10),   S("CDGRPRODKITORCA", 10), S("CDGROPEPROPRAZO", 2),
                 F("VRPELIMITEOREV"),        S("CDPBASEITEM", 2),      S("IDORIGPRUNITORE", 1),
                 S("CDTIPOCUSTO", 2),        S("IDTPPRODPEDOREV", 1),  F("QTDIASRESSAL"),
                 F("QTDIASVALANTEVE"),       F("QTDIASVALPOSEVE"),     S("IDVALESTLANOREV", 1),
                 S("CDTPINDICE", 1),         S("IDPERVALOR", 1),       S("CDINDICE", 4),
                 S("IDTPTRATDESCORE", 1),    S("IDUTAPROVCOMORE", 1),  F("VRPERCENTDESIST"),
                 S("IDVERIFPRECOFORN", 1),   S("IDINCSALAORCFILHO", 1), S("IDINCSALAOLANCORCA", 1),
                 F("VRPEMARLUCAVISO"),       S("NMNIVMARLUCAVISO", 30), F("VRPEMARLUCBLOQ"),
                 S("NMNIVMARLUCBLOQ", 30),   S("CDGRUPOPERMETC", 2)})
          .Key({"CDFILIAL"})
          .Ref({"CDFILIAL"}, "FILIAL", true),
      // Last quote number given per branch.
      Table("SEQNRORCA").Cols({S("CDFILIAL", 4), I("NRULTORCAEVENTO")}).Key({"CDFILIAL"}),
  };
}

}  // namespace qev::db
