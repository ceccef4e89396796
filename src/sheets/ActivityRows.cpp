/*
 * Builds the rows, questions and toolbar states of the activity sheets as plain functions over
 * counts, texts and rows. ActivityRowOperations reads the counts and entry boxes, asks
 * activityPair or titleRow for an Insertion, uses the questions and the rowid lookup and deletion
 * for its deletes, and feeds each RowEvent through nextState before showing the result. The field
 * names live here, so every row these functions build writes the same columns. nextState takes the
 * state by value and returns the changed copy, which the caller must store.
 */
#include "sheets/ActivityRows.h"

#include "platform/database/DataControl.h"
#include "platform/database/TextMatch.h"

namespace sheets {

namespace {

using platform::db::FieldValues;

const QString serviceField = QStringLiteral("Serviços");
const QString unitField = QStringLiteral("Um");
const QString kindField = QStringLiteral("Un");
const QString flagField = QStringLiteral("bolea");

FieldValues automaticRow(const QString& item, const QString& service, const QString& kind)
{
    return {{itemField, item}, {serviceField, service}, {kindField, kind}};
}

FieldValues typedRow(const EntryBoxes& boxes, const QString& kind)
{
    return {{itemField, boxes.item},
            {serviceField, boxes.service},
            {unitField, boxes.unit},
            {kindField, storedKind(kind)},
            {flagField, platform::db::yesNo(boxes.flag)}};
}

// std::array::at throws std::out_of_range for any position above 8.
void setButtons(RowToolbarState& state, const ButtonSet& buttons, bool enabled)
{
    for (const int button : buttons)
        state.enabled.at(std::size_t(button)) = enabled;
}

} // namespace

EntryMode entryModeOf(const QString& modeButtonCaption)
{
    // An exact comparison: the options area's initial caption carries an "&" and so differs from
    // boxEntryCaption, which is why a freshly built window reads as direct mode.
    return modeButtonCaption == boxEntryCaption ? EntryMode::Boxes : EntryMode::Direct;
}

bool isTitleKind(const QString& kind)
{
    // Only the last character counts, so "PT" is a title and "TP" is not; an empty kind returns
    // early because back() needs a character.
    if (kind.isEmpty())
        return false;
    const QChar last = kind.back();
    return last == u'_' || last == u'-' || last == u'T' || last == u'G';
}

QString itemNumberText(int number)
{
    // The width 2 with a '0' fill is a minimum: 7 gives "07", 12 gives "12" and 123 gives "123".
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

EntryBoxes proposedEntry(int rowCount, bool flag)
{
    // Proposes the next item: on a sheet of 4 rows the item is "05" and the service "Nova
    // atividade05"; the unit "Un" and the kind "_" are fixed, and the flag is passed through.
    const QString item = itemNumberText(rowCount + 1);
    return {item, QStringLiteral("Nova atividade") + item, QStringLiteral("Un"),
            QStringLiteral("_"), flag};
}

Insertion activityPair(EntryMode mode, int rowCount, const EntryBoxes& boxes)
{
    if (mode == EntryMode::Boxes)
        return {false,
                {typedRow(boxes, QStringLiteral("P")), typedRow(boxes, QStringLiteral("R"))}};
    Insertion insertion;
    // Direct mode numbers from rowCount itself: on 3 rows both new rows get item "03" and service
    // "Nova atividade3".
    const QString service = QStringLiteral("Nova atividade") + QString::number(rowCount);
    QString item = itemNumberText(rowCount);
    // On an empty sheet a title row with item "00" and kind "_" comes first, giving the order
    // title, P, R, and firstEntry makes append show its message first.
    if (rowCount == 0) {
        insertion.firstEntry = true;
        insertion.rows.append(
            automaticRow(item, QStringLiteral("Atividade_Título"), QStringLiteral("_")));
    }
    insertion.rows.append(automaticRow(item, service, QStringLiteral("P")));
    insertion.rows.append(automaticRow(item, service, QStringLiteral("R")));
    return insertion;
}

Insertion titleRow(EntryMode mode, int rowCount, const EntryBoxes& boxes,
                   const ActivityRowParameters& parameters)
{
    if (mode == EntryMode::Boxes)
        return {false, {typedRow(boxes, boxes.kind)}};
    Insertion insertion;
    const QString item = itemNumberText(rowCount);
    insertion.rows.append(automaticRow(
        item, QStringLiteral("Atividade_Título") + QString::number(rowCount), QStringLiteral("_")));
    // Direct mode's title on 2 rows is item "02" with service "Atividade_Título2". An empty sheet
    // also gets the activity's two rows with service "Atividade": title, R, P when realizedFirst
    // is set, and title, P, R otherwise.
    if (rowCount == 0) {
        insertion.firstEntry = true;
        const QString activity = QStringLiteral("Atividade");
        const FieldValues realized = automaticRow(item, activity, QStringLiteral("R"));
        const FieldValues planned = automaticRow(item, activity, QStringLiteral("P"));
        insertion.rows.append(parameters.realizedFirst ? realized : planned);
        insertion.rows.append(parameters.realizedFirst ? planned : realized);
    }
    return insertion;
}

QString firstEntryMessage()
{
    return QStringLiteral(" Por ser o primeiro lançamento no arquivo serão lançadas o título do "
                          "item e as atividades prevista e realizada. Após a inclusão edite os "
                          "dados lançados automaticamente.");
}

QString deleteRowQuestion(const QString& service, const QString& kind)
{
    return QStringLiteral(" Excluir o Serviço ") + service + QStringLiteral(" (") + kind +
           QStringLiteral(")?");
}

QString deleteItemQuestion(const QString& item, int going)
{
    return QStringLiteral(" Excluir as anotações do Item ") + item + QStringLiteral("?\r\n") +
           (going == 1 ? QStringLiteral("Será excluída 1 linha.")
                       : QStringLiteral("Serão excluídas %1 linhas.").arg(going));
}

QString itemDeletionCapMessage()
{
    return QStringLiteral("Só é possível excluir em bloco até 4 anotações. Repita a operação "
                          "para excluir as restantes.");
}

QList<qint64> itemRowids(const platform::db::DataControl& rows, const QString& item, QString* why)
{
    why->clear();
    const QString pattern = platform::db::literalPattern(item);
    // The rows the data control already holds are searched first, with the same escaped pattern
    // and '\\' as the escape; an empty optional sends the search to the file.
    if (const std::optional<QList<qint64>> held =
            rows.rowidsMatching(itemField, platform::db::LikePattern(pattern, u'\\')))
        return *held;
    platform::db::Database file = rows.database();
    // The fallback selects rowids in rowid order and binds the pattern as a parameter. lastError
    // is copied into why whatever the result, and each rowid is the first value of its row.
    const std::vector<platform::db::Row> found =
        file.select(QStringLiteral("SELECT rowid FROM ") + platform::db::quoted(rows.table()) +
                        QStringLiteral(" WHERE ") + platform::db::likeCondition(itemField) +
                        QStringLiteral(" ORDER BY rowid"),
                    {pattern});
    *why = file.lastError();
    QList<qint64> rowids;
    for (const platform::db::Row& row : found)
        rowids.append(row.values.value(0).toLongLong());
    return rowids;
}

bool deleteRowids(platform::db::Database& file, const QString& table, const QList<qint64>& rowids,
                  QString* why)
{
    // The loop stops at the first row deleteRow refuses, and that false is what inTransaction gets
    // back; on success why is emptied.
    const bool deleted = file.inTransaction([&] {
        for (const qint64 rowid : rowids)
            if (!file.deleteRow(table, rowid))
                return false;
        return true;
    });
    *why = deleted ? QString() : file.lastError();
    return deleted;
}

RowToolbarState nextState(RowToolbarState state, RowEvent event,
                          const ActivityRowParameters& parameters)
{
    const ButtonSet adding{addTitleButton, addPairButton};
    const ButtonSet deleting{deleteRowButton, deleteItemButton};
    switch (event) {
    // Starting an entry frees both adding buttons and holds both deleting buttons and "Incluir"
    // itself; with entryDisablesUpdate set, button 1 is held as well.
    case RowEvent::StartEntry:
        state.entryBoxesShown = true;
        state.entryPressed = true;
        state.gridEnabled = false;
        setButtons(state, adding, true);
        setButtons(state, deleting + ButtonSet{entryButton}, false);
        if (parameters.entryDisablesUpdate)
            setButtons(state, {updateButton}, false);
        break;
    case RowEvent::BoxPairAdded:
    case RowEvent::BoxTitleAdded:
        state.entryBoxesShown = false;
        state.entryPressed = false;
        state.gridEnabled = true;
        // The order matters: the adding buttons go off first and the reset and after-pair or
        // after-title sets go on afterwards, so a button named in both ends up enabled.
        setButtons(state, adding, false);
        setButtons(state, parameters.enabledByEntryReset, true);
        setButtons(state,
                   event == RowEvent::BoxPairAdded ? parameters.enabledAfterPair
                                                   : parameters.enabledAfterTitle,
                   true);
        break;
    case RowEvent::DirectPairAdded:
        state.entryPressed = false;
        state.gridEnabled = true;
        setButtons(state, parameters.enabledAfterPair, true);
        break;
    case RowEvent::DirectTitleAdded:
        state.gridEnabled = true;
        setButtons(state, parameters.enabledAfterTitle, true);
        break;
    // The boxes being edited are the bound ones, or "Atualizar" would write nothing.
    case RowEvent::UpdateOn:
        state.entryBoxesShown = false;
        state.updating = true;
        state.rowBoxesEnabled = true;
        state.gridEnabled = false;
        setButtons(state, parameters.disabledByUpdate, false);
        break;
    // Ending update mode frees only enabledAfterUpdate, so a button disabledByUpdate held stays
    // held unless that set names it.
    case RowEvent::UpdateOff:
        state.updating = false;
        state.rowBoxesEnabled = false;
        state.gridEnabled = true;
        setButtons(state, parameters.enabledAfterUpdate, true);
        break;
    case RowEvent::Deleted:
        state.entryPressed = false;
        break;
    case RowEvent::GridClicked:
        state.entryBoxesShown = false;
        break;
    }
    return state;
}

QString storedKind(const QString& kind)
{
    // Only a lowercase "p" or "r" is mapped; "x", "P" or an empty kind comes back unchanged.
    if (kind == QLatin1String("p"))
        return QStringLiteral("P");
    if (kind == QLatin1String("r"))
        return QStringLiteral("R");
    return kind;
}

} // namespace sheets
