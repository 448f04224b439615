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
#include <QMenuBar>
#include <QAbstractButton>
#include <QLabel>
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
  // Where a capture of it is kept. The menus and the boxes are in the desktop's font, which
  // players who need larger text set larger: their files begin with "desktop-", and they are
  // the same on every desktop only where its font is the same.
  const char* file;
  // A null image when the window did not come.
  std::function<QImage(FormFixture&)> draw;
};

// Texts the desktop's font cut off in the windows captured so far: each text with the window
// it is in, the room it has and the room it needs.
inline std::vector<std::string>& ClippedTexts() {
  static std::vector<std::string> clipped;
  return clipped;
}

// Notes every text of the window and its parts that its room cuts off: a label, a button,
// a field, a menu or a menu bar smaller than its text needs, or lying partly outside its
// parent.
inline void NoteClipped(QWidget* window) {
  const auto note = [window](const QWidget* w, const QSize& has, const QSize& needs) {
    ClippedTexts().push_back(window->objectName().toStdString() + " " + w->metaObject()->className() + " \"" +
                             w->objectName().toStdString() + "\": " + std::to_string(has.width()) + "x" +
                             std::to_string(has.height()) + " for " + std::to_string(needs.width()) + "x" +
                             std::to_string(needs.height()));
  };
  QList<QWidget*> parts = window->findChildren<QWidget*>();
  parts.prepend(window);
  for (const QWidget* w : parts) {
    if (!w->isVisible()) continue;
    QSize needs;
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
      needs = label->wordWrap() ? QSize(label->minimumSizeHint().width(), label->heightForWidth(label->width()))
                                : label->sizeHint();
    } else if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QMenu*>(w) ||
               qobject_cast<const QMenuBar*>(w)) {
      needs = w->sizeHint();
    } else if (qobject_cast<const QLineEdit*>(w)) {
      needs = QSize(0, w->minimumSizeHint().height());
    } else {
      continue;
    }
    if (w->width() < needs.width() || w->height() < needs.height()) note(w, w->size(), needs);
    if (w != window && w->parentWidget() != nullptr && !w->parentWidget()->rect().contains(w->geometry()))
      note(w, w->parentWidget()->size(), QSize(w->geometry().right() + 1, w->geometry().bottom() + 1));
  }
}

// Opens a modal box through `open` and gives back what the screen shows of it (or, with
// `behind`, of the main window behind it) before it closes.
inline QImage GrabBox(FormFixture& f, const char* objectName, const std::function<void()>& open,
                      bool behind = false, const std::function<void(QWidget*)>& prepare = {}) {
  QImage look;
  const auto watch = WhenShown(QString::fromLatin1(objectName), [&](QWidget* box) {
    if (prepare) prepare(box);
    QTest::qWait(20);
    if (!behind) NoteClipped(box);
    look = Grab(behind ? f.form->centralWidget() : box);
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
  f.ShowTimeAndScore();
  f.SetStageCaption("第1关：不变化");
  f.SetScoreText("1250");
  f.SetGaugeProgress(40);
  f.Item("N16")->setChecked(true);
}

inline const std::vector<WindowLook>& WindowLooks() {
  static const std::vector<WindowLook> looks = {
      {"main window's client area", "main.png", [](FormFixture& f) { return Grab(f.form->centralWidget()); }},
      {"main window's menu bar", "desktop-menu-bar.png",
       [](FormFixture& f) {
         NoteClipped(f.form->menuBar());
         return Grab(f.form->menuBar());
       }},
      {"an open menu with a chosen item and a check mark", "desktop-menu.png",
       [](FormFixture& f) {
         QMenu* menu = f.Part<QMenu>("N14");
         menu->popup(f.form->mapToGlobal(QPoint(40, 20)));
         if (!QTest::qWaitForWindowExposed(menu)) return QImage();
         menu->setActiveAction(f.Item("N9"));
         QTest::qWait(20);
         NoteClipped(menu);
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
      {"name box with a name, part of it chosen", "desktop-name.png",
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
      {"plain message box", "desktop-message.png",
       [](FormFixture& f) {
         return GrabBox(f, "MessageBox", [&] { f.form->ShowMessage(HelpText().toStdString()); });
       }},
      {"main window's client area behind a box", "behind.png",
       [](FormFixture& f) {
         return GrabBox(
             f, "MessageBox", [&] { f.form->ShowMessage("时间到了！"); }, true);
       }},
      {"Yes/No information box", "desktop-yes-no.png",
       [](FormFixture& f) {
         return GrabBox(f, "AskYesNoBox",
                        [&] { f.form->AskYesNo("字母Tessolin", "没有可以消除的对子了，要洗牌吗？"); });
       }},
      {"stop error box", "desktop-error.png",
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
