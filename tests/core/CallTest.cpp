/*
 * Exercises calls made by method name: delayed and repeating ones, messages sent to an object, up
 * through its parents or down its subtree, and direct calls with an argument. The first tests read
 * the counter of a Probe; the later ones use a component that writes down what it received as
 * text, so that a wrong conversion shows as well as a missing call. Delayed calls come due as the
 * world is stepped, so those tests schedule, let time pass and then look. Where log lines matter,
 * the capture is created before the call that may write them.
 */
#include "Probe.h"
#include "support/LogCapture.h"
#include "support/WorldFixture.h"

#include <sstream>

using probe::Probe;
using testing_support::LogCapture;

namespace {

class Calls : public testing_support::WorldFixture {};

TEST_F(Calls, DelayedCallRunsAfterItsTargetIsDisabled) {
    Probe* p = spawn<Probe>();
    p->invoke("Ping", 0.5f);
    EXPECT_TRUE(p->isInvoking("Ping"));
    p->setEnabled(false);
    // Goes past the 0.5 s delay, so the call is due while its component is still disabled.
    seconds(0.6f);
    EXPECT_EQ(p->count, 1);
    // A single call leaves the schedule once it has run.
    EXPECT_FALSE(p->isInvoking("Ping"));
}

TEST_F(Calls, RepeatingCallRunsAtItsRateUntilCancelled) {
    Probe* p = spawn<Probe>();
    p->invokeRepeating("Tick", 0.1f, 0.25f);
    // The fifth call would be due at 1.1 s, so the end of this second lies clear of any due time.
    seconds(1.0f); // 0.1, 0.35, 0.6, 0.85
    EXPECT_EQ(p->count, 4);
    p->cancelInvoke("Tick");
    // Uncancelled, the call would run at 1.1, 1.35, 1.6 and 1.85 s, so a count still at 4 shows
    // that the cancelling worked.
    seconds(1.0f);
    EXPECT_EQ(p->count, 4);
    EXPECT_FALSE(p->isInvoking());
}

TEST_F(Calls, DelayedCallOnADestroyedTargetIsDropped) {
    Probe* p = spawn<Probe>();
    p->invoke("Ping", 0.2f);
    world.destroy(p->object());
    seconds(0.5f); // nothing to call: must not crash
    // Asks the world by name, because `p` must not be read once its object has been destroyed.
    EXPECT_EQ(world.find("Object"), nullptr);
}

TEST_F(Calls, MessagesReachDisabledComponentsAndNeedNoReceiver) {
    Probe* a = spawn<Probe>("A");
    // A second component that does not take "Add", so the result of 1 below counts receivers, not
    // components.
    a->object().addComponent<probe::Quiet>();
    a->setEnabled(false);
    LogCapture log;
    EXPECT_EQ(a->object().sendMessage("Add", 3), 1);
    EXPECT_EQ(a->count, 3);
    EXPECT_EQ(a->object().sendMessage("NobodyHasThis"), 0);
    EXPECT_TRUE(log.lines().empty()) << "a message nobody takes is no error";
}

TEST_F(Calls, BroadcastReachesTheActiveSubtreeOnly) {
    Probe* root   = spawn<Probe>("Root");
    Probe* child  = spawn<Probe>("Child", &root->transform());
    Probe* hidden = spawn<Probe>("Hidden", &child->transform());
    hidden->object().setActive(false);
    // Reaches root and child; the inactive object below them is passed over.
    EXPECT_EQ(root->object().broadcastMessage("Add", 2.0f), 2);
    EXPECT_EQ(root->count, 2);
    EXPECT_EQ(child->count, 2);
    EXPECT_EQ(hidden->count, 0);
    // Sending upwards does not pass over the inactive starting object: it woke when spawned,
    // before it was deactivated, so it counts along with its child and root ancestors, making 3.
    EXPECT_EQ(hidden->object().sendMessageUpwards("Ping"), 3);
}

TEST_F(Calls, OnlyComponentsThatWokeHearMessages) {
    struct Case {
        const char* name;
        int (*send)(engine::World& world); ///< Builds the case and sends; returns how many received.
        int expected;
    };
    // The order of the steps decides each case. A component added while its object is inactive has
    // not woken and hears nothing until the object is activated; one that woke first goes on
    // hearing messages after its object is deactivated or it is disabled itself. The lambdas
    // capture nothing, as they must to convert to the plain function pointer in Case.
    const Case cases[] = {
        {"inactive object never activated",
         [](engine::World& w) {
             engine::Object* o = w.createObject("Sleeper");
             o->setActive(false);
             o->addComponent<Probe>();
             return o->sendMessage("Ping");
         },
         0},
        {"upwards from a child under an inactive parent",
         [](engine::World& w) {
             engine::Object* parent = w.createObject("Parent");
             parent->addComponent<Probe>();
             parent->setActive(false);
             engine::Object* child = w.createObject("Child", &parent->transform());
             child->addComponent<Probe>();
             return child->sendMessageUpwards("Ping");
         },
         1}, // the parent woke before it was deactivated; the child never did
        {"woke, then deactivated",
         [](engine::World& w) {
             engine::Object* o = w.createObject("Napper");
             o->addComponent<Probe>();
             o->setActive(false);
             return o->sendMessage("Ping");
         },
         1},
        {"woke, then disabled",
         [](engine::World& w) {
             engine::Object* o = w.createObject("Off");
             o->addComponent<Probe>()->setEnabled(false);
             return o->sendMessage("Ping");
         },
         1},
        {"never activated, then activated",
         [](engine::World& w) {
             engine::Object* o = w.createObject("Late");
             o->setActive(false);
             o->addComponent<Probe>();
             o->setActive(true);
             return o->sendMessage("Ping");
         },
         1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.send(world), c.expected) << c.name;
        // Clears the objects of this case so that the next one starts without them.
        world.destroyScene();
    }
}

// Takes one argument of each kind a call by name can carry, and writes down what it got.
class Receiver : public engine::Component {
    BOCAGE_COMPONENT(Receiver)
public:
    std::vector<std::string> got;

