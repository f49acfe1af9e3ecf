#pragma once
// Named steps: a controller names each of its parameterless steps once, and tweens, timed calls
// and buttons call them by that exact name (World::sendStep).
//
//   // Scene2.h
//   #define SCENE2_STEPS(X) X(WelderCome) X(pipeOut) X(clickNext)
//   class Scene2 : public engine::Component {
//   public:
//       LP_STEPS(SCENE2_STEPS)          // void WelderCome(); ... and steps()
//   };
//   // Scene2.cpp
//   LP_STEP_TABLE(Scene2, SCENE2_STEPS)  // steps(): "WelderCome" -> &Scene2::WelderCome, ...
//
// The list is the only place a step's name is written; the member function takes the same name.
// Components that are not controllers (a test's probe) may still build a table by hand with
// makeSteps.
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

#define LP_STEP_DECLARATION_(name) void name();
#define LP_STEP_ENTRY_(name) {#name, &LpStepOwner_::name},

// In the class body, where the steps should be public: declares every step of the list and steps().
#define LP_STEPS(LIST) \
    LIST(LP_STEP_DECLARATION_) \
    const ::engine::StepTable* steps() const override;

// In the .cpp file: defines Type::steps() from the same list.
#define LP_STEP_TABLE(Type, LIST) \
    const ::engine::StepTable* Type::steps() const { \
        using LpStepOwner_ = Type; \
        static const auto table = ::engine::makeSteps<Type>({LIST(LP_STEP_ENTRY_)}); \
        return &table; \
    }
