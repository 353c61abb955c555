#pragma once
// The program version and the addresses it names.

#include <QString>

// The version as "%d.%d.%d.%d", or the empty text when it cannot be read.
QString GetVersionString();
