#pragma once
// The component types a scene file may name, with the fields a scene may set on them and the
// scene objects they need. The game registers its types at start-up:
//
//   registry.add<Scene3>()
//       .field("DepthMask33", &Scene3::DepthMask33)
//       .needs({"truck", "truck2", "btn", "Next"});
//   registry.add<Scene2>()
//       .needs({"part", "welder"})
//       .attaches<Scene2Drag>();  // the tool it gives the items at run time: its needs are Scene2's
//   registry.add<AdCalls>()
//       .field("TestAds", &AdCalls::TestAds)
//       .enumField("_bannerType", &AdCalls::_bannerType, {"Banner", "SmartBanner"});
//
// A scene that lacks a needed object does not load, with one line naming the object and the type;
// nor one where an object lacks a part its component needs (`.needsPart({PartKind::Sprite})`).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Part.h"
#include "engine/core/StepTable.h"

namespace engine {

// Vector2 and Vector3 are lists of exactly two or three numbers.
enum class FieldType { Bool, Int, Float, Text, Object, ObjectList, Enum, TextList, RecordList, Vector2, Vector3 };

// A field value read from a scene file, already checked against its FieldType.
struct FieldInput {
    bool b = false;
    std::int64_t i = 0;
    double f = 0;
    std::string text;
    ObjectRef object;
    std::vector<ObjectRef> objects;
    std::vector<std::string> texts;
    std::vector<std::vector<std::string>> records;  // RecordList: each record's texts, by key
    Vec3 vec{};
};

struct FieldSpec {
    std::string name;
    FieldType type;
    std::vector<std::string> enumNames;  // Enum: the names, in the order of their values
    std::function<void(Component&, const FieldInput&)> set;
    bool required = false;  // a scene must set it (an object field: to an object)
    std::vector<std::string> recordKeys;  // RecordList: the text fields a record may set
};

struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> make;
    std::vector<FieldSpec> fields;
    std::vector<std::string> needs;
    // Types its instances attach at run time (a level's tools): what they need, the scene that
    // carries this type must hold too.
    std::vector<std::string> attaches;
    // Parts the object that carries it must have: of each entry, one of the kinds listed.
    std::vector<std::vector<PartKind>> parts;
    const FieldSpec* field(const std::string& n) const {
        for (auto& f : fields)
            if (f.name == n) return &f;
        return nullptr;
    }
    // The named steps its instances declare (made once from a throwaway instance).
    const StepTable* steps() const;

private:
    mutable bool stepsKnown_ = false;
    mutable const StepTable* steps_ = nullptr;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}
    TypeBuilder& field(const char* name, bool T::*m) {
        return add(name, FieldType::Bool, [m](T& c, const FieldInput& v) { c.*m = v.b; });
    }
    TypeBuilder& field(const char* name, int T::*m) {
        return add(name, FieldType::Int, [m](T& c, const FieldInput& v) { c.*m = static_cast<int>(v.i); });
    }
    TypeBuilder& field(const char* name, float T::*m) {
        return add(name, FieldType::Float, [m](T& c, const FieldInput& v) { c.*m = static_cast<float>(v.f); });
    }
    TypeBuilder& field(const char* name, std::string T::*m) {
        return add(name, FieldType::Text, [m](T& c, const FieldInput& v) { c.*m = v.text; });
    }
    TypeBuilder& field(const char* name, Vec2 T::*m) {
        return add(name, FieldType::Vector2, [m](T& c, const FieldInput& v) { c.*m = {v.vec.x, v.vec.y}; });
    }
    TypeBuilder& field(const char* name, Vec3 T::*m) {
        return add(name, FieldType::Vector3, [m](T& c, const FieldInput& v) { c.*m = v.vec; });
    }
    // Objects of the scene, kept as handles (World::resolve finds them again when they are used).
    TypeBuilder& field(const char* name, ObjectRef T::*m) {
        return add(name, FieldType::Object, [m](T& c, const FieldInput& v) { c.*m = v.object; });
    }
    TypeBuilder& field(const char* name, std::vector<ObjectRef> T::*m) {
        return add(name, FieldType::ObjectList, [m](T& c, const FieldInput& v) { c.*m = v.objects; });
    }
    TypeBuilder& field(const char* name, std::vector<std::string> T::*m) {
        return add(name, FieldType::TextList, [m](T& c, const FieldInput& v) { c.*m = v.texts; });
    }
    // A list of records of text fields, written in a scene as [{"key": "text", ...}, ...]: a
    // record may set any of the keys (the others stay empty) and nothing else.
    template <class R>
    TypeBuilder& records(const char* name, std::vector<R> T::*m, std::vector<std::pair<const char*, std::string R::*>> keys) {
        add(name, FieldType::RecordList, [m, keys](T& c, const FieldInput& v) {
            (c.*m).clear();
            for (const auto& texts : v.records) {
                R& r = (c.*m).emplace_back();
                for (std::size_t i = 0; i < keys.size() && i < texts.size(); ++i) r.*(keys[i].second) = texts[i];
            }
        });
        for (auto& k : keys) type_.fields.back().recordKeys.push_back(k.first);
        return *this;
    }
    template <class E>
    TypeBuilder& enumField(const char* name, E T::*m, std::vector<std::string> names) {
        add(name, FieldType::Enum, [m](T& c, const FieldInput& v) { c.*m = static_cast<E>(v.i); });
        type_.fields.back().enumNames = std::move(names);
        return *this;
    }
    // The field added last must be set by every scene that carries the type.
    TypeBuilder& required() {
        type_.fields.back().required = true;
        return *this;
    }
    TypeBuilder& needs(std::vector<std::string> names) {
        type_.needs.insert(type_.needs.end(), names.begin(), names.end());
        return *this;
    }
    // The object that carries the type must have a part of one of these kinds (a blinking star
    // its sprite): a scene where it has none does not load.
    TypeBuilder& needsPart(std::initializer_list<PartKind> anyOf) {
        type_.parts.emplace_back(anyOf);
        return *this;
    }
    template <class... Tools>
    TypeBuilder& attaches() {
        (type_.attaches.push_back(Tools::kTypeName), ...);
        return *this;
    }

