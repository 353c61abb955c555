// Reading and replacing files on POSIX systems.
#ifndef _WIN32

#include "flight/FileIo.h"

#include "flight/Errors.h"
#include "flight/SaveNames.h"

#include <cerrno>
#include <cstdio>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using fileio::kTemporaryNameAttempts;
using fileio::TemporaryName;

namespace {

[[noreturn]] void ThrowIo(int errorCode) {
    throw EInOutError(errorCode);
}

// Closes a descriptor on every path out of a scope.
class TDescriptor {
  public:
    explicit TDescriptor(int fd) : m_fd(fd) {}
    ~TDescriptor() { Close(); }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    int Get() const { return m_fd; }
    // Hands the descriptor over: it is no longer closed here.
    void Release() { m_fd = -1; }
    // Closes now (once) and reports the result.
    int Close() {
        if (m_fd < 0)
            return 0;
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd);
    }

  private:
    int m_fd;
};

bool WriteAll(int fd, const char* bytes, std::size_t size) {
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

std::string DirectoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// A folder is the system's "Is a directory"; anything else that is not a
// regular file is refused by name.
void RequireRegularFile(const std::string& path, const struct stat& info) {
    if (S_ISDIR(info.st_mode))
        ThrowIo(EISDIR);
    if (!S_ISREG(info.st_mode))
        throw ENotRegularFile(path);
}

// The name that `path` leads to through symbolic links: the name itself
// when it is no link, the name a link leads to when that does not exist.
std::string FollowLinks(const std::string& path) {
    constexpr int kMaxLinks = 40; // as the system counts a loop
    std::string current = path;
    for (int links = 0;; ++links) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0) {
            if (errno == ENOENT)
                return current;
            ThrowIo(errno);
        }
        if (!S_ISLNK(info.st_mode))
            return current;
        if (links == kMaxLinks)
            ThrowIo(ELOOP);
        std::vector<char> buffer(info.st_size > 0 ? info.st_size + 1 : 256);
        std::string target;
        for (;;) {
            const ssize_t n = ::readlink(current.c_str(), buffer.data(), buffer.size());
            if (n < 0)
                ThrowIo(errno);
            if (static_cast<std::size_t>(n) < buffer.size()) {
                target.assign(buffer.data(), static_cast<std::size_t>(n));
                break;
            }
            buffer.resize(buffer.size() * 2);
        }
        current =
            !target.empty() && target.front() == '/' ? target : DirectoryOf(current) + "/" + target;
    }
}

// Creates a new file for the content in `folder`, with the usual
// permissions (the process's umask applies), and locks it while it is in
// use, so that a later start tells it from a file left by a save cut short
// (RemoveLeftoverSaves). -1 with errno on failure.
int CreateTemporary(const std::string& folder, std::string& name) {
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        name = folder + "/" + TemporaryName<char>();
        const int fd =
            ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        int locked;
        do
            locked = ::flock(fd, LOCK_EX);
        while (locked != 0 && errno == EINTR);
        // A file system without locks saves as before.
        if (locked != 0)
            return fd;
        // Removed as a leftover between its making and its lock: a new one.
        struct stat opened {}, named {};
        if (::fstat(fd, &opened) == 0 && ::lstat(name.c_str(), &named) == 0 &&
            opened.st_dev == named.st_dev && opened.st_ino == named.st_ino)
            return fd;
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

bool IsTemporaryName(const std::string& name) {
    return name.rfind(fileio::kTemporaryPrefix, 0) == 0;
}

// The classic save: overwrite the file itself, then cut it to the new size.
void WriteInPlace(const std::string& path, std::string_view bytes) {
    TDescriptor fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.Get() < 0)
        ThrowIo(errno);
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0)
        ThrowIo(errno);
    RequireRegularFile(path, info);
    if (!WriteAll(fd.Get(), bytes.data(), bytes.size()))
        ThrowIo(errno);
    if (::ftruncate(fd.Get(), static_cast<off_t>(bytes.size())) != 0)
        ThrowIo(errno);
    if (::fsync(fd.Get()) != 0)
        ThrowIo(errno);
    if (fd.Close() != 0)
        ThrowIo(errno);
}

// Makes the folder's new entry durable. A folder that may not be opened for
// reading cannot be synced; a file system that cannot sync folders says so
// with EINVAL. Neither is a failure of the save.
void SyncFolder(const std::string& folder) {
    TDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() < 0)
        return;
    if (::fsync(fd.Get()) != 0 && errno != EINVAL)
        ThrowIo(errno);
}

bool MayWriteInPlace(int error) {
    return error == EACCES || error == EPERM;
}

} // namespace

TFileReader::~TFileReader() {
    if (m_fd >= 0)
        ::close(m_fd);
}

