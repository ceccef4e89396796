#pragma once

#include "platform/database/Database.h"
#include "platform/prompt/Prompt.h"

#include <QVariant>

namespace measurement {

// "Inserir linha": the new row's values when the sheet holds rowCount rows. It takes that
// count as its item, not the next number, and "Atividade" with the count as its service (7
// rows: item "7", service "Atividade7"); every other field keeps the table's default. Equal
// items and services already in the sheet do not matter.
platform::db::FieldValues insertedRowValues(int rowCount);

// "Excluir linha" on a sheet without rows: the message instead of the question.
platform::MessageRequest nothingToDeleteMessage();

// "Excluir linha": the question before the current row goes, naming its service (an empty or
// null service leaves nothing between the two pieces); only OK deletes.
platform::MessageRequest deleteQuestion(const QVariant& service);

} // namespace measurement
