#include "runner_progress.h"

#if defined(_WIN32)
#include <io.h>
#include <windows.h>
#else
#include <sys/ioctl.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdio>

namespace runner {

namespace {

constexpr int kBarWidth = 24;

#if defined(_WIN32)
int TerminalWidth() {
  CONSOLE_SCREEN_BUFFER_INFO info {};
  if (GetConsoleScreenBufferInfo(GetStdHandle(STD_ERROR_HANDLE), &info))
    return info.srWindow.Right - info.srWindow.Left + 1;
  return 80;
}

bool StderrIsTerminal() { return _isatty(_fileno(stderr)) != 0; }
#else
int TerminalWidth() {
  winsize size {};
  if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

bool StderrIsTerminal() { return isatty(STDERR_FILENO) != 0; }
#endif

// Cuts text to at most n columns without splitting a UTF-8 sequence (one column per code point).
std::string Cut(const std::string& text, int n) {
  int columns = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (columns++ == n) return text.substr(0, i);
  }
  return text;
}

}  // namespace

ProgressLine::ProgressLine() : _enabled(StderrIsTerminal()) {}

std::string ProgressLine::Format(const std::string& text, int percent, int width) {
  std::string line;
  if (percent >= 0) {
    const int p = std::min(percent, 100);
    const int filled = p * kBarWidth / 100;
    char figure[8];
    std::snprintf(figure, sizeof figure, "%3d%% ", p);
    line = "[" + std::string(filled, '#') + std::string(kBarWidth - filled, '-') + "] " + figure;
  }
  return Cut(line + text, std::max(width - 1, 0));
}

void ProgressLine::Show(const std::string& text, int percent) {
  if (!_enabled) return;
  // A percentage without a new text belongs to the last text shown.
  if (!text.empty()) _text = text;
  if (text.empty() && percent < 0) {
    _text.clear();
    Clear();
    return;
  }
  const std::string line = Format(_text, percent, TerminalWidth());
  std::fprintf(stderr, "\r\033[K%s", line.c_str());
  std::fflush(stderr);
  _drawn = true;
}

void ProgressLine::Clear() {
  if (!_drawn) return;
  std::fputs("\r\033[K", stderr);
  std::fflush(stderr);
  _drawn = false;
}

}  // namespace runner
