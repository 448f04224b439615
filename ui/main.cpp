#include "core/board.h"
#include "core/random.h"
#include "core/state.h"
#include "records/records.h"
#include "ui/application.h"
#include "ui/command_line.h"
#include "ui/main_form.h"
#include "ui/skin.h"

int main(int argc, char** argv) {
  using namespace tessolin;
  if (const std::optional<int> status = ui::HandleCommandLine(argc, argv)) return *status;

  // The process's single game: all zero until the first game starts, kept to the end.
  core::Board board{};
  core::GameState state{};
  records::RecordTable records;
  core::ClockRandom random;

  ui::TessolinApplication app(argc, argv);
  ui::ApplyGoodSkinFromFirstPaint(app);

  // FormCreate loads the records; the hall of fame is made the first time it is shown.
  ui::TMainForm mainForm(board, state, records, random);
  mainForm.show();
  return app.exec();
}
