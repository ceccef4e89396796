/*
 * Lists each table the contracts window requires with the fields it must hold, as TableRequirement
 * entries. Shared names such as dateField come from named constants, and the rest are literal
 * field names.
 */
#include "files/ContractDatabase.h"

namespace files::contractDatabase {

QList<platform::db::TableRequirement> windowRequirements()
{
    return {
        {contractTable,
         {"nrordem", "empresa", "ender", "cidade", "tipo2", "cnpj", "tipo", "nrcontr", "ano",
          dateField, "objeto", "valor", "recursos", "prazo", "ordem", "art", completionField,
          "diasu", "adt"}},
        {addendumTable, {"nrcontr", "empresa", "nr", dateField, "valor", "ref", "pr", "obs"}},
        {measurementTable, {"nrcontr", "empresa", "nr", "ref", dateField, "valor", "obs"}},
        {notesTable, {"titulos", "textos"}},
        {firmTable,
         {"nome", "cnpj", "end",    "ref",      "data", "usu",      "obs", "cc",     "cconvite",
          "l1",   "tm",   "tomada", "l2",       "cp",   "concorre", "l3",  "check4", "limite4",
          "l4",   "pz",   "dd",     "checkmed", "bol",  "h",        "w"}},
    };
}

} // namespace files::contractDatabase
