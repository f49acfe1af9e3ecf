#pragma once
// Whether a path names a plain file (not a folder, a device or nothing): the art and the sounds
// are looked for under more than one name, and only a plain file is opened.
#include <sys/stat.h>

#include <string>

namespace engine {

inline bool isPlainFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace engine
