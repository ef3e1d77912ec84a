/*
 * Replaces a file through a temporary neighbour, using POSIX calls so that each stage can be
 * flushed and checked. Write runs the stages in a fixed order: fill and flush the temporary file,
 * call the hook, rename, flush the folder. Failures become filesystem_error exceptions through
 * Fail, and a failure up to the rename also removes the temporary file.
 */
#include "framework/runtime/saves/AtomicFile.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace framework
{
namespace
{

// Takes the error number by value, so building the message cannot overwrite the errno being
// reported.
[[noreturn]] void Fail(const char* what, const std::filesystem::path& path, int error)
{
    throw std::filesystem::filesystem_error(std::string("AtomicFile::Write: ") + what, path,
                                            std::error_code(error, std::generic_category()));
}

/// Closes the descriptor unless released; keeps error paths from leaking it.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
        {
            ::close(m_fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return m_fd; }
    /// Closes now; returns the close() error (0 when fine), which for a file is a write error.
    int Close()
    {
        const int result = ::close(m_fd);
        // Cleared even when close() fails, so the destructor does not close a number that may by
        // then belong to another file.
        m_fd = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int m_fd;
};

void WriteAll(int fd, std::string_view contents, const std::filesystem::path& temp)
{
    std::size_t done = 0;
    while (done < contents.size())
    {
        const ssize_t written = ::write(fd, contents.data() + done, contents.size() - done);
        if (written < 0)
        {
            if (errno == EINTR)
            {
                continue;
            }
            Fail("cannot write the temporary file", temp, errno);
        }
        // write() may take only part of the data: if 6 of 10 bytes go out, the next round starts
        // at offset 6 and asks for 4.
        done += static_cast<std::size_t>(written);
    }
}

void WriteTemp(const std::filesystem::path& temp, std::string_view contents)
{
    Descriptor file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (file.Get() < 0)
    {
        Fail("cannot create the temporary file", temp, errno);
    }
    WriteAll(file.Get(), contents, temp);
    // Must come before the rename; otherwise the new name could reach the disk ahead of the data,
    // and a power loss could leave an incomplete file under it.
    if (::fsync(file.Get()) != 0)
    {
        Fail("cannot flush the temporary file to disk", temp, errno);
    }
    if (const int error = file.Close(); error != 0)
    {
        Fail("cannot close the temporary file", temp, error);
    }
}

void SyncFolder(const std::filesystem::path& folder)
{
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0)
    {
        Fail("cannot open the folder to flush the rename", folder, errno);
    }
    // Some file systems cannot flush a folder (EINVAL); the rename is then as durable as they allow.
    if (::fsync(dir.Get()) != 0 && errno != EINVAL)
    {
        Fail("cannot flush the folder after the rename", folder, errno);
    }
}

} // namespace

std::filesystem::path AtomicFile::TempPath(const std::filesystem::path& path)
{
    std::filesystem::path temp = path;
    temp += ".tmp";
    return temp;
}

void AtomicFile::Write(const std::filesystem::path& path, std::string_view contents,
                       const std::function<void()>& beforeRename)
{
    const std::filesystem::path temp = TempPath(path);
    try
    {
        WriteTemp(temp, contents);
        if (beforeRename)
        {
            beforeRename();
        }
        // rename() replaces an existing target in one step, but only within one file system, which
        // is why the temporary file sits in the same folder.
        if (::rename(temp.c_str(), path.c_str()) != 0)
        {
            Fail("cannot rename the temporary file into place", temp, errno);
        }
    }
    catch (...)
    {
        std::error_code ignored;
        // Checked because remove() would also delete an empty folder that happens to bear the
        // temporary name. The error code overloads keep a failed cleanup from hiding the original
        // exception.
        if (std::filesystem::is_regular_file(temp, ignored))
        {
            std::filesystem::remove(temp, ignored);
        }
        throw;
    }
    // A bare file name has an empty parent path, which open() would refuse, so the current folder
    // stands in. This runs outside the try block: the new file is already in place, and a failed
    // flush does not undo that.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    SyncFolder(folder);
}

} // namespace framework
