#pragma once
// What a load or a parse gives back: its value, or the fault lines that say why there is none.
// A Result cannot be dropped unread, so a failure is always seen by the caller.
//
//   auto scene = parseScene(text, "scenes/level1.json", registry);
//   if (!scene) for (auto& line : scene.errors()) world.fault(line);
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class [[nodiscard]] Result {
public:
    template <class U, std::enable_if_t<std::is_convertible_v<U&&, T>, int> = 0>
    Result(U&& value) : value_(std::forward<U>(value)) {}

    // At least one line; an empty list becomes one line saying only that it failed.
    static Result failure(std::vector<std::string> errors) {
        Result r;
        r.errors_ = std::move(errors);
        if (r.errors_.empty()) r.errors_.push_back("failed, with no reason given");
        return r;
    }
    static Result failure(std::string error) { return failure(std::vector<std::string>{std::move(error)}); }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    // Only on success.
    T& value() { return *value_; }
    const T& value() const { return *value_; }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    // Empty on success.
    const std::vector<std::string>& errors() const { return errors_; }

private:
    Result() = default;
    std::optional<T> value_;
    std::vector<std::string> errors_;
};

}  // namespace engine
