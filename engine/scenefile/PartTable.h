#pragma once
// The kinds of part a scene file may give an object ("sprite", "volume", "camera"...), in one
// table that reading, checking and building a scene share. An entry names the part's key in the
// file and its kind, reads the part from the file (most parts through a list of keys, each with
// the field it sets and, where a value has limits, its bound), says what the part needs of its
// object and which steps it calls, and adds the part to the object being built. A new kind of
// part is its own type (with its PartKind) and one entry in PartTable.cpp.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/ObjectRef.h"
#include "engine/core/Part.h"

namespace engine {

class GameObject;
struct FieldReader;
struct Material;

// A part as its scene file gives it: its values, and the names of what it is joined to when it is
// built.
struct PartRecord {
    virtual ~PartRecord() = default;
    std::string material;  // the shared material it is drawn with (a sprite's, a mesh's)
    std::string target;    // the object its steps go to; empty: its own
};

template <class P>
struct PartRecordOf final : PartRecord {
    P part;
};

// What a part being built is joined to, found by name: references were checked when the scene
// was read, so every name is found.
class PartLinks {
public:
    virtual ~PartLinks() = default;
    virtual std::shared_ptr<Material> material(const std::string& name) = 0;
    virtual ObjectRef object(const std::string& name) = 0;
};

struct PartFormat {
    const char* key;  // as the scene file names it
    PartKind kind;
    // The part from its value in the file; faults go to the reader (the record is then not used).
    std::function<std::unique_ptr<PartRecord>(FieldReader&, const nlohmann::json&, const std::string& path)> read;
    // Another part the object must have for this one to work, and the fault when it has none.
    PartKind needs = PartKind::Count;
    const char* withoutNeeded = nullptr;
    // The steps it calls on its target, each as given (empty or not); null for a part that calls none.
    std::function<std::vector<std::string>(const PartRecord&)> steps;
    // Adds the part to its object (the parts earlier in the table are there already).
    std::function<void(GameObject&, const PartRecord&, PartLinks&)> build;
    // Once every object of the scene is built and its active flag set; may be null.
    std::function<void(GameObject&)> awake;
};

// Every kind of part, in the order an object's parts are built.
const std::vector<PartFormat>& partFormats();
// The entry of that key in a scene file, or null.
const PartFormat* partFormat(const std::string& key);
const PartFormat& partFormat(PartKind kind);

}  // namespace engine
