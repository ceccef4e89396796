/*
 * Names the fields of each table of a documents register and gathers them into the requirements a
 * file must meet before it opens as one. The option row's list is assembled from its single
 * fields, its four spare captions, its group flags and its per-column flags.
 */
#include "files/DocumentDatabase.h"

namespace files::documentDatabase {

const QStringList& documentFields()
{
    // 42 names, equal to documentFieldCount. The position in this list is the sheet column: setor
    // is column 0 and observa is column 41.
    static const QStringList fields = {
        "setor",       "grupo",       "nossonum",      "codigo",     "titulodoc", "revisaonum",
        "datadoc",     "datanes",     "numcopias",     "tipodoc",    "local",     "assunto",
        "responsavel", "formato",     "midia",         "vago1",      "emitido",   "revisao2",
        "remqcopias",  "remdatarec",  "datamax",       "prioridade", "arec",      "vago2",
        "notas1",      "remrevisao",  "rem2qcopias",   "remdata",    "enviopara", "vago3",
        "remanota",    "projrevq",    "remprevdata",   "datanes2",   "folga",     "situacao",
        "remprior",    "remdependen", "remliberaitem", "responsa2",  "remvago1",  "observa"};
    return fields;
}

namespace options {

QString spareCaption(int spare)
{
    // spare runs from 0 to 3, so spare 0 gives tt3 and spare 3 gives tt6.
    return QStringLiteral("tt%1").arg(spare + 3);
}

const QStringList& columnFields()
{
    // 42 names, one per sheet column. The cb numbers are not ascending, so a field's place in this
    // list, not its number, picks its column: cb48 is column 10, and cb17 comes before cb16.
    static const QStringList fields = {
        "cb2",  "cb3",  "cb4",  "cb5",  "cb6",  "cb7",  "cb8",  "cb9",  "cb10", "cb11", "cb48",
        "cb12", "cb13", "cb14", "cb15", "cb17", "cb16", "cb21", "cb22", "cb23", "cb24", "cb25",
        "cb26", "cb28", "cb27", "cb30", "cb31", "cb32", "cb33", "cb35", "cb34", "cb36", "cb37",
        "cb38", "cb39", "cb40", "cb41", "cb42", "cb43", "cb44", "cb46", "cb45"};
    return fields;
}

const QStringList& groupFlagFields()
{
    static const QStringList fields = {"cb1", "cb19", "cb20", "cb29", "cb47"};
    return fields;
}

QStringList allFields()
{
    // The option row's 56 fields: 4 header and identification fields, 4 spare captions, the
    // one-section switch, 5 group flags and 42 column flags.
    QStringList fields = {headerChoice, headerText, identification, identificationText};
    for (int spare = 0; spare < 4; ++spare)
        fields.append(spareCaption(spare));
    fields.append(oneSection);
    fields.append(groupFlagFields());
    fields.append(columnFields());
    return fields;
}

} // namespace options

const QStringList& styleFields()
{
    static const QStringList fields = {"estil", "estil2", "estil3", "cor", "cor2"};
    return fields;
}

QList<platform::db::TableRequirement> requirements()
{
    // The flow table must carry the same 42 fields as the documents table.
    return {{documentsTable, documentFields()},
            {optionsTable, options::allFields()},
            {styleTable, styleFields()},
            {flowTable, documentFields()}};
}

} // namespace files::documentDatabase
