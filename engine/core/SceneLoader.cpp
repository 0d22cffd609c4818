/*
 * Turns JSON descriptions into live objects of a World and live objects back into JSON. Building
 * has two passes run by buildDocument: the tree is made first while references go on a list, then
 * the list is resolved, so a reference may point to an object described later. DocumentContext
 * holds the current file, object path, field, self object and reference base; errors and deferred
 * references are stamped from these, so code that steps into another object or template has to set
 * and restore them. A failure throws ContentError after the objects made so far are discarded.
 */
#include "engine/core/SceneLoader.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Content.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <set>

namespace engine {

using nlohmann::json;

// ---------------------------------------------------------------------------------------------
// Error locations

std::string LoadContext::where() const {
    // Empty parts are left out, so a message is as exact as the reading had got. With file
    // "a.json", objectPath "Car/Wheel" and field "Light.color" the result is "a.json: object
    // 'Car/Wheel': field 'Light.color'".
    std::string w = file;
    if (!objectPath.empty()) w += ": object '" + objectPath + "'";
    if (!field.empty()) w += ": field '" + field + "'";
    return w;
}

// Throws in every case, so the callers go on without a return or an else branch after it.
void LoadContext::fail(std::string_view what) const { throw ContentError(where() + ": " + std::string(what)); }

// ---------------------------------------------------------------------------------------------
// Paths of live objects, as written into descriptions

namespace {
const Object* gWriteRoot = nullptr; // while describing a tree: references inside it are relative

// Joins names from below `stop` down to `o`, walking upwards and putting each parent in front. For
// Root/Body/Arm, stopping at Root gives "Body/Arm"; a null `stop` goes up to the topmost object
// and gives "Root/Body/Arm".
std::string pathFrom(const Object& o, const Object* stop) {
    std::string path = o.name();
    for (Object* p = o.parentObject(); p && p != stop; p = p->parentObject()) path = p->name() + "/" + path;
    return path;
}
} // namespace

// Writes the three path forms that DocumentContext::find reads back: "" for the root being
// described, a path without a leading slash for an object below it, and "/..." for one outside.
// References within a copied tree therefore lead to the copy's own parts, while outside ones still
// lead to the same place. `o` must not be null.
std::string objectPathOf(const Object* o) {
    if (gWriteRoot) {
        if (o == gWriteRoot) return "";
        if (o->transform().isChildOf(gWriteRoot->transform())) return pathFrom(*o, gWriteRoot);
    }
    return "/" + pathFrom(*o, nullptr);
}

// ---------------------------------------------------------------------------------------------
// Building

namespace {

// The keys an object description may hold; applyObjectFields refuses others, so a misspelt key is
// an error instead of being ignored. A new object key has to be added here as well as read. The
// transparent comparator permits lookups without building a std::string.
const std::set<std::string, std::less<>> kObjectKeys = {"name",     "tag",        "layer",    "active",   "static",
                                                        "position", "rotation",   "scale",    "components",
                                                        "children", "template",   "overrides"};

class DocumentContext;
// Declared ahead because checkBuilds, inside the class, starts a whole nested build of its own.
template <typename Make>
void buildDocument(World& world, DocumentContext& ctx, Transform* parent, Make make);

class DocumentContext final : public LoadContext {
public:
    DocumentContext(World& world, std::string documentFile) : mWorld(world) { file = std::move(documentFile); }

    // A reference noted while reading and resolved after the tree is complete. The self object,
    // base and location are stored with it because the context has moved on by then. One of the
    // two assign functions is filled: the component one when `type` is set, the object one when it
    // is null.
    struct Deferred {
        std::string                     path;
        const ComponentType*            type = nullptr;
        std::function<void(Object*)>    assignObject;
        std::function<void(Component*)> assignComponent;
        Object*                         self = nullptr;
        Object*                         base = nullptr; ///< Root of the template the reference is written in.
        std::string                     where;
    };

    void deferObject(std::string path, std::function<void(Object*)> assign) override {
        mDeferred.push_back(Deferred{std::move(path), nullptr, std::move(assign), {}, mSelf, mBase, where()});
    }
    void deferComponent(std::string path, const ComponentType& type, std::function<void(Component*)> assign) override {
        mDeferred.push_back(Deferred{std::move(path), &type, {}, std::move(assign), mSelf, mBase, where()});
    }
    /// A template named by a setting, checked to build: it is instantiated during play, where
    /// a broken one would stop the game, so its errors fail the document that names it.
    const Template& templateById(std::string_view id) override {
        // The member hides the engine function of the same name, which is why loadTemplate calls
        // that one with its namespace.
        const Template& t = loadTemplate(id);
        checkBuilds(t);
        return t;
    }

