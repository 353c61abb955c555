// What reading and replacing files does the same on every platform; the
// platforms' own parts are FileIoPosix.cpp and FileIoWindows.cpp.
#include "flight/FileIo.h"

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    TFileReader file;
    if (!file.Open(path))
        return false;
    bytes.resize(static_cast<std::size_t>(file.Size()));
    bytes.resize(file.ReadAt(0, bytes.data(), bytes.size()));
    file.Close();
    return true;
}

bool TFileLock::Lock(const std::string& path, bool create) {
    return Take(path, create, true);
}

bool TFileLock::TryLock(const std::string& path, bool create) {
    return Take(path, create, false);
}
