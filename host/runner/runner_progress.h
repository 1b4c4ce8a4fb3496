// The host's status bar drawn as one line on a terminal: the status text and, while the host
// shows a percentage, a bar. Nothing is drawn when standard error is not a terminal, so logs
// stay clean.
#pragma once

#include <string>

namespace runner {

class ProgressLine {
 public:
  ProgressLine();
  bool Enabled() const { return _enabled; }
  // percent < 0: text only; an empty text with no percentage clears the line.
  void Show(const std::string& text, int percent);
  void Clear();

  // The line as drawn into width columns (for a percent of 0 to 100, a bar of blocks first).
  static std::string Format(const std::string& text, int percent, int width);

 private:
  bool _enabled = false;
  bool _drawn = false;
  std::string _text;
};

}  // namespace runner
