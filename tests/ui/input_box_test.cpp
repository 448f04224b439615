#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include "ui/input_box.h"

namespace tessolin::ui {

namespace {

// Runs the box and answers it from inside its own loop, as the player would.
QString Answer(const std::function<void(QDialog&, QLineEdit&)>& player) {
  bool answered = false;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    auto* edit = box ? box->findChild<QLineEdit*>("InputBoxEdit") : nullptr;
    if (!box || !edit) {
      ADD_FAILURE() << "no input box with an entry field is open";
      if (box) box->reject();
      return;
    }
    answered = true;
    player(*box, *edit);
  });
  const QString text =
      InputBox(nullptr, QStringLiteral("破纪录"), QStringLiteral("已破简单级纪录,请留尊姓大名"));
  EXPECT_TRUE(answered);
  return text;
}

// Key presses that carry text, one per character, as an input method would send them.
void Type(QLineEdit& edit, const QString& text) {
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text.mid(i, length));
    QApplication::sendEvent(&edit, &press);
    i += length;
  }
}

void Press(QDialog& box, const char* button) {
  auto* b = box.findChild<QPushButton*>(button);
  ASSERT_NE(b, nullptr) << button;
  b->click();
}

TEST(InputBox, OkGivesTheTextTyped) {
  const QString text = Answer([](QDialog& box, QLineEdit& edit) {
    EXPECT_EQ(box.objectName(), "InputBox");
    EXPECT_EQ(box.windowTitle(), "破纪录");
    auto* prompt = box.findChild<QLabel*>("InputBoxPrompt");
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->text(), "已破简单级纪录,请留尊姓大名");
    EXPECT_TRUE(edit.text().isEmpty());
    Type(edit, QStringLiteral(" 张三 x "));
    Press(box, "InputBoxOk");
  });
  EXPECT_EQ(text, " 张三 x ");
}

TEST(InputBox, CancelOrClosingGivesTheEmptyText) {
  const char* ways[] = {"InputBoxCancel", nullptr};
  for (const char* way : ways) {
    const QString text = Answer([way](QDialog& box, QLineEdit& edit) {
      QTest::keyClicks(&edit, "abc");
      if (way) Press(box, way);
      else box.close();
    });
    EXPECT_TRUE(text.isEmpty()) << (way ? way : "close box");
  }
}

TEST(InputBox, TakesAtMost255BytesOfGbk) {
  const QString text = Answer([](QDialog& box, QLineEdit& edit) {
    Type(edit, QString(128, QChar(u'中')));
    EXPECT_EQ(edit.text(), QString(127, QChar(u'中'))) << "the 128th character would make 256 bytes";
    QTest::keyClicks(&edit, "ab");
    EXPECT_EQ(edit.text(), QString(127, QChar(u'中')) + "a");
    edit.clear();
    edit.insert(QString(128, QChar(u'中')));
    EXPECT_TRUE(edit.text().isEmpty()) << "a paste past the limit is refused";
    edit.insert(QString(255, QChar(u'x')));
    EXPECT_EQ(edit.text().size(), 255);
    Press(box, "InputBoxOk");
  });
  EXPECT_EQ(text, QString(255, QChar(u'x')));
}

TEST(InputBox, DropsWhatGbkCannotStore) {
  const QString text = Answer([](QDialog& box, QLineEdit& edit) {
    Type(edit, QString::fromUtf8("a😀b"));
    edit.insert(QString::fromUtf8("c\u0E01d\ne\r"));
    edit.insert(QString::fromUtf8("€廬"));
    Press(box, "InputBoxOk");
  });
  EXPECT_EQ(text, QString::fromUtf8("abcde€廬"));
}

}  // namespace

}  // namespace tessolin::ui
