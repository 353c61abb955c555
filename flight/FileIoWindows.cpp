// Reading and replacing files on Windows.
#ifdef _WIN32

#include "flight/FileIo.h"

#include "flight/Errors.h"
#include "flight/SaveNames.h"

#include <cerrno>
#include <cstdio>
#include <vector>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

using fileio::kTemporaryNameAttempts;
using fileio::TemporaryName;

namespace {

// Converts in two passes: the first call only measures, the second fills a string of exactly that
// length. The byte count is passed explicitly, so no terminating null is counted.
// MB_ERR_INVALID_CHARS makes malformed UTF-8 yield length 0, which throws instead of quietly
// naming a different file.
std::wstring Wide(const std::string& text) {
    // MultiByteToWideChar fails on a zero length, so an empty name must return here or it would be
    // reported as malformed.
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

// FormatMessageW allocates the text and stores its address in buffer, so LocalFree may run only
// after the copy into text. IGNORE_INSERTS leaves placeholders such as %1 alone, since no
// arguments are supplied.
std::string SystemMessage(DWORD error) {
    wchar_t* buffer = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = length > 0 ? std::wstring(buffer, length) : std::wstring();
    if (buffer != nullptr)
        ::LocalFree(buffer);
    // System texts usually end in a line break, which would split a one-line message. If nothing
    // is left, the error number stands in for the text.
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

// A missing folder on the way counts as a missing file too. TFileReader::Open then returns false,
// while ReplaceFileContent goes on and throws when it cannot create the temporary file there.
bool IsMissing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// Closes a handle on every path out of a scope.
class THandle {
  public:
    // Takes the result of CreateFileW unchecked: INVALID_HANDLE_VALUE is the empty state here.
    // TFileReader and TFileLock mark theirs with nullptr instead, so the two conventions must not
    // be mixed.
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
        // Cleared before the call, so the destructor does not close the same handle again when
        // CloseHandle fails.
        m_handle = INVALID_HANDLE_VALUE;
        return ::CloseHandle(handle) != 0;
    }

  private:
    HANDLE m_handle;
};

// Lets others read, write, rename or delete the file while it is open here. Lock files need this
// as well: a second process must be able to open the file before it can wait on its lock.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool WriteAll(HANDLE handle, const char* bytes, std::size_t size) {
    while (size > 0) {
        // WriteFile takes a 32-bit count, so a larger size_t would be cut off. With pieces of at
        // most 0x40000000 bytes (1 GiB), 2.5 GiB goes out as 1, 1 and 0.5 GiB.
        const DWORD chunk = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!::WriteFile(handle, bytes, chunk, &written, nullptr))
            return false;
        // A successful call that wrote nothing would repeat forever. It becomes an error, set by
        // hand because callers read GetLastError after a false result.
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

// Gives the real path behind an open handle, with links resolved, or fallback when the system
// cannot tell.
std::wstring FinalName(HANDLE handle, const std::wstring& fallback) {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetFinalPathNameByHandleW(
            handle, name.data(), static_cast<DWORD>(name.size()), FILE_NAME_NORMALIZED);
        if (length == 0)
            return fallback;
        // On success the length excludes the terminating null and is therefore smaller than the
        // buffer. Otherwise it is the size needed, and the loop asks again with a larger buffer.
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
    // A separator at the very end is kept; otherwise it is dropped, and the caller adds its own.
    // "C:\a\b.dat" gives "C:\a", and "C:\b.dat" gives "C:", which becomes "C:\" plus the temporary
    // name.
    return path.substr(0, slash + 1 == path.size() ? slash + 1 : slash);
}

// Overwrites from the start and then cuts the file at the write position, so a shorter content
// leaves no old tail. Unlike the swap, a failure midway leaves the file partly overwritten.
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
    // Stored before the checks below, so the destructor closes the handle when one of them throws.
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
        // The position travels with each call, split into two 32-bit halves: offset 0x100000005
        // gives Offset 5 and OffsetHigh 1. ReadAt therefore does not depend on where an earlier
        // read stopped.
        OVERLAPPED position{};
        position.Offset = static_cast<DWORD>(at & 0xFFFFFFFFu);
        position.OffsetHigh = static_cast<DWORD>(at >> 32);
        const std::size_t left = size - done;
        const DWORD chunk = left > 0x40000000 ? 0x40000000 : static_cast<DWORD>(left);
        DWORD got = 0;
        if (!::ReadFile(static_cast<HANDLE>(m_handle), bytes + done, chunk, &got, &position)) {
            const DWORD error = ::GetLastError();
            // With an explicit position, reading at or past the end is reported as this error. It
            // is a normal short read here, and the bytes read so far are returned.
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
        // The handle has followed any link, so its final name puts the temporary file beside the
        // real file, and the swap replaces that file while the link stays.
        target = FinalName(existing.Get(), target);
    }

    std::wstring temporary;
    HANDLE created = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        temporary = FolderOf(target) + L"\\" + TemporaryName<wchar_t>();
        created = ::CreateFileW(temporary.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
        // Only a name collision is worth another random name; any other error would come back on
        // every attempt.
        if (created != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    // Read at once, before another system call can overwrite it.
    const DWORD createError = ::GetLastError();
    THandle fresh(created);
    if (!fresh.Valid()) {
        const DWORD error = createError;
        // The folder takes no new file, but the file itself was already opened for writing, so its
        // content goes through that handle.
        if (exists && error == ERROR_ACCESS_DENIED)
            return WriteInPlace(existing.Get(), bytes);
        ThrowSystem(error);
    }
    // The argument is evaluated before the body runs, so the error that is thrown is the original
    // one and not one left by CloseHandle or DeleteFileW.
    auto fail = [&](DWORD error) {
        fresh.Close();
        ::DeleteFileW(temporary.c_str());
        ThrowSystem(error);
    };
    // The content must reach the disk before the swap; otherwise a power loss could leave the new
    // name on incomplete data.
    if (!WriteAll(fresh.Get(), bytes.data(), bytes.size()) || !::FlushFileBuffers(fresh.Get()))
        fail(::GetLastError());
    if (!fresh.Close())
        fail(::GetLastError());
    // Kept open until now for the in-place fallback; the swap below works by name.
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
    // An object holds one lock at most. The earlier one is let go even when this attempt then
    // fails.
    Unlock();
    m_busy = false;
    const HANDLE handle =
        ::CreateFileW(Wide(path).c_str(), GENERIC_READ, kShareAll, nullptr,
                      create ? OPEN_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    // Locks only the first byte, at offset 0. Windows allows locking past the end of a file, so an
    // empty lock file works.
    OVERLAPPED whole{};
    const DWORD flags = LOCKFILE_EXCLUSIVE_LOCK | (wait ? 0 : LOCKFILE_FAIL_IMMEDIATELY);
    if (!::LockFileEx(handle, flags, 0, 1, 0, &whole)) {
        // Read before CloseHandle, which may change the last error. A lock violation means another
        // holder; any other error leaves Busy false.
        m_busy = ::GetLastError() == ERROR_LOCK_VIOLATION;
        ::CloseHandle(handle);
        return false;
    }
    m_handle = handle;
    return true;
}

// The lock file stays on disk here; the next Take simply opens it again through OPEN_ALWAYS.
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
        // In a do-while loop, continue jumps to the condition, so the search still moves on to the
        // next entry.
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        const std::wstring path = Wide(folder) + L"\\" + found.cFileName;
        if (::DeleteFileW(path.c_str())) {
            // A length of -1 makes the size include the terminating null, hence size - 1
            // characters: a 20-byte name measures 21.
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
