#pragma once
// Records every event of the event log while it lives, for fixtures that check what a run
// reported.

#include "engine/core/EventLog.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace testing_support {

class EventRecorder {
public:
    EventRecorder() : mListener(engine::events::addListener([this](const nlohmann::json& e) { events.push_back(e); })) {}
    ~EventRecorder() { engine::events::removeListener(mListener); }
    EventRecorder(const EventRecorder&)            = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    /// The recorded events of one type, in order.
    std::vector<nlohmann::json> eventsOf(const std::string& type) const {
        std::vector<nlohmann::json> out;
        for (const auto& e : events)
            if (e.value("type", std::string()) == type) out.push_back(e);
        return out;
    }

    std::vector<nlohmann::json> events; ///< Every event since the recorder was made, in order.

private:
    int mListener;
};

} // namespace testing_support
