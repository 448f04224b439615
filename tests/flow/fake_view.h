#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "flow/view.h"
#include "records/records.h"

namespace tessolin::flow {

// The window without a window. Every call is written to `calls` in order as one readable
// line ("MarkCell 3 4 1", "ShowMessage 时间到了！"); what the player would see is kept in
// plain fields; the boxes take their answers from queues. Events can be run from inside
// any call, as a modal box's loop runs them, so the flow's guard is tried at every step.
class FakeView : public GameView {
 public:
  // What the window shows, as last told. The bar starts full (the hidden gauge of a fresh
  // window) and the board picture enabled.
  int progress = 100;
  GaugeColor color = GaugeColor::Green;
  bool timerRunning = false;
  bool boardEnabled = true;
  bool pauseShown = false;
  bool timeAndScoreShown = false;
  std::string caption;
  std::string scoreText = "0";
  core::Board drawnBoard{};
  core::BoardGeometry drawnGeometry;
  core::ConnectPath drawnPath;

  std::vector<std::string> calls;

  // Answers, taken when a box opens. Empty queues give defaultAnswer and the empty name.
  std::deque<bool> answers;
  bool defaultAnswer = false;
  std::deque<std::string> names;

  // Errors that reached the event boundary of an event run from inside a call, as the
  // window's own report would show them.
  std::vector<std::string> errors;

  // Runs event once, from inside the next call whose name is `call` ("FlushPaint",
  // "ShowMessage", "DrawBoard", ...), after that call has been logged.
  void During(const std::string& call, std::function<void()> event) {
    once_[call].push_back(std::move(event));
  }
  // Runs from inside every call, with its name; for random play.
  std::function<void(const std::string& call)> everyCall;

  std::size_t Count(const std::string& line) const {
    return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), line));
  }
  std::size_t CountPrefix(const std::string& prefix) const {
    return static_cast<std::size_t>(std::count_if(
        calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
  }
  // Calls logged after the first one equal to `line`; none when there is no such call.
  std::vector<std::string> After(const std::string& line) const {
    auto it = std::find(calls.begin(), calls.end(), line);
    if (it == calls.end()) return {};
    return {it + 1, calls.end()};
  }

  void DrawBoard(const core::Board& board, const core::BoardGeometry& geometry) override {
    drawnBoard = board;
    drawnGeometry = geometry;
    Log("DrawBoard");
  }
  void MarkCell(int x, int y, MarkKind kind) override {
    Log("MarkCell " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(kind));
  }
  void DrawConnectLine(int x1, int y1, int x2, int y2, const core::ConnectPath& path) override {
    drawnPath = path;
    Log("DrawConnectLine " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " +
        std::to_string(y2));
  }
  void FlushPaint() override { Log("FlushPaint"); }
  void Sleep(int ms) override { Log("Sleep " + std::to_string(ms)); }
  void SetBoardEnabled(bool enabled) override {
    boardEnabled = enabled;
    Log(std::string("SetBoardEnabled ") + (enabled ? "1" : "0"));
  }
  void SetPauseShown(bool shown) override {
    pauseShown = shown;
    Log(std::string("SetPauseShown ") + (shown ? "1" : "0"));
  }
  void CardSelected(int x, int y) override {
    Log("CardSelected " + std::to_string(x) + " " + std::to_string(y));
  }
  void SelectionEnded(SelectionEnd how) override { Log(std::string("SelectionEnded ") + EndName(how)); }
  void PairRemoved(core::TileCode letter, int tilesLeft) override {
    Log("PairRemoved " + std::to_string(letter) + " " + std::to_string(tilesLeft));
  }
  void PairHinted(int ax, int ay, int bx, int by) override {
    Log("PairHinted " + std::to_string(ax) + " " + std::to_string(ay) + " " + std::to_string(bx) + " " +
        std::to_string(by));
  }
  void TilesShuffled() override { Log("TilesShuffled"); }
  void TimeUp(int score, bool recordCounts) override {
    Log("TimeUp " + std::to_string(score) + (recordCounts ? "" : " slowed"));
  }
  void SetStageCaption(const std::string& text) override {
    caption = text;
    Log("SetStageCaption " + text);
  }
  void SetScoreText(const std::string& text) override {
    scoreText = text;
    Log("SetScoreText " + text);
  }
  void ShowTimeAndScore() override {
    timeAndScoreShown = true;
    Log("ShowTimeAndScore");
  }
  void SetGaugeProgress(int value) override {
    progress = value;
    Log("SetGaugeProgress " + std::to_string(value));
  }
  void SetGaugeColor(GaugeColor c) override {
    color = c;
    Log(std::string("SetGaugeColor ") + ColorName(c));
  }
  void StartTimer() override {
    timerRunning = true;
    Log("StartTimer");
  }
  void StopTimer() override {
    timerRunning = false;
    Log("StopTimer");
  }
  void ShowMessage(const std::string& text) override { Log("ShowMessage " + text); }
  bool AskYesNo(const std::string& title, const std::string& text) override {
    bool answer = defaultAnswer;
    if (!answers.empty()) {
      answer = answers.front();
      answers.pop_front();
    }
    Log("AskYesNo " + title + " " + text);
    return answer;
  }
  std::string InputName(const std::string& captionText, const std::string& prompt) override {
    std::string name;
    if (!names.empty()) {
      name = names.front();
      names.pop_front();
    }
    Log("InputName " + captionText + " " + prompt);
    return name;
  }
  void ShowScoreForm() override { Log("ShowScoreForm"); }
  void RefillScoreForm() override { Log("RefillScoreForm"); }

  static const char* EndName(SelectionEnd how) {
    switch (how) {
      case SelectionEnd::seRemoved:
        return "Removed";
      case SelectionEnd::seRefused:
        return "Refused";
      case SelectionEnd::seTakenBack:
        return "TakenBack";
      case SelectionEnd::seNewGame:
        return "NewGame";
    }
    return "?";
  }

  static const char* ColorName(GaugeColor c) {
    switch (c) {
      case GaugeColor::Green:
        return "Green";
      case GaugeColor::Yellow:
        return "Yellow";
      case GaugeColor::Red:
        return "Red";
    }
    return "?";
  }

 private:
  void Log(const std::string& line) {
    calls.push_back(line);
    const std::string name = line.substr(0, line.find(' '));
    auto it = once_.find(name);
    if (it != once_.end() && !it->second.empty()) {
      auto event = std::move(it->second.front());
      it->second.pop_front();
      Boundary(event);
    }
    if (everyCall) Boundary([&] { everyCall(name); });
  }

  // The window catches a refused record write where the event entered it and reports it.
  void Boundary(const std::function<void()>& event) {
    try {
      event();
    } catch (const records::RecordWriteError& e) {
      errors.push_back(e.what());
      calls.push_back(std::string("Error ") + e.what());
    }
  }

  std::map<std::string, std::deque<std::function<void()>>> once_;
};

}  // namespace tessolin::flow
