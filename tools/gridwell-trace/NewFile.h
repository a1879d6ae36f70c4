#pragma once
#include <cstdio>
#include <string>

namespace gridwell::trace {

// A file's new content, never visible under a name that could outlive the tool: on Linux an
// unnamed file (O_TMPFILE) in the file's folder, linked in when complete; elsewhere, and on
// a file system without unnamed files, PATH.N.tmp beside it (the first N from 1 not taken),
// removed again if the tool is interrupted, terminated, hung up or out of memory. It takes
// the file's place in one step, so a reader sees the old file or the new one.
class NewFile {
public:
    NewFile() = default;
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    ~NewFile();  // discards content not put in place

    // Writes text to a new file for path; false, with errno set, if it could not.
    bool Write(const std::string& path, const std::string& text);
    // Puts it in path's place, replacing a file or a symbolic link there (what a link
    // points to is left alone); false, with errno set, if it could not.
    bool PutInPlace();

private:
    bool WriteUnnamed(const std::string& text);
    bool WriteNamed(const std::string& text);
    void Name(const std::string& name);
    void Unname();

    std::string path;
    std::FILE* unnamed = nullptr;  // Linux: open until linked
    std::string named;             // the temporary name, while a file has it
};

// Installs what removes a temporary name on SIGINT, SIGTERM and SIGHUP, where there are
// signals.
void RemoveNewFilesOnSignals();
// Removes the temporary name now, if there is one: async-signal-safe, for a last exit.
void RemovePendingNewFile();

}  // namespace gridwell::trace
