#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <sys/resource.h>

#include <csignal>

#include "listener.h"
#include "records/records.h"
#include "support/record_files.h"
#include "ui/score_form.h"
#include "ui_test_utils.h"

namespace tessolin::ui {

namespace {

class ScoreFormTest : public records::RecordFolder {
 protected:
  void Load() { records::LoadRecords(table_, Path()); }
  // What a label says in full: a name too long for the dialog is shown whole as its tip.
  QString Text(TScoreForm& form, const char* name) {
    auto* label = form.findChild<QLabel*>(name);
    if (!label) return QStringLiteral("<no %1>").arg(name);
    return label->toolTip().isEmpty() ? label->text() : label->toolTip();
  }
  // Score column, then name column, row by row.
  QStringList Rows(TScoreForm& form) {
    QStringList rows;
    for (const char* names : {"Label4 Label7", "Label5 Label8", "Label6 Label9"}) {
      const QStringList pair = QString(names).split(' ');
      rows << Text(form, pair[0].toLatin1()) + " | " + Text(form, pair[1].toLatin1());
    }
    return rows;
  }
  QPushButton* Button(TScoreForm& form, const char* name) { return form.findChild<QPushButton*>(name); }
  // The labels whose text is wider than the label, so the dialog would cut it.
  QStringList CutLabels(TScoreForm& form) {
    QStringList cut;
    for (QLabel* label : form.findChildren<QLabel*>())
      if (label->width() < label->sizeHint().width()) cut << label->objectName();
    return cut;
  }

  records::RecordTable table_;
  RecordTableStore store_{table_};
};

const QStringList kDefaultRows = {"0 分 | 佚名", "0 分 | 佚名", "0 分 | 佚名"};

TEST_F(ScoreFormTest, CreatedHiddenWithItsTitleFramePlaceLabelsAndButtons) {
  Load();
  TScoreForm form(store_);
  EXPECT_FALSE(form.isVisible()) << "created hidden";
  EXPECT_EQ(form.windowTitle(), "Tessolin英雄榜");
  const Qt::WindowFlags flags = form.windowFlags();
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                        Qt::WindowContextHelpButtonHint));
  form.ShowNonModal();
  EXPECT_EQ(form.frameGeometry().topLeft(), QPoint(413, 320));
  EXPECT_EQ(form.size(), QSize(TScoreForm::kClientWidth, TScoreForm::kClientHeight));

  struct Place {
    const char* name;
    QPoint at;
    const char* text;
  };
  const Place labels[] = {
      {"Label1", {24, 24}, "简单级："}, {"Label2", {24, 48}, "普通级："}, {"Label3", {24, 72}, "困难级："},
      {"Label4", {96, 24}, nullptr},    {"Label5", {96, 48}, nullptr},    {"Label6", {96, 72}, nullptr},
      {"Label7", {168, 24}, nullptr},   {"Label8", {168, 48}, nullptr},   {"Label9", {168, 72}, nullptr}};
  for (const Place& p : labels) {
    auto* label = form.findChild<QLabel*>(p.name);
    ASSERT_NE(label, nullptr) << p.name;
    EXPECT_EQ(label->pos(), p.at) << p.name;
    if (p.text) {
      EXPECT_EQ(label->text(), p.text) << p.name;
    }
    EXPECT_GE(label->width(), label->sizeHint().width()) << p.name << " is sized to its text";
  }
  EXPECT_EQ(Rows(form), kDefaultRows);

  QPushButton* reset = Button(form, "Button1");
  QPushButton* ok = Button(form, "Button2");
  ASSERT_TRUE(reset && ok);
  EXPECT_EQ(reset->text(), "重新计分");
  EXPECT_EQ(reset->geometry(), QRect(24, 96, 89, 25));
  EXPECT_EQ(ok->text(), "确定");
  EXPECT_EQ(ok->geometry(), QRect(136, 96, 81, 25));
  EXPECT_FALSE(reset->isDefault() || reset->autoDefault() || ok->isDefault() || ok->autoDefault());
  EXPECT_EQ(reset->nextInFocusChain(), ok) << "tab order";
  EXPECT_LE(ok->geometry().bottom(), form.height()) << "the buttons fit the client area";
}

