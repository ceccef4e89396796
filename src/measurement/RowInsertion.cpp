/*
 * Gives the sheet the values and prompts it needs to insert or delete a service row: the new row's
 * item and service, the message shown when there is nothing to delete, and the confirmation that
 * names the service about to be deleted.
 */
#include "measurement/RowInsertion.h"

#include "files/MeasurementFile.h"

namespace measurement {

platform::db::FieldValues insertedRowValues(int rowCount)
{
    // The same count feeds both the item and the service's suffix.
    const QString number = QString::number(rowCount);
    using namespace files::measurementFile;
    return {{itemFields()[item], number},
            {itemFields()[servicos], QStringLiteral("Atividade") + number}};
}

platform::MessageRequest nothingToDeleteMessage()
{
    // An OK-only message with no title and no icon.
    return {QStringLiteral("Não há serviço a ser excluído"), QString(), platform::PromptIcon::None,
            platform::PromptButtons::Ok};
}

platform::MessageRequest deleteQuestion(const QVariant& service)
{
    // The service's text sits between two fixed pieces. An OK/Cancel question follows.
    return {QStringLiteral(" Excluir o Serviço ") + service.toString() + QLatin1Char('?'),
            QStringLiteral(" Quintara: Serventa"), platform::PromptIcon::Question,
            platform::PromptButtons::OkCancel, platform::keepsDataOnEnter};
}

} // namespace measurement
