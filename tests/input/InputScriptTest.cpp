// Broken input scripts must fail with the file, the line and what is wrong.

#include "TempFile.h"

#include "engine/core/LoadContext.h"
#include "engine/input/InputScript.h"

#include <gtest/gtest.h>

using engine::ContentError;
using engine::input::loadInputScript;
using engine::input::ScriptEvent;

namespace {

/// The load error's message, or empty when the script loaded.
std::string errorOf(const std::string& path) {
    try {
        // The loaded script is dropped, since only the throw matters. An exception of another type
        // is not caught here and fails the calling test.
        loadInputScript(path);
    } catch (const ContentError& e) {
        // The text is copied into the returned string, because what() points into an exception
        // that dies with this handler.
        return e.what();
    }
    return {};
}

struct BrokenScript {
    // One entry, normally appended to a valid first line; a text that starts with '[' is a whole
    // file in the range test.
    const char* text;
    const char* expected; ///< Part of the message after the file name.
};

TEST(InputScript, BrokenScriptsNameFileLineAndFault) {
    const std::string good = "{\"frame\": 0, \"keyDown\": \"w\"}\n";
    // Most cases break one rule each. The first lacks its closing brace, and "keydown" differs
    // from the real field only by its capital letter, so field names must match exactly.
    const BrokenScript cases[] = {
        {"{\"frame\": 1, \"touch\": \"down\", \"pos\": [1, 2]\n", ":2: not valid JSON"},
        {"{\"touch\": \"down\", \"pos\": [1, 2]}\n", ":2: give exactly one of \"frame\" or \"time\""},
        {"{\"frame\": 1, \"time\": 2, \"quit\": true}\n", ":2: give exactly one of \"frame\" or \"time\""},
        {"{\"frame\": -3, \"quit\": true}\n", ":2: \"frame\" must be a whole number >= 0"},
        {"{\"frame\": 1, \"touch\": \"press\", \"pos\": [1, 2]}\n", ":2: \"touch\" must be down, move, drag, up or cancel, not 'press'"},
        {"{\"frame\": 1, \"touch\": \"down\"}\n", ":2: missing \"pos\""},
        {"{\"frame\": 1, \"touch\": \"down\", \"pos\": [1]}\n", ":2: \"pos\" must be [x, y]"},
        {"{\"frame\": 1, \"touch\": \"drag\", \"pos\": [1, 2], \"frames\": 0}\n", ":2: \"frames\" must be a whole number from 1"},
        {"{\"frame\": 1, \"keyDown\": \"hyper\"}\n", ":2: unknown key 'hyper'"},
        {"{\"frame\": 1, \"padDown\": \"z\"}\n", ":2: unknown gamepad button 'z'"},
        {"{\"frame\": 1, \"padAxis\": \"leftz\", \"value\": 1}\n", ":2: unknown gamepad axis 'leftz'"},
        {"{\"frame\": 1, \"mouseDown\": 7}\n", ":2: \"mouseDown\" must be a mouse button 0, 1 or 2"},
        {"{\"frame\": 1, \"action\": \"Fire\"}\n", ":2: an action needs \"value\""},
        {"{\"frame\": 1, \"keyDown\": \"w\", \"keyUp\": \"w\"}\n", ":2: give exactly one of touch"},
        {"{\"frame\": 1, \"keydown\": \"w\"}\n", ":2: unknown field 'keydown'"},
        {"[1, 2]\n", ":2: each entry must be a JSON object"},
    };
    for (const auto& c : cases) {
        // The file lives for one pass of the loop and is removed before the next pass writes the
        // same name again.
        input_test::TempFile file("broken.jsonl", good + c.text);
        std::string          msg = errorOf(file.path());
        // Searching backwards from position 0 can match only at the very start, so this demands
        // that the message begins with the file's path.
        EXPECT_EQ(msg.rfind(file.path(), 0), 0u) << c.text << " gave: " << msg;
        EXPECT_NE(msg.find(c.expected), std::string::npos) << c.text << " gave: " << msg;
    }
}

TEST(InputScript, OutOfRangeNumbersAreRefusedNotWrapped) {
    // Integers past 32 bits once wrapped (4294967297 became 1); floats past a float became infinite.
    const std::string good = "{\"frame\": 0, \"keyDown\": \"w\"}\n";
    // The integers are chosen so that cutting them to 32 bits would give a legal value: 4294967296
    // becomes 0, 4294967298 becomes 2 and -4294967295 becomes 1. They are refused only if the
    // range is checked before narrowing. Likewise 1e39 fits a double but not a float, whose limit
    // is about 3.4e38, while 1e400 is too large even for a double and fails in the JSON parser.
    const BrokenScript cases[] = {
        {"{\"frame\": 1, \"touch\": \"down\", \"finger\": 4294967296, \"pos\": [1, 2]}\n", ":2: \"finger\" must be a whole number from 0 to 63"},
        {"{\"frame\": 1, \"touch\": \"down\", \"finger\": 64, \"pos\": [1, 2]}\n", ":2: \"finger\" must be a whole number from 0 to 63"},
        {"{\"frame\": 1, \"touch\": \"drag\", \"pos\": [1, 2], \"frames\": 4294967298}\n", ":2: \"frames\" must be a whole number from 1 to 100000"},
        {"{\"frame\": 1, \"mouseDown\": 4294967297}\n", ":2: \"mouseDown\" must be a mouse button 0, 1 or 2"},
        {"{\"frame\": 1, \"mouseUp\": -4294967295}\n", ":2: \"mouseUp\" must be a mouse button 0, 1 or 2"},
        {"{\"frame\": 1, \"padDown\": \"a\", \"pad\": 2000000000}\n", ":2: \"pad\" must be a whole number from 0 to 15"},
        {"{\"frame\": 18446744073709551615, \"quit\": true}\n", ":2: \"frame\" must be a whole number >= 0"},
        {"{\"frame\": 1, \"mouse\": [1e300, 1]}\n", ":2: \"mouse\" must be [x, y] in pixels"},
        {"{\"frame\": 1, \"touch\": \"down\", \"pos\": [1, -1e39]}\n", ":2: \"pos\" must be [x, y] in pixels"},
        {"{\"frame\": 1, \"scroll\": 1e39}\n", ":2: \"scroll\" must be a number"},
        {"{\"frame\": 1, \"padAxis\": \"leftx\", \"value\": -1e300}\n", ":2: \"value\" must be a number"},
        {"{\"frame\": 1, \"action\": \"Fire\", \"value\": 1e39}\n", ":2: \"value\" must be a number, true/false, [x, y] or null"},
        {"{\"frame\": 1, \"scroll\": 1e400}\n", ":2: not valid JSON"},
        {"[{\"time\": 1e400, \"quit\": true}]", ": not valid JSON: number overflow parsing '1e400'"},
    };
    for (const auto& c : cases) {
        const bool           array = c.text[0] == '[';
        input_test::TempFile file("range.jsonl", array ? c.text : good + c.text);
        std::string          msg = errorOf(file.path());
        EXPECT_EQ(msg.rfind(file.path(), 0), 0u) << c.text << " gave: " << msg;
        EXPECT_NE(msg.find(c.expected), std::string::npos) << c.text << " gave: " << msg;
    }
}

TEST(InputScript, TheLargestValuesInRangeAreRead) {
    // Each number sits on or close to its limit: the frame is the largest signed 64-bit integer,
    // 63, 100000 and 15 are the top of the ranges named in the refusals above, and 3e38 is just
    // below the largest float.
    input_test::TempFile file("edges.jsonl",
                              "{\"frame\": 9223372036854775807, \"touch\": \"drag\", \"finger\": 63, \"pos\": [-3e38, 3e38], \"frames\": 100000}\n"
                              "{\"frame\": 1, \"padDown\": \"a\", \"pad\": 15}\n"
                              "{\"frame\": 1, \"mouseDown\": 2}\n");
    auto script = loadInputScript(file.path());
    // An assert, since the indexing below needs all three entries. They keep the order of the
    // file: the one with the huge frame number stays first, ahead of the two at frame 1.
    ASSERT_EQ(script.events.size(), 3u);
    EXPECT_EQ(script.events[0].frame, 9223372036854775807);
    EXPECT_EQ(script.events[0].finger, 63);
    EXPECT_EQ(script.events[0].frames, 100000);
    EXPECT_FLOAT_EQ(script.events[0].position.y, 3e38f);
    EXPECT_EQ(script.events[1].pad, 15);
    EXPECT_EQ(script.events[2].mouseButton, 2);
}

TEST(InputScript, DeepNestingIsRefusedWithoutExhaustingTheStack) {
    // 100000 open brackets would take a recursive reader just as many calls deep, so the limit has
    // to stop it on the way down and not after the whole value has been built.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    input_test::TempFile array("deep.json", deep);
    EXPECT_EQ(errorOf(array.path()), array.path() + ": nested deeper than 16 levels");
    input_test::TempFile lines("deep.jsonl", "{\"frame\": 0, \"quit\": true}\n{\"frame\": 1, \"mouse\": " + deep + "}\n");
    EXPECT_EQ(errorOf(lines.path()), lines.path() + ":2: nested deeper than 16 levels");
}

TEST(InputScript, ArrayFilesNameTheEntryOrTheLineOfASyntaxError) {
    // This text is well-formed JSON with a bad value, so the entry is named by its position,
    // counted from 1.
    input_test::TempFile bad("array.json", "[{\"frame\": 0, \"quit\": true},\n {\"frame\": 1, \"quit\": false}]");
    EXPECT_EQ(errorOf(bad.path()), bad.path() + ": entry 2: \"quit\" must be true");
    // The doubled comma is a syntax error, so no entry can be counted and the message gives the
    // line of the file instead.
    input_test::TempFile broken("array2.json", "[{\"frame\": 0, \"quit\": true},\n {\"frame\": 1,, }]");
    EXPECT_EQ(errorOf(broken.path()), broken.path() + ":2: not valid JSON");
    // A file that cannot be opened is reported as a ContentError too, which is why errorOf()
    // returns its message.
    EXPECT_EQ(errorOf("/nonexistent/dir/script.jsonl"), "/nonexistent/dir/script.jsonl: cannot open the input script");
}

TEST(InputScript, ReadsEveryKindOfEntry) {
    input_test::TempFile file("kinds.jsonl",
                              "{\"frame\": 2, \"touch\": \"drag\", \"finger\": 4, \"pos\": [5, 6], \"frames\": 3}\n"
                              "{\"time\": 0.5, \"padAxis\": \"righttrigger\", \"value\": 0.75, \"pad\": 1}\n"
                              "{\"frame\": 3, \"action\": \"Tank/Move\", \"value\": [0.5, -1]}\n"
                              "{\"frame\": 4, \"action\": \"Tank/Move\", \"value\": null}\n"
                              "// a comment\n"
                              "{\"frame\": 5, \"scroll\": -2}\n");
    auto script = loadInputScript(file.path());
    // Six lines give five events, because the comment line yields none.
    ASSERT_EQ(script.events.size(), 5u);
    const ScriptEvent& drag = script.events[0];
    EXPECT_EQ(drag.kind, ScriptEvent::Kind::TouchDrag);
    EXPECT_EQ(drag.finger, 4);
    EXPECT_EQ(drag.frames, 3);
    EXPECT_EQ(drag.position, engine::Vec2(5, 6));
    const ScriptEvent& pad = script.events[1];
    EXPECT_EQ(pad.kind, ScriptEvent::Kind::PadAxis);
    EXPECT_DOUBLE_EQ(pad.time, 0.5);
    EXPECT_EQ(pad.pad, 1);
    EXPECT_FLOAT_EQ(pad.value, 0.75f);
    EXPECT_EQ(script.events[2].actionValue, engine::Vec2(0.5f, -1.0f));
    // A null value is accepted and leaves actionValue empty, which keeps it distinct from a value
    // of (0, 0).
    EXPECT_FALSE(script.events[3].actionValue.has_value());
    EXPECT_EQ(script.events[4].line, 6);
}

} // namespace
