#include "ui/box_caption.h"

#include <QDialogButtonBox>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLayout>
#include <QMessageBox>

namespace tessolin::ui {

namespace {

// Three buttons of up to 24 pixels and the frame's edge, on one side of the caption.
constexpr int kFrameButtonsRoom = 3 * 24 + 8;

}  // namespace

int CaptionRoom(const QString& caption) {
  // Managers draw captions in bold more often than not; the wider of the two is safe.
  QFont title = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  title.setBold(true);
  return QFontMetrics(title).horizontalAdvance(caption) + 2 * kFrameButtonsRoom;
}

void KeepCaptionWhole(QMessageBox& box) {
  // The box sizes itself to its layout when shown, and the buttons span its whole width.
  auto* buttons = box.findChild<QDialogButtonBox*>();
  if (buttons == nullptr || box.layout() == nullptr) return;
  const QMargins margins = box.layout()->contentsMargins();
  buttons->setMinimumWidth(CaptionRoom(box.windowTitle()) - margins.left() - margins.right());
}

}  // namespace tessolin::ui
