/*
 * Checks how an enum with a table of names is read from JSON and written back. Lamp supplies the
 * table, a SettingCodec specialisation connects it to NamedEnumCodec, and Signal exposes one Lamp
 * as a setting. The tests build objects from JSON with buildObject and turn them back into JSON
 * with describeObject.
 */
#include "support/WorldFixture.h"

#include "engine/core/LoadContext.h"
#include "engine/core/NamedEnum.h"
#include "engine/core/SceneLoader.h"

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace named_enum_test {

enum class Lamp { Red, Amber, Green };
// A name's position is its enumerator's value, so the order and the array size must follow Lamp.
// The parameter is unnamed because only its type matters, to select the overload.
constexpr std::array<const char*, 3> enumNames(Lamp) { return {"Red", "Amber", "Green"}; }

class Signal : public engine::Component {
    BOCAGE_COMPONENT(Signal)
public:
    Lamp lamp = Lamp::Red;
};

} // namespace named_enum_test

// A specialisation has to be declared in a namespace that encloses engine, so named_enum_test is
// closed around it. It also has to come before the registration below, which uses the codec.
template <>
struct engine::SettingCodec<named_enum_test::Lamp> : engine::NamedEnumCodec<named_enum_test::Lamp> {};

namespace named_enum_test {

BOCAGE_REGISTER(Signal, engine::Component) { t.setting("lamp", &Signal::lamp); }

class NamedEnum : public testing_support::WorldFixture {
protected:
    static json signalWith(const json& lamp) {
        return {{"name", "Crossing"}, {"components", {{{"type", "Signal"}, {"lamp", lamp}}}}};
    }
};

TEST_F(NamedEnum, ReadsNamesAndNumbersAndNamesTheChoicesOtherwise) {
    struct Case {
        json        lamp;
        Lamp        expected;
        const char* error; ///< Null when it reads.
    };
    // Names are case-sensitive, so "amber" fails. 4000000000 does not fit a 32-bit int and would
    // wrap to -294967296; the message must show the number as written.
    const Case cases[] = {
        {"Amber", Lamp::Amber, nullptr},
        {"Red", Lamp::Red, nullptr},
        {2, Lamp::Green, nullptr},
        {0, Lamp::Red, nullptr},
        {"Blue", {}, "unknown name 'Blue': expected one of \"Red\", \"Amber\", \"Green\""},
        {"amber", {}, "unknown name 'amber'"},
        {3, {}, "value 3 is out of range: expected 0 to 2 or one of \"Red\", \"Amber\", \"Green\""},
        {-1, {}, "value -1 is out of range"},
        {4000000000u, {}, "value 4000000000 is out of range"},
        {1.5, {}, "expected one of \"Red\", \"Amber\", \"Green\" (or its number, 0 to 2)"},
        {true, {}, "expected one of"},
        {json(), {}, "expected one of"},
    };
    for (const Case& c : cases) {
        try {
            // "signals.json" is only the source name quoted in errors; this test writes no such
            // file.
            engine::Object* o = buildObject(world, signalWith(c.lamp), "signals.json", nullptr);
            EXPECT_EQ(c.error, nullptr) << c.lamp.dump() << ": read";
            EXPECT_EQ(o->getComponent<Signal>()->lamp, c.expected) << c.lamp.dump();
            world.discard(*o);
        } catch (const engine::ContentError& e) {
            // Stops before c.error is searched for below, as a null pointer must not reach
            // std::string::find.
            ASSERT_NE(c.error, nullptr) << c.lamp.dump() << ": " << e.what();
            const std::string msg = e.what();
            EXPECT_NE(msg.find("signals.json: object 'Crossing': field 'Signal.lamp': "), std::string::npos) << msg;
            EXPECT_NE(msg.find(c.error), std::string::npos) << msg;
        }
    }
}

TEST_F(NamedEnum, WritesNamesAndAValueWithoutANameAsItsNumber) {
    engine::Object* o = world.createObject("Crossing");
    auto*           s = o->addComponent<Signal>();
    s->lamp           = Lamp::Green;
    EXPECT_EQ(engine::describeObject(*o)["components"][0]["lamp"], "Green");
    // Lamp's underlying type is int, so 7 is a valid value of the type although no enumerator has
    // it.
    s->lamp = Lamp(7); // made in code: outside the table, never indexed with
    const json described = engine::describeObject(*o);
    EXPECT_EQ(described["components"][0]["lamp"], 7);
    EXPECT_THROW(buildObject(world, described, "copy.json", nullptr), engine::ContentError) << "reading it back is refused";
}

} // namespace named_enum_test
