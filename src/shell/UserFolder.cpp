#include "shell/UserFolder.h"

#include "platform/process/ProgramFolder.h"
#include "platform/prompt/Prompt.h"

#include <QDir>

namespace shell {

namespace {

using Kind = platform::ImageFileKind;

const QList<platform::ImageFileRule> rules{
    // The programs.
    {QStringLiteral("Quintara_Serventa"), Kind::Program},
    {QStringLiteral("Diário de obra/zefira"), Kind::Program},
    // Report templates, the templates no window writes, pictures, help and read-me, the chart
    // window's read-only data.
    {QStringLiteral("PlanilhasServenta/*.rpt"), Kind::ProgramOwned},
    {QStringLiteral("sistema/programacao.kvt"), Kind::ProgramOwned},
    {QStringLiteral("sistema/medicaoperc.kvt"), Kind::ProgramOwned},
    {QStringLiteral("sistema/vadrel.kvt"), Kind::ProgramOwned},
    {QStringLiteral("sistema/*.jpg"), Kind::ProgramOwned},
    {QStringLiteral("Bancos_Dados/000.mdb"), Kind::ProgramOwned},
    {QStringLiteral("Bancos_Dados/001.mdb"), Kind::ProgramOwned},
    {QStringLiteral("Bancos_Dados/Prodinfo.mdb"), Kind::ProgramOwned},
    {QStringLiteral("Diário de obra/000.000"), Kind::ProgramOwned},
    {QStringLiteral("Diário de obra/leiamezefira.txt"), Kind::ProgramOwned},
    // The default contracts file with the client register, the notes, the settings (effects and
    // colours), the templates that keep the company defaults the settings window and the
    // measurement header dialog write, the diary, its models (page models, notes, password) and
    // address book, and the workbooks the user fills in.
    {QStringLiteral("Contratos/contratos.mdb"), Kind::UserOwned},
    {QStringLiteral("Bancos_Dados/apontamentos.mdb"), Kind::UserOwned},
    {QStringLiteral("sistema/prodinfo1.mdb"), Kind::UserOwned},
    {QStringLiteral("sistema/atalhos.mdb"), Kind::UserOwned},
    {QStringLiteral("sistema/medicao.kvt"), Kind::UserOwned},
    {QStringLiteral("sistema/medic.kvt"), Kind::UserOwned},
    {QStringLiteral("sistema/modelos.kvt"), Kind::UserOwned},
    {QStringLiteral("Diário de obra/diario.dat"), Kind::UserOwned},
    {QStringLiteral("Diário de obra/modelosd.mdb"), Kind::UserOwned},
    {QStringLiteral("Diário de obra/agenda.mdb"), Kind::UserOwned},
    {QStringLiteral("Office/Exportar dados.xlsx"), Kind::UserOwned},
    {QStringLiteral("Morvik/Importar do Excel.xlsx"), Kind::UserOwned},
};

} // namespace

const QList<platform::ImageFileRule>& imageFiles()
{
    return rules;
}

bool openUserFolder(const QString& image, const QString& user, const QString& subfolder)
{
    const QStringList failures = platform::layOutFolder(image, user, rules);
    if (!failures.isEmpty()) {
        platform::showMessage(QStringLiteral("A pasta dos seus arquivos (%1) não pôde ser "
                                             "preparada:\n%2")
                                  .arg(QDir::toNativeSeparators(user), failures.join(u'\n')),
                              {}, platform::PromptIcon::Critical);
        return false;
    }
    platform::setProgramFolder(QDir(user).filePath(subfolder));
    platform::setProgramImageFolder(QDir(image).filePath(subfolder));
    return true;
}

} // namespace shell
