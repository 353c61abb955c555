#include "flight/Errors.h"

#include <cerrno>
#include <cstring>

EInOutError::EInOutError(int errorCode)
    : EKestrovia(std::strerror(errorCode)), m_errorCode(errorCode) {}

EInOutError::EInOutError(int errorCode, const std::string& message)
    : EKestrovia(message), m_errorCode(errorCode) {}

ENotRegularFile::ENotRegularFile(const std::string& path)
    : EInOutError(EINVAL, path + " is not a regular file"), m_path(path) {}
