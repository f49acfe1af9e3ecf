#pragma once
// Reads the grown-ups' gate's question ("What is four hundred plus twenty-seven?") the way an
// adult does: the number it asks for, or nothing when the text is not such a question. Tests that
// must pass the gate type its digits; the others type anything but it.
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

// "twenty-seven", "four hundred", "nine": 1 to 999 in words; -1 for anything else.
inline int wordsToNumber(const std::vector<std::string>& words) {
    static const char* const small[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine",
                                        "ten", "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen",
                                        "seventeen", "eighteen", "nineteen"};
    static const char* const tens[] = {"twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
    auto below100 = [&](const std::string& w) {
        for (int i = 1; i < 20; ++i)
            if (w == small[i]) return i;
        for (int t = 0; t < 8; ++t) {
            const std::string ten = tens[t];
            if (w == ten) return 20 + 10 * t;
            if (w.rfind(ten + "-", 0) == 0)
                for (int i = 1; i < 10; ++i)
                    if (w == ten + "-" + small[i]) return 20 + 10 * t + i;
        }
        return -1;
    };
    if (words.size() == 1) return below100(words[0]);
    if (words.size() == 2 && words[1] == "hundred") {
        const int h = below100(words[0]);
        return h >= 1 && h <= 9 ? h * 100 : -1;
    }
    return -1;
}

inline std::optional<int> gateAnswer(const std::string& question) {
    std::istringstream in(question);
    std::string what, is, word;
    in >> what >> is;
    if (what != "What" || is != "is") return std::nullopt;
    std::vector<std::string> left, right;
    bool plus = false;
    while (in >> word) {
        if (word == "plus" && !plus) plus = true;
        else (plus ? right : left).push_back(word);
    }
    if (!plus || right.empty() || right.back().empty() || right.back().back() != '?') return std::nullopt;
    right.back().pop_back();
    const int a = wordsToNumber(left), b = wordsToNumber(right);
    if (a < 0 || b < 0) return std::nullopt;
    return a + b;
}

// The digits to type for the question's answer, or "" when it is no question.
inline std::string gateDigits(const std::string& question) {
    const auto a = gateAnswer(question);
    return a ? std::to_string(*a) : std::string();
}

}  // namespace testing_support
