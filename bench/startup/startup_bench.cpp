// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up measure on an X display (run it under Xvfb, no window manager):
// for each program, starts it, waits until a top-level window is mapped and
// its pixel at (4, 4) is painted (no longer black), notes the time since the
// start, then kills it and takes its peak memory. Prints the median of the
// runs for each program and its ratios to each of the first two, the anchors
// (a bare window, and a window with one label in the program's face).
// Usage: speise_startup_bench RUNS BARE_WINDOW LABEL_WINDOW PROGRAM...
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kProbe = 4;
constexpr auto kGiveUp = std::chrono::seconds(20);

struct Run {
  double ms = 0;
  double peak_mb = 0;
};

// Windows come and go while they are looked at; a vanished one is just skipped.
int IgnoreXErrors(Display* /*display*/, XErrorEvent* /*error*/) { return 0; }

bool Painted(Display* display, Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) {
    return false;
  }
  XImage* image = XGetImage(display, window, kProbe, kProbe, 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  const unsigned long pixel = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  return pixel != 0;
}

// A top-level window of the child's that is mapped and painted, if any.
bool FindPainted(Display* display) {
  Window root_return = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root_return, &parent, &children, &count)) {
    return false;
  }
  bool found = false;
  for (unsigned int i = 0; i < count && !found; ++i) found = Painted(display, children[i]);
  if (children != nullptr) XFree(children);
  return found;
}

Run Measure(Display* display, const std::string& program) {
  const auto start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  Run run;
  while (!FindPainted(display)) {
    if (Clock::now() - start > kGiveUp) {
      std::fprintf(stderr, "%s: no painted window\n", program.c_str());
      std::exit(1);
    }
    usleep(200);
  }
  run.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  kill(child, SIGKILL);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  run.peak_mb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  // Let the server forget the window before the next run looks for one.
  while (FindPainted(display)) usleep(1000);
  return run;
}

std::string Name(const std::string& program) {
  return program.substr(program.find_last_of('/') + 1);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s RUNS BARE_WINDOW LABEL_WINDOW PROGRAM...\n", argv[0]);
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "no X display\n");
    return 1;
  }
  XSetErrorHandler(IgnoreXErrors);
  std::vector<std::string> programs(argv + 2, argv + argc);
  std::vector<std::vector<Run>> results(programs.size());
  // Interleaved, so a slow moment of the machine hits every program alike.
  for (int r = 0; r < runs; ++r) {
    for (std::size_t p = 0; p < programs.size(); ++p) {
      results[p].push_back(Measure(display, programs[p]));
    }
  }
  std::vector<double> median_ms;
  std::vector<double> median_mb;
  for (std::size_t p = 0; p < programs.size(); ++p) {
    std::vector<double> ms;
    std::vector<double> mb;
    for (const Run& run : results[p]) {
      ms.push_back(run.ms);
      mb.push_back(run.peak_mb);
    }
    median_ms.push_back(Median(ms));
    median_mb.push_back(Median(mb));
    std::printf("%-48s median %7.1f ms (min %6.1f, max %6.1f)  peak %6.1f MB\n",
                programs[p].c_str(), median_ms[p], *std::min_element(ms.begin(), ms.end()),
                *std::max_element(ms.begin(), ms.end()), median_mb[p]);
  }
  std::printf("\nRatios (medians):\n");
  for (std::size_t p = 1; p < programs.size(); ++p) {
    for (std::size_t anchor = 0; anchor < std::min<std::size_t>(2, p); ++anchor) {
      std::printf("%-24s / %-24s = %.2fx time, %.2fx memory\n", Name(programs[p]).c_str(),
                  Name(programs[anchor]).c_str(), median_ms[p] / median_ms[anchor],
                  median_mb[p] / median_mb[anchor]);
    }
  }
  XCloseDisplay(display);
  return 0;
}