    void Count(int n) { got.push_back(std::to_string(n)); }
    void Scale(float f) {
        // A stream writes 0.5 as "0.5" and 2 as "2", the forms the table below expects;
        // std::to_string would give "0.500000".
        std::ostringstream s;
        s << f;
        got.push_back(s.str());
    }
    // The quotes show that the value arrived as a text and make an empty one visible.
    void Rename(std::string s) { got.push_back("'" + s + "'"); }
    void Flag(bool b) { got.push_back(b ? "true" : "false"); }
    // Null is a legitimate argument here: it is what arrives when the object was destroyed while
    // the call was waiting.
    void Meet(engine::Object* o) { got.push_back(o ? o->name() : "null"); }
    void Greet(Probe* p) { got.push_back(p ? p->label : "null"); }
    engine::Routine Run() {
        got.push_back("run");
        // Makes the function a coroutine, which its Routine return type needs. The entry above is
        // written when the body runs, not when the routine is merely created.
        co_return;
    }
};
// Calls by name find what is listed here, so a new method must be added to the list as well as to
// the class.
BOCAGE_REGISTER(Receiver, engine::Component) {
    t.method("Count", &Receiver::Count);
    t.method("Scale", &Receiver::Scale);
    t.method("Rename", &Receiver::Rename);
    t.method("Flag", &Receiver::Flag);
    t.method("Meet", &Receiver::Meet);
    t.method("Greet", &Receiver::Greet);
    // Registered like the plain methods, yet startRoutine accepts this one and refuses "Count",
    // which does not return a Routine.
    t.method("Run", &Receiver::Run);
}

class CallsByName : public testing_support::WorldFixture {
protected:
    Receiver* receiver = spawn<Receiver>("Host");
    Probe*    friendly = spawn<Probe>("Friend");
    // Must stay declared before `quiet`, whose initialiser uses it; members are initialised in the
    // order of their declaration.
    engine::Object* stranger = world.createObject("Stranger"); ///< Has no Probe.
    probe::Quiet*   quiet    = stranger->addComponent<probe::Quiet>();

