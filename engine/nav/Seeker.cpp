/*
 * Hands path requests to the batch and passes the answer to the stored callback, with pending_
 * holding the request id while an answer is awaited.
 */
#include "engine/nav/Seeker.h"

#include <algorithm>

#include "engine/nav/NavBatch.h"

namespace engine::nav {

Seeker::Seeker(NavBatch& batch) : batch_(&batch) {
    batch.seekers_.push_back(this);
}

Seeker::~Seeker() {
    if (batch_) batch_->ForgetSeeker(*this);
}

void Seeker::StartPath(Vec3 from, Vec3 to, PathCallback done) {
    callback_ = std::move(done);
    if (!batch_) {  // the batch is gone: answer now rather than never
        pending_ = 0;
        NavPath failed;
        failed.status = PathStatus::NoGraph;
        Complete(std::move(failed));
        return;
    }
    pending_ = batch_->Enqueue(*this, from, to, mask_);
}

void Seeker::Cancel() {
    pending_ = 0;
    callback_ = {};
}

void Seeker::Complete(NavPath path) {
    last_ = std::move(path);
    pending_ = 0;
    // Moved out before the call, so a request started inside the callback keeps its own new
    // callback.
    PathCallback cb = std::move(callback_);
    callback_ = {};
    if (cb) cb(last_);
}

}  // namespace engine::nav
