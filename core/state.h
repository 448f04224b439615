#pragma once

#include <cstdint>

namespace tessolin::core {

// A board cell, column first, counted from 1 for board cells.
struct Cell {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};

enum PathKind : std::int32_t {
  pkNone = 0,  // no test has joined a pair yet
  pkStraight = 1,
  pkOneTurn = 2,
  pkTwoTurns = 3,
};

// The path of the last connection test. A straight path holds its two cells as the turns;
// one turn leaves Turn2 at (0, 0).
struct ConnectPath {
  std::int32_t Turn1X = 0;
  std::int32_t Turn1Y = 0;
  std::int32_t Turn2X = 0;
  std::int32_t Turn2Y = 0;
  enum PathKind PathKind = pkNone;
  friend bool operator==(const ConnectPath&, const ConnectPath&) = default;
};

// What a failed connection test leaves: no turn points, and the kind of the last success.
inline void ForgetTurns(ConnectPath& path) { path = {0, 0, 0, 0, path.PathKind}; }

// The running game. Everything is 0 until the first game starts.
struct GameState {
  std::int32_t Difficulty = 0;  // 1 easy, 2 normal, 3 hard
  std::int32_t Stage = 0;       // 1..9 once a game runs
  std::int32_t Cols = 0;
  std::int32_t Rows = 0;
  std::int32_t OriginX = 0;  // left pixel of column 1
  std::int32_t OriginY = 0;  // top pixel of row 1
  std::int32_t CellWidth = 0;
  std::int32_t CellHeight = 0;
  std::int32_t KindCount = 0;  // codes 1..KindCount are dealt
  std::int32_t TilesLeft = 0;
  std::int32_t TimeBonus = 0;
  std::int32_t PauseMs = 0;
  std::int32_t Score = 0;
  std::int32_t PairPoints = 0;
  ConnectPath Path;
  Cell FirstCell;
  std::int32_t ClickCount = 0;  // 0..2
  bool HasMove = false;
  friend bool operator==(const GameState&, const GameState&) = default;
};

}  // namespace tessolin::core
