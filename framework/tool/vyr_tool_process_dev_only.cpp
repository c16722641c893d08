// VyrTool::ProcessCommand: starts another program. Developer builds only:
// this file joins the framework's test-support library (CMakeLists.txt:
// sources ending in _dev_only.cpp), so the game binary never holds a way to
// start programs, and a call from game code fails to link.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/sched/routine.h"
#include "engine/sched/scheduler.h"
#include "framework/tool/vyr_tool.h"

extern char** environ;

namespace VyrGame {

void VyrTool::ProcessCommand(const std::string& command, const std::string& argument) {
    ProcessCommand(command, argument, "", true, nullptr);
}

void VyrTool::ProcessCommand(const std::string& command, const std::string& argument, bool isWaitForExit) {
    ProcessCommand(command, argument, "", isWaitForExit, nullptr);
}

void VyrTool::ProcessCommand(const std::string& command, const std::string& argument, bool isWaitForExit,
                             ExitAction onExitAction) {
    ProcessCommand(command, argument, "", isWaitForExit, std::move(onExitAction));
}

namespace {

std::vector<std::string> SplitArguments(const std::string& argument) {
    std::vector<std::string> out;
    std::string current;
    for (char c : argument) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            if (!current.empty()) out.push_back(std::move(current));
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) out.push_back(std::move(current));
    return out;
}

int ExitCodeOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

// Reaps the child from the main thread, one poll per frame, then runs the
// exit handler there (so the handler may touch game state).
engine::Routine WatchExit(pid_t pid, VyrTool::ExitAction onExit) {
    auto status = std::make_shared<int>(0);
    auto polled = [pid, status] {
        const pid_t r = waitpid(pid, status.get(), WNOHANG);
        return r == pid || (r < 0 && errno != EINTR);
    };
    co_await engine::WaitUntil(polled);
    if (onExit) onExit(ExitCodeOf(*status));
}

}  // namespace

void VyrTool::ProcessCommand(const std::string& command, const std::string& argument,
                             const std::string& workingDirectory, bool waitForExit, ExitAction onExitAction) {
    engine::Log::Info("执行任务命令行：command ===> " + command + " | argument ===> " + argument);
    // The program is started directly with an argument vector: no shell ever
    // sees the text, so quotes, ";" or "$(...)" in it are plain characters.
    std::vector<std::string> args = SplitArguments(argument);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(command.c_str()));
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!workingDirectory.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.c_str());
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, command.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        engine::Log::Error("ProcessCommand: cannot start " + command + ": " + std::strerror(rc));
        return;
    }
    if (onExitAction || !waitForExit) {
        engine::Scheduler::Current().StartRoutine(WatchExit(pid, std::move(onExitAction)), nullptr);
        return;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace VyrGame
