#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

#include "core/deal.h"
#include "core/shift.h"
#include "support/board_text.h"
#include "support/boards.h"
#include "support/scripted_random.h"
#include "support/seed.h"

namespace tessolin::core {

namespace {

bool OnlyInnerCellsHoldTiles(const Board& board, const GameState& s) {
  for (int x = 0; x < kGridCols; ++x)
    for (int y = 0; y < kGridRows; ++y) {
      const bool inner = x >= 1 && x <= s.Cols && y >= 1 && y <= s.Rows;
      if (!inner && board[x][y] != 0) return false;
    }
  return true;
}

// The settled shape of one line ('#' a tile, '.' a hole), as the mode promises it.
bool Settled(const std::string& line, int mode) {
  const int n = static_cast<int>(line.size());
  const auto first = line.find('#');
  if (first == std::string::npos) return true;
  const auto last = line.rfind('#');
  const bool oneRun = line.find('.', first) > last;
  const int middle = n / 2;  // counted from 1
  switch (mode) {
    case smTopToBottom:
    case smLeftToRight:
      return oneRun && static_cast<int>(last) == n - 1;
    case smBottomToTop:
    case smRightToLeft:
      return oneRun && first == 0;
    case smSplitTopBottom:
    case smGatherTopBottom:
    case smGatherLeftRight:
      return oneRun && static_cast<int>(first) <= middle - 1 && static_cast<int>(last) >= middle - 1;
    case smSplitLeftRight: {
      if (line.find('.') == std::string::npos) return true;
      const auto gap = static_cast<std::size_t>(middle - 1);  // the split's hole
      if (line[gap] != '.') return false;
      const std::string left = line.substr(0, gap);
      const std::string right = line.substr(gap + 1);
      const bool leftOk = left.find('#', left.find('.')) == std::string::npos;
      const bool rightOk = right.find('.', right.find('#')) == std::string::npos;
      return leftOk && rightOk;
    }
    default:
      return true;
  }
}

std::string Shape(const Board& board, const GameState& s, bool column, int line) {
  std::string text;
  const int length = column ? s.Rows : s.Cols;
  for (int i = 1; i <= length; ++i) {
    text += (column ? board[line][i] : board[i][line]) != 0 ? '#' : '.';
  }
  return text;
}

bool IsColumnMode(int mode) {
  return mode == smTopToBottom || mode == smBottomToTop || mode == smSplitTopBottom ||
         mode == smGatherTopBottom;
}

TEST(ShiftTilesPropertyTest, OnePassSettlesAfterEveryRemoval) {
  const std::uint32_t seed = TestSeed();
  SCOPED_TRACE(SeedNote(seed));
  std::mt19937 gen(seed);
  for (int difficulty = 1; difficulty <= 3; ++difficulty) {
    for (int mode = smNone; mode <= smGatherLeftRight; ++mode) {
      SCOPED_TRACE(testing::Message() << "difficulty " << difficulty << ", mode " << mode);
      GameState state = PresetState(difficulty);
      state.Stage = mode;
      for (int game = 0; game < 8; ++game) {
        Board board{};
        RecordingRandom random(static_cast<std::uint32_t>(gen()));
        DealTiles(board, state, random);
        int tiles = state.Cols * state.Rows;
        while (tiles > 0) {
          for (int removed = 0; removed < 2;) {
            const int x = std::uniform_int_distribution<int>(1, state.Cols)(gen);
            const int y = std::uniform_int_distribution<int>(1, state.Rows)(gen);
            if (board[x][y] == 0) continue;
            board[x][y] = 0;
            ++removed;
          }
          tiles -= 2;
          const auto counts = CodeCounts(board, state);
          const Board removedBoard = board;
          ShiftTiles(board, state);
          const Board once = board;
          ShiftTiles(board, state);
          ASSERT_EQ(board, once) << "before the pass:\n"
                                 << BoardText(removedBoard, state.Cols, state.Rows) << "after one pass:\n"
                                 << BoardText(once, state.Cols, state.Rows);
          ASSERT_TRUE(OnlyInnerCellsHoldTiles(board, state));
          ASSERT_EQ(CodeCounts(board, state), counts);
          const bool columns = IsColumnMode(mode);
          for (int line = 1; line <= (columns ? state.Cols : state.Rows); ++line) {
            ASSERT_TRUE(Settled(Shape(board, state, columns, line), mode))
                << (columns ? "column " : "row ") << line << ": " << Shape(board, state, columns, line);
          }
        }
      }
    }
  }
}

}  // namespace

}  // namespace tessolin::core
