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
#include <utility>

namespace runner {

namespace {

constexpr int kBarWidth = 24;
// A terminal redrawn more often than this only flickers and slows the import down.
constexpr std::chrono::milliseconds kRedrawInterval(100);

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

void ProgressLine::SetPhases(std::vector<Phase> phases) { _phases = std::move(phases); }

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
  // A cleared bar keeps what it showed: the phase is over, and the next text moves the bar on.
  if (!text.empty() && text != _text) {
    _text = text;
    int start = 0;
    for (const Phase& phase : _phases) {
      if (phase.text == text) {
        _phaseStart = start;
        _phaseShare = phase.share;
        _percent = std::max(_percent, std::min(start, 100));
        break;
      }
      start += phase.share;
    }
  }
  // A phase may run its own percent more than once (a second pass): the bar never goes back.
  if (percent >= 0)
    _percent = std::max(_percent, std::min(_phaseStart + _phaseShare * std::min(percent, 100) / 100, 100));
  if (_text.empty() && _percent < 0) return;
  const bool due = Clock::now() - _drawnAt >= kRedrawInterval;
  if (_text != _drawnText || (due && (!_drawn || _percent != _drawnPercent))) Draw();
}

void ProgressLine::Draw() {
  const std::string line = Format(_text, _percent, TerminalWidth());
  std::fprintf(stderr, "\r\033[K%s", line.c_str());
  std::fflush(stderr);
  _drawn = true;
  _drawnText = _text;
  _drawnPercent = _percent;
  _drawnAt = Clock::now();
}

void ProgressLine::Clear() {
  if (!_drawn) return;
  std::fputs("\r\033[K", stderr);
  std::fflush(stderr);
  _drawn = false;
}

void ProgressLine::Finish(bool completed) {
  if (!_enabled) return;
  if (completed && _percent >= 0 && _drawnPercent != 100) {
    _percent = 100;
    Draw();
  }
  Clear();
  _drawnText.clear();
  _drawnPercent = -1;
  _text.clear();
  _percent = -1;
  _phaseStart = 0;
  _phaseShare = 100;
}

}  // namespace runner
