#include "flight/FileIo.h"

#include "flight/Errors.h"

#include <cerrno>
#include <cstdio>
#include <random>
#include <vector>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// A name for the temporary file of a save; not tied to the file's own name,
// which may be as long as a name can be.
template <typename Char> std::basic_string<Char> TemporaryName() {
    static std::random_device random;
    const unsigned long long value = (static_cast<unsigned long long>(random()) << 32) ^
                                     static_cast<unsigned long long>(random());
    char text[40];
    std::snprintf(text, sizeof text, ".kestrovia-save-%012llx", value & 0xFFFFFFFFFFFFull);
    return std::basic_string<Char>(text, text + std::char_traits<char>::length(text));
}

constexpr int kTemporaryNameAttempts = 100;

} // namespace

#ifndef _WIN32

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
    return name.rfind(".kestrovia-save-", 0) == 0;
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

#else // Windows

namespace {

std::wstring Wide(const std::string& text) {
    if (text.empty())
        return {};
    const int length = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                                             static_cast<int>(text.size()), nullptr, 0);
    if (length <= 0)
        throw EInOutError(EINVAL, text + " is not a valid file name");
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                          wide.data(), length);
    return wide;
}

std::string SystemMessage(DWORD error) {
    wchar_t* buffer = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = length > 0 ? std::wstring(buffer, length) : std::wstring();
    if (buffer != nullptr)
        ::LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' '))
        text.pop_back();
    if (text.empty())
        return "System error " + std::to_string(error);
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size,
                          nullptr, nullptr);
    return utf8;
}

[[noreturn]] void ThrowSystem(DWORD error) {
    throw EInOutError(static_cast<int>(error), SystemMessage(error));
}

bool IsMissing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// Closes a handle on every path out of a scope.
class THandle {
  public:
    explicit THandle(HANDLE handle) : m_handle(handle) {}
    ~THandle() { Close(); }
    THandle(const THandle&) = delete;
    THandle& operator=(const THandle&) = delete;
    HANDLE Get() const { return m_handle; }
    bool Valid() const { return m_handle != INVALID_HANDLE_VALUE; }
    // Closes now (once) and reports the result.
    bool Close() {
        if (!Valid())
            return true;
        const HANDLE handle = m_handle;
        m_handle = INVALID_HANDLE_VALUE;
        return ::CloseHandle(handle) != 0;
    }

  private:
    HANDLE m_handle;
};

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool WriteAll(HANDLE handle, const char* bytes, std::size_t size) {
    while (size > 0) {
        const DWORD chunk = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!::WriteFile(handle, bytes, chunk, &written, nullptr))
            return false;
        if (written == 0) {
            ::SetLastError(ERROR_WRITE_FAULT);
            return false;
        }
        bytes += written;
        size -= written;
    }
    return true;
}

// Disk files only: consoles, pipes and devices are refused.
void RequireDiskFile(const std::string& path, HANDLE handle) {
    if (::GetFileType(handle) != FILE_TYPE_DISK)
        throw ENotRegularFile(path);
}

std::wstring FinalName(HANDLE handle, const std::wstring& fallback) {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetFinalPathNameByHandleW(
            handle, name.data(), static_cast<DWORD>(name.size()), FILE_NAME_NORMALIZED);
        if (length == 0)
            return fallback;
        if (length < name.size()) {
            name.resize(length);
            return name;
        }
        name.resize(length + 1);
    }
}

std::wstring FolderOf(const std::wstring& path) {
    const auto slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos)
        return L".";
    return path.substr(0, slash + 1 == path.size() ? slash + 1 : slash);
}

void WriteInPlace(HANDLE handle, std::string_view bytes) {
    LARGE_INTEGER start{};
    if (!::SetFilePointerEx(handle, start, nullptr, FILE_BEGIN) ||
        !WriteAll(handle, bytes.data(), bytes.size()) || !::SetEndOfFile(handle) ||
        !::FlushFileBuffers(handle))
        ThrowSystem(::GetLastError());
}

} // namespace

TFileReader::~TFileReader() {
    if (m_handle != nullptr)
        ::CloseHandle(static_cast<HANDLE>(m_handle));
}

bool TFileReader::Open(const std::string& path) {
    const HANDLE handle = ::CreateFileW(Wide(path).c_str(), GENERIC_READ, kShareAll, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (IsMissing(error))
            return false;
        ThrowSystem(error);
    }
    m_handle = handle;
    RequireDiskFile(path, handle);
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(handle, &size))
        ThrowSystem(::GetLastError());
    m_size = static_cast<std::uint64_t>(size.QuadPart);
    return true;
}