    /// Builds an object description; `slot` ("objects[2]", "children[0]") says where it sits
    /// for errors met before it has a name.
    Object* build(const json& desc, Transform* parent, const std::string& slot) {
        // The shape is checked before anything is made, so the builders can rely on an object
        // whose name, if given, is a text. The presence of "template" alone then decides between
        // an instance and a plain object.
        checkShape(desc, slot);
        if (desc.contains("template")) return buildInstance(desc, parent);
        return buildPlain(desc, parent, false);
    }

    /// Resolves every reference; the first that points nowhere fails the whole document.
    void resolve() {
        for (Deferred& d : mDeferred) {
            // A trial build stands alone: paths into the scene are only known once it is placed there.
            if (mTrial && searchesWorld(d)) continue;
            // The "no object" and "has no component" errors use the location stored when the
            // reference was read, since the context's own location no longer belongs to it.
            Object* target = find(d);
            if (!target) throw ContentError(d.where + ": no object at path '" + d.path + "'" + templateOfMissing(d));
            if (d.type) {
                Component* c = target->getComponent(*d.type);
                if (!c) throw ContentError(d.where + ": object '" + d.path + "' has no " + d.type->name());
                d.assignComponent(c);
            } else {
                d.assignObject(target);
            }
        }
    }

    std::vector<Object*> roots;

private:
    // Wraps a template's load error in the location of the document that asked for it, so the
    // message shows both the place of use and the cause.
    const Template& loadTemplate(std::string_view id) {
        try {
            return engine::templateById(id);
        } catch (const ContentError& e) {
            fail(e.what());
        }
    }

    /// Builds `t` once, on trial, then frees it; a template it names is checked the same way.
    void checkBuilds(const Template& t) {
        // Checked already, or being checked further up (a template that names itself).
        if (t.check != Template::Check::Unchecked) return;
        // Marked before building, so that a setting inside the template that leads back to it
        // returns at the test above instead of recursing without end.
        t.check = Template::Check::Checking;
        try {
            DocumentContext trial(mWorld, t.file);
            // The trial goes through an instance description with no keys of its own, so it takes
            // the same path as a real instantiation. It uses a separate context, which keeps its
            // references and top-level objects apart from those of the document being read.
            const json      instance = {{"template", t.id}};
            trial.mTrial             = true;
            buildDocument(mWorld, trial, nullptr, [&] { trial.roots.push_back(trial.build(instance, nullptr, "")); });
            // On success the trial tree is still in the world and has to be removed here; on
            // failure buildDocument has already discarded it.
            mWorld.discard(*trial.roots.front());
        } catch (const ContentError& e) {
            // Back to Unchecked, so a later document that names the template tries it again and
            // gets the error too, instead of taking the Checking mark for a pass.
            t.check = Template::Check::Unchecked;
            fail(e.what());
        }
        t.check = Template::Check::Valid;
    }

    /// Errors in the parts every object description shares, before anything is built.
    void checkShape(const json& desc, const std::string& slot) {
        if (desc.is_object() && (!desc.contains("name") || desc["name"].is_string())) return;
        objectPath = childPath(slot); // it has no name to be known by
        if (!desc.is_object()) fail(std::string("an object must be a JSON object, not ") + desc.type_name());
        field = "name";
        fail(std::string("expected a text, not ") + desc["name"].type_name());
    }

    /// Runs a setting's reader; an error of the JSON library inside it fails this field.
    template <typename Read>
    void guarded(Read read) {
        // Readers may throw the JSON library's own exceptions, for example on a wrong value type.
        // Turning them into a ContentError here, while `field` is still set, makes the message
        // name the setting.
        try {
            read();
        } catch (const json::exception& e) {
            fail(e.what());
        }
    }

    // Mirrors the branches of find: true just for paths that find would look up among the
    // document's roots and the world. The two have to change together, or a trial build would
    // reject references it cannot judge yet.
    static bool searchesWorld(const Deferred& d) {
        return !d.path.empty() && d.path != "." && (d.path.front() == '/' || !d.base);
    }