TEST_F(ScoreFormTest, ItsLabelsAreInTheWindowTextsBlackNotInTheButtonsColour) {
  Load();
  TScoreForm form(store_);
  form.ShowNonModal();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const QColor buttonText = form.palette().color(QPalette::ButtonText);
  ASSERT_NE(buttonText, QColor(Qt::black)) << "the skin's buttons are not black, or this shows nothing";
  for (QLabel* label : form.findChildren<QLabel*>()) {
    SCOPED_TRACE(label->objectName().toStdString());
    EXPECT_EQ(label->palette().color(label->foregroundRole()), QColor(Qt::black));
    // The levels' captions have strokes wide enough to cover whole pixels.
    if (!label->text().endsWith(u'：')) continue;
    const QImage shown = Grab(label);
    EXPECT_GT(CountPixels(shown, shown.rect(), kBlack), 0) << "no black in its text";
    EXPECT_EQ(CountPixels(shown, shown.rect(), buttonText.rgb()), 0);
  }
}

TEST_F(ScoreFormTest, ShowsTheTableAtCreation) {
  records::PutBytes(
      Path(),
      records::Gbk("[easy]\nname=张三\nscore=1250\n[normal]\nname=\nscore=-5\n[hard]\nname=\" x \"\n"));
  Load();
  TScoreForm form(store_);
  EXPECT_EQ(Rows(form), (QStringList{"1250 分 | 张三", "-5 分 | ", "0 分 |  x "}));
}

TEST_F(ScoreFormTest, ResetShowsAndStoresTheDefaults) {
  records::PutBytes(Path(), records::Gbk("[easy]\nname=张三\nscore=1250\n[normal]\nname=x\nscore=7\n"
                                         "[hard]\nname=李四\nscore=3\n"));
  Load();
  TScoreForm form(store_);
  form.ShowNonModal();
  Button(form, "Button1")->click();
  EXPECT_EQ(Rows(form), kDefaultRows);
  EXPECT_EQ(CutLabels(form), QStringList()) << "refilled while open, the labels take the new texts' size";
  EXPECT_TRUE(form.isVisible()) << "the dialog stays open";
  records::RecordTable fresh;
  records::LoadRecords(fresh, Path());
  for (int d = 1; d <= 3; ++d) {
    EXPECT_EQ(fresh.RecordName(d), "佚名");
    EXPECT_EQ(fresh.RecordScore(d), 0);
  }
}

TEST_F(ScoreFormTest, RefillsOnlyWhenShownFromHidden) {
  Load();
  TScoreForm form(store_);
  table_.SetRecord(1, "before", 10);
  form.ShowNonModal();
  EXPECT_EQ(Rows(form)[0], "10 分 | before") << "filled when it becomes visible";

  table_.SetRecord(1, "after", 20);
  form.ShowNonModal();
  EXPECT_EQ(Rows(form)[0], "10 分 | before") << "a show while visible only raises";

  Button(form, "Button2")->click();
  EXPECT_FALSE(form.isVisible());
  form.ShowNonModal();
  EXPECT_EQ(Rows(form)[0], "20 分 | after");

  table_.SetRecord(1, "a much longer name than before", 30000);
  form.close();
  EXPECT_FALSE(form.isVisible()) << "the close box hides";
  form.ShowNonModal();
  EXPECT_EQ(Rows(form)[0], "30000 分 | a much longer name than before");
  EXPECT_EQ(CutLabels(form), QStringList());
}

// A name too long for the dialog's width ends in "…" between whole characters, inside the
// dialog, and shows whole as a tip; one that fits shows whole and has no tip.
TEST_F(ScoreFormTest, ANameTooLongForTheDialogEndsInAnEllipsis) {
  const std::string longName = std::string(60, 'w') + "张三丰" + std::string(64, 'm');  // 127 characters
  Load();
  table_.SetRecord(1, longName, 10);
  table_.SetRecord(2, "李四", 20);
  TScoreForm form(store_);
  form.ShowNonModal();
  auto* cut = form.findChild<QLabel*>("Label7");
  auto* whole = form.findChild<QLabel*>("Label8");
  const QString full = QString::fromStdString(longName);
  EXPECT_TRUE(cut->text().endsWith(u'…')) << cut->text().toStdString();
  EXPECT_TRUE(full.startsWith(cut->text().chopped(1))) << "the start of the name, whole characters";
  EXPECT_LE(cut->geometry().right(), form.width()) << "inside the dialog";
  EXPECT_EQ(cut->toolTip(), full);
  EXPECT_EQ(whole->text(), QStringLiteral("李四"));
  EXPECT_TRUE(whole->toolTip().isEmpty());
  EXPECT_EQ(CutLabels(form), QStringList());
}

