/*
 * Turns script text into ScriptEvent values in file order, or throws ContentError at the first
 * entry it cannot accept, so a caller never receives half a script. The first character that is
 * not blank decides between one JSON array and one object per line. Both routes hand each entry to
 * readEntry with an Origin that says where it came from; readEvent then checks the field names,
 * the timing and the kind before the small read functions convert the values. Nothing here sorts
 * or applies events.
 */
#include "engine/input/InputScript.h"

#include "engine/core/Content.h"
#include "engine/core/LoadContext.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace engine::input {

namespace {

using nlohmann::json;

constexpr int kMaxDragFrames = 100000;
constexpr int kMaxFinger     = 63; ///< Highest finger id: far more fingers than a screen reports.
constexpr int kMaxPad        = 15; ///< Highest pad slot; each slot up to it is made on first use.
constexpr int kMaxNesting    = 16; ///< Entries nest three deep; anything deeper is not a script.

/// Where an entry came from: "file:12" or "file: entry 3".
struct Origin {
    // Held by reference, so the file name must outlive the Origin; parseInputScript builds each
    // one from its own fileName argument.
    const std::string& file;
    int                index;
    bool               isLine;
    [[noreturn]] void fail(const std::string& what) const {
        std::string where = isLine ? file + ":" + std::to_string(index) : file + ": entry " + std::to_string(index);
        throw ContentError(where + ": " + what);
    }
};

/// A JSON number that is also a finite float.
bool isFloat(const json& value) {
    // The range is checked as a double because a later get<float>() has no check of its own: 1e300
    // is a valid JSON number but is refused here, as it does not fit a float.
    return value.is_number() && std::abs(value.get<double>()) <= double(std::numeric_limits<float>::max());
}

/// A whole number from low to high, whatever integer type the JSON library holds it in.
bool isWhole(const json& value, int64_t low, int64_t high) {
    // Unsigned values are compared as uint64_t, since one above the int64_t maximum could turn
    // negative if read as signed and slip past the upper limit. A negative low is raised to 0
    // first so that its cast does not wrap to a huge number; high must not be negative.
    if (value.is_number_unsigned()) return value.get<uint64_t>() >= uint64_t(std::max<int64_t>(low, 0)) && value.get<uint64_t>() <= uint64_t(high);
    return value.is_number_integer() && value.get<int64_t>() >= low && value.get<int64_t>() <= high;
}

/// The field as a whole number from low to high; `rule` says what it must be otherwise.
int64_t readWhole(const json& value, const char* field, int64_t low, int64_t high, const std::string& rule, const Origin& at) {
    // A number written with a fraction fails even when it is whole, so 3.0 is refused where 3
    // passes. After this check the conversion to int64_t cannot overflow, and callers may narrow
    // to int because their limits are small.
    if (!isWhole(value, low, high)) at.fail(std::string("\"") + field + "\" must be " + rule);
    return value.get<int64_t>();
}

std::string wholeRange(int64_t low, int64_t high) {
    return "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
}

Vec2 readPoint(const json& entry, const char* field, const Origin& at) {
    auto it = entry.find(field);
    if (it == entry.end()) at.fail(std::string("missing \"") + field + "\": [x, y]");
    // The size is tested before the elements, so indexing 0 and 1 is valid by the time isFloat
    // looks at them.
    if (!it->is_array() || it->size() != 2 || !isFloat((*it)[0]) || !isFloat((*it)[1]))
        at.fail(std::string("\"") + field + "\" must be [x, y] in pixels");
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

std::string readName(const json& value, const char* field, const Origin& at) {
    if (!value.is_string()) at.fail(std::string("\"") + field + "\" must be a name");
    return value.get<std::string>();
}

float readNumber(const json& entry, const char* field, const Origin& at) {
    auto it = entry.find(field);
    if (it == entry.end() || !isFloat(*it)) at.fail(std::string("\"") + field + "\" must be a number");
    return it->get<float>();
}

int readMouseButton(const json& value, const char* field, const Origin& at) {
    return int(readWhole(value, field, 0, kMouseButtonCount - 1, "a mouse button 0, 1 or 2", at));
}

KeyCode readKey(const json& value, const char* field, const Origin& at) {
    KeyCode k = keyFromName(readName(value, field, at));
    // KeyCode::None doubles as the "unknown name" result, so it must never be accepted as a key.
    // The value is already known to be a string here, because readName ran first.
    if (k == KeyCode::None) at.fail("unknown key '" + value.get<std::string>() + "'");
    return k;
}

GamepadButton readPadButton(const json& value, const char* field, const Origin& at) {
    GamepadButton b = gamepadButtonFromName(readName(value, field, at));
    if (b == GamepadButton::Count) at.fail("unknown gamepad button '" + value.get<std::string>() + "'");
    return b;
}

void readTouch(const json& entry, ScriptEvent& e, const Origin& at) {
    std::string phase = readName(entry["touch"], "touch", at);
    // Optional: without it the event keeps finger 0. It is read before the phase is looked at, so
    // a bad finger number is reported first.
    if (auto it = entry.find("finger"); it != entry.end()) e.finger = int(readWhole(*it, "finger", 0, kMaxFinger, wholeRange(0, kMaxFinger), at));
    if (phase == "down") { e.kind = ScriptEvent::Kind::TouchDown; e.position = readPoint(entry, "pos", at); }
    else if (phase == "move") { e.kind = ScriptEvent::Kind::TouchMove; e.position = readPoint(entry, "pos", at); }
    else if (phase == "up") e.kind = ScriptEvent::Kind::TouchUp;
    else if (phase == "cancel") e.kind = ScriptEvent::Kind::TouchCancel;
    else if (phase == "drag") {
        e.kind     = ScriptEvent::Kind::TouchDrag;
        e.position = readPoint(entry, "pos", at);
        // Without "frames" the drag keeps the default length of 1. Zero is refused, so a parsed
        // drag lasts at least one frame.
        auto it    = entry.find("frames");
        if (it != entry.end()) e.frames = int(readWhole(*it, "frames", 1, kMaxDragFrames, wholeRange(1, kMaxDragFrames), at));
    } else at.fail("\"touch\" must be down, move, drag, up or cancel, not '" + phase + "'");
}

// Converts every accepted form of "value" to an optional Vec2. With true the result is (1, 0),
// with 0.5 it is (0.5, 0), and [0.2, -1] is taken as it stands. Null leaves the optional empty,
// which is different from false or 0: those hold the action at (0, 0).
void readAction(const json& entry, ScriptEvent& e, const Origin& at) {
    e.kind   = ScriptEvent::Kind::Action;
    e.action = readName(entry["action"], "action", at);
    auto it  = entry.find("value");
    // A missing value is an error rather than a release, so letting an action go has to be written
    // out as null.
    if (it == entry.end()) at.fail("an action needs \"value\": a number, true/false, [x, y] or null");
    if (it->is_null()) e.actionValue.reset();
    else if (it->is_boolean()) e.actionValue = Vec2(it->get<bool>() ? 1.0f : 0.0f, 0.0f);
    else if (isFloat(*it)) e.actionValue = Vec2(it->get<float>(), 0.0f);
    else if (it->is_array()) e.actionValue = readPoint(entry, "value", at);
    else at.fail("\"value\" must be a number, true/false, [x, y] or null");
}

/// Fields each kind of entry may have besides its kind field and frame/time.
bool allowedField(const std::string& name) {
    // One list serves all kinds, so this catches misspelt names but not a known field that the
    // kind does not use: "pos" on a keyDown entry passes and is never read.
    static const char* kFields[] = {"frame", "time", "touch", "finger", "pos", "frames", "keyDown", "keyUp", "mouse",
                                    "mouseDown", "mouseUp", "scroll", "padDown", "padUp", "padAxis", "pad",
                                    "value", "action", "quit"};
    for (const char* f : kFields)
        if (name == f) return true;
    return false;
}

// Checks run from general to specific: object, known names, timing, then kind. A new kind needs
// its name in allowedField, in the counted list and in the if chain below; the chain's last branch
// takes whatever is left to be "quit" and indexes that field directly.
ScriptEvent readEvent(const json& entry, const Origin& at) {
    if (!entry.is_object()) at.fail("each entry must be a JSON object");
    for (auto it = entry.begin(); it != entry.end(); ++it)
        if (!allowedField(it.key())) at.fail("unknown field '" + it.key() + "'");

    ScriptEvent e;
    // For a script in array form this is the entry's position counted from 1, not a line of text.
    e.line         = at.index;
    bool hasFrame  = entry.contains("frame"), hasTime = entry.contains("time");
    // Equal flags mean both or neither were given. The field not given keeps its default of -1,
    // which is how an event shows whether it goes by frame or by time.
    if (hasFrame == hasTime) at.fail("give exactly one of \"frame\" or \"time\"");
    if (hasFrame) {
        e.frame = readWhole(entry["frame"], "frame", 0, std::numeric_limits<int64_t>::max(), "a whole number >= 0", at);
    } else {
        if (!entry["time"].is_number() || entry["time"].get<double>() < 0) at.fail("\"time\" must be seconds >= 0");
        e.time = entry["time"].get<double>();
    }
    if (auto it = entry.find("pad"); it != entry.end()) e.pad = int(readWhole(*it, "pad", 0, kMaxPad, wholeRange(0, kMaxPad), at));

    int kinds = 0;
    for (const char* k : {"touch", "keyDown", "keyUp", "mouse", "mouseDown", "mouseUp", "scroll", "padDown", "padUp",
                          "padAxis", "action", "quit"})
        kinds += entry.contains(k) ? 1 : 0;
    // With exactly one kind present, the order of the branches below does not matter, and each may
    // index its field knowing that it exists. An entry with both "keyDown" and "quit" counts 2 and
    // is refused.
    if (kinds != 1)
        at.fail("give exactly one of touch, keyDown, keyUp, mouse, mouseDown, mouseUp, scroll, padDown, padUp, "
                "padAxis, action or quit");

    if (entry.contains("touch")) readTouch(entry, e, at);
    else if (entry.contains("keyDown")) { e.kind = ScriptEvent::Kind::KeyDown; e.key = readKey(entry["keyDown"], "keyDown", at); }
    else if (entry.contains("keyUp")) { e.kind = ScriptEvent::Kind::KeyUp; e.key = readKey(entry["keyUp"], "keyUp", at); }
    else if (entry.contains("mouse")) { e.kind = ScriptEvent::Kind::MouseMove; e.position = readPoint(entry, "mouse", at); }
    else if (entry.contains("mouseDown")) { e.kind = ScriptEvent::Kind::MouseDown; e.mouseButton = readMouseButton(entry["mouseDown"], "mouseDown", at); }
    else if (entry.contains("mouseUp")) { e.kind = ScriptEvent::Kind::MouseUp; e.mouseButton = readMouseButton(entry["mouseUp"], "mouseUp", at); }
    else if (entry.contains("scroll")) { e.kind = ScriptEvent::Kind::Scroll; e.value = readNumber(entry, "scroll", at); }
    else if (entry.contains("padDown")) { e.kind = ScriptEvent::Kind::PadDown; e.padButton = readPadButton(entry["padDown"], "padDown", at); }
    else if (entry.contains("padUp")) { e.kind = ScriptEvent::Kind::PadUp; e.padButton = readPadButton(entry["padUp"], "padUp", at); }
    else if (entry.contains("padAxis")) {
        e.kind    = ScriptEvent::Kind::PadAxis;
        e.padAxis = gamepadAxisFromName(readName(entry["padAxis"], "padAxis", at));
        if (e.padAxis == GamepadAxis::Count) at.fail("unknown gamepad axis '" + entry["padAxis"].get<std::string>() + "'");
        e.value = readNumber(entry, "value", at);
    } else if (entry.contains("action")) readAction(entry, e, at);
    else {
        // Compared as JSON values, so the number 1 is not accepted in place of true.
        if (entry["quit"] != true) at.fail("\"quit\" must be true");
        e.kind = ScriptEvent::Kind::Quit;
    }
    return e;
}

/// The JSON library's message without its "[json.exception...] " tag.
std::string jsonMessage(const json::exception& e) {
    const std::string what = e.what();
    const size_t      tag  = what.find("] ");
    return tag == std::string::npos ? what : what.substr(tag + 2);
}

// Thrown without a message because the two callers word it differently: the array form can name
// only the file, the line form also names the line.
struct TooDeep {};

/// Parses JSON text, refusing nesting deeper than a script has before any value is built; throws
/// what json::parse throws, or TooDeep.
json parseShallow(std::string_view text, bool allowExceptions) {
    if (!jsonDepthProblem(text, kMaxNesting).empty()) throw TooDeep{};
    return json::parse(text, nullptr, allowExceptions);
}

/// An entry read, with any exception of the JSON library turned into a message naming it.
ScriptEvent readEntry(const json& entry, const Origin& at) {
    try {
        return readEvent(entry, at);
    } catch (const json::exception& e) {
        // fail never returns, so no path leaves this function without an event. A ContentError
        // from readEvent is not caught and keeps its own, more exact message.
        at.fail(jsonMessage(e));
    }
}

bool skippedLine(std::string_view line) {
    size_t first = line.find_first_not_of(" \t\r");
    // Carriage returns count as blank, so an empty line in a file with Windows line endings is
    // skipped too.
    if (first == std::string_view::npos) return true;
    return line[first] == '#' || line.substr(first, 2) == "//";
}

} // namespace

InputScript parseInputScript(std::string_view text, const std::string& fileName) {
    InputScript script{fileName, {}};
    size_t first = text.find_first_not_of(" \t\r\n");
    if (first != std::string_view::npos && text[first] == '[') {
        json all;
        try {
            all = parseShallow(text, true);
        } catch (const json::parse_error& e) {
            size_t upTo = std::min<size_t>(e.byte, text.size());
            int    line = 1 + int(std::count(text.begin(), text.begin() + upTo, '\n'));
            throw ContentError(fileName + ":" + std::to_string(line) + ": not valid JSON");
        } catch (const json::exception& e) {
            // Reached by library errors other than syntax errors, such as a number too large for a
            // double; these carry no byte position, so only the file is named. This handler must
            // stay after the parse_error one, which is the derived type.
            throw ContentError(fileName + ": not valid JSON: " + jsonMessage(e));
        } catch (const TooDeep&) {
            throw ContentError(fileName + ": nested deeper than " + std::to_string(kMaxNesting) + " levels");
        }
        if (!all.is_array()) throw ContentError(fileName + ": expected a JSON array of input events");
        for (size_t i = 0; i < all.size(); ++i)
            script.events.push_back(readEntry(all[i], Origin{fileName, int(i + 1), false}));
        return script;
    }
    int    lineNo = 0;
    size_t start  = 0;
    // Using <= lets the last line through without a closing newline. Text "a\n" gives lines "a"
    // and "", and the empty one is skipped; empty text gives one skipped line and so a script
    // without events.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        ++lineNo;
        if (!skippedLine(line)) {
            Origin at{fileName, lineNo, true};
            json   entry;
            try {
                entry = parseShallow(line, false); // a number too large is also "discarded"
            } catch (const TooDeep&) {
                at.fail("nested deeper than " + std::to_string(kMaxNesting) + " levels");
            }
            if (entry.is_discarded()) at.fail("not valid JSON");
            script.events.push_back(readEntry(entry, at));
        }
        // On the last line end equals the text size, so start moves one past it and the loop
        // stops.
        start = end + 1;
    }
    return script;
}

InputScript loadInputScript(const std::string& path) {
    // Binary mode keeps the bytes as they are in the file, so the positions used for error lines
    // match it on every platform.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(path + ": cannot open the input script");
    std::stringstream text;
    text << in.rdbuf();
    return parseInputScript(text.str(), path);
}

} // namespace engine::input