    // "." is the object holding the reference, "" the root of the template it is written in, and
    // "/A/B" starts from the top. "A/B" starts below the template's root, or from the top when
    // there is no base, as in a plain scene object. An empty path without a base gives null, which
    // resolve reports as an error.
    Object* find(const Deferred& d) const {
        std::string_view p = d.path;
        if (p == ".") return d.self;
        if (p.empty()) return d.base ? d.base : nullptr;
        if (p.front() == '/' || !d.base) {
            if (p.front() == '/') p.remove_prefix(1);
            // The document's own roots come before the rest of the world, so an object of the same
            // name that was there earlier does not win over one just built.
            if (Object* o = findIn(roots, p)) return o;
            return mWorld.findByPath(p);
        }
        return d.base->findChild(p);
    }

    /// When a path runs into a template instance and stops there, names the template, since its
    /// file is where the object the path wants went missing.
    std::string templateOfMissing(const Deferred& d) const {
        // Shortens the path from its end until a prefix is found, then climbs from that object to
        // look for an instance root. For "/Car/Wheel/Bolt" where the instance Car has no Wheel,
        // "/Car/Wheel" fails and "/Car" is found, so the text says there is no 'Wheel/Bolt' under
        // '/Car'. The test slash > 0 stops before the leading slash becomes an empty prefix.
        Deferred prefix = d;
        for (size_t slash = d.path.rfind('/'); slash != std::string::npos && slash > 0; slash = d.path.rfind('/', slash - 1)) {
            prefix.path = d.path.substr(0, slash);
            const Object* found = find(prefix);
            for (const Object* o = found; o; o = o->parentObject())
                if (auto it = mInstanceFiles.find(o); it != mInstanceFiles.end())
                    return " (no '" + d.path.substr(slash + 1) + "' under '" + prefix.path + "' of " + it->second + ")";
            // The longest prefix that exists decides. If it lies in no instance, shorter ones
            // would only lead to its ancestors, which were just searched.
            if (found) break;
        }
        return {};
    }

    // Names need not be unique: when a root matches the first part but lacks the rest of the path,
    // the search goes on to the next root of that name. For a path without a slash, the first root
    // with that name wins.
    static Object* findIn(const std::vector<Object*>& list, std::string_view path) {
        size_t           slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        for (Object* r : list)
            if (r->name() == first) {
                if (slash == std::string_view::npos) return r;
                if (Object* o = r->findChild(path.substr(slash + 1))) return o;
            }
        return nullptr;
    }

    std::string childPath(const std::string& name) const { return objectPath.empty() ? name : objectPath + "/" + name; }

    // Applies just the keys that are present and leaves the rest of the object alone. An instance
    // depends on this: it runs once with the template's keys and again with the instance's, so the
    // second run changes only what the instance names.
    void applyObjectFields(Object& o, const json& desc) {
        for (const auto& [key, value] : desc.items())
            if (!kObjectKeys.contains(key)) {
                field = key;
                fail("unknown object field");
            }
        // Returns whether the key was there, so the setter is called only for given values.
        // `field` is cleared after success alone; a failing codec or range check throws while it
        // still names the key.
        auto read = [&](const char* key, auto& out, std::optional<SettingRange> range = std::nullopt) {
            if (!desc.contains(key)) return false;
            field = key;
            guarded([&] { SettingCodec<std::decay_t<decltype(out)>>::read(desc[key], out, *this); });
            if (range) detail::checkRange(out, *range, *this);
            field.clear();
            return true;
        };
        std::string s;
        if (read("tag", s)) o.setTag(s);
        int layer = 0;
        if (read("layer", layer, range::kLayer)) o.setLayer(layer);
        bool active = true;
        if (read("active", active)) o.setActive(active);
        bool isStatic = false;
        if (read("static", isStatic)) o.setStatic(isStatic);
        Vec3 v;
        if (read("position", v, range::kPosition)) o.transform().setLocalPosition(v);
        if (read("rotation", v, range::kAngle)) o.transform().setLocalRotation(math::euler(v));
        if (read("scale", v, range::kScale)) o.transform().setLocalScale(v);
    }

