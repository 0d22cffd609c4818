#pragma once
// Builds objects from scene and template documents.
//
// Object: {"name", "tag", "layer", "active", "position", "rotation" (Euler degrees), "scale",
//          "components": [{"type": "Name", "enabled": true, <settings>...}], "children": [...]}
// or a template instance: {"template": "id", <the same keys to override>,
//          "overrides": {"Child/Path": {"ComponentType": {<settings>}}}}.
// A scene file: {"name", "settings": {"fixedDeltaTime"}, "objects": [...]}.
// Every error names the file, the object path and the field, and nothing of a document that
// fails is left in the world.

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace engine {

class World;
class Object;
class Template;
class Transform;

/// Builds a scene file's root objects, not yet woken. Throws ContentError.
std::vector<Object*> buildSceneFile(World& world, const std::string& path);
/// Builds one template's object tree under `parent`, not yet woken. Throws ContentError.
Object* buildTemplate(World& world, const Template& tmpl, Transform* parent);
/// Builds from an object description made in code (tests, cloning). Throws ContentError.
Object* buildObject(World& world, const nlohmann::json& description, const std::string& file, Transform* parent);
/// The description of a live object tree: its components with every setting.
nlohmann::json describeObject(const Object& o);

} // namespace engine
