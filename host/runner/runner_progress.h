// The host's status bar drawn as one line on a terminal: the status text and a bar. The bar runs
// once over a whole action: each phase that a known status text names has its share of it, and
// the percent the plug-in shows within a phase fills that share. Redraws come only for a new
// text, or for a new whole percent at most ten times a second; the line is erased when the action
// ends. Nothing is drawn when standard error is not a terminal, so logs stay clean.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace runner {

class ProgressLine {
 public:
  struct Phase {
    std::string text;  // the status text that starts it
    int share = 0;     // its part of the bar, in percent
  };

  ProgressLine();
  bool Enabled() const { return _enabled; }
  // The phases in the order they run; their shares add up to 100.
  void SetPhases(std::vector<Phase> phases);
  // The status bar changed: its text (empty: cleared) and percent (< 0: no bar).
  void Show(const std::string& text, int percent);
  // Takes the line away; the next Show draws it again.
  void Clear();
  // The action has ended: a completed one shows the full bar once; then the line is erased and the
  // next action's bar starts from nothing.
  void Finish(bool completed);

  // The line as drawn into width columns (for a percent of 0 to 100, a bar of blocks first).
  static std::string Format(const std::string& text, int percent, int width);

 private:
  using Clock = std::chrono::steady_clock;
  void Draw();

  bool _enabled = false;
  std::vector<Phase> _phases;
  // What is on the terminal now, and when it was drawn.
  bool _drawn = false;
  std::string _drawnText;
  int _drawnPercent = -1;
  Clock::time_point _drawnAt;
  // The state of the action: its last text, its whole percent (-1: no bar yet) and the part of
  // the bar that the current phase fills.
  std::string _text;
  int _percent = -1;
  int _phaseStart = 0;
  int _phaseShare = 100;
};

}  // namespace runner
