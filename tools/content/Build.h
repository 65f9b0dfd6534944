#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace content {

namespace fs = std::filesystem;

// What a job hands back: the bytes of each of its outputs, by path relative to the game folder.
class Outputs {
  public:
    void write(const std::string& path, std::string bytes);
    const std::map<std::string, std::string>& files() const { return files_; }

  private:
    std::map<std::string, std::string> files_;
};

// One unit of work: rebuilt when an output is missing or older than an input or the tool.
struct Job {
    std::vector<std::string> outputs;  // relative to the game folder
    std::vector<fs::path> inputs;      // absolute paths
    std::function<void(Outputs&)> make;
};

// The list of jobs for one run. Rules add jobs and claim the sources they consume so that
// the generic rules (one SVG to one PNG, copies) leave those sources alone.
class Plan {
  public:
    Plan(fs::path contentDir, fs::path gameDir);

    const fs::path& contentDir() const { return contentDir_; }
    const fs::path& gameDir() const { return gameDir_; }
    fs::path source(const std::string& relative) const { return contentDir_ / relative; }
    // Every source file, relative to the content folder with '/' separators, sorted;
    // hidden files and editor backups are left out.
    const std::vector<std::string>& sources() const { return sources_; }

    void claim(const std::string& relative) { claimed_.insert(relative); }
    bool claimed(const std::string& relative) const { return claimed_.count(relative) != 0; }

    // Limits the run to outputs under these prefixes (all when none are given).
    void restrictTo(std::vector<std::string> prefixes) { prefixes_ = std::move(prefixes); }
    bool wanted(const std::string& output) const;

    // Adds a job; one whose outputs all lie outside the run's prefixes is dropped.
    void add(Job job);
    // A problem found while planning; the run goes on and fails at the end.
    void error(const std::string& message) { errors_.push_back(message); }

    const std::vector<Job>& jobs() const { return jobs_; }
    const std::vector<std::string>& errors() const { return errors_; }

  private:
    fs::path contentDir_;
    fs::path gameDir_;
    std::vector<std::string> sources_;
    std::set<std::string> claimed_;
    std::set<std::string> outputs_;
    std::vector<Job> jobs_;
    std::vector<std::string> errors_;
    std::vector<std::string> prefixes_;
};

// Runs the jobs that are out of date against `tool` (the tool binary's own time counts as an
// input of every job). Prints one line per file written to `log`; failures go to `errors`
// and leave no partial output. Returns the number of failed jobs.
int runJobs(const Plan& plan, const fs::path& tool, std::vector<std::string>& errors);

}  // namespace content