private:
    TypeBuilder& add(const char* name, FieldType t, std::function<void(T&, const FieldInput&)> set) {
        FieldSpec& f = type_.fields.emplace_back();
        f.name = name;
        f.type = t;
        f.set = [set](Component& c, const FieldInput& v) { set(static_cast<T&>(c), v); };
        return *this;
    }
    ComponentType& type_;
};

// What a scene of one name must carry: the component that runs it (a launch scene without its
// splash would wait for ever). registry.scene("boot").carries<SplashPanel>();
class SceneRules {
public:
    explicit SceneRules(std::vector<std::string>& carried) : carried_(carried) {}
    template <class T>
    SceneRules& carries() {
        carried_.push_back(T::kTypeName);
        return *this;
    }

private:
    std::vector<std::string>& carried_;
};

class ComponentRegistry {
public:
    SceneRules scene(const std::string& name) { return SceneRules(carried_[name]); }
    // The component types a scene of that name must carry (none for a scene without rules).
    const std::vector<std::string>& carriedBy(const std::string& scene) const {
        static const std::vector<std::string> none;
        auto it = carried_.find(scene);
        return it == carried_.end() ? none : it->second;
    }
    template <class T>
    TypeBuilder<T> add() {
        auto& type = types_[T::kTypeName];
        type.name = T::kTypeName;
        type.make = [] { return std::make_unique<T>(); };
        return TypeBuilder<T>(type);
    }
    const ComponentType* find(const std::string& name) const {
        auto it = types_.find(name);
        return it == types_.end() ? nullptr : &it->second;
    }
    // What a scene carrying the type must hold: its own needs and those of every type it
    // attaches, and of the types those attach, each name once, in that order.
    std::vector<std::string> needsOf(const ComponentType& type) const {
        std::vector<std::string> out;
        std::vector<const ComponentType*> seen;
        collectNeeds(type, out, seen);
        return out;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& [n, t] : types_) out.push_back(n);
        return out;
    }

private:
    void collectNeeds(const ComponentType& type, std::vector<std::string>& out,
                      std::vector<const ComponentType*>& seen) const {
        for (const ComponentType* t : seen)
            if (t == &type) return;
        seen.push_back(&type);
        for (const std::string& n : type.needs) {
            bool listed = false;
            for (const std::string& o : out) listed = listed || o == n;
            if (!listed) out.push_back(n);
        }
        for (const std::string& tool : type.attaches)
            if (const ComponentType* t = find(tool)) collectNeeds(*t, out, seen);
    }
    std::map<std::string, ComponentType> types_;
    std::map<std::string, std::vector<std::string>> carried_;
};

}  // namespace engine
