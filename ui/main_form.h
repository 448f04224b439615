#pragma once

#include <functional>
#include <string>

#include <QMainWindow>
#include <QString>

#include "core/board.h"
#include "core/geometry.h"
#include "core/random.h"
#include "core/state.h"
#include "flow/game_flow.h"
#include "flow/view.h"
#include "records/records.h"
#include "ui/record_table_store.h"

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QTimer;

namespace tessolin::ui {

class BoardWidget;
class Gauge;
class PictureWidget;
class TScoreForm;

// The application title: the main window's caption and the caption of the plain boxes.
inline const QString kAppTitle = QStringLiteral("字母Tessolin");
inline const QString kHelpText =
    QStringLiteral("将 2 个相同图案的对子连接起来，连接线不多于 3 根直线，就可以成功将对子消除。");
inline constexpr int kClientWidth = 640;
inline constexpr int kClientHeight = 550;

// The main window. Its handlers only forward to the game flow, which drives the window back
// through GameView. Every component carries its layout name as objectName.
class TMainForm : public QMainWindow, public flow::GameView {
  Q_OBJECT

 public:
  TMainForm(core::Board& board, core::GameState& state, records::RecordTable& records,
            core::RandomSource& random, QWidget* parent = nullptr);
  ~TMainForm() override;

  // A hall-of-fame dialog of the caller's; without one the window makes its own, the first
  // time the dialog is shown.
  void AttachScoreForm(TScoreForm* form) { ScoreForm = form; }

  // Components, back to front.
  BoardWidget* Image = nullptr;
  PictureWidget* Imagepause = nullptr;
  Gauge* Gauge1 = nullptr;
  QLabel* LevelBox = nullptr;
  QLabel* scorebox = nullptr;
  QTimer* Timer1 = nullptr;
  TScoreForm* ScoreForm = nullptr;

  QMenuBar* MainMenu1 = nullptr;
  // The menu in its order; separators keep their layout names too.
  QMenu* N1 = nullptr;     // 游戏(&G)
  QAction* N5 = nullptr;   //   简单, F2
  QAction* N6 = nullptr;   //   普通, F3
  QAction* N7 = nullptr;   //   困难, F4
  QAction* N3 = nullptr;   //   separator
  QAction* N2 = nullptr;   //   Tessolin英雄榜
  QAction* N17 = nullptr;  //   separator
  QAction* N4 = nullptr;   //   退出(&X)
  QMenu* N14 = nullptr;    // 功能(&T)
  QAction* N15 = nullptr;  //   自动消除一对, F6
  QAction* N9 = nullptr;   //   提示, F7
  QAction* N8 = nullptr;   //   洗牌, F8
  QAction* N16 = nullptr;  //   暂停, F9, checkable
  QMenu* N10 = nullptr;    // 帮助(&H)
  QAction* N11 = nullptr;  //   帮助, F1
  QAction* N12 = nullptr;  //   separator
  QAction* N13 = nullptr;  //   关于

  // GameView
  void DrawBoard(const core::Board& board, const core::BoardGeometry& geometry) override;
  void MarkCell(int x, int y, flow::MarkKind kind) override;
  void DrawConnectLine(int x1, int y1, int x2, int y2, const core::ConnectPath& path) override;
  void FlushPaint() override;
  void Sleep(int ms) override;
  void SetBoardEnabled(bool enabled) override;
  void SetPauseShown(bool shown) override;
  void SetStageCaption(const std::string& text) override;
  void SetScoreText(const std::string& text) override;
  void ShowTimeAndScore() override;
  void SetGaugeProgress(int progress) override;
  void SetGaugeColor(flow::GaugeColor color) override;
  void StartTimer() override;
  void StopTimer() override;
  void ShowMessage(const std::string& text) override;
  bool AskYesNo(const std::string& title, const std::string& text) override;
  std::string InputName(const std::string& caption, const std::string& prompt) override;
  void ShowScoreForm() override;
  void RefillScoreForm() override;

 public slots:
  void N5Click();
  void N6Click();
  void N7Click();
  void N2Click();
  void N4Click();
  void N15Click();
  void N9Click();
  void N8Click();
  void N16Click();
  void N11Click();
  void N13Click();
  void Timer1Timer();
  void ImageMouseDown(int x, int y);

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Bitmaps with as many pixels as the current screen gives the window.
  void UpdateRatio();

  void StartGame(int difficulty);
  // Runs a handler of the flow; the board takes no keys meanwhile.
  void RunFlow(const std::function<void()>& command);

  void CreateComponents();
  void CreateMenu();
  void PlaceScoreBox();
  void FormCreate();
  QAction* AddItem(QMenu* menu, const char* name, const QString& caption, int key);
  QAction* AddSeparator(QMenu* menu, const char* name);

  records::RecordTable& records_;
  RecordTableStore recordStore_;
  bool pauseLoaded_ = false;
  flow::GameFlow flow_;
  bool screenWatched_ = false;
  bool placed_ = false;
};

}  // namespace tessolin::ui
