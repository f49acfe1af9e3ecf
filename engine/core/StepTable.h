#pragma once
// Named steps: a controller lists its parameterless steps once, name to member function, and
// tweens, timed calls and buttons call them by exact name (World::sendStep).
//
//   const engine::StepTable* steps() const override {
//       static const auto table = engine::makeSteps<Scene2>({{"WelderCome", &Scene2::WelderCome}});
//       return &table;
//   }
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Component;

class StepTable {
public:
    using Call = std::function<void(Component&)>;
    void add(std::string name, Call call) { entries_.push_back({std::move(name), std::move(call)}); }
    const Call* find(std::string_view name) const {
        for (auto& e : entries_)
            if (e.name == name) return &e.call;
        return nullptr;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& e : entries_) out.push_back(e.name);
        return out;
    }

private:
    struct Entry {
        std::string name;
        Call call;
    };
    std::vector<Entry> entries_;
};

template <class T>
StepTable makeSteps(std::initializer_list<std::pair<const char*, void (T::*)()>> list) {
    StepTable table;
    for (auto& [name, fn] : list) {
        auto member = fn;
        table.add(name, [member](Component& c) { (static_cast<T&>(c).*member)(); });
    }
    return table;
}

}  // namespace engine
