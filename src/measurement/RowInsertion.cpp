#include "measurement/RowInsertion.h"

#include "measurement/RowFields.h"

namespace measurement {

platform::db::FieldValues insertedRowValues(int rowCount)
{
    const QString number = QString::number(rowCount);
    return {{rowFields::item, number}, {rowFields::service, QStringLiteral("Atividade") + number}};
}

platform::MessageRequest nothingToDeleteMessage()
{
    return {QStringLiteral("Não há serviço a ser excluído"), QString(), platform::PromptIcon::None,
            platform::PromptButtons::Ok};
}

platform::MessageRequest deleteQuestion(const QVariant& service)
{
    return {QStringLiteral(" Excluir o Serviço ") + service.toString() + QLatin1Char('?'),
            QStringLiteral(" Quintara: Serventa"), platform::PromptIcon::Question,
            platform::PromptButtons::OkCancel};
}

} // namespace measurement