    // Shared by component descriptions and overrides. The "type" key is skipped since the caller
    // has already used it, and "enabled" is handled here because it belongs to the component
    // itself rather than to its declared settings.
    void applySettings(Component& c, const json& settings) {
        const ComponentType& type = c.type();
        for (const auto& [key, value] : settings.items()) {
            if (key == "type") continue;
            field = type.name() + "." + key;
            if (key == "enabled") {
                if (!value.is_boolean()) fail("expected true or false");
                c.setEnabled(value.get<bool>());
                continue;
            }
            const SettingDecl* s = type.findSetting(key);
            if (!s) fail("unknown setting of " + type.name());
            guarded([&, &v = value] { s->read(c, v, *this); });
        }
        field.clear();
    }

    // Adds to what the object already has, so "components" on an instance extends the template's
    // list; changing an existing component takes "overrides".
    void addComponents(Object& o, const json& desc) {
        if (!desc.contains("components")) return;
        field = "components";
        if (!desc["components"].is_array()) fail("expected an array of components");
        for (const json& cd : desc["components"]) {
            // Set again for each entry, because applySettings clears it after the one before.
            field = "components";
            if (!cd.is_object() || !cd.contains("type") || !cd["type"].is_string())
                fail("each component needs a \"type\"");
            const std::string    typeName = cd["type"];
            const ComponentType* type     = ComponentRegistry::instance().find(typeName);
            if (!type) fail("unknown component type '" + typeName + "'");
            if (type->isAbstract()) fail("component type '" + typeName + "' is abstract");
            Component* c = o.addComponent(*type);
            applySettings(*c, cd);
        }
        field.clear();
    }

    void addChildren(Object& o, const json& desc) {
        if (!desc.contains("children")) return;
        field = "children";
        if (!desc["children"].is_array()) fail("expected an array of objects");
        // Cleared before descending, or an error in a child could name "children" as its field.
        field.clear();
        const json& children = desc["children"];
        for (size_t i = 0; i < children.size(); ++i) build(children[i], &o.transform(), "children[" + std::to_string(i) + "]");
    }

    /// A described object; a template's root is also the base its references are relative to.
    Object* buildPlain(const json& desc, Transform* parent, bool templateRoot) {
        // checkShape has already refused a name that is not a text, so this falls back to "Object"
        // only when there is none.
        std::string name = desc.value("name", std::string("Object"));
        Object*     o    = makeNode(name, parent);
        // Must come before the fields and components are read, since deferred references copy
        // mBase at that moment. buildInstance puts the old base back afterwards.
        if (templateRoot) mBase = o;
        Scope scope(*this, childPath(name), o);
        applyObjectFields(*o, desc);
        // "overrides" passes the key check because instances use the same list, so a plain object
        // has to refuse it here.
        if (desc.contains("overrides")) {
            field = "overrides";
            fail("overrides belong to template instances");
        }
        addComponents(*o, desc);
        addChildren(*o, desc);
        return o;
    }

