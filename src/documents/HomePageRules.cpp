/*
 * Turns the home page's window size and state into the sizes and places, in twips, of its frame,
 * banner and pictures, and holds the tips a click counter steps through. Both functions only
 * compute: the page calls homeLayout on each resize and reads the tips map by the counter's value.
 */
#include "documents/HomePageRules.h"

namespace documents {

HomeLayout homeLayout(QSize windowTwips, bool maximised, bool minimised)
{
    // Value-initialised, so frameHeight stays 0, the "unchanged" mark, whenever the height rule
    // below does not apply.
    HomeLayout layout{};
    // Each width comes from the one before it: at the load width of 11500 the frame is 11040, the
    // banner 10993 and the banner picture's left edge 9993.
    layout.frameWidth = windowTwips.width() - 460;
    layout.bannerWidth = layout.frameWidth - 47;
    layout.bannerPictureLeft = layout.bannerWidth - 1000;
    // The tips picture has one place when maximised and another in every other state.
    layout.tipsPicture = maximised ? QPoint(10440, 5845) : QPoint(9960, 6145);
    // A minimised window, or one 700 twips high or less, keeps its frame height; at the load
    // height of 7785 the frame gets 6615.
    if (!minimised && windowTwips.height() > 700)
        layout.frameHeight = windowTwips.height() - 1170;
    return layout;
}

QMap<int, QString> homeTips()
{
    // Keys run from 1 to 18 without gaps, so every counter value below homeTipsReset finds a text.
    return {
        {1, " Exibindo as 15 Dicas principais de operação do Morvik."},
        {2, " 1. Prefira trabalhar com no máximo 2 seções da planilha abertas e com apenas as "
            "colunas necessárias sendo exibidas."},
        {3, " 2. As configurações de exibição de colunas, feitas na página do Config, "
            "permanecerão salvas no arquivo ou em suas cópias... "},
        {4, " (cont...) Para arquivos novos deverão ser reconfiguradas as exibições das colunas."},
        {5, " 3. Caso prefira poderão ser criados vários arquivos para controle diferentes, como: "
            "remessa, recebimento, por obra, etc."},
        {6, " 4. Cada seção da planilha tem a largura das suas colunas: alargue ou estreite uma "
            "coluna, ou oculte colunas e seções, para mudar as larguras das seções."},
        {7, " 5. Clique e arraste nas divisórias do cabeçalho das colunas para mudar as larguras "
            "das colunas."},
        {8, " 6. Estando demarcada a opção Cabeçalho, além de ser identificado o arquivo, será "
            "personalizado o cabeçalho da coluna."},
        {9, " 7. Estando demarcada a opção Setor, o nome escolhido será lançado automaticamente "
            "na coluna ao ser lançado novo projeto."},
        {10, " 8. Não querendo o lançamento automático da coluna Setor, preencha sua célula em "
             "primeiro lugar ao criar nova anotação."},
        {11, " 9. Os campos textos na planilha comportam até 250 carcteres no máximo."},
        {12, " 10. Os campos Anotações e Observações comportam textos de várias páginas."},
        {13, " 11. Armazene textos longos com a largura default da coluna e visualize-as exibindo "
             "a coluna isoladamente."},
        {14, " 12. Ao clicar nos cabeçalhos da planilha os dados são classificados "
             "descendentemente e no segundo clique ascendentemente."},
        {15, " 13. Reinicie a página para classificar e visualizar os dados."},
        {16, " 14. Através do mouse será possível arrastar as colunas para outra posição dentro "
             "da mesma seção."},
        {17, " 15. Somente as configurações na página do Config (inicial) permanecerão salvas ao "
             "reabrir a página."},
        {18, "    FINAL DAS DICAS"},
    };
}

} // namespace documents
