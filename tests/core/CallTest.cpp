/*
 * Tests calls scheduled by method name, and messages sent to an object, its subtree or its
 * ancestors. Scheduled calls need the world stepped past their delay before the probe's count is
 * read, while messages are checked straight after sending, with no step between.
 */
#include "Probe.h"
#include "support/WorldFixture.h"

using probe::Probe;

namespace {

class Calls : public testing_support::WorldFixture {};

TEST_F(Calls, DelayedCallRunsAfterItsTargetIsDisabled) {
    Probe* p = spawn<Probe>();
    p->Invoke("Ping", 0.5f);
    EXPECT_TRUE(p->IsInvoking("Ping"));
    p->setEnabled(false);
    seconds(0.6f);
    EXPECT_EQ(p->count, 1);
    EXPECT_FALSE(p->IsInvoking("Ping"));
}

TEST_F(Calls, RepeatingCallRunsAtItsRateUntilCancelled) {
    Probe* p = spawn<Probe>();
    p->InvokeRepeating("Tick", 0.1f, 0.25f);
    seconds(1.0f); // 0.1, 0.35, 0.6, 0.85
    // The fifth call would fall due at 1.1 s, after this second has ended.
    EXPECT_EQ(p->count, 4);
    p->CancelInvoke("Tick");
    seconds(1.0f);
    EXPECT_EQ(p->count, 4);
    EXPECT_FALSE(p->IsInvoking());
}

TEST_F(Calls, DelayedCallOnADestroyedTargetIsDropped) {
    Probe* p = spawn<Probe>();
    p->Invoke("Ping", 0.2f);
    world.destroy(p->object());
    seconds(0.5f); // nothing to call: must not crash
    EXPECT_EQ(world.find("Object"), nullptr);
}

TEST_F(Calls, MessagesReachDisabledComponentsAndNeedNoReceiver) {
    Probe* a = spawn<Probe>("A");
    a->object().addComponent<probe::Quiet>();
    a->setEnabled(false);
    // The result counts receivers: the disabled probe answers, and Quiet on the same object adds
    // nothing.
    EXPECT_EQ(a->object().sendMessage("Add", 3), 1);
    EXPECT_EQ(a->count, 3);
    EXPECT_EQ(a->object().sendMessage("NobodyHasThis"), 0);
}

TEST_F(Calls, BroadcastReachesTheActiveSubtreeOnly) {
    Probe* root   = spawn<Probe>("Root");
    Probe* child  = spawn<Probe>("Child", &root->transform());
    Probe* hidden = spawn<Probe>("Hidden", &child->transform());
    hidden->object().setActive(false);
    EXPECT_EQ(root->object().broadcastMessage("Add", 2.0f), 2);
    EXPECT_EQ(root->count, 2);
    EXPECT_EQ(child->count, 2);
    EXPECT_EQ(hidden->count, 0);
    // Unlike the broadcast, this reaches the inactive sender too: Hidden, Child and Root make 3.
    EXPECT_EQ(hidden->object().sendMessageUpwards("Ping"), 3);
}

} // namespace
