/*
 * Keeps events in arrival order and charges messages against a byte budget, which Push takes from
 * and Pop gives back to.
 */
#include "platform/NetEventQueue.h"

namespace platform {

size_t NetEventQueue::Cost(const NetEvent& event) {
    return event.kind == NetEvent::Kind::Message ? event.bytes.size() + kMessageOverhead : 0;
}

void NetEventQueue::Push(NetEvent event) {
    const size_t cost = Cost(event);
    // held_ stays within limit_, so the subtraction cannot wrap; events of cost 0 pass even when
    // the queue is full.
    if (cost > limit_ - held_) {
        ++dropped_;
        return;
    }
    held_ += cost;
    events_.push_back(std::move(event));
}

void NetEventQueue::Pop() {
    if (events_.empty()) return;
    held_ -= Cost(events_.front());
    events_.pop_front();
}

void NetEventQueue::Clear() {
    events_.clear();
    held_ = 0;
}

uint64_t NetEventQueue::TakeDropped() {
    const uint64_t dropped = dropped_;
    dropped_ = 0;
    return dropped;
}

}  // namespace platform
