/*
 * Collects a run's jobs and runs the stale ones. Plan scans the content folder once when built;
 * rules then add jobs, each with declared outputs, inputs and a make function, and Plan drops jobs
 * outside the run's prefixes and records outputs claimed twice. runJobs compares each job's file
 * times, calls make into a fresh Outputs, checks that exactly the declared files came back, and
 * commits them to the game folder through temporary files and renames.
 */
#include "Build.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "ContentError.h"

namespace content {

// A second write to the same path replaces the earlier bytes, so a job hands back at most one file
// per path.
void Outputs::write(const std::string& path, std::string bytes) {
    files_[path] = std::move(bytes);
}

Plan::Plan(fs::path contentDir, fs::path gameDir)
    : contentDir_(std::move(contentDir)), gameDir_(std::move(gameDir)) {
    if (!fs::is_directory(contentDir_)) throw ContentError(contentDir_.string(), "no such content folder");
    for (auto it = fs::recursive_directory_iterator(contentDir_); it != fs::recursive_directory_iterator();
         ++it) {
        const std::string name = it->path().filename().string();
        // For a hidden or backup folder, recursion is also disabled, so nothing beneath it is
        // listed.
        if (name.empty() || name[0] == '.' || name.back() == '~') {
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file()) sources_.push_back(fs::relative(it->path(), contentDir_).generic_string());
    }
    // Sorting makes the order in which rules see sources independent of the directory listing
    // order.
    std::sort(sources_.begin(), sources_.end());
}

bool Plan::wanted(const std::string& output) const {
    if (prefixes_.empty()) return true;
    // A prefix matches by plain string comparison, so "gfx/gui" also matches "gfx/gui_old/a.png".
    for (const std::string& prefix : prefixes_)
        if (output.compare(0, prefix.size(), prefix) == 0) return true;
    return false;
}

void Plan::add(Job job) {
    // One wanted output keeps the whole job, and its other outputs are made as well.
    bool any = false;
    for (const std::string& output : job.outputs)
        any = any || wanted(output);
    if (!any) return;
    for (const std::string& output : job.outputs) {
        // insert returns false for an output an earlier job already declared; this job is then
        // dropped and the run fails at the end.
        if (!outputs_.insert(output).second) {
            error(output + ": made by two rules");
            return;
        }
    }
    jobs_.push_back(std::move(job));
}

namespace {

bool upToDate(const Job& job, const fs::path& gameDir, fs::file_time_type toolTime) {
    std::error_code ec;
    // Starting at the maximum, the loop leaves the oldest output; a missing output returns false
    // at once, so the job reruns.
    fs::file_time_type oldestOutput = fs::file_time_type::max();
    for (const std::string& output : job.outputs) {
        const auto t = fs::last_write_time(gameDir / output, ec);
        if (ec) return false;
        oldestOutput = std::min(oldestOutput, t);
    }
    fs::file_time_type newestInput = toolTime;
    for (const fs::path& input : job.inputs) {
        const auto t = fs::last_write_time(input, ec);
        if (ec) return false;  // let the job itself report the missing input
        newestInput = std::max(newestInput, t);
    }
    // Example: outputs written at 10 and 12, inputs at 8 and 11, tool at 5: oldest output 10 is
    // below newest input 11, so the job reruns.
    return oldestOutput >= newestInput;
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing before the check catches a failed final flush as well as a failed open or write.
    out.close();
    if (!out) throw ContentError(path.string(), "cannot be written");
}

// Writes every output to a temporary file beside it, then renames them all into place.
void commit(const Outputs& made, const fs::path& gameDir) {
    // The process id in the suffix keeps the temporary names of two runs at the same time apart.
    const std::string suffix = ".tmp" + std::to_string(::getpid());
    std::vector<fs::path> temporary;
    size_t renamed = 0;
    try {
        // Every file is written before any rename, so a failure while writing leaves each target
        // as it was.
        for (const auto& [relative, bytes] : made.files()) {
            const fs::path target = gameDir / relative;
            fs::create_directories(target.parent_path());
            temporary.push_back(fs::path(target.string() + suffix));
            writeFile(temporary.back(), bytes);
        }
        for (const auto& [relative, bytes] : made.files()) {
            // Both loops walk the same map in the same order, so temporary[renamed] is the file
            // written for this relative path.
            fs::rename(temporary[renamed], gameDir / relative);
            ++renamed;
            std::printf("merrow-content: %s\n", relative.c_str());
        }
    } catch (...) {
        std::error_code ec;
        // Only temporaries not yet renamed are removed; errors go into ec so the cleanup cannot
        // throw over the exception being rethrown.
        for (size_t i = renamed; i < temporary.size(); ++i)
            fs::remove(temporary[i], ec);
        std::fflush(stdout);
        throw;
    }
    std::fflush(stdout);
}

}  // namespace

int runJobs(const Plan& plan, const fs::path& tool, std::vector<std::string>& errors) {
    std::error_code ec;
    const fs::file_time_type toolTime = fs::last_write_time(tool, ec);
    int failed = 0;
    for (const Job& job : plan.jobs()) {
        // If the tool's time could not be read, the maximum time is passed, so a job counts as up
        // to date only if its oldest output has that same time.
        if (upToDate(job, plan.gameDir(), ec ? fs::file_time_type::max() : toolTime)) continue;
        try {
            Outputs made;
            job.make(made);
            for (const std::string& output : job.outputs)
                if (!made.files().count(output)) throw std::logic_error("the rule did not make " + output);
            // With every declared name already found above, a larger map can only mean extra
            // files.
            if (made.files().size() != job.outputs.size())
                throw std::logic_error("the rule made files it did not declare");
            // A failed commit throws into the handlers below and counts as one failed job; the
            // remaining jobs still run.
            commit(made, plan.gameDir());
        } catch (const ContentError& e) {
            errors.push_back(e.what());
            ++failed;
        } catch (const std::exception& e) {
            // Not about a source (a full disk, an encoder failure): name what was being made.
            errors.push_back(job.outputs.front() + ": " + e.what());
            ++failed;
        }
    }
    return failed;
}

}  // namespace content
