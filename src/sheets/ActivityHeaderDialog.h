#pragma once

#include "sheets/HeaderRowDialog.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace sheets {

// Where the twins' dialogs differ, in twips: the window, the companies' frame, the number and
// name boxes of the third frame, the Em box and the four date buttons, the panels' left edges.
struct ActivityHeaderDialogLayout {
    QSize size;
    QRect companiesFrame;
    QRect numberBox;
    QRect nameBox;
    QRect madeOnBox;
    QPoint madeOnButton;
    QPoint dateButton;
    QPoint startButton;
    QPoint endButton;
    int updateLeft;
    int closeLeft;
};

// What makes one activity sheet's header dialog differ from the other's: the kind and caption,
// the third frame's caption, the name box's label, the logo question's title, the picker's
// codes for Em, Data, Início and Final, whether the buttons and panels carry tips, the
// panels' colours and the layout.
struct ActivityHeaderDialogParameters {
    QString kind;
    QString caption;
    QString thirdFrameTitle;
    QString nameLabel;
    QString logoTitle;
    QString madeOnCode;
    QString dateCode;
    QString startCode;
    QString endCode;
    bool tips;
    QColor panelBack;
    QColor panelText;
    ActivityHeaderDialogLayout layout;
};

// The header dialog of an activity sheet (the programming and the control sheet): the
// companies, the contract and the sheet's own data over the header row; every closing runs the
// update steps, and six boxes go into the sheet, "Número" into its number box.
HeaderDialogSetup
activityHeaderDialogSetup(const ActivityHeaderDialogParameters& parameters,
                          std::function<void(const QString& code, QRect button)> showDatePicker,
                          std::function<SheetView*()> loadedSheet);

} // namespace sheets
