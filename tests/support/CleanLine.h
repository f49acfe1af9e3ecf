#pragma once
// Whether a message or trace line is one clean line: no C0 control, no DEL, no C1 control (as
// UTF-8, U+0080 to U+009F) and no U+2028 or U+2029, so no line-splitting reader and no terminal
// can be driven by what it quotes. Header only: the fuzzers use it without GoogleTest.
#include <cstddef>
#include <string>

namespace test_support {

inline bool oneCleanLine(const std::string& line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto b = static_cast<unsigned char>(line[i]);
        if (b < 0x20 || b == 0x7f) return false;
        if (b == 0xc2 && i + 1 < line.size() && static_cast<unsigned char>(line[i + 1]) < 0xa0) return false;
        if (b == 0xe2 && (line.compare(i, 3, "\xe2\x80\xa8") == 0 || line.compare(i, 3, "\xe2\x80\xa9") == 0))
            return false;
    }
    return true;
}

}  // namespace test_support
