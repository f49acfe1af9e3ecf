/*
 * Reads a map of named integers from one text file, writes it back, and works out the default
 * place for that file. The text format belongs to parseSettingsText and settingsText; the code
 * here handles descriptors, errno and the order of system calls. load() answers trouble with an
 * empty map, save() with false. Warnings about failed system calls take their reason from errno,
 * so it must survive until the message is built.
 */
#include "engine/backend/posix/FileSettingsStore.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Printable.h"

namespace engine {

namespace {

std::string systemError() { return std::strerror(errno); }

// Writes all of `text` to `fd`; false with errno set when the disk refuses some of it.
bool writeAll(int fd, const char* text, std::size_t size) {
    // write() may take fewer bytes than asked: if 60 of 100 go in, text moves on 60 and the next
    // turn asks for 40.
    while (size > 0) {
        const ssize_t n = ::write(fd, text, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The rename is only on the disk once the folder that holds the name is.
void syncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which means the current folder. Failure here goes
    // unreported, as the rename has already happened.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::map<std::string, int> FileSettingsStore::load() {
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        if (errno != ENOENT) log_.warning("settings: cannot read " + printable(path_) + " (" + systemError() + "); using the defaults");
        return {};  // a first run has no file yet
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string why;
    auto values = parseSettingsText(text.str(), why);
    if (!values) {
        log_.warning("settings: " + printable(path_) + " is damaged (" + why + "); using the defaults");
        return {};
    }
    return *values;
}

bool FileSettingsStore::save(const std::map<std::string, int>& values) {
    const std::filesystem::path path(path_);
    const std::filesystem::path folder = path.parent_path();
    const std::string temporary = path_ + ".new";
    auto failed = [&](const std::string& what) {
        log_.warning("settings: cannot " + what + " (" + systemError() + "); the change lasts for this run only");
        return false;
    };
    std::error_code ec;
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return failed("write " + printable(temporary));
    const std::string text = settingsText(values);
    std::size_t size = text.size();
    // Taken and cleared before the write, so it cuts one save only; a save that fails at open()
    // leaves it for the next.
    std::optional<Interruption> cut = interruption_;
    interruption_.reset();
    if (cut) size = std::min(size, cut->afterBytes);
    bool written = writeAll(fd, text.data(), size);
    if (cut) {
        if (cut->crash) {
            ::close(fd);  // the process is gone: nothing below happens
            return false;
        }
        // The shortened write itself succeeded, so errno is set by hand for the warning to read.
        errno = ENOSPC;
        written = false;
    }
    // Whatever fails from here leaves the old file as it was, and no half-written one beside it.
    auto abandon = [&](int open, const std::string& what) {
        // close() and unlink() may overwrite errno, which failed() still needs.
        const int e = errno;
        if (open >= 0) ::close(open);
        ::unlink(temporary.c_str());
        errno = e;
        return failed(what);
    };
    // Synced before the rename, so the final name never points at text that is not yet on the
    // disk.
    if (!written || ::fsync(fd) != 0) return abandon(fd, "write " + printable(temporary));
    // Passes -1 because the descriptor has been given to close() already and must not be closed
    // twice.
    if (::close(fd) != 0) return abandon(-1, "write " + printable(temporary));
    if (::rename(temporary.c_str(), path_.c_str()) != 0) return abandon(-1, "replace " + printable(path_));
    syncFolder(folder);
    return true;
}

std::string defaultSettingsPath() {
    auto absolute = [](const char* v) { return v && v[0] == '/' ? std::string(v) : std::string(); };
    std::string base = absolute(std::getenv("XDG_CONFIG_HOME"));
    if (base.empty()) {
        const std::string home = absolute(std::getenv("HOME"));
        if (home.empty()) return {};
        base = home + "/.config";
    }
    return base + "/lawnpatch/settings";
}

}  // namespace engine
