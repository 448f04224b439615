#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/board.h"
#include "core/state.h"

namespace tessolin::core {

// '.' is an empty cell, 'a' to 'z' the codes 1 to 26.
inline TileCode CodeOf(char ch) { return ch == '.' ? 0 : ch - 'a' + 1; }
inline char CharOf(TileCode code) { return code == 0 ? '.' : static_cast<char>('a' + code - 1); }

// Rows of text from row 0, each from column 0: the ring is written out, as in a drawing.
inline Board BoardFromRows(std::initializer_list<std::string_view> rows) {
  Board board{};
  int y = 0;
  for (std::string_view row : rows) {
    for (int x = 0; x < static_cast<int>(row.size()); ++x) board[x][y] = CodeOf(row[static_cast<std::size_t>(x)]);
    ++y;
  }
  return board;
}

inline GameState StateFor(int cols, int rows) {
  GameState state;
  state.Cols = cols;
  state.Rows = rows;
  return state;
}

// A column from row 1 down, or a row from column 1 rightward.
inline void PutColumn(Board& board, int col, std::string_view text) {
  for (int i = 0; i < static_cast<int>(text.size()); ++i) board[col][i + 1] = CodeOf(text[static_cast<std::size_t>(i)]);
}
inline void PutRow(Board& board, int row, std::string_view text) {
  for (int i = 0; i < static_cast<int>(text.size()); ++i) board[i + 1][row] = CodeOf(text[static_cast<std::size_t>(i)]);
}
inline std::string ColumnText(const Board& board, int col, int rows) {
  std::string text;
  for (int r = 1; r <= rows; ++r) text += CharOf(board[col][r]);
  return text;
}
inline std::string RowText(const Board& board, int row, int cols) {
  std::string text;
  for (int c = 1; c <= cols; ++c) text += CharOf(board[c][row]);
  return text;
}

// The used region plus one ring, as text: enough to show a failing board.
inline std::string BoardText(const Board& board, int cols, int rows) {
  std::string text;
  for (int y = 0; y <= rows + 1 && y < kGridRows; ++y) {
    for (int x = 0; x <= cols + 1 && x < kGridCols; ++x) {
      const TileCode code = board[x][y];
      text += code >= 0 && code <= kLetterCount ? CharOf(code) : '#';
    }
    text += '\n';
  }
  return text;
}

}  // namespace tessolin::core
