// The yardstick for the game's start: a bare Qt window of the same client size, with the
// same menu bar captions and items, and nothing else.
#include <QApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("字母Tessolin"));

  auto* client = new QWidget(&window);
  client->setFixedSize(640, 550);
  client->setAutoFillBackground(true);
  QPalette black = client->palette();
  black.setColor(QPalette::Window, Qt::black);
  client->setPalette(black);
  window.setCentralWidget(client);

  QMenu* game = window.menuBar()->addMenu(QStringLiteral("游戏(&G)"));
  game->addAction(QStringLiteral("简单"))->setShortcut(QKeySequence(Qt::Key_F2));
  game->addAction(QStringLiteral("普通"))->setShortcut(QKeySequence(Qt::Key_F3));
  game->addAction(QStringLiteral("困难"))->setShortcut(QKeySequence(Qt::Key_F4));
  game->addSeparator();
  game->addAction(QStringLiteral("Tessolin英雄榜"));
  game->addSeparator();
  game->addAction(QStringLiteral("退出(&X)"));
  QMenu* functions = window.menuBar()->addMenu(QStringLiteral("功能(&T)"));
  functions->addAction(QStringLiteral("自动消除一对"))->setShortcut(QKeySequence(Qt::Key_F6));
  functions->addAction(QStringLiteral("提示"))->setShortcut(QKeySequence(Qt::Key_F7));
  functions->addAction(QStringLiteral("洗牌"))->setShortcut(QKeySequence(Qt::Key_F8));
  functions->addAction(QStringLiteral("暂停"))->setShortcut(QKeySequence(Qt::Key_F9));
  QMenu* help = window.menuBar()->addMenu(QStringLiteral("帮助(&H)"));
  help->addAction(QStringLiteral("帮助"))->setShortcut(QKeySequence(Qt::Key_F1));
  help->addSeparator();
  help->addAction(QStringLiteral("关于"));

  window.move(220, 110);
  window.show();
  return app.exec();
}
