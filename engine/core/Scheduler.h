#pragma once
// Runs routines and delayed calls. Waits on time sit in timer heaps ordered by due time and
// start order, so a frame in which nothing is due costs one comparison per heap.

#include "engine/core/Message.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <vector>

namespace engine {

class Component;
class World;

struct RoutineRecord : std::enable_shared_from_this<RoutineRecord> {
    Routine::Handle         root;           ///< The routine the component started.
    std::coroutine_handle<> current;        ///< Innermost suspended routine to resume.
    Component*              owner = nullptr;
    std::string             name;
    Scheduler*              scheduler = nullptr;
    WaitKind                waiting   = WaitKind::None;
    std::function<bool()>   condition;
    uint64_t                waitId  = 0;    ///< Bumped per wait; queue entries of older waits are stale.
    bool                    running = false; ///< Inside resume(): destruction must wait.
    bool                    stopped = false;
    bool                    done    = false;
    size_t                  liveIndex = 0;  ///< Position in the scheduler's list of live routines.
};

class Scheduler {
public:
    explicit Scheduler(World& world) : mWorld(world) {}
    ~Scheduler();

    std::shared_ptr<RoutineRecord> start(Component& owner, Routine routine, std::string name);
    void                           stop(const std::shared_ptr<RoutineRecord>& r);
    void                           stopAll(const Component& owner);
    void                           stopByName(const Component& owner, std::string_view name);
    int                            activeCount() const { return int(mLive.size()); }

    // Called by the waits.
    void waitSeconds(RoutineRecord& r, double due);
    void waitRealSeconds(RoutineRecord& r, double due);
    void waitList(RoutineRecord& r, WaitKind kind);

    // Delayed calls by method name.
    void invoke(Component& target, std::string method, float delay, float repeat, MessageArg arg);
    void cancelInvoke(const Component& target, std::string_view method); ///< Empty method: all.
    bool isInvoking(const Component& target, std::string_view method) const;

    // Frame phases.
    void runFixedStep();
    void runFrame();      ///< Next-frame, seconds, real seconds, conditions, then due delayed calls.
    void runEndOfFrame();

private:
    struct Timed {
        double                         due;
        uint64_t                       seq;
        std::shared_ptr<RoutineRecord> record;
        uint64_t                       waitId;
        bool operator>(const Timed& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    struct Listed {
        std::shared_ptr<RoutineRecord> record;
        uint64_t                       waitId;
    };
    struct Call {
        double          due;
        uint64_t        seq;
        Ref<Component>  target;
        std::string     method;
        float           repeat;
        MessageArg      arg;
        bool            cancelled = false;
    };
    struct CallOrder {
        bool operator()(const std::shared_ptr<Call>& a, const std::shared_ptr<Call>& b) const {
            return a->due != b->due ? a->due > b->due : a->seq > b->seq;
        }
    };
    using TimerHeap = std::priority_queue<Timed, std::vector<Timed>, std::greater<>>;

    void resume(const std::shared_ptr<RoutineRecord>& r);
    void finish(RoutineRecord& r);
    void drainTimers(TimerHeap& heap, double now);
    void drainList(std::vector<Listed>& list);

    World&                                       mWorld;
    uint64_t                                     mSeq = 0;
    TimerHeap                                    mScaled, mReal;
    std::vector<Listed>                          mNextFrame, mEndOfFrame, mFixedStep, mConditions;
    std::vector<std::shared_ptr<RoutineRecord>>  mLive;
    std::priority_queue<std::shared_ptr<Call>, std::vector<std::shared_ptr<Call>>, CallOrder> mCalls;
    std::vector<std::shared_ptr<Call>>           mPendingCalls; ///< Every live call, for cancel and lookup.
};

} // namespace engine
