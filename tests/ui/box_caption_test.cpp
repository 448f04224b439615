// A window manager draws a box's caption in its frame, beside its buttons: a box only as
// wide as a short text cut the caption to "…".
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include <QDialog>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>

#include "form_fixture.h"
#include "ui/application.h"
#include "ui/input_box.h"
#include "ui_test_utils.h"

namespace tessolin::ui {

namespace {

// The caption in the bold title font, and three 20-pixel frame buttons with some edge on
// either side of it, as a manager that centres captions needs.
int NeededWidth(const QString& caption) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  font.setBold(true);
  return QFontMetrics(font).horizontalAdvance(caption) + 2 * (3 * 20 + 8);
}

TEST(BoxCaption, EveryBoxIsWideEnoughForItsWholeCaption) {
  struct Case {
    const char* what;
    const char* objectName;
    std::function<void(TMainForm&)> open;
  };
  const Case cases[] = {
      {"the time-out box", "MessageBox", [](TMainForm& form) { form.ShowMessage("时间到了！"); }},
      {"the help box, whose text is wider", "MessageBox",
       [](TMainForm& form) { form.ShowMessage(HelpText().toStdString()); }},
      {"a short Yes/No box", "AskYesNoBox", [](TMainForm& form) { form.AskYesNo("字母Tessolin", "洗牌？"); }},
      {"a short error report", "ErrorBox",
       [](TMainForm& form) { ShowErrorReport(&form, std::runtime_error("x")); }},
      {"the name box", "InputBox",
       [](TMainForm& form) {
         InputBox(&form, QStringLiteral("破纪录"), QStringLiteral("已破简单级纪录,请留尊姓大名"));
       }},
  };
  FormFixture f;
  ASSERT_TRUE(f.ShowActive());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int width = 0;
    int textWidth = 0;
    QString caption;
    const auto watch = WhenShown(QString::fromLatin1(c.objectName), [&](QWidget* box) {
      width = box->frameGeometry().width();
      caption = box->windowTitle();
      for (QLabel* label : box->findChildren<QLabel*>())
        textWidth = std::max(textWidth, label->sizeHint().width());
      qobject_cast<QDialog*>(box)->done(0);
    });
    c.open(*f.form);
    ASSERT_FALSE(caption.isEmpty()) << "the box came with a caption";
    EXPECT_GE(width, NeededWidth(caption));
    EXPECT_GT(width, textWidth) << "its text shows whole too";
  }
}

}  // namespace

}  // namespace tessolin::ui
