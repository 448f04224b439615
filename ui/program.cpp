#include "ui/program.h"

#include "core/board.h"
#include "core/state.h"
#include "flow/game_flow.h"
#include "records/records.h"
#include "ui/application.h"
#include "ui/command_line.h"
#include "ui/main_form.h"
#include "ui/record_table_store.h"
#include "ui/skin.h"
#include "ui/translation.h"

namespace tessolin::ui {

int RunProgram(int argc, char** argv, core::RandomSource& random) {
  StartOptions options;
  if (const std::optional<int> status = HandleCommandLine(argc, argv, options)) return *status;
  TellWhenRecordsHaveNoPlace();

  // The process's single game: all zero until the first game starts, kept to the end.
  core::Board board{};
  core::GameState state{};
  records::RecordTable table;
  RecordTableStore records(table);

  TessolinApplication app(argc, argv);
  InstallTranslation();
  ApplyGoodSkinFromFirstPaint(app);

  // FormCreate loads the records; the hall of fame is made the first time it is shown.
  TMainForm mainForm(records);
  flow::GameFlow flow(board, state, records, mainForm, random);
  mainForm.AttachFlow(flow);
  mainForm.SetPace(options.pace);
  mainForm.show();
  return app.exec();
}

}  // namespace tessolin::ui
