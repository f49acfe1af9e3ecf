#pragma once
// A file that is replaced whole or not at all: written under a temporary name in the same folder,
// flushed to the disk, then renamed over the old one. A write that fails halfway (a full disk, a
// stop) leaves the old file as it was and no temporary file behind.
#include <cstdio>
#include <string>

namespace engine {

class AtomicFile {
public:
    explicit AtomicFile(std::string path) : path_(std::move(path)) {}
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Makes the temporary file; false with `error` set when it cannot.
    bool open(std::string& error);
    // The temporary file, open for writing (after open).
    std::FILE* stream() { return stream_; }
    // Whoever writes by name (a stream of its own) writes here, and closes it before commit.
    const std::string& temporaryPath() const { return temporary_; }
    // Flushes, syncs and renames the temporary file into place; false with `error` set (and the
    // old file untouched) when any of it fails.
    bool commit(std::string& error);

private:
    void discard();

    std::string path_;
    std::string temporary_;
    std::FILE* stream_ = nullptr;
};

}  // namespace engine
