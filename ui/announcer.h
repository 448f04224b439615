#pragma once

#include <array>
#include <cstddef>

#include <QString>
#include <QStringList>
#include <QWidget>

#include "ui/accessibility.h"

namespace tessolin::ui {

// One sentence for a screen reader: a notification that never shows in the window.
class Notice : public QWidget, public SpokenText {
  Q_OBJECT

 public:
  explicit Notice(QWidget* parent = nullptr);
  QString Text() const { return text_; }
  void SetText(const QString& text) { text_ = text; }

  // SpokenText
  QString Spoken() const override { return text_; }
  bool IsNotice() const override { return true; }

 private:
  QString text_;
};

// Tells a player who listens what just happened, on the accessibility bus alone: nothing of
// it is ever shown or painted. Phrases gathered while a command runs are said together,
// as one sentence, when it ends or before a box comes up over it, so that one does not cut
// the other off in a screen reader's speech. Each sentence goes out in a notice of its own:
// a screen reader reads a notice's text when it comes to the event, which may be after the
// next sentence is said.
class Announcer : public QWidget, public SpokenText {
  Q_OBJECT

 public:
  explicit Announcer(QWidget* parent = nullptr);

  // Adds a phrase to what is said next, unless it is to be said already.
  void Say(const QString& phrase);
  // Says the phrases gathered since the last time, if any.
  void Flush();
  // The notice that said the last sentence.
  const Notice* LastNotice() const { return notices_[next_ == 0 ? kNotices - 1 : next_ - 1]; }

  // SpokenText
  QString Spoken() const override { return said_; }
  bool IsNotice() const override { return false; }

 private:
  // More than a screen reader falls behind by while a pair goes.
  static constexpr std::size_t kNotices = 16;

  std::array<Notice*, kNotices> notices_{};
  std::size_t next_ = 0;
  QStringList pending_;
  QString said_;
};

}  // namespace tessolin::ui
