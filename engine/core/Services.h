#pragma once
// The typed services a world owns, one of each type: the tween engine, input, the trigger
// system, the SDK stand-ins, the screen... own() hands one over (replacing any earlier one of the
// same type; World::own refuses to replace one that runs a frame stage), find() is null when
// there is none. World::require<T>() is for callers that cannot
// do without one: a missing service is a fault line there, not a null dereference.
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace engine {

class Services {
public:
    template <class T>
    T& own(std::unique_ptr<T> service) {
        T& ref = *service;
        owned_[std::type_index(typeid(T))] = std::shared_ptr<void>(std::move(service));
        return ref;
    }
    template <class T>
    T* find() const {
        auto it = owned_.find(std::type_index(typeid(T)));
        return it == owned_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> owned_;
};

// The name a fault line gives a service: its kServiceName, if it declares one.
template <class T, class = void>
struct NamedService : std::false_type {};
template <class T>
struct NamedService<T, std::void_t<decltype(T::kServiceName)>> : std::true_type {};
template <class T>
std::string serviceName() {
    if constexpr (NamedService<T>::value) return T::kServiceName;
    else return typeid(T).name();
}

}  // namespace engine
