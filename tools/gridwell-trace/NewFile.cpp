#include "NewFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif
#ifndef __wasi__  // which has no signals
#include <csignal>
#endif

namespace gridwell::trace {
namespace {

// The temporary name a signal handler removes; set only while a file has it.
const char* volatile pendingName = nullptr;

#ifndef __wasi__
extern "C" void RemoveAndResignal(int signum) {
    RemovePendingNewFile();
    std::signal(signum, SIG_DFL);
    std::raise(signum);
}
#endif

// Creates path for writing, failing with EEXIST if anything is there already.
std::FILE* CreateNew(const std::string& path) {
#ifdef _WIN32
    const int fd = _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                         _S_IREAD | _S_IWRITE);
    return fd < 0 ? nullptr : _fdopen(fd, "wb");
#else
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    return fd < 0 ? nullptr : fdopen(fd, "wb");
#endif
}

// The first of PATH.1.tmp to PATH.100.tmp for which make succeeds, or "" with errno set:
// another run writing to path, or one that was killed, may hold a name, so this one takes
// the next.
template <class Make>
std::string FirstFreeName(const std::string& path, Make make) {
    for (int n = 1; n <= 100; ++n) {
        std::string name = path + "." + std::to_string(n) + ".tmp";
        if (make(name)) return name;
        if (errno != EEXIST) return "";
    }
    return "";
}

// Writes text in full and closes the file (unless keepOpen); false with errno set.
bool WriteAll(std::FILE* file, const std::string& text, bool keepOpen) {
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() &&
                         std::fflush(file) == 0;
    const int error = errno;
    if (keepOpen && written) return true;
    const bool closed = std::fclose(file) == 0;
    if (!written) errno = error;
    return written && closed;
}

// Renames from to `to` in one step, replacing a file or symbolic link there.
bool MoveOver(const std::string& from, const std::string& to) {
#ifdef _WIN32
    // The C library's rename refuses an existing target there.
    if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
    errno = EACCES;
    return false;
#else
    return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

#ifdef __linux__
std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}
#endif

}  // namespace

void RemovePendingNewFile() {
    const char* name = pendingName;
    if (!name) return;
#ifdef _WIN32
    std::remove(name);
#else
    unlink(name);  // async-signal-safe, as remove is not said to be
#endif
}

void RemoveNewFilesOnSignals() {
#ifndef __wasi__
    for (const int signum : {SIGINT, SIGTERM}) std::signal(signum, RemoveAndResignal);
#ifdef SIGHUP
    std::signal(SIGHUP, RemoveAndResignal);
#endif
#endif
}

NewFile::~NewFile() {
    if (unnamed) std::fclose(unnamed);
    if (!named.empty()) {
        const std::string name = named;
        Unname();
        std::remove(name.c_str());
    }
}

bool NewFile::Write(const std::string& target, const std::string& text) {
    path = target;
#ifdef __linux__
    const int fd = open(FolderOf(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd >= 0) {
        unnamed = fdopen(fd, "wb");
        if (unnamed) return WriteUnnamed(text);
        const int error = errno;
        close(fd);
        errno = error;
        return false;
    }
    // Without unnamed files (EISDIR: a kernel that knows no O_TMPFILE) a named one serves.
    if (errno != EOPNOTSUPP && errno != EISDIR) return false;
#endif
    return WriteNamed(text);
}

bool NewFile::WriteUnnamed(const std::string& text) {
    if (WriteAll(unnamed, text, true)) return true;
    unnamed = nullptr;  // closed
    return false;
}

bool NewFile::WriteNamed(const std::string& text) {
    std::FILE* file = nullptr;
    const std::string name = FirstFreeName(path, [&](const std::string& candidate) {
        return (file = CreateNew(candidate)) != nullptr;
    });
    if (name.empty()) return false;
    Name(name);
    if (WriteAll(file, text, false)) return true;
    const int error = errno;
    Unname();
    std::remove(name.c_str());
    errno = error;
    return false;
}

bool NewFile::PutInPlace() {
#ifdef __linux__
    if (unnamed) {
        const std::string self = "/proc/self/fd/" + std::to_string(fileno(unnamed));
        const auto linkAs = [&](const std::string& name) {
            return linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
        };
        if (linkAs(path)) return true;
        if (errno != EEXIST) return false;
        // Something is there: the new file takes its place in one rename, from a name
        // it has for only that moment.
        const std::string name = FirstFreeName(path, linkAs);
        if (name.empty()) return false;
        Name(name);
    }
#endif
    if (!MoveOver(named, path)) return false;
    Unname();
    return true;
}

void NewFile::Name(const std::string& name) {
    named = name;
    pendingName = named.c_str();
}

void NewFile::Unname() {
    pendingName = nullptr;
    named.clear();
}

}  // namespace gridwell::trace
