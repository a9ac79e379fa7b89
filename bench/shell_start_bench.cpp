// A later start of the program against a minimal Qt window on the same machine,
// each started as its own process and timed the same way, with two figures:
//
// - to mapped: from the exec of the process (the moment before posix_spawn) to
//   the X server's first MapNotify of a window of the process that is not
//   override-redirect (under a window manager the frame it puts around that
//   window), seen by this program on the root window. It holds the process's
//   loading and linking, Qt's start, everything the program does before its
//   main window's show (for the program: the data folder's checks, the tables,
//   the windows of the creation list, the first chart), and the show itself.
// - to painted: from the same exec to the line "shown" that both write under
//   ORBELUN_EXIT_WHEN_SHOWN once their window is first exposed and its paint has
//   run (ui/FirstExposure.h). It holds the above, the first layout at the
//   window's real size and the first paint (for the program: the wheel).
//
// Both windows are maximized, so both are laid out and painted at the size of
// the screen. The figures need an X display (run it under `xvfb-run -a -s
// "-screen 0 1600x1000x24"`, with or without a window manager); without one the
// programs run on the offscreen platform, where nothing is mapped, and only the
// painted figure is measured.
//
// A temporary home is made and one start of each, not timed, makes the data
// folder and warms the caches. Then the two are started in turn (the order
// alternating), `--starts N` times each (default 7); the medians, the ranges and
// the ratios of the medians are printed.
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
#include <xcb/xcb.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The X server's map notices of the root window's children, or nothing without
// a display.
class MapWatch {
public:
    MapWatch() {
        if (!std::getenv("DISPLAY")) return;
        c_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c_)) {
            xcb_disconnect(c_);
            c_ = nullptr;
            return;
        }
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c_, screen->root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(c_);
    }
    ~MapWatch() {
        if (c_) xcb_disconnect(c_);
    }
    bool active() const { return c_ != nullptr; }
    int fd() const { return c_ ? xcb_get_file_descriptor(c_) : -1; }
    // Reads the notices that came; true when one of them mapped a window that is
    // not override-redirect.
    bool Mapped() {
        bool mapped = false;
        while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
            if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                !reinterpret_cast<xcb_map_notify_event_t*>(e)->override_redirect)
                mapped = true;
            std::free(e);
        }
        return mapped;
    }
    // Forgets the notices of earlier processes.
    void Drain() {
        if (!c_) return;
        Sync();
        (void)Mapped();
    }

private:
    void Sync() { std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr)); }
    xcb_connection_t* c_ = nullptr;
};

struct Start {
    double mapped = -1;   // ms to the first map, -1 without a display
    double painted = -1;  // ms to the line "shown"
};

// One start of `program`; painted < 0 when it failed (no line within 60 s, or an
// exit code other than 0).
Start TimedStart(const char* program, MapWatch& maps) {
    Start s;
    maps.Drain();
    int out[2];
    if (::pipe(out) != 0) return s;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // Their warnings (the platform's and the like) would only hide the results.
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
        return s;
    }
    const auto since = [&begin] { return std::chrono::duration<double, std::milli>(Clock::now() - begin).count(); };
    std::string got;
    bool open = true;
    const Clock::time_point deadline = begin + std::chrono::seconds(60);
    while (Clock::now() < deadline && s.painted < 0 && open) {
        pollfd p[2] = {{out[0], POLLIN, 0}, {maps.fd(), POLLIN, 0}};
        const int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
        if (::poll(p, maps.active() ? 2 : 1, std::max(left, 1)) <= 0) break;
        if (maps.active() && (p[1].revents & POLLIN) && s.mapped < 0 && maps.Mapped()) s.mapped = since();
        if (p[0].revents & (POLLIN | POLLHUP)) {
            char buf[256];
            const ssize_t n = ::read(out[0], buf, sizeof buf);
            if (n <= 0) {
                open = false;  // the program ended without the line
                break;
            }
            got.append(buf, size_t(n));
            if (got.find("shown\n") != std::string::npos) s.painted = since();
        }
    }
    // A map notice read in the same wake-up as the line still came first.
    if (maps.active() && s.mapped < 0 && s.painted >= 0 && maps.Mapped()) s.mapped = s.painted;
    if (s.painted < 0) ::kill(pid, SIGKILL);
    // The rest of its output is drained so that it never blocks on a full pipe.
    char buf[256];
    while (::read(out[0], buf, sizeof buf) > 0) {
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) s.painted = -1;
    return s;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void PrintFigure(const char* what, const std::vector<double>& program, const std::vector<double>& minimal, int starts) {
    const double p = Median(program), m = Median(minimal);
    std::printf("%s\n", what);
    std::printf("  program:        median %7.1f ms (%.1f-%.1f) of %d starts\n", p,
                *std::min_element(program.begin(), program.end()), *std::max_element(program.begin(), program.end()),
                starts);
    std::printf("  minimal window: median %7.1f ms (%.1f-%.1f) of %d starts\n", m,
                *std::min_element(minimal.begin(), minimal.end()), *std::max_element(minimal.begin(), minimal.end()),
                starts);
    std::printf("  ratio of the medians: %.2f\n", p / m);
}

}  // namespace

int main(int argc, char** argv) {
    int starts = 7;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--starts") == 0) starts = std::max(1, std::atoi(argv[i + 1]));

    MapWatch maps;
    setenv("QT_QPA_PLATFORM", maps.active() ? "xcb" : "offscreen", 0);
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
    if (TimedStart(kProgram, maps).painted < 0 || !fs::exists(home + "/OB4/BackUp/texty.dbm") ||
        TimedStart(kMinimal, maps).painted < 0) {
        std::fprintf(stderr, "the first start failed\n");
        result = 1;
    }
    std::vector<double> programMapped, minimalMapped, programPainted, minimalPainted;
    for (int i = 0; i < starts && result == 0; ++i) {
        for (int k = 0; k < 2; ++k) {
            const bool programFirst = i % 2 == 0;
            const bool isProgram = (k == 0) == programFirst;
            const Start s = TimedStart(isProgram ? kProgram : kMinimal, maps);
            if (s.painted < 0 || (maps.active() && s.mapped < 0)) {
                std::fprintf(stderr, "a start of %s failed\n", isProgram ? "the program" : "the minimal window");
                result = 1;
                break;
            }
            (isProgram ? programMapped : minimalMapped).push_back(s.mapped);
            (isProgram ? programPainted : minimalPainted).push_back(s.painted);
        }
    }
    if (result == 0) {
        std::printf("platform: %s\n", std::getenv("QT_QPA_PLATFORM"));
        if (maps.active())
            PrintFigure("from exec to the first MapNotify of its window:", programMapped, minimalMapped, starts);
        else
            std::printf("from exec to the first MapNotify: not measured (no X display)\n");
        PrintFigure("from exec to its window first painted:", programPainted, minimalPainted, starts);
    }
    std::error_code ec;
    fs::remove_all(home, ec);
    return result;
}
