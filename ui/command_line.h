#pragma once

#include <optional>

#include <QString>
#include <QStringList>

namespace tessolin::ui {

// What the command line asks of the program before any window exists.
struct CommandLineReply {
  int exitCode = 0;
  QString text;  // for standard output when exitCode is 0, for standard error otherwise
};

// How the game is to play, as the command line chose.
struct StartOptions {
  // The time bar runs this many times slower than usual; a slower game takes no record.
  int pace = 1;
};
inline constexpr int kSlowestPace = 4;

// `arguments` start with the program's name. Nothing when the game is to start, with the
// options given written to `options`. Opens no window and touches no file.
std::optional<CommandLineReply> ReadCommandLine(const QStringList& arguments, StartOptions* options = nullptr);

// Prints the reply to the command line, if there is one, and gives the exit status.
std::optional<int> HandleCommandLine(int argc, char** argv, StartOptions& options);

// The record file as the player reads it, or, when it has no place, why none can be kept.
QString RecordPlaceText();
// Says on standard error, before the game starts, when no record can be kept.
void TellWhenRecordsHaveNoPlace();

}  // namespace tessolin::ui
