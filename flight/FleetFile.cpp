#include "flight/FleetFile.h"

#include "flight/Errors.h"
#include "flight/Interfaccia.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string DirectoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

[[noreturn]] void ThrowIo(int errorCode) {
    throw EInOutError(errorCode);
}

// Closes a descriptor on every path out of a scope unless released.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_fd; }
    // Closes now and reports the result.
    int Close() {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd);
    }

  private:
    int m_fd;
};

bool WriteAll(int fd, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Reads up to `size` bytes; returns how many were read, or -1 on error.
ssize_t ReadFull(int fd, void* data, std::size_t size) {
    auto* bytes = static_cast<unsigned char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, bytes + done, size - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

} // namespace

void SaveFleet(const TFleet& fleet, const std::string& fileName) {
    // Write a temporary file beside the target, then rename it over the target,
    // so that the old file survives any failure.
    std::string temp = DirectoryOf(fileName) + "/.kestrovia-save-XXXXXX";
    std::vector<char> pattern(temp.begin(), temp.end());
    pattern.push_back('\0');
    FileDescriptor fd(::mkstemp(pattern.data()));
    if (fd.Get() < 0)
        ThrowIo(errno);
    temp = pattern.data();

    auto fail = [&temp](int errorCode) {
        ::unlink(temp.c_str());
        ThrowIo(errorCode);
    };

    // Keep the permissions of the file being replaced, else the usual ones.
    struct stat old {};
    mode_t mode = 0666;
    if (::stat(fileName.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }
    if (::fchmod(fd.Get(), mode) != 0)
        fail(errno);
    if (!WriteAll(fd.Get(), &fleet, sizeof fleet))
        fail(errno);
    if (::fsync(fd.Get()) != 0)
        fail(errno);
    if (fd.Close() != 0)
        fail(errno);
    if (::rename(temp.c_str(), fileName.c_str()) != 0)
        fail(errno);
}

void LoadFleet(TFleet& fleet, const std::string& fileName) {
    struct stat info {};
    if (::stat(fileName.c_str(), &info) != 0) {
        InitFleet(fleet);
        return;
    }
    FileDescriptor fd(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0)
        ThrowIo(errno);
    TFleet record;
    for (;;) {
        const ssize_t n = ReadFull(fd.Get(), &record, sizeof record);
        if (n < 0)
            ThrowIo(errno);
        if (static_cast<std::size_t>(n) < sizeof record)
            break;
        std::memcpy(&fleet, &record, sizeof record);
    }
    if (fd.Close() != 0)
        ThrowIo(errno);
}
