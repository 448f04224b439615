#pragma once

#include <string>

namespace tessolin::flow {

// What in the game blocks, or waits for the player's answer: the window's boxes, the
// removal's pause and the paint it lets through first. Texts are UTF-8.
class Prompts {
 public:
  virtual ~Prompts() = default;

  // Brings what was drawn to the screen at once, without handling any other event.
  virtual void FlushPaint() = 0;
  virtual void Sleep(int ms) = 0;

  // Modal boxes. Ticks may arrive while one is open.
  virtual void ShowMessage(const std::string& text) = 0;
  // Information box with Yes and No; true only for Yes.
  virtual bool AskYesNo(const std::string& title, const std::string& text) = 0;
  // Input box; the empty text for Cancel or a closed box.
  virtual std::string InputName(const std::string& caption, const std::string& prompt) = 0;
};

}  // namespace tessolin::flow
