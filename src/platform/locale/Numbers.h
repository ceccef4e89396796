#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace platform {

// Numbers typed by the user and shown to the user, by the user's locale (QLocale()).

// A number typed in a box: surrounding blanks, a leading sign, the currency symbol and the
// locale's group separators are accepted ("R$ 1.500,00", "-1.500,5"), and a lone group separator
// not followed by exactly three digits is read as the decimal point ("1234.5", "1.50"; "1.500"
// is fifteen hundred); anything else (empty text, letters, a misplaced separator, an exponent)
// is not a number.
std::optional<double> readNumber(const QString& text);

// As readNumber, and only when the number is whole and fits an int.
std::optional<int> readWholeNumber(const QString& text);

// The value in one of the display patterns of the windows: "0", "#,##0.00", "#,###,##0",
// "0.00%", "R$ #,###.00". A ',' in the digits asks for grouping, each '0' is a digit always
// shown, each '#' one shown only when significant, a '%' scales by 100; other characters are
// written as they stand, the sign ahead of them all. Halves round away from zero, on the
// value's 15 significant digits, so 2.675 shows as 2,68.
QString formatNumber(double value, const QString& pattern);

// The signs the user's locale writes numbers with, read once for many numbers.
struct NumberSigns {
    NumberSigns(); // those of the locale in force now
    QString decimalPoint;
    QString groupSeparator;
    QString negativeSign;
};

// A display pattern of formatNumber() read once, with the locale's signs in force then, for the
// many values of a column.
class NumberPattern {
  public:
    explicit NumberPattern(const QString& pattern);
    QString format(double value) const; // as formatNumber(value, pattern)

  private:
    QString prefix;
    QString suffix;
    bool grouping = false;
    bool percent = false;
    int wholeDigitsShown = 0; // the '0's before the decimal point
    int decimalsShown = 0;    // the '0's after it
    int decimals = 0;         // the '0's and '#'s after it
    NumberSigns signs;
};

// Whether the value is held as a number (any integer or floating type), not as text that may
// read as one.
bool holdsNumber(const QVariant& value);

// Whether a value holds nothing: null, or text of blanks only. An input left so counts as 0;
// text that reads as no number is not blank, and a number field refuses it.
bool isBlank(const QVariant& value);

// A row's value as a number: one held as a number as it is, text as the user typed it
// (readNumber); nothing for a null value or text that is no number.
std::optional<double> heldOrTypedNumber(const QVariant& value);

// A value as a data file stores it: a finite number held as one, or text the file's engine wrote
// as one ("12.5", C locale, blanks around); anything else (empty, other text, infinity) is none.
std::optional<double> storedNumber(const QVariant& value);

// A grid footer's sum: up to 15 significant digits, no grouping, never an exponent
// (1234567,89).
QString formatFooter(double value);
QString formatFooter(double value, const NumberSigns& signs); // for many values

// The value to a number of decimals, halves away from zero, on its 15 significant digits as
// formatNumber() rounds it: 4.999000000000001 to three decimals is 4.999, 2.675 to two is 2.68.
double roundToDecimals(double value, int decimals);

// The product of two numbers to a number of decimals, halves away from zero, taken on the
// exact product of the decimals each is meant as (its 15 significant digits, as
// roundToDecimals() reads it), never on the binary product: 0.285 x 100 to two decimals is
// 28.5, and 0.0114 x 2.5 is 0.03, the exact 0.0285 being a half.
double roundedProduct(double a, double b, int decimals);

// To the nearest whole number, halves to the even one (0.5 -> 0, 1.5 -> 2, 2.5 -> 2): the
// rounding of amounts compared against limits.
double roundHalfEven(double value);

} // namespace platform
