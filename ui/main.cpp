#include "core/board.h"
#include "core/random.h"
#include "core/state.h"
#include "records/records.h"
#include "ui/application.h"
#include "ui/main_form.h"
#include "ui/score_form.h"
#include "ui/skin.h"

int main(int argc, char** argv) {
  // The process's single game: all zero until the first game starts, kept to the end.
  Board board{};
  GameState state{};
  RecordTable records;
  ClockRandom random;

  TessolinApplication app(argc, argv);
  ApplyGoodSkin(app);

  TMainForm MainForm(board, state, records, random);  // FormCreate loads the records
  // Owned by the main window, so closing the main window ends the program even while the
  // dialog is open.
  auto* ScoreForm = new TScoreForm(records, &MainForm);
  ScoreForm->hide();
  MainForm.AttachScoreForm(ScoreForm);

  MainForm.show();
  return app.exec();
}
