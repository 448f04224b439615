#include "ui/input_box.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "ui/announcer.h"
#include "ui/box_caption.h"

namespace tessolin::ui {

namespace {

constexpr int kInputBoxMinWidth = 320;

// The GBK bytes of text, or nothing when some character does not survive the trip there
// and back.
std::optional<qsizetype> GbkSize(QStringView text) {
  QStringEncoder encoder("GBK");
  const QByteArray bytes = encoder.encode(text);
  if (encoder.hasError()) return std::nullopt;
  QStringDecoder decoder("GBK");
  if (QString(decoder.decode(bytes)) != text) return std::nullopt;
  return bytes.size();
}

// Line breaks, NUL, ESC, form feeds and the like: a pasted one would only garble the name
// where it is shown, or be taken by a terminal as a command.
bool ControlCharacter(QStringView character) {
  return character.size() == 1 && character.front().category() == QChar::Other_Control;
}

// Typed, pasted or committed by an input method: characters the record file could not
// hold are dropped, and told of; control characters go without a word. Of an edit that would
// pass the byte limit, the longest start that fits goes in, and what follows the cursor
// stays.
class GbkNameValidator : public QValidator {
 public:
  GbkNameValidator(std::function<void()> dropped, QObject* parent)
      : QValidator(parent), dropped_(std::move(dropped)) {}

  State validate(QString& input, int& pos) const override {
    struct Kept {
      QStringView character;
      qsizetype bytes;
    };
    std::vector<Kept> kept;
    qsizetype total = 0;
    std::size_t cursor = 0;  // characters kept before pos
    bool unstorable = false;
    for (qsizetype i = 0; i < input.size();) {
      const qsizetype length =
          input[i].isHighSurrogate() && i + 1 < input.size() && input[i + 1].isLowSurrogate() ? 2 : 1;
      const QStringView character = QStringView(input).sliced(i, length);
      const std::optional<qsizetype> bytes = ControlCharacter(character) ? std::nullopt : GbkSize(character);
      if (bytes) {
        kept.push_back({character, *bytes});
        total += *bytes;
        if (i < pos) cursor = kept.size();
      } else if (!ControlCharacter(character)) {
        unstorable = true;
      }
      i += length;
    }
    // GBK keeps no state from one character to the next: the sizes add up.
    while (total > kInputBoxMaxBytes && cursor > 0) {
      total -= kept[cursor - 1].bytes;
      kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(cursor - 1));
      --cursor;
    }
    while (total > kInputBoxMaxBytes && !kept.empty()) {
      total -= kept.back().bytes;
      kept.pop_back();
    }
    QString text;
    qsizetype newPos = 0;
    for (std::size_t k = 0; k < kept.size(); ++k) {
      text += kept[k].character;
      if (k + 1 == cursor) newPos = text.size();
    }
    if (text != input) {
      input = text;
      pos = static_cast<int>(newPos);
    }
    if (unstorable && dropped_) dropped_();
    return Acceptable;
  }

 private:
  std::function<void()> dropped_;
};

}  // namespace

QString UnstorableNote() { return QCoreApplication::translate("InputBox", "该字无法保存"); }

QString InputBox(QWidget* parent, const QString& caption, const QString& prompt) {
  QDialog box(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint);
  box.setObjectName(QStringLiteral("InputBox"));
  box.setWindowTitle(caption);
  box.setModal(true);

  auto* label = new QLabel(prompt, &box);
  label->setObjectName(QStringLiteral("InputBoxPrompt"));
  auto* edit = new QLineEdit(&box);
  edit->setObjectName(QStringLiteral("InputBoxEdit"));
  // A screen reader does not read the tooltip: the note is said as well.
  auto* speech = new Announcer(&box);
  edit->setValidator(new GbkNameValidator(
      [edit, speech] {
        const QRect cursor = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        QToolTip::showText(edit->mapToGlobal(cursor.bottomLeft()), UnstorableNote(), edit);
        speech->Say(UnstorableNote());
        speech->Flush();
      },
      edit));
  label->setBuddy(edit);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &box);
  QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
  QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
  ok->setObjectName(QStringLiteral("InputBoxOk"));
  ok->setText(QCoreApplication::translate("InputBox", "确定"));
  cancel->setObjectName(QStringLiteral("InputBoxCancel"));
  cancel->setText(QCoreApplication::translate("InputBox", "取消"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);

  auto* layout = new QVBoxLayout(&box);
  layout->addWidget(label);
  layout->addWidget(edit);
  layout->addWidget(buttons);
  box.setMinimumWidth(std::max(kInputBoxMinWidth, CaptionRoom(caption)));
  edit->setFocus();

  if (box.exec() != QDialog::Accepted) return QString();
  return edit->text();
}

}  // namespace tessolin::ui