    void SetUp() override { friendly->label = "pal"; }
};

TEST_F(CallsByName, ANameTheComponentDoesNotRegisterIsAnError) {
    struct Case {
        const char* name;
        void (*call)(Receiver& r);
        const char* expected;
    };
    const Case cases[] = {
        {"invoke", [](Receiver& r) { r.invoke("Nope", 0.1f); }, "no method 'Nope' to invoke"},
        {"invokeRepeating", [](Receiver& r) { r.invokeRepeating("Nope", 0.1f, 0.1f); }, "no method 'Nope' to invoke"},
        {"startRoutine", [](Receiver& r) { r.startRoutine("Nope"); }, "no routine 'Nope' to start"},
        {"startRoutine of a plain method", [](Receiver& r) { r.startRoutine("Count", 1); },
         "no routine 'Count' to start (it is a method, not a routine)"},
        {"Call", [](Receiver& r) { EXPECT_FALSE(r.call("Nope")); }, "no method 'Nope' to call"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the count of one line below covers this case alone.
        LogCapture log;
        c.call(*receiver);
        // Lasts well beyond the 0.1 s delays, so a bad name that had been scheduled anyway would
        // report again and break the count of one.
        seconds(0.5f);
        ASSERT_EQ(log.lines().size(), 1u) << c.name;
        EXPECT_EQ(log.lines()[0].level, engine::log::Level::Error) << c.name;
        // Position 0 means that the line begins with the component and the path of its object.
        EXPECT_EQ(log.lines()[0].text.find("Receiver on '/Host': "), 0u) << c.name << ": " << log.lines()[0].text;
        EXPECT_NE(log.lines()[0].text.find(c.expected), std::string::npos) << c.name << ": " << log.lines()[0].text;
        EXPECT_FALSE(receiver->isInvoking()) << c.name << ": nothing is left scheduled";
        EXPECT_TRUE(receiver->got.empty()) << c.name;
    }
}

TEST_F(CallsByName, TheArgumentMustFitTheParameter) {
    struct Case {
        const char*        method;
        engine::MessageArg arg;
        const char*        got;   ///< What the method wrote down; null: not called.
        const char*        error; ///< Part of the error when it was not called.
    };
    // Numbers convert among themselves, with fractions cut off: 2.75 arrives as 2 and true as 1.
    // Objects and components convert too: Meet given a component gets its object, and Greet given
    // an object gets its Probe. An object without a Probe still leads to a call, with null, while
    // a component of another type is refused. Empty braces stand for no argument.
    const Case cases[] = {
        {"Count", 3, "3", nullptr},
        {"Count", 2.75f, "2", nullptr},
        {"Count", true, "1", nullptr},
        {"Count", "three", nullptr, "method 'Count' takes a number, not a text"},
        {"Count", {}, nullptr, "method 'Count' takes a number, not no argument"},
        {"Scale", 0.5f, "0.5", nullptr},
        {"Scale", 2, "2", nullptr},
        {"Scale", "fast", nullptr, "method 'Scale' takes a number, not a text"},
        {"Rename", "Bob", "'Bob'", nullptr},
        {"Rename", 5, nullptr, "method 'Rename' takes a text, not a whole number"},
        {"Flag", 0, "false", nullptr},
        {"Flag", "yes", nullptr, "method 'Flag' takes true/false, not a text"},
        {"Meet", world.find("Friend"), "Friend", nullptr},
        {"Meet", quiet, "Stranger", nullptr},
        {"Meet", 1.0f, nullptr, "method 'Meet' takes an object, not a number"},
        {"Greet", friendly, "pal", nullptr},
        {"Greet", world.find("Friend"), "pal", nullptr},
        {"Greet", stranger, "null", nullptr},
        {"Greet", quiet, nullptr, "method 'Greet' takes a Probe (or its object), not a component"},
        {"Run", "ignored", "run", nullptr},
    };
    for (const Case& c : cases)
        for (bool byMessage : {false, true}) {
            const std::string where = std::string(c.method) + " given " + std::string(c.arg.kind()) +
                                      (byMessage ? " by message" : " by Call");
            LogCapture log;
            receiver->got.clear();
            // A message returns how many components took it, a direct call whether it ran. The
            // fixture puts one Receiver on the host, so a count of 1 means the same as true.
            const bool called = byMessage ? receiver->object().sendMessage(c.method, c.arg) == 1 : receiver->call(c.method, c.arg);
            EXPECT_EQ(called, c.got != nullptr) << where;
            if (c.got) {
                // Comparing with a list of one entry also shows that the method ran once, not
                // twice.
                EXPECT_EQ(receiver->got, std::vector<std::string>{c.got}) << where;
                EXPECT_TRUE(log.lines().empty()) << where;
            } else {
                EXPECT_TRUE(receiver->got.empty()) << where << ": called with a default value";
                ASSERT_EQ(log.lines().size(), 1u) << where;
                EXPECT_NE(log.lines()[0].text.find(std::string("Receiver on '/Host': ") + c.error), std::string::npos)
                    << where << ": " << log.lines()[0].text;
            }
        }
}

TEST_F(CallsByName, AnObjectOrComponentDestroyedBeforeADelayedCallArrivesAsNull) {
    engine::Object* doomed = world.createObject("Doomed");
    Probe*          inside = doomed->addComponent<Probe>();
    receiver->invoke("Meet", 0.5f, doomed);
    receiver->invoke("Greet", 0.5f, inside);
    receiver->invoke("Greet", 0.5f, friendly);
    // Lets a frame pass with both arguments still alive, so they are destroyed while the calls are
    // already waiting.
    frame();
    world.destroy(*doomed);
    seconds(0.6f);
    // A destroyed argument does not cancel the call, unlike a destroyed target, whose call is
    // dropped. The three calls share one due time, so the list also shows that they ran in the
    // order they were scheduled.
    EXPECT_EQ(receiver->got, (std::vector<std::string>{"null", "null", "pal"}));
}

} // namespace
