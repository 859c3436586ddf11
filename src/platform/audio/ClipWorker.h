// A background thread that renders deferred clips ahead of their first play, so a device that
// plays aloud never makes the game thread wait for a synthesised sound. A clip asked for by a voice
// that is starting goes ahead of those only expected to play. Depends on the clip only.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/audio/AudioClip.h"

namespace mischief {

class ClipWorker {
  public:
    ClipWorker();
    // Finishes the clip being rendered and drops the rest of the queue.
    ~ClipWorker();
    ClipWorker(const ClipWorker&) = delete;
    ClipWorker& operator=(const ClipWorker&) = delete;

    // Queues `clip` unless it is ready; `urgent` puts it first (a voice is waiting for it).
    void renderAhead(std::shared_ptr<const AudioClip> clip, bool urgent = false);

  private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<const AudioClip>> queue_;
    bool stopping_ = false;
    std::thread thread_;  // last: starts once the members above exist
};

}  // namespace mischief
