#pragma once
// One launch of a walkthrough in a process of its own.
//
// The runner's process never starts the game: at each `launch` and
// `restart` it forks, and the child starts the game and plays the script on
// from there, so every launch begins with nothing but the program and the
// data folder (no section, table, text or other single instance of an
// earlier launch survives). The child reports back through a pipe, in
// records the parent reads in order:
//
//   'L' level, text, context   a log line (already printed and filed by the
//                              child; the parent hands it to its sinks only)
//   'P' name, argument text    a post on the program-wide event centre
//   'C'                        a checkpoint
//   'E' how, index, failure, frames   the end of the launch: "next" (the
//                              child reached the launch or restart that is
//                              command number `index`), "end" (the script
//                              ended) or "fail" (with the failure message);
//                              frames: the frames its game ran.
//
// A child that dies without an 'E' record (a crash, a kill) is a failure
// of the launch, reported with how it ended. The child is killed when the
// parent dies, so a runner stopped by a time-out leaves no game behind.

#include <sys/types.h>

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Brinmor4::walk {

class LaunchProcess {
  public:
    struct Record {
        char kind = 0;
        std::vector<std::string> fields;
    };
    enum class Side { Parent, Child, Failed };

    LaunchProcess() = default;
    ~LaunchProcess();
    LaunchProcess(const LaunchProcess&) = delete;
    LaunchProcess& operator=(const LaunchProcess&) = delete;

    // Forks with a pipe from the child to the parent. Failed: `error` says
    // why and there is no child.
    Side Fork(std::string& error);

    // Child: sends one record (safe from any thread; a lost parent ends the
    // child through the death signal, so a failed write is ignored).
    void Send(char kind, const std::vector<std::string_view>& fields);
    // Child: flushes the standard streams and ends the process with `code`
    // at once (no exit handlers: they belong to the parent's copy).
    [[noreturn]] void Exit(int code);

    // Parent: the next record; false at the end of the stream.
    bool Receive(Record& out);
    // Parent: reaps the child; "" when it exited with 0, else how it ended
    // ("exit code 3", "signal 11").
    std::string Wait();

  private:
    pid_t pid_ = -1;
    int readFd_ = -1;
    int writeFd_ = -1;
    std::mutex sendMutex_;
};

}  // namespace Brinmor4::walk
