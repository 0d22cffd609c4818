#pragma once
// What a setting's reader needs while a scene or template is being built: where it is (for
// error messages) and a way to resolve references once every object of the document exists.

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class Object;
class Component;
class ComponentType;
class Template;

/// A broken scene, template or content file. The message names the file, object and field.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LoadContext {
public:
    virtual ~LoadContext() = default;

    /// Throws a ContentError that names the file, object path and field being read.
    [[noreturn]] void fail(std::string_view what) const;
    std::string       where() const;

    /// Resolves `path` after the document is built: "/A/B" from the scene's roots, "." for the
    /// object being read, anything else relative to the root of the document or template.
    virtual void deferObject(std::string path, std::function<void(Object*)> assign) = 0;
    virtual void deferComponent(std::string path, const ComponentType& type,
                                std::function<void(Component*)> assign) = 0;
    /// A template by id; fails the load when there is none.
    virtual const Template& templateById(std::string_view id) = 0;

    std::string file;       ///< Content file being read.
    std::string objectPath; ///< Object being read, "/"-separated from the document root.
    std::string field;      ///< "Component.field" being read.
};

} // namespace engine