    Object* buildInstance(const json& desc, Transform* parent) {
        field = "template";
        if (!desc["template"].is_string()) fail("expected a template id");
        const Template& t = loadTemplate(desc["template"].get<std::string>());
        field.clear();
        // Sixteen levels are accepted and the seventeenth fails, which ends a template that
        // contains itself with a message instead of endless recursion. The count drops only after
        // the instance's own children are built, so instances among those count as deeper levels
        // too.
        if (++mDepth > kMaxTemplateDepth) fail("templates nest too deep (a template that contains itself?)");

        // The template's own tree, read in its file, with references relative to its root.
        std::string outerFile = file, outerPath = objectPath;
        Object*     outerBase = mBase;
        file       = t.file;
        objectPath.clear();
        Object* root = nullptr;
        {
            mBase = nullptr;
            root  = buildTemplateRoot(t.root, parent);
        }
        // Restored before the instance's own keys are read: they are written in the outer file, so
        // their errors and references belong to that document and not to the template.
        file       = outerFile;
        objectPath = outerPath;
        mBase      = outerBase;

        // When a template's root is itself an instance, both levels share one object. The inner
        // level records its file first and the outer then replaces it, so messages name the
        // template that the document asked for.
        mInstanceFiles[root] = t.file;
        // The instance's own keys override the template's.
        std::string name = desc.value("name", root->name());
        root->setName(name);
        Scope scope(*this, childPath(name), root);
        applyObjectFields(*root, desc);
        addComponents(*root, desc);
        // Runs before the instance's own children are added, so that override paths are looked up
        // in the template's tree and cannot hit a child the instance brings along.
        if (desc.contains("overrides")) applyOverrides(*root, desc["overrides"], t.file);
        addChildren(*root, desc);
        --mDepth;
        return root;
    }

public:
    /// A template's root (or a copy's), read with the same checks as any object.
    Object* buildTemplateRoot(const json& desc, Transform* parent) {
        // The root of a template may be an instance of another template, so this branches as build
        // does. Only the plain case makes the new object the reference base.
        checkShape(desc, "");
        if (desc.contains("template")) return buildInstance(desc, parent);
        return buildPlain(desc, parent, true);
    }

private:
    // `overrides` maps a child path to component types and those to settings; "" and "." both mean
    // the root. For example {"Body/Lamp": {"Light": {...}}} changes the Light on that child.
    void applyOverrides(Object& root, const json& overrides, const std::string& templateFile) {
        field = "overrides";
        if (!overrides.is_object()) fail("expected {\"Child/Path\": {\"ComponentType\": {settings}}}");
        Object* outerBase = mBase;
        // References inside overrides start from this instance's root, unlike those in the
        // instance's other keys, and "." means the overridden child, which is why mSelf is
        // switched as well.
        mBase             = &root;
        for (const auto& [path, byType] : overrides.items()) {
            Object* target = path.empty() || path == "." ? &root : root.findChild(path);
            field          = "overrides." + path;
            if (!target) fail("no child at this path in the template " + templateFile);
            if (!byType.is_object()) fail("expected {\"ComponentType\": {settings}}");
            for (const auto& [typeName, settings] : byType.items()) {
                field                     = "overrides." + path + "." + typeName;
                const ComponentType* type = ComponentRegistry::instance().find(typeName);
                if (!type) fail("unknown component type");
                Component* c = target->getComponent(*type);
                if (!c) fail("the object has no such component in the template " + templateFile);
                if (!settings.is_object()) fail("expected an object of settings");
                Object* outerSelf = mSelf;
                mSelf             = target;
                applySettings(*c, settings);
                mSelf = outerSelf;
            }
        }
        mBase = outerBase;
        field.clear();
    }

    Object* makeNode(const std::string& name, Transform* parent) {
        Object* o = mWorld.makeObject(name);
        if (parent) o->transform().setParent(parent, false);
        // A child of a static parent starts static. This comes before the description's fields, so
        // an explicit "static": false still turns it off.
        if (parent && parent->isStatic()) o->setStatic(true);
        // Noted at once, before any field is read, so an object that fails halfway is discarded
        // too. Deeper objects hang below these and need no entry.
        if (parent == documentParent) mTop.push_back(o);
        return o;
    }

