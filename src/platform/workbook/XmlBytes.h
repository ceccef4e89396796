#pragma once

#include "platform/workbook/CellAddress.h"

#include <QByteArray>
#include <QStringEncoder>
#include <QStringView>

// A part's XML written straight as UTF-8 bytes: text encoded into the buffer as it comes,
// numbers formatted in a buffer on the stack, never a QString per value. Internal to the
// workbook layer.
namespace platform::workbook::sheet {

class XmlBytes {
  public:
    explicit XmlBytes(qsizetype reserve) { out.reserve(reserve); }

    void literal(const char* text) { out.append(text); }
    void literal(char c) { out.append(c); }
    void text(QStringView text); // as it is: markup that is already XML
    void escapedText(QStringView text);
    void escapedAttribute(QStringView value);
    void integer(int value);
    void number(double value); // the shortest text that reads back as the same double
    void cellName(CellAddress address);

    qsizetype size() const { return out.size(); }
    QByteArray take() { return std::move(out); }

  private:
    QByteArray out;
    QStringEncoder encoder{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
};

} // namespace platform::workbook::sheet
