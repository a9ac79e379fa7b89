// A later start of the program against a minimal Qt window on the same machine:
// each started as its own process on the offscreen platform, timed from the start
// of the process to its window first exposed and painted (the line "shown" that
// both write under ORBELUN_EXIT_WHEN_SHOWN; then they end by themselves).
//
// A temporary home is made and one start of each, not timed, makes the data
// folder and warms the caches. Then the two are started in turn (the order
// alternating), `--starts N` times each (default 7); the medians and their ratio
// are printed.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Milliseconds from the start of `program` to its line "shown"; a negative value
// when it failed (no line within 60 s, or an exit code other than 0).
double TimedStart(const char* program) {
    int out[2];
    if (::pipe(out) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // Their warnings (the offscreen platform's and the like) would only hide the results.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    char* argv[] = {const_cast<char*>(program), nullptr};
    pid_t pid = 0;
    const Clock::time_point begin = Clock::now();
    const int rc = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (rc != 0) {
        ::close(out[0]);
        return -1;
    }
    std::string got;
    double ms = -1;
    const Clock::time_point deadline = begin + std::chrono::seconds(60);
    while (Clock::now() < deadline) {
        pollfd p{out[0], POLLIN, 0};
        const int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
        if (::poll(&p, 1, std::max(left, 1)) <= 0) break;
        char buf[256];
        const ssize_t n = ::read(out[0], buf, sizeof buf);
        if (n <= 0) break;  // the program ended without the line
        got.append(buf, size_t(n));
        if (got.find("shown\n") != std::string::npos) {
            ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
            break;
        }
    }
    if (ms < 0) ::kill(pid, SIGKILL);
    // The rest of its output is drained so that it never blocks on a full pipe.
    char buf[256];
    while (::read(out[0], buf, sizeof buf) > 0) {
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return ms;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    int starts = 7;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--starts") == 0) starts = std::max(1, std::atoi(argv[i + 1]));

    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("ORBELUN_LOOPBACK_ONLY", "1", 1);  // no service beyond this machine
    setenv("ORBELUN_EXIT_WHEN_SHOWN", "1", 1);
    setenv("ORBELUN_SEED_DIR", ORBELUN_SEED_DIR, 0);
    std::string home = (fs::temp_directory_path() / "orbelun-start-bench-XXXXXX").string();
    if (!::mkdtemp(home.data())) return 1;
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);

    const char* const kProgram = ORBELUN_BINARY;
    const char* const kMinimal = MINIMAL_WINDOW_BINARY;
    int result = 0;
    // The first start makes the data folder; both warm the caches.
    if (TimedStart(kProgram) < 0 || !fs::exists(home + "/OB4/BackUp/texty.dbm") || TimedStart(kMinimal) < 0) {
        std::fprintf(stderr, "the first start failed\n");
        result = 1;
    }
    std::vector<double> program, minimal;
    for (int i = 0; i < starts && result == 0; ++i) {
        for (int k = 0; k < 2; ++k) {
            const bool programFirst = i % 2 == 0;
            const bool isProgram = (k == 0) == programFirst;
            const double ms = TimedStart(isProgram ? kProgram : kMinimal);
            if (ms < 0) {
                std::fprintf(stderr, "a start of %s failed\n", isProgram ? "the program" : "the minimal window");
                result = 1;
                break;
            }
            (isProgram ? program : minimal).push_back(ms);
        }
    }
    if (result == 0) {
        const double p = Median(program), m = Median(minimal);
        std::printf("later start of the program: median %.1f ms of %d starts\n", p, starts);
        std::printf("minimal Qt window:          median %.1f ms of %d starts\n", m, starts);
        std::printf("ratio: %.2f\n", p / m);
    }
    std::error_code ec;
    fs::remove_all(home, ec);
    return result;
}
