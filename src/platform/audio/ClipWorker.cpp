// The clip worker: one thread, a queue of clips, each rendered through AudioClip::samples() (which
// makes a clip once whoever asks first, so the game thread and the worker never render it twice).
#include "platform/audio/ClipWorker.h"

namespace mischief {

ClipWorker::ClipWorker() : thread_([this] { run(); }) {}

ClipWorker::~ClipWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_one();
    thread_.join();
}

void ClipWorker::renderAhead(std::shared_ptr<const AudioClip> clip, bool urgent) {
    if (!clip || clip->ready()) return;
    {
        std::lock_guard lock(mutex_);
        if (urgent)
            queue_.push_front(std::move(clip));
        else
            queue_.push_back(std::move(clip));
    }
    wake_.notify_one();
}

void ClipWorker::run() {
    for (;;) {
        std::shared_ptr<const AudioClip> clip;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            clip = std::move(queue_.front());
            queue_.pop_front();
        }
        clip->samples();  // a clip queued twice, or already made, costs nothing here
    }
}

}  // namespace mischief
