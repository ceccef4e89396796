#include "prompt/Prompt.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    platform::setProgramTitle(QStringLiteral(" Quintara: Serventa"));
    return 0;
}
