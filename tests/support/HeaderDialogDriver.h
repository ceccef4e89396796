#pragma once

#include <QDate>
#include <QString>

class QWidget;
namespace platform {
class WindowRegistry;
}

// A sheet and its header dialog driven as a user drives them: a text typed key by key into a
// dialog box, the dialog's "Atualizar" clicked twice, its "Em" picked from its date picker,
// "Fechar" clicked; then the sheet's own date button picks another "Em" and the sheet's
// "Atualizar" button is clicked. Each step's failure is a failed QVERIFY of the caller's test.
struct HeaderRoundTrip {
    QWidget* dialog;
    QWidget* sheet;
    QString pickerKind; // the date picker both windows open
    QString typedBox;   // the dialog's box, and what is typed into it
    QString typed;
    QDate dialogsDay; // days of the month the picker shows
    QDate sheetsDay;
};

// Clicks the button of the sheet's toolbar for the command `key` ("atualizar", "fechar").
void clickSheetToolbar(QWidget& sheet, const QString& key);

void writeHeaderThenSheetDate(platform::WindowRegistry& windows, const HeaderRoundTrip& trip);
