#include "core/preset.h"

namespace tessolin::core {

void ApplyPreset(GameState& state, int difficulty) {
  if (!IsDifficulty(difficulty)) return;
  const Preset& p = PresetTable[static_cast<std::size_t>(difficulty)];
  state.Stage = 1;
  state.Difficulty = difficulty;
  state.Cols = p.Cols;
  state.Rows = p.Rows;
  state.OriginX = p.OriginX;
  state.OriginY = p.OriginY;
  state.CellWidth = p.CellWidth;
  state.CellHeight = p.CellHeight;
  state.KindCount = p.KindCount;
  state.TilesLeft = state.Cols * state.Rows;
  state.TimeBonus = kTimeBonus;
  state.PauseMs = kPauseMs;
  state.PairPoints = kPairPoints;
  state.Score = 0;
}

}  // namespace tessolin::core
