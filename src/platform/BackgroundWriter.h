#pragma once
// Whole-file writes done on a thread of their own, so the caller does not wait
// for the disk.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Writes files through SaveBytesAtomically on a thread of its own, one at a
// time, in the order they were queued. A queued write that has not started yet
// is replaced in its place by a newer write of the same path, so a file never
// goes back to older content.
//
// The thread starts with the first write. A forked child starts with an empty
// queue and, on its first write, a thread of its own: the writes queued before
// the fork are the parent's.
//
// What is queued may be turned into the bytes of the file on the writer's
// thread by an encoder given to the writer (as text is encoded for a text file).
//
// A failed write is kept until the owner's thread next calls write or drain,
// which hand its path to the failure handler (on the calling thread, never on
// the writer's) and return false.
class BackgroundWriter {
  public:
    using FailureHandler = std::function<void(const std::string& path)>;
    using Encoder = std::function<std::string(const std::string& data)>;

    explicit BackgroundWriter(FailureHandler onFailure = {}, Encoder encode = {});
    // Finishes every queued write, then stops the thread.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // Queues the data (the file's bytes, or what the encoder makes them of)
    // for path and returns at once; false when an earlier write had failed
    // (reported now).
    bool write(const std::string& path, std::string data);
    // Waits until every write queued so far has finished; false when one of
    // them, or an earlier one not reported yet, failed.
    bool drain();
    // Writes queued or under way.
    std::size_t pending() const;

    // Drains every writer of the process; false when any reported a failure.
    // Called before save files are read and before the program ends.
    static bool drainAll();

  private:
    struct Job {
        std::string path;
        std::string data;
    };
    // Everything the writer's thread shares with its owner. A forked child
    // gets a fresh one: the parent's lock, signals and thread mean nothing there.
    struct Shared {
        std::mutex mutex;
        std::condition_variable wake;  // a job was queued, or the thread is to stop
        std::condition_variable idle;  // the queue ran empty
        std::deque<Job> queue;
        bool writing = false;  // a job was taken off the queue and is being written
        bool stop = false;
        std::vector<std::string> failures;
        std::thread thread;
    };

    static void run(Shared& shared, const Encoder& encode);
    // The encoded data written through SaveBytesAtomically.
    static bool writeFile(const std::string& path, const std::string& data, const Encoder& encode);
    // Hands the kept failures to the handler with the lock released; false when there were any.
    bool reportFailures(std::unique_lock<std::mutex>& lock);
    static void prepareFork();
    static void parentAfterFork();
    static void childAfterFork();

    FailureHandler onFailure_;
    Encoder encode_;
    Shared* shared_;
};
