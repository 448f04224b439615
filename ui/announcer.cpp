#include "ui/announcer.h"

#include "ui/accessibility.h"

namespace tessolin::ui {

namespace {

// Nothing to see and nothing to click.
void MakeUnseen(QWidget& w) {
  w.setFixedSize(0, 0);
  w.setAttribute(Qt::WA_TransparentForMouseEvents);
  w.hide();
}

}  // namespace

Notice::Notice(QWidget* parent) : QWidget(parent) { MakeUnseen(*this); }

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
  // Its notices read as notifications in any window, the boxes' too.
  InstallBoardAccessibility();
  setObjectName(QStringLiteral("Announcer"));
  MakeUnseen(*this);
  for (Notice*& notice : notices_) notice = new Notice(this);
}

void Announcer::Say(const QString& phrase) {
  // Said once: three shuffles of a dead board are one change to a listener.
  if (!phrase.isEmpty() && !pending_.contains(phrase)) pending_.append(phrase);
}

void Announcer::Flush() {
  if (pending_.isEmpty()) return;
  said_ = pending_.join(QStringLiteral("，"));
  pending_.clear();
  Notice* notice = notices_[next_];
  next_ = (next_ + 1) % kNotices;
  notice->SetText(said_);
  NotifyAnnounced(this, notice);
}

}  // namespace tessolin::ui
