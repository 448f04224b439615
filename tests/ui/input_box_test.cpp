#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <functional>

#include "listener.h"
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

// What an input method hands the field: a composition shown in place, then the commit of
// its text, which reaches the field around key presses and insert().
void Commit(QLineEdit& edit, const QString& preedit, const QString& text) {
  QInputMethodEvent composing(preedit, {});
  QApplication::sendEvent(&edit, &composing);
  QInputMethodEvent commit;
  commit.setCommitString(text);
  QApplication::sendEvent(&edit, &commit);
}

enum class Way { Typed, Pasted, Committed };

void Enter(QLineEdit& edit, Way way, const QString& text) {
  switch (way) {
    case Way::Typed:
      Type(edit, text);
      break;
    case Way::Pasted:
      edit.insert(text);
      break;
    case Way::Committed:
      Commit(edit, QStringLiteral("zhang"), text);
      break;
  }
}

QString Times(int n, const char16_t* character) { return QString::fromUtf16(character).repeated(n); }

TEST(InputBox, AnInputMethodsCommitGoesIn) {
  const QString text = Answer([](QDialog& box, QLineEdit& edit) {
    Commit(edit, QStringLiteral("zhang'san"), QStringLiteral("张三"));
    EXPECT_EQ(edit.text(), "张三");
    Press(box, "InputBoxOk");
  });
  EXPECT_EQ(text, "张三");
}

TEST(InputBox, TakesAtMost255BytesOfGbkAndOfALongerEditItsLongestStart) {
  struct Case {
    const char* what;
    QString before;
    int cursor;  // where the edit goes in; -1 at the end
    Way way;
    QString entered;
    QString after;
  };
  const Case cases[] = {
      {"the 128th 中 would make 256 bytes", Times(127, u"中"), -1, Way::Typed, QStringLiteral("中"),
       Times(127, u"中")},
      {"a letter still fits in the last byte", Times(127, u"中"), -1, Way::Typed, QStringLiteral("ab"),
       Times(127, u"中") + QStringLiteral("a")},
      {"255 letters fit exactly", {}, -1, Way::Pasted, Times(255, u"x"), Times(255, u"x")},
      {"a paste past the limit keeps its longest start",
       {},
       -1,
       Way::Pasted,
       Times(128, u"中"),
       Times(127, u"中")},
      {"a character that would pass the limit is not cut in two", Times(254, u"x"), -1, Way::Pasted,
       QStringLiteral("中x"), Times(254, u"x")},
      {"a paste within the text keeps what follows the cursor", QStringLiteral("ab"), 1, Way::Pasted,
       Times(300, u"y"), QStringLiteral("a") + Times(253, u"y") + QStringLiteral("b")},
      {"an input method's commit past the limit", Times(126, u"中"), -1, Way::Committed,
       QStringLiteral("张三"), Times(126, u"中") + QStringLiteral("张")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString text = Answer([&c](QDialog& box, QLineEdit& edit) {
      edit.setText(c.before);
      if (c.cursor >= 0) edit.setCursorPosition(c.cursor);
      Enter(edit, c.way, c.entered);
      EXPECT_EQ(edit.text(), c.after);
      Press(box, "InputBoxOk");
    });
    EXPECT_EQ(text, c.after);
  }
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

// A character that does not go in is told of at the field for a moment and to a listener;
// a line break or another control character is simply left out.
TEST(InputBox, SaysAtTheFieldWhyACharacterDidNotGoIn) {
  struct Case {
    const char* what;
    Way way;
    QString entered;
    QString kept;
    bool told;
  };
  const Case cases[] = {
      {"a CJK extension A character GBK lacks", Way::Committed, QStringLiteral("张䶮三"),
       QStringLiteral("张三"), true},
      {"a character beyond the basic plane", Way::Committed, QStringLiteral("张\U00020000三"),
       QStringLiteral("张三"), true},
      {"an emoji typed", Way::Typed, QStringLiteral("a😀b"), QStringLiteral("ab"), true},
      {"a pasted line break", Way::Pasted, QStringLiteral("张\n三"), QStringLiteral("张三"), false},
      {"pasted NUL, escape, vertical tab and form feed", Way::Pasted,
       QString::fromUtf8("张\0\x1b[2J\v三\f", 13), QStringLiteral("张[2J三"), false},
      {"a name that goes in whole", Way::Committed, QStringLiteral("张三"), QStringLiteral("张三"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QToolTip::hideText();
    ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 1000));
    bool told = false;
    QString note;
    Listener heard;
    const QString text = Answer([&](QDialog& box, QLineEdit& edit) {
      Enter(edit, c.way, c.entered);
      told = QToolTip::isVisible();
      note = QToolTip::text();
      Press(box, "InputBoxOk");
    });
    EXPECT_EQ(text, c.kept);
    EXPECT_EQ(told, c.told);
    // A screen reader reads no tooltip: the note is said as well, once.
    EXPECT_EQ(heard.Sentences(), c.told ? QStringList{UnstorableNote()} : QStringList{});
    if (c.told) {
      EXPECT_EQ(note, UnstorableNote());
    }
  }
  QToolTip::hideText();
}

}  // namespace

}  // namespace tessolin::ui
