#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "flow/outcomes.h"
#include "flow/prompts.h"
#include "records/records.h"

namespace tessolin::flow {

// The window without a window: a listener of every outcome and the prompts alike. Each is
// written to `calls` in order as one readable line ("MarkCell 3 4 1", "ShowMessage
// 时间到了！"); what the player would see is kept in plain fields; the boxes take their
// answers from queues. Events can be run from inside
// any call, as a modal box's loop runs them, so the flow's guard is tried at every step.
class FakeView : public OutcomeListener, public Prompts {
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

  void Heard(const Outcome& outcome, const OnShow& shown) override {
    std::visit(
        Overloaded{
            [&](const outcome::BoardDrawn&) {
              drawnBoard = shown.board;
              drawnGeometry = shown.geometry;
              Log("DrawBoard");
            },
            [&](const outcome::CellMarked& m) {
              Log("MarkCell " + std::to_string(m.at.X) + " " + std::to_string(m.at.Y) + " " +
                  std::to_string(m.kind));
            },
            [&](const outcome::LineDrawn&) {
              drawnPath = shown.line->path;
              Log("DrawConnectLine " + std::to_string(shown.line->from.X) + " " +
                  std::to_string(shown.line->from.Y) + " " + std::to_string(shown.line->to.X) + " " +
                  std::to_string(shown.line->to.Y));
            },
            [&](const outcome::BoardEnabledSet&) {
              boardEnabled = shown.boardEnabled;
              Log(std::string("SetBoardEnabled ") + (shown.boardEnabled ? "1" : "0"));
            },
            [&](const outcome::PauseSet&) {
              pauseShown = shown.pauseShown;
              Log(std::string("SetPauseShown ") + (shown.pauseShown ? "1" : "0"));
            },
            [&](const outcome::CardSelected& c) {
              Log("CardSelected " + std::to_string(c.at.X) + " " + std::to_string(c.at.Y));
            },
            [&](const outcome::SelectionEnded& e) { Log(std::string("SelectionEnded ") + EndName(e.how)); },
            [&](const outcome::PairRemoved& p) {
              Log("PairRemoved " + std::to_string(p.letter) + " " + std::to_string(p.tilesLeft));
            },
            [&](const outcome::PairHinted& h) {
              Log("PairHinted " + std::to_string(h.a.X) + " " + std::to_string(h.a.Y) + " " +
                  std::to_string(h.b.X) + " " + std::to_string(h.b.Y) + (h.shown ? "" : " off"));
            },
            [&](const outcome::TilesShuffled&) { Log("TilesShuffled"); },
            [&](const outcome::TimeUp& t) {
              Log("TimeUp " + std::to_string(t.score) + (t.recordCounts ? "" : " slowed"));
            },
            [&](const outcome::StageCaptionSet&) {
              caption = shown.stageCaption;
              Log("SetStageCaption " + caption);
            },
            [&](const outcome::ScoreSet&) {
              scoreText = shown.scoreText;
              Log("SetScoreText " + scoreText);
            },
            [&](const outcome::TimeAndScoreShown&) {
              timeAndScoreShown = true;
              Log("ShowTimeAndScore");
            },
            [&](const outcome::TimeLeftSet&) {
              progress = shown.timeLeft;
              Log("SetGaugeProgress " + std::to_string(progress));
            },
            [&](const outcome::BarColored&) {
              color = shown.barColor;
              Log(std::string("SetGaugeColor ") + ColorName(color));
            },
            [&](const outcome::TimerSet&) {
              timerRunning = shown.timerRunning;
              Log(shown.timerRunning ? "StartTimer" : "StopTimer");
            },
            [&](const outcome::ScoreFormAsked&) { Log("ShowScoreForm"); },
            [&](const outcome::RecordsChanged&) { Log("RefillScoreForm"); },
        },
        outcome);
  }
  void FlushPaint() override { Log("FlushPaint"); }
  void Sleep(int ms) override { Log("Sleep " + std::to_string(ms)); }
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