bool TFileReader::Open(const std::string& path) {
    // Not blocking: opening a pipe waits for a writer otherwise.
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (m_fd < 0) {
        if (errno == ENOENT)
            return false;
        ThrowIo(errno);
    }
    struct stat info {};
    if (::fstat(m_fd, &info) != 0)
        ThrowIo(errno);
    RequireRegularFile(path, info);
    m_size = static_cast<std::uint64_t>(info.st_size);
    return true;
}

std::size_t TFileReader::ReadAt(std::uint64_t offset, void* data, std::size_t size) {
    auto* bytes = static_cast<unsigned char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n =
            ::pread(m_fd, bytes + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowIo(errno);
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

void TFileReader::Close() {
    const int fd = m_fd;
    m_fd = -1;
    if (fd >= 0 && ::close(fd) != 0)
        ThrowIo(errno);
}

void ReplaceFileContent(const std::string& path, std::string_view bytes) {
    const std::string target = FollowLinks(path);
    struct stat old {};
    bool exists = true;
    if (::stat(target.c_str(), &old) != 0) {
        if (errno != ENOENT)
            ThrowIo(errno);
        exists = false;
    }
    if (exists) {
        RequireRegularFile(path, old);
        // Not replaced when it could not be written in place either.
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
            ThrowIo(errno);
    }

    const std::string folder = DirectoryOf(target);
    std::string temporary;
    TDescriptor fd(CreateTemporary(folder, temporary));
    if (fd.Get() < 0) {
        const int error = errno;
        if (exists && MayWriteInPlace(error))
            return WriteInPlace(target, bytes);
        ThrowIo(error);
    }
    // Holds the temporary file's lock until it has taken the file's place.
    const TDescriptor lockHolder(::dup(fd.Get()));
    auto fail = [&](int error) {
        fd.Close();
        ::unlink(temporary.c_str());
        ThrowIo(error);
    };

    if (!WriteAll(fd.Get(), bytes.data(), bytes.size()))
        fail(errno);
    if (exists) {
        mode_t mode = old.st_mode & 07777;
        if (::fchown(fd.Get(), old.st_uid, old.st_gid) != 0) {
            // Another user's file: keep at least the group where we may, and
            // never hand our own file set-id bits meant for another owner.
            mode &= ~(S_ISUID | S_ISGID);
            if (::fchown(fd.Get(), static_cast<uid_t>(-1), old.st_gid) != 0) {
            }
        }
        if (::fchmod(fd.Get(), mode) != 0)
            fail(errno);
    }
    if (::fsync(fd.Get()) != 0)
        fail(errno);
    if (fd.Close() != 0)
        fail(errno);
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        // A folder with the sticky bit lets only the owner replace a file
        // that others may write.
        if (exists && MayWriteInPlace(error))
            return WriteInPlace(target, bytes);
        ThrowIo(error);
    }
    SyncFolder(folder);
}

TFileLock::~TFileLock() {
    Unlock();
}

bool TFileLock::Take(const std::string& path, bool create, bool wait) {
    Unlock();
    m_busy = false;
    // The holder removes the lock file when it lets go; a process that was
    // waiting on the removed file then takes the lock on the new one.
    for (;;) {
        // Reading rights suffice for the lock: a lock file another user
        // made, or one in a folder that takes no new file, still locks.
        int fd = create ? ::open(path.c_str(),
                                 O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666)
                        : -1;
        if (fd < 0)
            fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (fd < 0)
            return false;
        TDescriptor descriptor(fd);
        int result;
        do
            result = ::flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB));
        while (result != 0 && errno == EINTR);
        if (result != 0) {
            m_busy = errno == EWOULDBLOCK;
            return false;
        }
        struct stat locked {}, named {};
        if (::fstat(fd, &locked) != 0)
            return false;
        if (::stat(path.c_str(), &named) == 0 && named.st_dev == locked.st_dev &&
            named.st_ino == locked.st_ino) {
            m_fd = fd;
            m_path = create ? path : std::string();
            descriptor.Release();
            return true;
        }
        if (!create)
            return false;
    }
}

void TFileLock::Unlock() {
    if (m_fd < 0)
        return;
    if (!m_path.empty())
        ::unlink(m_path.c_str());
    ::close(m_fd); // closing lets go of the lock
    m_fd = -1;
    m_path.clear();
}

bool TFileLock::Held() const {
    return m_fd >= 0;
}

std::vector<std::string> RemoveLeftoverSaves(const std::string& folder) {
    std::vector<std::string> removed;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return removed;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        if (IsTemporaryName(entry->d_name))
            names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    for (const std::string& name : names) {
        const std::string path = folder + "/" + name;
        TDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
        if (fd.Get() < 0)
            continue;
        struct stat opened {}, named {};
        // A save in progress holds its file's lock.
        if (::fstat(fd.Get(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
            ::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        if (::lstat(path.c_str(), &named) != 0 || named.st_dev != opened.st_dev ||
            named.st_ino != opened.st_ino)
            continue;
        if (::unlink(path.c_str()) == 0)
            removed.push_back(path);
    }
    return removed;
}

#endif
