#include "platform/BackgroundWriter.h"

#include <pthread.h>

#include <algorithm>
#include <system_error>

#include "platform/Files.h"

namespace {

// Every live writer, so the program's end and the readers of saved files can
// drain them all, and a fork can give each a fresh start in the child.
std::mutex& registryMutex() {
    static std::mutex m;
    return m;
}
std::vector<BackgroundWriter*>& registry() {
    static std::vector<BackgroundWriter*> writers;
    return writers;
}

}  // namespace

BackgroundWriter::BackgroundWriter(FailureHandler onFailure, Encoder encode)
    : onFailure_(std::move(onFailure)), encode_(std::move(encode)), shared_(new Shared) {
    static std::once_flag forkHandlers;
    std::call_once(forkHandlers, [] { pthread_atfork(prepareFork, parentAfterFork, childAfterFork); });
    std::lock_guard<std::mutex> lock(registryMutex());
    registry().push_back(this);
}

BackgroundWriter::~BackgroundWriter() {
    {
        std::lock_guard<std::mutex> lock(registryMutex());
        std::erase(registry(), this);
    }
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->stop = true;
    }
    shared_->wake.notify_all();
    // The thread finishes the queue before it stops.
    if (shared_->thread.joinable()) shared_->thread.join();
    std::unique_lock<std::mutex> lock(shared_->mutex);
    reportFailures(lock);
    lock.unlock();
    delete shared_;
}

bool BackgroundWriter::write(const std::string& path, std::string data) {
    Shared& s = *shared_;
    std::unique_lock<std::mutex> lock(s.mutex);
    const bool ok = reportFailures(lock);
    for (Job& job : s.queue) {
        if (job.path == path) {
            job.data = std::move(data);
            return ok;
        }
    }
    if (!s.thread.joinable()) {
        try {
            s.thread = std::thread(run, std::ref(s), std::cref(encode_));
        } catch (const std::system_error&) {
            // No thread to be had: the write is done here and now.
            lock.unlock();
            if (writeFile(path, data, encode_)) return ok;
            if (onFailure_) onFailure_(path);
            return false;
        }
    }
    s.queue.push_back({path, std::move(data)});
    lock.unlock();
    s.wake.notify_one();
    return ok;
}

bool BackgroundWriter::drain() {
    Shared& s = *shared_;
    std::unique_lock<std::mutex> lock(s.mutex);
    s.idle.wait(lock, [&s] { return s.queue.empty() && !s.writing; });
    return reportFailures(lock);
}

std::size_t BackgroundWriter::pending() const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->queue.size() + (shared_->writing ? 1 : 0);
}

bool BackgroundWriter::drainAll() {
    std::lock_guard<std::mutex> lock(registryMutex());
    bool ok = true;
    for (BackgroundWriter* w : registry())
        ok = w->drain() && ok;
    return ok;
}

bool BackgroundWriter::writeFile(const std::string& path, const std::string& data, const Encoder& encode) {
    return SaveBytesAtomically(path, encode ? encode(data) : data);
}

void BackgroundWriter::run(Shared& s, const Encoder& encode) {
    std::unique_lock<std::mutex> lock(s.mutex);
    for (;;) {
        s.wake.wait(lock, [&s] { return s.stop || !s.queue.empty(); });
        if (s.queue.empty()) return;  // stopping, and nothing is left to write
        Job job = std::move(s.queue.front());
        s.queue.pop_front();
        s.writing = true;
        lock.unlock();
        const bool ok = writeFile(job.path, job.data, encode);
        lock.lock();
        s.writing = false;
        if (!ok) s.failures.push_back(job.path);
        if (s.queue.empty()) s.idle.notify_all();
    }
}

bool BackgroundWriter::reportFailures(std::unique_lock<std::mutex>& lock) {
    if (shared_->failures.empty()) return true;
    std::vector<std::string> failed;
    failed.swap(shared_->failures);
    // The handler runs unlocked, so it may queue writes of its own.
    lock.unlock();
    if (onFailure_) {
        for (const auto& path : failed)
            onFailure_(path);
    }
    lock.lock();
    return false;
}

// The registry is held across a fork so the child sees a whole list. A
// writer's own lock may be held by its thread at that moment; the child never
// touches it, as each writer there starts over with fresh shared state. The
// parent's state (and its thread object, whose thread the child does not have)
// is left behind unreleased.
void BackgroundWriter::prepareFork() {
    registryMutex().lock();
}

void BackgroundWriter::parentAfterFork() {
    registryMutex().unlock();
}

void BackgroundWriter::childAfterFork() {
    for (BackgroundWriter* w : registry())
        w->shared_ = new Shared;
    registryMutex().unlock();
}