std::size_t TFileReader::ReadAt(std::uint64_t offset, void* data, std::size_t size) {
    auto* bytes = static_cast<unsigned char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const std::uint64_t at = offset + done;
        OVERLAPPED position{};
        position.Offset = static_cast<DWORD>(at & 0xFFFFFFFFu);
        position.OffsetHigh = static_cast<DWORD>(at >> 32);
        const std::size_t left = size - done;
        const DWORD chunk = left > 0x40000000 ? 0x40000000 : static_cast<DWORD>(left);
        DWORD got = 0;
        if (!::ReadFile(static_cast<HANDLE>(m_handle), bytes + done, chunk, &got, &position)) {
            const DWORD error = ::GetLastError();
            if (error == ERROR_HANDLE_EOF)
                break;
            ThrowSystem(error);
        }
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

void TFileReader::Close() {
    const HANDLE handle = static_cast<HANDLE>(m_handle);
    m_handle = nullptr;
    if (handle != nullptr && !::CloseHandle(handle))
        ThrowSystem(::GetLastError());
}

void ReplaceFileContent(const std::string& path, std::string_view bytes) {
    std::wstring target = Wide(path);
    // Opening for writing follows links, and fails as an in-place write would:
    // a read-only file, a file another program holds, no permission.
    THandle existing(::CreateFileW(target.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    const bool exists = existing.Valid();
    if (!exists) {
        const DWORD error = ::GetLastError();
        if (!IsMissing(error))
            ThrowSystem(error);
    } else {
        RequireDiskFile(path, existing.Get());
        target = FinalName(existing.Get(), target);
    }

    std::wstring temporary;
    HANDLE created = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        temporary = FolderOf(target) + L"\\" + TemporaryName<wchar_t>();
        created = ::CreateFileW(temporary.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
        if (created != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    const DWORD createError = ::GetLastError();
    THandle fresh(created);
    if (!fresh.Valid()) {
        const DWORD error = createError;
        if (exists && error == ERROR_ACCESS_DENIED)
            return WriteInPlace(existing.Get(), bytes);
        ThrowSystem(error);
    }
    auto fail = [&](DWORD error) {
        fresh.Close();
        ::DeleteFileW(temporary.c_str());
        ThrowSystem(error);
    };
    if (!WriteAll(fresh.Get(), bytes.data(), bytes.size()) || !::FlushFileBuffers(fresh.Get()))
        fail(::GetLastError());
    if (!fresh.Close())
        fail(::GetLastError());
    existing.Close();

    if (exists) {
        // Keeps the replaced file's attributes, security and owner.
        if (!::ReplaceFileW(target.c_str(), temporary.c_str(), nullptr,
                            REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS,
                            nullptr, nullptr))
            fail(::GetLastError());
    } else if (!::MoveFileExW(temporary.c_str(), target.c_str(),
                              MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        fail(::GetLastError());
    }
}


TFileLock::~TFileLock() {
    Unlock();
}

bool TFileLock::Take(const std::string& path, bool create, bool wait) {
    Unlock();
    m_busy = false;
    const HANDLE handle =
        ::CreateFileW(Wide(path).c_str(), GENERIC_READ, kShareAll, nullptr,
                      create ? OPEN_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    OVERLAPPED whole{};
    const DWORD flags = LOCKFILE_EXCLUSIVE_LOCK | (wait ? 0 : LOCKFILE_FAIL_IMMEDIATELY);
    if (!::LockFileEx(handle, flags, 0, 1, 0, &whole)) {
        m_busy = ::GetLastError() == ERROR_LOCK_VIOLATION;
        ::CloseHandle(handle);
        return false;
    }
    m_handle = handle;
    return true;
}

void TFileLock::Unlock() {
    if (m_handle != nullptr)
        ::CloseHandle(static_cast<HANDLE>(m_handle)); // closing lets go of the lock
    m_handle = nullptr;
}

bool TFileLock::Held() const {
    return m_handle != nullptr;
}


std::vector<std::string> RemoveLeftoverSaves(const std::string& folder) {
    // A save in progress holds its file open without sharing: it cannot be
    // removed then.
    std::vector<std::string> removed;
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW((Wide(folder) + L"\\.kestrovia-save-*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return removed;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        const std::wstring path = Wide(folder) + L"\\" + found.cFileName;
        if (::DeleteFileW(path.c_str())) {
            const int size = ::WideCharToMultiByte(CP_UTF8, 0, found.cFileName, -1, nullptr, 0,
                                                   nullptr, nullptr);
            std::string name(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
            ::WideCharToMultiByte(CP_UTF8, 0, found.cFileName, -1, name.data(), size, nullptr,
                                  nullptr);
            removed.push_back(folder + "\\" + name);
        }
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return removed;
}

#endif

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
