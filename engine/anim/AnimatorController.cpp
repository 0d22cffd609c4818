/*
 * Turns a controller's JSON into an AnimatorController whose names are resolved to indexes, and
 * looks parameters and states up by hash afterwards. load() builds the path, fromJson() runs the
 * parser, and failures thrown as ContentError or as a JSON exception come back to the caller of
 * load() as a null pointer plus an error text. Order matters while parsing: parameters are read
 * before layers, because states and conditions refer to them by index. Within a layer, all state
 * names are gathered before any state is parsed, so a transition may name a state that appears
 * later in the list.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/ContentReader.h"
#include "engine/anim/StateBehaviour.h"
#include "engine/core/Content.h"
#include "engine/core/LoadContext.h"

#include <algorithm>
#include <cstdint>

namespace engine {

// Works bit by bit, without a lookup table. An empty name skips the loop and hashes to 0.
int animatorHash(std::string_view name) {
    uint32_t crc = 0xFFFFFFFFu;
    // Reading bytes as unsigned char keeps those above 127 from sign-extending and flipping the
    // upper bits of crc.
    for (unsigned char c : name) {
        crc ^= c;
        // The subtraction makes a mask without branching: a low bit of 1 gives 0xFFFFFFFF and
        // applies the polynomial, and a low bit of 0 gives 0 and leaves only the shift.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    // Hashes with the top bit set come out negative as int, so compare them only for equality and
    // don't treat a negative value as "not found".
    return int(~crc);
}

namespace {

// Pairs a spelling in the file with its enum value. condition() searches these linearly and the
// match is case-sensitive.
struct ModeName {
    const char*   name;
    ConditionMode mode;
};
// A new mode also needs a case in modeFits() and a mention in the error text of condition(), which
// lists the names by hand.
constexpr ModeName kModes[] = {{"if", ConditionMode::If},           {"ifNot", ConditionMode::IfNot},
                               {"greater", ConditionMode::Greater}, {"less", ConditionMode::Less},
                               {"equals", ConditionMode::Equals},   {"notEqual", ConditionMode::NotEqual}};

struct TypeName {
    const char*   name;
    ParameterType type;
};
// parameters() repeats these names in its error text, so keep the two in step.
constexpr TypeName kTypes[] = {{"float", ParameterType::Float}, {"int", ParameterType::Int},
                               {"bool", ParameterType::Bool}, {"trigger", ParameterType::Trigger}};

// Decides at load time whether a condition makes sense for its parameter. For example, "greater"
// on a bool and "equals" on a float are both refused.
bool modeFits(ConditionMode mode, ParameterType type) {
    switch (mode) {
    case ConditionMode::If:
    case ConditionMode::IfNot: return type == ParameterType::Bool || type == ParameterType::Trigger;
    case ConditionMode::Greater:
    case ConditionMode::Less: return type == ParameterType::Float || type == ParameterType::Int;
    case ConditionMode::Equals:
    case ConditionMode::NotEqual: return type == ParameterType::Int;
    }
    // Reached only by a value outside the enumerators, since each case above returns.
    return false;
}

/// Reads one controller file; the state names of the layer being read resolve transitions.
class ControllerParser {
public:
    ControllerParser(const ContentReader& in, std::vector<AnimatorParameter>& params) : mIn(in), mParams(params) {}

    // Appends to the controller's own parameter list in file order, so a parameter's position in
    // the file is the index that conditions and speedParameter store. Call it before layer().
    void parameters(const nlohmann::json& list) {
        for (size_t i = 0; i < list.size(); ++i) {
            const auto&       p     = list[i];
            const std::string where = itemPath("parameters", i);
            mIn.expectObject(p, where, {"name", "type", "default"});
            AnimatorParameter param;
            param.name = mIn.text(p, "name", where);
            param.hash = animatorHash(param.name);
            std::string type = mIn.text(p, "type", where);
            auto        it   = std::find_if(std::begin(kTypes), std::end(kTypes), [&](const TypeName& t) { return type == t.name; });
            if (it == std::end(kTypes)) mIn.fail(fieldPath(where, "type"), "'" + type + "' is not float, int, bool or trigger");
            param.type = it->type;
            if (p.contains("default")) {
                const auto& d  = p["default"];
                // A trigger matches none of the branches and gets false, so giving it any default
                // is an error. A float accepts 3 as well as 3.5, while an int refuses 3.0.
                bool        ok = param.type == ParameterType::Bool ? d.is_boolean()
                               : param.type == ParameterType::Int  ? d.is_number_integer()
                                                                   : param.type == ParameterType::Float && d.is_number();
                if (!ok) mIn.fail(fieldPath(where, "default"), "does not fit a " + type + " parameter");
                // Every kind shares one float field: true becomes 1 and an int is converted. Ints
                // beyond 16777216 may be rounded, as a float can't hold all of them exactly.
                param.defaultValue = d.is_boolean() ? (d.get<bool>() ? 1.0f : 0.0f) : d.get<float>();
            }
            // Checked before the push, otherwise the parameter would find itself.
            if (findParameter(param.name) >= 0) mIn.fail(where, "a second parameter named '" + param.name + "'");
            mParams.push_back(param);
        }
    }

    // Needs parameters() to have run. It resets mStateNames on entry, so one parser can read
    // several layers in turn.
    AnimatorLayer layer(const nlohmann::json& j, const std::string& where) {
        mIn.expectObject(j, where, {"name", "weight", "defaultState", "ikPass", "mask", "states", "anyStateTransitions"});
        AnimatorLayer layer;
        layer.name          = mIn.text(j, "name", where);
        layer.defaultWeight = mIn.number(j, "weight", where, 1);
        if (layer.defaultWeight < 0 || layer.defaultWeight > 1) mIn.fail(fieldPath(where, "weight"), "must be from 0 to 1");
        layer.ikPass        = mIn.flag(j, "ikPass", where, false);
        readMask(j, where, layer);

        const auto& states = mIn.array(j, "states", where);
        if (states.empty()) mIn.fail(where, "a layer needs at least one state");
        // Clearing keeps each layer's names separate: two layers may both have an "Idle", and a
        // transition can't reach into another layer.
        mStateNames.clear();
        // First pass, names only. With states Idle and Walk, Idle's transition to Walk resolves to
        // 1 although Walk hasn't been parsed yet. A single pass would reject such forward
        // references.
        for (size_t i = 0; i < states.size(); ++i) {
            std::string name = mIn.text(states[i], "name", itemPath(fieldPath(where, "states"), i));
            if (std::find(mStateNames.begin(), mStateNames.end(), name) != mStateNames.end())
                mIn.fail(itemPath(fieldPath(where, "states"), i), "a second state named '" + name + "'");
            mStateNames.push_back(name);
        }
        // Runs over the same array in the same order, so positions in mStateNames and in
        // layer.states agree.
        for (size_t i = 0; i < states.size(); ++i) layer.states.push_back(state(states[i], itemPath(fieldPath(where, "states"), i)));
        // Without a defaultState the first state is used, which exists because an empty list was
        // refused above.
        layer.defaultState = j.contains("defaultState") ? stateIndex(mIn.text(j, "defaultState", where), fieldPath(where, "defaultState")) : 0;
        layer.anyStateTransitions = transitions(j, "anyStateTransitions", where, true);
        return layer;
    }

private:
    int findParameter(const std::string& name) const {
        for (size_t i = 0; i < mParams.size(); ++i)
            if (mParams[i].name == name) return int(i);
        return -1;
    }

    // fail() doesn't return, so the subtraction is only reached with a name that was found.
    int stateIndex(const std::string& name, const std::string& where) const {
        auto it = std::find(mStateNames.begin(), mStateNames.end(), name);
        if (it == mStateNames.end()) mIn.fail(where, "no state named '" + name + "' in this layer");
        return int(it - mStateNames.begin());
    }

    void readMask(const nlohmann::json& j, const std::string& where, AnimatorLayer& layer) const {
        // Tested separately because array() also returns an empty list for a missing key, and the
        // two differ: no mask lets the layer move every bone, while "mask": [] leaves all entries
        // false and lets it move none.
        if (!j.contains("mask")) {
            layer.mask.fill(true);
            return;
        }
        const auto& bones = mIn.array(j, "mask", where);
        for (size_t i = 0; i < bones.size(); ++i) {
            const std::string at = itemPath(fieldPath(where, "mask"), i);
            if (!bones[i].is_string()) mIn.fail(at, "expected a bone name");
            auto bone = boneByName(bones[i].get<std::string>());
            if (!bone) mIn.fail(at, "'" + bones[i].get<std::string>() + "' is not a bone of the humanoid skeleton");
            layer.mask[size_t(*bone)] = true;
        }
    }

    // Resolves everything the state refers to while loading: clip, speed parameter, behaviours and
    // transition targets. A bad reference therefore fails the whole controller instead of
    // surfacing during play.
    AnimatorState state(const nlohmann::json& j, const std::string& where) {
        mIn.expectObject(j, where, {"name", "clip", "length", "loop", "speed", "speedParameter", "tag", "events", "behaviours", "transitions"});
        AnimatorState s;
        s.name     = mIn.text(j, "name", where);
        s.nameHash = animatorHash(s.name);
        s.tag      = mIn.text(j, "tag", where, "");
        s.tagHash  = animatorHash(s.tag);
        s.speed    = mIn.number(j, "speed", where, 1);
        if (j.contains("clip")) {
            // A state is timed either by its clip or by its own length and loop. Giving both is an
            // error, so neither silently overrides the other.
            if (j.contains("length") || j.contains("loop")) mIn.fail(where, "a state with a clip takes its length and loop from the clip");
            std::string error, id = mIn.text(j, "clip", where);
            s.clip = AssetCache<AnimationClip>::get(id, error);
            if (!s.clip) mIn.fail(fieldPath(where, "clip"), error);
            s.length = s.clip->length();
            s.loop   = s.clip->loop();
        } else {
            s.length = mIn.number(j, "length", where, 1);
            s.loop   = mIn.flag(j, "loop", where, false);
        }
        // Covers both branches, so a clip of zero length is refused too. Written as a negation so
        // that NaN, which fails every comparison, is also rejected.
        if (!(s.length > 0)) mIn.fail(fieldPath(where, "length"), "must be above 0 seconds");
        if (j.contains("speedParameter")) {
            std::string name = mIn.text(j, "speedParameter", where);
            s.speedParameter = findParameter(name);
            // The negative test must come first: it stops -1 from being used as an index.
            if (s.speedParameter < 0 || mParams[size_t(s.speedParameter)].type != ParameterType::Float)
                mIn.fail(fieldPath(where, "speedParameter"), "no float parameter named '" + name + "'");
        }
        const auto& events = mIn.array(j, "events", where);
        for (size_t i = 0; i < events.size(); ++i) s.events.push_back(event(events[i], itemPath(fieldPath(where, "events"), i)));
        // Events may be listed in any order in the file. The stable sort keeps those with equal
        // times in file order: times 0.5 (A), 0.2 (B), 0.5 (C) become B, A, C.
        std::stable_sort(s.events.begin(), s.events.end(), [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        const auto& behaviours = mIn.array(j, "behaviours", where);
        for (size_t i = 0; i < behaviours.size(); ++i) {
            const std::string at = itemPath(fieldPath(where, "behaviours"), i);
            if (!behaviours[i].is_string()) mIn.fail(at, "expected a behaviour name");
            const std::string name = behaviours[i].get<std::string>();
            // Only the name is stored, but it must already be registered when the controller
            // loads.
            if (!isStateBehaviour(name)) mIn.fail(at, "no state behaviour is registered as '" + name + "'");
            s.behaviours.push_back(name);
        }
        s.transitions = transitions(j, "transitions", where, false);
        return s;
    }

    AnimationEvent event(const nlohmann::json& j, const std::string& where) const {
        mIn.expectObject(j, where, {"time", "function", "arg"});
        AnimationEvent e;
        e.time     = mIn.number(j, "time", where, 0);
        e.function = mIn.text(j, "function", where);
        if (e.time < 0) mIn.fail(fieldPath(where, "time"), "must not be negative");
        if (j.contains("arg")) {
            const auto& a = j["arg"];
            // The JSON type picks the argument type, and integers are tested before numbers
            // because is_number() is true for them as well: 1 is passed as an int, 1.0 as a float.
            // Null, arrays and objects are refused, and a missing arg leaves the default argument.
            if (a.is_boolean()) e.argument = a.get<bool>();
            else if (a.is_number_integer()) e.argument = a.get<int>();
            else if (a.is_number()) e.argument = a.get<float>();
            else if (a.is_string()) e.argument = a.get<std::string>();
            else mIn.fail(fieldPath(where, "arg"), "expected a number, text or true/false");
        }
        return e;
    }

    // Shared by states and the layer's any-state list. It keeps file order, which is the order
    // transitions are tried in, and needs mStateNames to be complete.
    std::vector<StateTransition> transitions(const nlohmann::json& j, const char* key, const std::string& where, bool anyState) const {
        std::vector<StateTransition> out;
        const auto&                  list = mIn.array(j, key, where);
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string at = itemPath(fieldPath(where, key), i);
            const auto&       t  = list[i];
            // canTransitionToSelf is accepted only in the any-state list. In a state's own list it
            // is an unknown key and fails.
            if (anyState) mIn.expectObject(t, at, {"to", "conditions", "hasExitTime", "exitTime", "duration", "offset", "canTransitionToSelf"});
            else mIn.expectObject(t, at, {"to", "conditions", "hasExitTime", "exitTime", "duration", "offset"});
            StateTransition tr;
            tr.destination         = stateIndex(mIn.text(t, "to", at), fieldPath(at, "to"));
            tr.hasExitTime         = mIn.flag(t, "hasExitTime", at, false);
            tr.exitTime            = mIn.number(t, "exitTime", at, 1);
            tr.duration            = mIn.number(t, "duration", at, 0);
            tr.offset              = mIn.number(t, "offset", at, 0);
            // For a state's own transitions the key was ruled out above, so this always yields
            // true.
            tr.canTransitionToSelf = mIn.flag(t, "canTransitionToSelf", at, true);
            if (tr.duration < 0) mIn.fail(fieldPath(at, "duration"), "must not be negative");
            const auto& conditions = mIn.array(t, "conditions", at);
            for (size_t c = 0; c < conditions.size(); ++c) tr.conditions.push_back(condition(conditions[c], itemPath(fieldPath(at, "conditions"), c)));
            // Such a transition would have nothing to hold it back. An exit time alone is enough,
            // and so is a single condition.
            if (tr.conditions.empty() && !tr.hasExitTime) mIn.fail(at, "a transition needs conditions or an exit time");
            out.push_back(std::move(tr));
        }
        return out;
    }

    TransitionCondition condition(const nlohmann::json& j, const std::string& where) const {
        mIn.expectObject(j, where, {"parameter", "mode", "threshold"});
        TransitionCondition c;
        std::string         name = mIn.text(j, "parameter", where);
        c.parameter              = findParameter(name);
        // Must precede the modeFits() call below, which indexes mParams with this value.
        if (c.parameter < 0) mIn.fail(fieldPath(where, "parameter"), "no parameter named '" + name + "'");
        std::string mode = mIn.text(j, "mode", where);
        auto        it   = std::find_if(std::begin(kModes), std::end(kModes), [&](const ModeName& m) { return mode == m.name; });
        if (it == std::end(kModes)) mIn.fail(fieldPath(where, "mode"), "'" + mode + "' is not if, ifNot, greater, less, equals or notEqual");
        c.mode = it->mode;
        if (!modeFits(c.mode, mParams[size_t(c.parameter)].type))
            mIn.fail(fieldPath(where, "mode"), "'" + mode + "' does not apply to parameter '" + name + "'");
        c.threshold = mIn.number(j, "threshold", where, 0);
        return c;
    }

    // Held by reference, like mParams, so both must outlive the parser.
    const ContentReader&             mIn;
    // The controller's own list: parameters() fills it, and the layer code reads it to resolve
    // names and check types.
    std::vector<AnimatorParameter>&  mParams;
    std::vector<std::string>         mStateNames; ///< States of the layer being read.
};

} // namespace

std::shared_ptr<AnimatorController> AnimatorController::fromJson(const nlohmann::json& j, std::string id, const std::string& file) {
    ContentReader in(file);
    in.expectObject(j, "", {"parameters", "layers"});
    auto controller = std::make_shared<AnimatorController>();
    controller->mId = std::move(id);
    // The parser writes straight into the controller's parameters. If anything below throws, the
    // half-built controller is released and the caller never sees it.
    ControllerParser parse(in, controller->mParameters);
    parse.parameters(in.array(j, "parameters", ""));
    const auto& layers = in.array(j, "layers", "");
    // A missing "layers" key ends up here too, since array() returns an empty list for it.
    if (layers.empty()) in.fail("layers", "a controller needs at least one layer");
    for (size_t i = 0; i < layers.size(); ++i) {
        controller->mLayers.push_back(parse.layer(layers[i], itemPath("layers", i)));
        // Compares the layer just added with the earlier ones only, so it never matches itself.
        for (size_t k = 0; k < i; ++k)
            if (controller->mLayers[k].name == controller->mLayers[i].name)
                in.fail(itemPath("layers", i), "a second layer named '" + controller->mLayers[i].name + "'");
    }
    return controller;
}

// Linear search where the first match wins. The overload taking a name hashes it and ends up here.
int AnimatorController::findParameter(int hash) const {
    for (size_t i = 0; i < mParameters.size(); ++i)
        if (mParameters[i].hash == hash) return int(i);
    return -1;
}

// An out-of-range layer gives -1, the same answer as an unknown state. Names are compared by hash,
// not by text.
int AnimatorController::findState(int layer, std::string_view name) const {
    if (layer < 0 || layer >= int(mLayers.size())) return -1;
    const int hash   = animatorHash(name);
    const auto& list = mLayers[size_t(layer)].states;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].nameHash == hash) return int(i);
    return -1;
}

std::shared_ptr<AnimatorController> AssetLoader<AnimatorController>::load(std::string_view id, std::string& error) {
    // Refuses ".." anywhere in the id, so it can't climb out of the animators folder; this also
    // rules out names such as "a..b". Slashes are allowed: "npc/guard" gives
    // animators/npc/guard.json.
    if (id.empty() || id.find("..") != std::string_view::npos) {
        error = "'" + std::string(id) + "' is not a valid controller id";
        return nullptr;
    }
    const std::string file = contentPath("animators/" + std::string(id) + ".json");
    // Only these two exception types become an error text. Others, such as running out of memory,
    // pass through to the caller.
    try {
        return AnimatorController::fromJson(readJsonFile(file), std::string(id), file);
    } catch (const ContentError& e) {
        error = e.what();
        return nullptr;
    } catch (const nlohmann::json::exception& e) {
        // Messages made by ContentReader::fail() already start with the file, but those of the
        // JSON library don't, so it is added here.
        error = file + ": " + e.what();
        return nullptr;
    }
}

} // namespace engine