// A listener walks the dialog in the order of its children: each level with its score and
// name, then the buttons; the level's label is the score's label.
TEST_F(ScoreFormTest, AssistiveTechnologyReadsItRowByRow) {
  records::PutBytes(Path(), records::Gbk("[normal]\nname=张三\nscore=1250\n"));
  Load();
  TScoreForm form(store_);
  form.ShowNonModal();
  QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(&form);
  ASSERT_NE(dialog, nullptr);
  QStringList read;
  for (int i = 0; i < dialog->childCount(); ++i) read << dialog->child(i)->text(QAccessible::Name);
  // Last, the status bar of what was said here, empty until something is.
  EXPECT_EQ(read, (QStringList{"简单级：", "0 分", "佚名", "普通级：", "1250 分", "张三", "困难级：", "0 分",
                               "佚名", "重新计分", "确定", ""}));
  // What a screen reader says after the dialog's caption as it comes up.
  EXPECT_EQ(dialog->text(QAccessible::Description),
            QStringLiteral("简单级 0 分 佚名，普通级 1250 分 张三，困难级 0 分 佚名"));

  for (auto [level, score] :
       {std::pair{"Label1", "Label4"}, std::pair{"Label2", "Label5"}, std::pair{"Label3", "Label6"}}) {
    SCOPED_TRACE(level);
    QLabel* levelLabel = form.findChild<QLabel*>(level);
    QLabel* scoreLabel = form.findChild<QLabel*>(score);
    const auto labels = QAccessible::queryAccessibleInterface(scoreLabel)->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front().first->object(), levelLabel);
    const auto labelled = QAccessible::queryAccessibleInterface(levelLabel)->relations(QAccessible::Labelled);
    ASSERT_EQ(labelled.size(), 1);
    EXPECT_EQ(labelled.front().first->object(), scoreLabel);
  }
}

TEST_F(ScoreFormTest, EscapeDoesNotCloseAndSaysWhatDoes) {
  Load();
  TScoreForm form(store_);
  form.ShowNonModal();
  Listener heard;
  QTest::keyClick(&form, Qt::Key_Escape);
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(heard.Sentences(), QStringList{QStringLiteral("按确定关闭")});
}

// The reset is said; the rows it leaves are the dialog's description for the next time it
// comes up.
TEST_F(ScoreFormTest, AResetIsSaid) {
  records::PutBytes(Path(), records::Gbk("[easy]\nname=张三\nscore=1250\n"));
  Load();
  TScoreForm form(store_);
  form.ShowNonModal();
  Listener heard;
  Button(form, "Button1")->click();
  EXPECT_EQ(heard.Sentences(), QStringList{QStringLiteral("纪录已清除")});
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&form)->text(QAccessible::Description),
            QStringLiteral("简单级 0 分 佚名，普通级 0 分 佚名，困难级 0 分 佚名"));
}

// A reset the system refuses, as a read-only file or a file size limit (ulimit -f 1 and a
// file of 1.5 kB) refuses it: the stop box, the labels as they were, and the game goes on.
// The limit's signal keeps the action the game leaves it, which would end the program.
TEST_F(ScoreFormTest, ARefusedResetLeavesTheLabels) {
  struct Case {
    const char* what;
    bool readOnly;
    rlim_t fileLimit;
  };
  const Case cases[] = {{"a read-only file", true, RLIM_INFINITY}, {"past the file size limit", false, 1024}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QByteArray bytes = records::Gbk("[easy]\nname=张三\nscore=1250\n[notes]\n");
    while (bytes.size() < 1536) bytes += "a line the game does not know\n";
    QFile::setPermissions(QString::fromStdString(Path()), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    records::PutBytes(Path(), bytes);
    if (c.readOnly) {
      ASSERT_TRUE(QFile::setPermissions(QString::fromStdString(Path()), QFileDevice::ReadOwner));
    }
    Load();
    TScoreForm form(store_);
    form.ShowNonModal();
    const QStringList before = Rows(form);
    QString report;
    const auto watch = WhenShown(QStringLiteral("ErrorBox"), [&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      report = box->text();
      box->buttons().front()->click();
    });
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit tight = saved;
    tight.rlim_cur = c.fileLimit;
    const auto handler = std::signal(SIGXFSZ, SIG_DFL);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    // The button's own handler reports it: nothing leaves the click by exception.
    Button(form, "Button1")->click();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, handler);
    EXPECT_EQ(report, QString::fromStdString("Unable to write to " + Path() + "."));
    EXPECT_EQ(Rows(form), before);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&form)->text(QAccessible::Description),
              QStringLiteral("简单级 1250 分 张三，普通级 0 分 佚名，困难级 0 分 佚名"))
        << "a refused reset is not said, and the rows stay";
    EXPECT_EQ(table_.RecordName(1), "张三");
    EXPECT_EQ(table_.RecordScore(1), 1250);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(records::GetBytes(Path()) == bytes) << "the file changed";
    EXPECT_EQ(Entries(), QStringList{"score.ini"}) << "something left beside the file";
  }
}

}  // namespace

}  // namespace tessolin::ui
