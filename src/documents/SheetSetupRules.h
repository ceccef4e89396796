#pragma once

#include <QColor>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// How the documents sheet is shaped: its design layout, and the layout "Gerenciar" makes of it
// from the file's display options. Sizes are in twips.
namespace documents {

inline constexpr int sectionCount = 5;
inline constexpr int columnCount = 42;
inline const QString designCaption =
    QStringLiteral("Gerenciamento Eletrônico de Documentos e Projetos");
inline const QString headerPrefix =
    QStringLiteral("Gerenciamento Eletrônico de Projetos e Documentos: ");
inline const QString noHeaderChoice = QStringLiteral("Sem cabeçalho");

// One section: an exact width in twips, or a share of what is left; size 0 hides it.
struct SectionShape {
    int size = 0;
    bool exact = false;
    bool focusAllowed = true;
    bool operator==(const SectionShape&) const = default;
};

struct SheetShape {
    QString caption;                  // empty: no caption bar
    QMap<int, QString> spareCaptions; // by column: 15, 23, 29 and 40
    QList<SectionShape> sections;
    QList<QList<bool>> visible; // by section, by column
    bool oneSection = false;
    QList<QColor> backColors; // by column; invalid: the rows' colours
};

// The sections of the design: the tree 2400 exact, the four groups 597 each, each section
// showing its own group's columns, the spare columns under their design captions.
SheetShape designShape();
int sectionOfColumn(int column);

// What "Gerenciar" reads of the display options.
struct SetupOptions {
    QString headerChoice;
    QString headerText;
    bool styleStoredOn = false; // a sheet style is stored on: its caption is the header text
    QList<bool> columns;        // the 42 column boxes
    QList<bool> groupFlags;     // the five groups: some column chosen
    QStringList spareTexts;     // the four spare columns' caption boxes
    bool oneSection = false;
};
SheetShape setupShape(const SetupOptions& options);

// In one-section mode the single section follows the window: its width less 400.
inline constexpr int oneSectionWidth = 11415;
inline int oneSectionWidthFor(int windowWidth)
{
    return windowWidth - 400;
}

} // namespace documents
