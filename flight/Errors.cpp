#include "flight/Errors.h"

#include <cstring>

EInOutError::EInOutError(int errorCode)
    : EKestrovia(std::strerror(errorCode)), m_errorCode(errorCode) {}
