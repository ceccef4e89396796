/*
 * Supplies the sheet's column captions as one list built once, and derives the column chooser's
 * captions from it. The chooser's list is a copy sliced from the item column on, with two entries
 * shortened. Both functions index by the file's column constants, so the order of the list must
 * match them.
 */
#include "programming/ColumnCaptions.h"

#include "files/ProgrammingFile.h"

namespace programming {

namespace {

namespace file = files::programmingFile;

} // namespace

const QStringList& columnCaptions()
{
    // Built on the first call and kept for the rest of the run; callers get a reference to this
    // one list. The day names run twice, fourteen captions in all, one for each day column.
    static const QStringList captions = {"i",
                                         "Item",
                                         "Serviços",
                                         "Un",
                                         "Total dos serviços",
                                         "Soma",
                                         "P/R",
                                         "Seg",
                                         "Ter",
                                         "Qua",
                                         "Qui",
                                         "Sex",
                                         "Sáb",
                                         "Dom",
                                         "Seg",
                                         "Ter",
                                         "Qua",
                                         "Qui",
                                         "Sex",
                                         "Sab",
                                         "Dom",
                                         "Conclusão contrato",
                                         "S/N",
                                         "Observações"};
    return captions;
}

QStringList chooserCaptions()
{
    // mid() copies from the item column to the end. A sheet column c therefore sits at c -
    // file::item in the copy, which is why both assignments below subtract file::item.
    QStringList captions = columnCaptions().mid(file::item);
    // Both the conclusion and notes columns must lie at or after the item column, or these indexes
    // would fall before the start of the copy.
    captions[file::conclusion - file::item] = QStringLiteral("Concl. contrato");
    captions[file::notes - file::item] = QStringLiteral("Obs");
    return captions;
}

} // namespace programming
