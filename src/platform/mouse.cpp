#include "platform/mouse.h"

namespace qv {

void MouseQueue::push(const MouseEvent& event) {
    if (count_ == capacity) {
        // Moves are the only events worth losing: overwrite the newest one if it is a move.
        if (event.kind == MouseEvent::Kind::move) return;
        MouseEvent& newest = events_[(head_ + count_ - 1) % capacity];
        if (newest.kind != MouseEvent::Kind::move) return;
        newest = event;
        return;
    }
    events_[(head_ + count_) % capacity] = event;
    ++count_;
}

bool MouseQueue::nextMouseEvent(MouseEvent& event) {
    if (count_ == 0) return false;
    event = events_[head_];
    head_ = (head_ + 1) % capacity;
    --count_;
    return true;
}

}  // namespace qv
