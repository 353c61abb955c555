#include "localisation/Lingua.h"

TLingua BuiltInTexts() {
    return {};
}
