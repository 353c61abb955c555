#pragma once
// Reading and replacing the program's own files (the fleet files,
// kestrovia.ini) on POSIX systems and on Windows. Paths are UTF-8. Failures
// throw EInOutError with the system's text for the error.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// An existing regular file, open for reading.
class TFileReader {
  public:
    TFileReader() = default;
    ~TFileReader();
    TFileReader(const TFileReader&) = delete;
    TFileReader& operator=(const TFileReader&) = delete;

    // Opens the file. False when no file of that name exists; throws when it
    // cannot be opened or is not a regular file (ENotRegularFile; a folder
    // gives the system's error), without waiting on a pipe or a device.
    bool Open(const std::string& path);

    // The size of the file when it was opened.
    std::uint64_t Size() const { return m_size; }

    // Reads up to `size` bytes from `offset`; fewer at the end of the file.
    std::size_t ReadAt(std::uint64_t offset, void* data, std::size_t size);

    // Closes the file and reports a failure to do so.
    void Close();

  private:
#ifdef _WIN32
    void* m_handle = nullptr;
#else
    int m_fd = -1;
#endif
    std::uint64_t m_size = 0;
};

// The whole content of a regular file, no more than its size when opened.
// False when no file of that name exists.
bool ReadWholeFile(const std::string& path, std::string& bytes);

// Gives the file `path` the content `bytes` and keeps what the user set on
// it, as a careful editor saves:
// - the new content goes to a temporary file in the same folder, which then
//   takes the file's place, so a failure leaves the old file whole;
// - a symbolic link stays; the file it leads to gets the content (and is
//   made when it does not exist yet);
// - the file keeps its permissions, and its owner and group where the
//   process may set them;
// - a file that may not be written is not replaced ("Permission denied");
// - where the folder takes no new file but the file may be written, the file
//   is written in place;
// - something other than a regular file (a pipe, a device) is refused
//   (ENotRegularFile) and left as it is.
void ReplaceFileContent(const std::string& path, std::string_view bytes);

// An exclusive lock that every process naming the same lock file shares. The
// system lets go of it when its holder ends, however it ends (a crash, a
// kill), so a lock file left behind never blocks anyone.
class TFileLock {
  public:
    TFileLock() = default;
    ~TFileLock();
    TFileLock(const TFileLock&) = delete;
    TFileLock& operator=(const TFileLock&) = delete;

    // Waits until the lock on `path` is free and takes it. The lock file is
    // made when missing and `create` is set. False (and no lock held) when
    // the file cannot be opened or made, or the system refuses the lock.
    bool Lock(const std::string& path, bool create = true);

    // Takes the lock only when nobody holds it; false otherwise.
    bool TryLock(const std::string& path, bool create = true);

    // Whether the last attempt failed because another holder had the lock
    // (rather than because the lock file could not be opened or made).
    bool Busy() const { return m_busy; }

    // Lets go of the lock now (removing a lock file it made or may have
    // made); the destructor does so too.
    void Unlock();

    bool Held() const;

  private:
    bool Take(const std::string& path, bool create, bool wait);
    bool m_busy = false;
#ifdef _WIN32
    void* m_handle = nullptr;
#else
    int m_fd = -1;
    std::string m_path; // removed on Unlock
#endif
};


// The temporary files of saves in `folder` (.kestrovia-save-*) that no save
// in progress holds: those a process left when it ended in the middle of a
// save. Removes them and gives their paths; a file that cannot be removed
// stays.
std::vector<std::string> RemoveLeftoverSaves(const std::string& folder);
