#include "ui/application.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "records/records.h"
#include "ui_test_utils.h"

namespace tessolin::ui {

namespace {

// Our handlers run their command through RunCommand; a refused write ends it there.
TEST(ErrorReport, ARefusedRecordWriteShowsTheStopBoxAndTheProgramGoesOn) {
  records::RecordTable table;
  records::LoadRecords(table, "/nonexistent-tessolin-folder/score.ini");
  table.SetRecord(1, "小明", 350);

  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  bool modal = false;
  const auto watch = WhenShown(QStringLiteral("ErrorBox"), [&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    title = box->windowTitle();
    text = box->text();
    icon = box->icon();
    modal = box->isModal();
    box->buttons().front()->click();
  });
  bool handlerFinished = false;
  bool laterEventRan = false;
  bool commandFinished = false;
  QTimer::singleShot(0, [&] {
    RunCommand([&] {
      records::WriteRecord(table, 1);
      commandFinished = true;
    });
    handlerFinished = true;
  });
  QTimer::singleShot(20, [&] { laterEventRan = true; });
  EXPECT_TRUE(QTest::qWaitFor([&] { return laterEventRan && !text.isEmpty(); }, 5000));

  EXPECT_EQ(text, QStringLiteral("Unable to write to /nonexistent-tessolin-folder/score.ini."));
  EXPECT_EQ(title, QStringLiteral("字母Tessolin"));
  EXPECT_EQ(icon, QMessageBox::Critical);
  EXPECT_TRUE(modal);
  EXPECT_FALSE(commandFinished) << "the failing command ends at the refused write";
  EXPECT_TRUE(handlerFinished) << "the handler itself returns to Qt as usual";
  // What was done before the write stays done.
  EXPECT_EQ(table.RecordScore(1), 350);
}

}  // namespace

}  // namespace tessolin::ui
