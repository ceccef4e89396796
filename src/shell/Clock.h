#pragma once

#include <QDate>
#include <QDateTime>

#include <functional>

namespace shell {

// The date and time a program's windows take as now. Each program has one, handed to every
// window (the suite's in shell::Suite, the diary's in its state), so that a test that sets it
// sets it for every window at once.
struct Clock {
    std::function<QDateTime()> now = &QDateTime::currentDateTime;

    QDate today() const { return now().date(); }
};

} // namespace shell