    /// Sets the object being read for the duration of a scope.
    struct Scope {
        // Swaps in the new path and self object and keeps the old ones; the destructor puts them
        // back on a normal exit and on a throw alike. The caller's childPath is computed before
        // the swap, so it still extends the outer path.
        Scope(DocumentContext& c, std::string path, Object* self)
            : ctx(c), outerPath(std::exchange(c.objectPath, std::move(path))), outerSelf(std::exchange(c.mSelf, self)) {}
        ~Scope() {
            ctx.objectPath = std::move(outerPath);
            ctx.mSelf      = outerSelf;
        }
        DocumentContext& ctx;
        std::string      outerPath;
        Object*          outerSelf;
    };

public:
    // Differs from `roots`, which gets an object only after its build has returned and therefore
    // misses one that failed midway.
    std::vector<Object*> mTop;                ///< Top-level objects made so far, to discard on failure.
    Transform*           documentParent = nullptr; ///< Where the document's top objects go.

private:
    static constexpr int  kMaxTemplateDepth = 16;
    World&                mWorld;
    std::vector<Deferred> mDeferred;
    std::map<const Object*, std::string> mInstanceFiles; ///< Template instance roots, by the file they come from.
    Object*               mSelf  = nullptr;
    Object*               mBase  = nullptr;
    int                   mDepth = 0;
    bool                  mTrial = false; ///< Building a template only to see that it builds.
};

/// Builds with `make`, resolves references, and on any error frees what was built.
template <typename Make>
void buildDocument(World& world, DocumentContext& ctx, Transform* parent, Make make) {
    // Has to be set before `make` runs, since makeNode compares against it to recognise top-level
    // objects.
    ctx.documentParent = parent;
    try {
        try {
            make();
            ctx.resolve();
        } catch (const json::exception& e) {
            // Outside any setting's reader; the context still says where reading stopped.
            throw ContentError(ctx.where() + ": " + e.what());
        }
    } catch (...) {
        // Sits outside the inner try so that it also sees the converted JSON errors. The exception
        // goes on to the caller, and the pointers in ctx.roots must not be used after this.
        for (Object* o : ctx.mTop) world.discard(*o);
        throw;
    }
}

} // namespace

std::vector<Object*> buildSceneFile(World& world, const std::string& path) {
    json            doc = readJsonFile(path);
    DocumentContext ctx(world, path);
    // Kept in a local and written to the world only after the build succeeds, so a scene that
    // fails leaves the running time step as it was. Without the setting, the current value is
    // written back.
    float           fixedDeltaTime = world.time().fixedDeltaTime;
    buildDocument(world, ctx, nullptr, [&] {
        if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
            ctx.fail("a scene needs an array \"objects\"");
        if (doc.contains("settings")) {
            const json& s = doc["settings"];
            ctx.field     = "settings";
            if (!s.is_object()) ctx.fail(std::string("expected an object, not ") + s.type_name());
            ctx.field = "settings.fixedDeltaTime";
            if (s.contains("fixedDeltaTime")) {
                if (!s["fixedDeltaTime"].is_number() || s["fixedDeltaTime"].get<float>() <= 0) ctx.fail("expected a positive number");
                fixedDeltaTime = s["fixedDeltaTime"].get<float>();
            }
            ctx.field.clear();
        }
        const json& objects = doc["objects"];
        for (size_t i = 0; i < objects.size(); ++i)
            ctx.roots.push_back(ctx.build(objects[i], nullptr, "objects[" + std::to_string(i) + "]"));
    });
    world.time().fixedDeltaTime = fixedDeltaTime;
    return ctx.roots;
}

// Builds through a description that holds nothing but the template id, so the nesting limit and
// instance bookkeeping apply here as they do for an instance in a scene.
Object* buildTemplate(World& world, const Template& tmpl, Transform* parent) {
    DocumentContext ctx(world, tmpl.file);
    json            desc = {{"template", tmpl.id}};
    buildDocument(world, ctx, parent, [&] { ctx.roots.push_back(ctx.build(desc, parent, "")); });
    return ctx.roots.front();
}

// Counterpart of describeObject: reading the description as a template root makes the new object
// the base, which is what the relative paths written there expect.
Object* buildObject(World& world, const json& description, const std::string& file, Transform* parent) {
    DocumentContext ctx(world, file);
    // A copy's own references are relative to its root, as in a template.
    buildDocument(world, ctx, parent, [&] { ctx.roots.push_back(ctx.buildTemplateRoot(description, parent)); });
    return ctx.roots.front();
}

// Calls itself for the children. The outermost call sets gWriteRoot, nested calls find it set and
// leave it, and each puts back the value it met, so it is null again at the end. Relative paths
// are thus measured from the top of the described tree at any depth.
json describeObject(const Object& o) {
    const Object* outer = gWriteRoot;
    if (!gWriteRoot) gWriteRoot = &o;
    json d;
    d["name"]     = o.name();
    d["tag"]      = o.tag();
    d["layer"]    = o.layer();
    d["active"]   = o.activeSelf();
    // Left out when false, so a copy built under a static parent keeps the flag that makeNode
    // gives it.
    if (o.isStatic()) d["static"] = true;
    const auto& t = o.transform();
    d["position"] = {t.localPosition().x, t.localPosition().y, t.localPosition().z};
    Vec3 e        = t.localEulerAngles();
    d["rotation"] = {e.x, e.y, e.z};
    d["scale"]    = {t.localScale().x, t.localScale().y, t.localScale().z};
    d["components"] = json::array();
    for (const auto& c : o.components()) {
        json cd    = {{"type", c->type().name()}, {"enabled", c->enabled()}};
        // Writes all declared settings, including those at their defaults, so the result does not
        // depend on what a freshly added component starts with.
        for (const SettingDecl* s : c->type().allSettings()) s->write(*c, cd[s->name]);
        d["components"].push_back(std::move(cd));
    }
    d["children"] = json::array();
    for (const Transform* child : t.children()) d["children"].push_back(describeObject(child->object()));
    gWriteRoot = outer;
    return d;
}

} // namespace engine
