// Starts a program on the X display and reports, once its first top-level window is shown
// and drawn on, the time since the start in milliseconds and the program's resident memory
// in kB at that moment; then ends the program.
//
//   start_watch PROGRAM [ARG...]      prints "MS KB"
//   start_watch --probe               succeeds once the display answers
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>

extern char** environ;

namespace {

long ResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: start_watch PROGRAM [ARG...] | start_watch --probe\n");
    return 2;
  }
  xcb_connection_t* x = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(x)) {
    if (std::strcmp(argv[1], "--probe") != 0) std::fprintf(stderr, "start_watch: cannot open the display\n");
    return 2;
  }
  if (std::strcmp(argv[1], "--probe") == 0) return 0;
  const xcb_query_extension_reply_t* damage = xcb_get_extension_data(x, &xcb_damage_id);
  if (damage == nullptr || !damage->present) {
    std::fprintf(stderr, "start_watch: the display has no DAMAGE extension\n");
    return 2;
  }
  free(xcb_damage_query_version_reply(x, xcb_damage_query_version(x, 1, 1), nullptr));
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
  free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));

  const auto start = std::chrono::steady_clock::now();
  // The program's own output would mix with the figures.
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[1], &quiet, nullptr, argv + 1, environ) != 0) {
    std::fprintf(stderr, "start_watch: cannot start %s\n", argv[1]);
    return 2;
  }

  // Watch every new top-level window from its creation, so no drawing after its mapping
  // can slip by before the watch is set.
  std::set<xcb_window_t> mapped;
  int result = 1;
  pollfd display{xcb_get_file_descriptor(x), POLLIN, 0};
  while (pid != 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      std::fprintf(stderr, "start_watch: %s ended before showing a window\n", argv[1]);
      pid = 0;
      break;
    }
    xcb_generic_event_t* event = xcb_poll_for_event(x);
    if (event == nullptr) {
      if (xcb_connection_has_error(x)) break;
      poll(&display, 1, 20);
      continue;
    }
    const uint8_t type = event->response_type & 0x7F;
    if (type == XCB_CREATE_NOTIFY) {
      auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
      xcb_damage_create(x, xcb_generate_id(x), created->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
      xcb_flush(x);
    } else if (type == XCB_MAP_NOTIFY) {
      mapped.insert(reinterpret_cast<xcb_map_notify_event_t*>(event)->window);
    } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY) {
      auto* drawn = reinterpret_cast<xcb_damage_notify_event_t*>(event);
      if (mapped.count(drawn->drawable) != 0) {
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::printf("%.1f %ld\n", ms, ResidentKb(pid));
        free(event);
        result = 0;
        break;
      }
    }
    free(event);
  }
  if (pid != 0) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
  xcb_disconnect(x);
  return result;
}
