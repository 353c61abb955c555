#pragma once
// The language target without windows lives beside the language pass.

#include "localisation/LanguagePass.h"
