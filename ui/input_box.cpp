#include "ui/input_box.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>
#include <optional>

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

bool Storable(QStringView character) {
  return character != u"\r" && character != u"\n" && GbkSize(character).has_value();
}

// Typed or pasted characters that the record file could not hold are dropped; an edit
// that would pass the byte limit is refused as a whole.
class GbkNameValidator : public QValidator {
 public:
  using QValidator::QValidator;

  State validate(QString& input, int& pos) const override {
    const bool clean = !input.contains(u'\r') && !input.contains(u'\n');
    if (std::optional<qsizetype> size = clean ? GbkSize(input) : std::nullopt)
      return *size <= kInputBoxMaxBytes ? Acceptable : Invalid;
    QString kept;
    int keptPos = pos;
    for (qsizetype i = 0; i < input.size();) {
      const qsizetype length =
          input[i].isHighSurrogate() && i + 1 < input.size() && input[i + 1].isLowSurrogate() ? 2 : 1;
      const QStringView character = QStringView(input).sliced(i, length);
      if (Storable(character)) {
        kept += character;
      } else if (i < pos) {
        keptPos -= static_cast<int>(std::min<qsizetype>(length, pos - i));
      }
      i += length;
    }
    if (GbkSize(kept).value_or(0) > kInputBoxMaxBytes) return Invalid;
    input = kept;
    pos = keptPos;
    return Acceptable;
  }
};

}  // namespace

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
  edit->setValidator(new GbkNameValidator(edit));
  label->setBuddy(edit);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &box);
  QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
  QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
  ok->setObjectName(QStringLiteral("InputBoxOk"));
  ok->setText(QStringLiteral("确定"));
  cancel->setObjectName(QStringLiteral("InputBoxCancel"));
  cancel->setText(QStringLiteral("取消"));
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
