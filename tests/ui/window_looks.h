#pragma once

// Every window of the game as the player sees it, each opened by the game's own code and
// captured before it closes: to compare what one desktop shows with what another shows.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "form_fixture.h"
#include "ui/application.h"
#include "ui/input_box.h"
#include "ui/main_form.h"
#include "ui/score_form.h"
#include "ui_test_utils.h"

namespace tessolin::ui {

struct WindowLook {
  const char* name;
  const char* file;  // where a capture of it is kept
  // A null image when the window did not come.
  std::function<QImage(FormFixture&)> draw;
};

// Opens a modal box through `open` and gives back what the screen shows of it (or, with
// `behind`, of the main window behind it) before it closes.
inline QImage GrabBox(FormFixture& f, const char* objectName, const std::function<void()>& open,
                      bool behind = false, const std::function<void(QWidget*)>& prepare = {}) {
  QImage look;
  const auto watch = WhenShown(QString::fromLatin1(objectName), [&](QWidget* box) {
    if (prepare) prepare(box);
    QTest::qWait(20);
    look = Grab(behind ? f.form.get() : box);
    if (auto* dialog = qobject_cast<QDialog*>(box)) dialog->done(0);
  });
  open();
  return look;
}

// The middle of a game: labels, time bar, a record in each row, the pause mark set.
inline void SetWindowLookScene(FormFixture& f) {
  f.records.SetRecord(1, "张三", 1250);
  f.records.SetRecord(2, "李四", 80);
  f.records.SetRecord(3, "王五", 7);
  f.form->ShowTimeAndScore();
  f.form->SetStageCaption("第1关：不变化");
  f.form->SetScoreText("1250");
  f.form->SetGaugeProgress(40);
  f.Item("N16")->setChecked(true);
}

inline const std::vector<WindowLook>& WindowLooks() {
  static const std::vector<WindowLook> looks = {
      {"main window with its menu bar", "main.png", [](FormFixture& f) { return Grab(f.form.get()); }},
      {"an open menu with a chosen item and a check mark", "menu.png",
       [](FormFixture& f) {
         QMenu* menu = f.Part<QMenu>("N14");
         menu->popup(f.form->mapToGlobal(QPoint(40, 20)));
         if (!QTest::qWaitForWindowExposed(menu)) return QImage();
         menu->setActiveAction(f.Item("N9"));
         QTest::qWait(20);
         const QImage look = Grab(menu);
         menu->hide();
         return look;
       }},
      {"hall of fame", "score.png",
       [](FormFixture& f) {
         auto* scores = new TScoreForm(f.store, f.form.get());
         f.form->AttachScoreForm(scores);
         scores->ShowNonModal();
         if (!QTest::qWaitForWindowExposed(scores)) return QImage();
         const QImage look = Grab(scores);
         scores->close();
         return look;
       }},
      {"name box with a name, part of it chosen", "name.png",
       [](FormFixture& f) {
         return GrabBox(
             f, "InputBox",
             [&] {
               InputBox(f.form.get(), QStringLiteral("破纪录"),
                        QStringLiteral("已破简单级纪录,请留尊姓大名"));
             },
             false,
             [](QWidget* box) {
               if (auto* edit = box->findChild<QLineEdit*>(QStringLiteral("InputBoxEdit"))) {
                 edit->setText(QStringLiteral("张三丰"));
                 edit->setSelection(0, 1);
               }
             });
       }},
      {"plain message box", "message.png",
       [](FormFixture& f) {
         return GrabBox(f, "MessageBox", [&] { f.form->ShowMessage(HelpText().toStdString()); });
       }},
      {"main window behind a box", "behind.png",
       [](FormFixture& f) {
         return GrabBox(
             f, "MessageBox", [&] { f.form->ShowMessage("时间到了！"); }, true);
       }},
      {"Yes/No information box", "yes-no.png",
       [](FormFixture& f) {
         return GrabBox(f, "AskYesNoBox",
                        [&] { f.form->AskYesNo("字母Tessolin", "没有可以消除的对子了，要洗牌吗？"); });
       }},
      {"stop error box", "error.png",
       [](FormFixture& f) {
         return GrabBox(f, "ErrorBox",
                        [&] { ShowErrorReport(f.form.get(), std::runtime_error("无法写入记录文件")); });
       }},
  };
  return looks;
}

// The window in a main window of its own, shown and active as the player has it.
inline QImage DrawWindowLook(const WindowLook& look) {
  FormFixture f;
  SetWindowLookScene(f);
  if (!f.ShowActive()) return QImage();
  return look.draw(f);
}

}  // namespace tessolin::ui
