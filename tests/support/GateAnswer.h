#pragma once
// Reads the grown-ups' gate's question ("What is seven plus nine?") the way an adult does: the two
// numbers, or nothing when the text is not such a question. Tests that must pass the gate type
// their sum; the others type anything but it.
#include <optional>
#include <sstream>
#include <string>
#include <utility>

namespace testing_support {

inline std::optional<std::pair<int, int>> gateQuestion(const std::string& question) {
    static const char* const words[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    std::istringstream in(question);
    std::string what, is, a, plus, b, more;
    in >> what >> is >> a >> plus >> b;
    if (in >> more) return std::nullopt;
    if (what != "What" || is != "is" || plus != "plus" || b.empty() || b.back() != '?') return std::nullopt;
    b.pop_back();
    int x = -1, y = -1;
    for (int i = 0; i < 10; ++i) {
        if (a == words[i]) x = i;
        if (b == words[i]) y = i;
    }
    if (x < 0 || y < 0) return std::nullopt;
    return std::make_pair(x, y);
}

// The sum the question asks for, or -1.
inline int gateSum(const std::string& question) {
    const auto q = gateQuestion(question);
    return q ? q->first + q->second : -1;
}

}  // namespace testing_support
