#pragma once

#include "ProgramsOnFiles.h"

// Small files of every kind the windows of both programs open, a few rows each, with the empty
// values and the long texts a user's files hold: what the tests that act on every window run on.
QList<FileOfKind> smallSuiteFiles();
QList<FileOfKind> smallDiaryFiles();
