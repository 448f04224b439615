#include "ui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QHash>
#include <QWidget>

namespace tessolin::ui {

namespace {

class BoardTable;

// One cell of the board. It has no object of its own, so the table keeps it.
class CellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  CellAccessible(BoardTable* table, int col, int row) : table_(table), col_(col), row_(row) {}

  bool isValid() const override;
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation) const override {
    return {};
  }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override { return QAccessible::Cell; }
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this)
                                                   : nullptr;
  }

  // QAccessibleTableCellInterface, counted from 0.
  bool isSelected() const override;
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return col_ - 1; }
  int rowIndex() const override { return row_ - 1; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override;

 private:
  BoardTable* table_;
  int col_;
  int row_;
};

// The board picture as a table, row by row, with the keyboard cursor's cell focused.
class BoardTable : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit BoardTable(QWidget* board)
      : QAccessibleWidget(board, QAccessible::Table, QCoreApplication::translate("Accessibility", "棋盘")) {}
  ~BoardTable() override {
    for (QAccessible::Id id : std::as_const(kept_)) QAccessible::deleteAccessibleInterface(id);
  }

  // Asked for each time: a listener may still ask about the board while it is destroyed,
  // and once the board's own part is gone the widget has no cells.
  const BoardCells* Cells() const { return dynamic_cast<const BoardCells*>(object()); }
  int Cols() const { return Cells() != nullptr ? Cells()->ColumnCount() : 0; }
  int Rows() const { return Cells() != nullptr ? Cells()->RowCount() : 0; }
  bool Selected(int col, int row) const { return Cells() != nullptr && Cells()->CellSelected(col, row); }
  core::Cell Cursor() const { return Cells() != nullptr ? Cells()->CursorCell() : core::Cell{0, 0}; }

  // The same interface for a cell every time, so its id stays good for listeners.
  QAccessibleInterface* CellInterface(int col, int row) const {
    if (col < 1 || row < 1 || col > Cols() || row > Rows()) return nullptr;
    const int key = col * 256 + row;
    auto found = kept_.constFind(key);
    if (found != kept_.constEnd()) return QAccessible::accessibleInterface(*found);
    auto* cell = new CellAccessible(const_cast<BoardTable*>(this), col, row);
    kept_.insert(key, QAccessible::registerAccessibleInterface(cell));
    return cell;
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Description) return Cells() != nullptr ? Cells()->BoardDescription() : QString();
    return QAccessibleWidget::text(t);
  }
  int childCount() const override { return Cols() * Rows(); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    return CellInterface(index % Cols() + 1, index / Cols() + 1);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child == nullptr || child->role() != QAccessible::Cell) return -1;
    auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
    if (cell == nullptr || cell->table() != this) return -1;
    return cell->rowIndex() * Cols() + cell->columnIndex();
  }
  QAccessibleInterface* focusChild() const override {
    const core::Cell at = Cursor();
    return CellInterface(at.X, at.Y);
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < childCount(); ++i) {
      QAccessibleInterface* cell = child(i);
      if (cell->rect().contains(x, y)) return cell;
    }
    return nullptr;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  // QAccessibleTableInterface, counted from 0.
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    return CellInterface(column + 1, row + 1);
  }
  int selectedCellCount() const override { return static_cast<int>(selectedCells().size()); }
  QList<QAccessibleInterface*> selectedCells() const override {
    QList<QAccessibleInterface*> selected;
    for (int row = 1; row <= Rows(); ++row)
      for (int col = 1; col <= Cols(); ++col)
        if (Selected(col, row)) selected.append(CellInterface(col, row));
    return selected;
  }
  QString columnDescription(int) const override { return {}; }
  QString rowDescription(int) const override { return {}; }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override { return Cols(); }
  int rowCount() const override { return Rows(); }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  // Selecting is the player's move, made by the keys or the mouse, never by a listener.
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

 private:
  mutable QHash<int, QAccessible::Id> kept_;
};

bool CellAccessible::isValid() const {
  return table_->isValid() && col_ <= table_->Cols() && row_ <= table_->Rows();
}
QWindow* CellAccessible::window() const { return table_->window(); }
QAccessibleInterface* CellAccessible::parent() const { return table_; }
QAccessibleInterface* CellAccessible::table() const { return table_; }
bool CellAccessible::isSelected() const { return isValid() && table_->Selected(col_, row_); }

QString CellAccessible::text(QAccessible::Text t) const {
  if (!isValid()) return {};
  if (t == QAccessible::Name) return table_->Cells()->CellName(col_, row_);
  if (t == QAccessible::Description) return table_->Cells()->CellDescription(col_, row_);
  return {};
}

QRect CellAccessible::rect() const {
  if (!isValid()) return {};
  return table_->Cells()->CellArea(col_, row_).translated(table_->rect().topLeft());
}

QAccessible::State CellAccessible::state() const {
  QAccessible::State s;
  s.focusable = true;
  s.selectable = true;
  const core::Cell at = table_->Cursor();
  s.focused = at.X == col_ && at.Y == row_;
  s.selected = isSelected();
  return s;
}

// The time bar as a progress bar, its value in per cent in the description. It offers no
// value interface: through it a listener would be offered steps up and down that cannot
// change the time.
class GaugeAccessible : public QAccessibleWidget {
 public:
  explicit GaugeAccessible(QWidget* gauge)
      : QAccessibleWidget(gauge, QAccessible::ProgressBar,
                          QCoreApplication::translate("Accessibility", "剩余时间")) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value || t == QAccessible::Description)
      return Bar() != nullptr ? QStringLiteral("%1%").arg(Bar()->BarProgress()) : QString();
    return QAccessibleWidget::text(t);
  }

 private:
  const BarValue* Bar() const { return dynamic_cast<const BarValue*>(object()); }
};

// The announcer as a status bar that holds the last sentence said, and each of its notices
// as a notification that holds its own.
class SpokenAccessible : public QAccessibleWidget {
 public:
  SpokenAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      const auto* spoken = dynamic_cast<const SpokenText*>(object());
      return spoken != nullptr ? spoken->Spoken() : QString();
    }
    return QAccessibleWidget::text(t);
  }
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr) return nullptr;
  if (dynamic_cast<const BoardCells*>(object) != nullptr) return new BoardTable(widget);
  if (dynamic_cast<const BarValue*>(object) != nullptr) return new GaugeAccessible(widget);
  if (const auto* spoken = dynamic_cast<const SpokenText*>(object)) {
    return new SpokenAccessible(widget,
                                spoken->IsNotice() ? QAccessible::Notification : QAccessible::StatusBar);
  }
  return nullptr;
}

}  // namespace

void InstallBoardAccessibility() {
  static const bool installed = (QAccessible::installFactory(Factory), true);
  (void)installed;
}

namespace {

AccessibilityListener* listener = nullptr;

// Events are made only for someone to hear them: making one builds the interfaces of its
// object.
bool Listened() { return listener != nullptr || QAccessible::isActive(); }

void Tell(QAccessibleEvent& event) {
  if (listener != nullptr) listener->Heard(event);
  QAccessible::updateAccessibility(&event);
}

}  // namespace

void SetAccessibilityListener(AccessibilityListener* l) { listener = l; }

void NotifyCursorMoved(QWidget* board, const BoardCells& cells) {
  if (!Listened()) return;
  const core::Cell at = cells.CursorCell();
  if (at.X < 1 || at.Y < 1 || at.X > cells.ColumnCount() || at.Y > cells.RowCount()) return;
  QAccessibleEvent event(board, QAccessible::Focus);
  event.setChild((at.Y - 1) * cells.ColumnCount() + (at.X - 1));
  Tell(event);
}

void NotifyCellsChanged(QWidget* board) {
  if (!Listened()) return;
  QAccessibleTableModelChangeEvent event(board, QAccessibleTableModelChangeEvent::DataChanged);
  Tell(event);
}

void NotifyDescriptionChanged(QWidget* board) {
  if (!Listened()) return;
  QAccessibleEvent event(board, QAccessible::DescriptionChanged);
  Tell(event);
}

namespace {

void NotifyCell(QWidget* board, const BoardCells& cells, int col, int row, QAccessible::Event type) {
  if (!Listened()) return;
  if (col < 1 || row < 1 || col > cells.ColumnCount() || row > cells.RowCount()) return;
  QAccessibleEvent event(board, type);
  event.setChild((row - 1) * cells.ColumnCount() + (col - 1));
  Tell(event);
}

}  // namespace

// Qt's bridge sends a name or description change without the new text, so a listener that
// keeps a copy drops it and asks again: each cell that changes says so.
void NotifyCellNameChanged(QWidget* board, const BoardCells& cells, int col, int row) {
  NotifyCell(board, cells, col, row, QAccessible::NameChanged);
}

void NotifyCellDescriptionChanged(QWidget* board, const BoardCells& cells, int col, int row) {
  NotifyCell(board, cells, col, row, QAccessible::DescriptionChanged);
}

// The bridge turns a selection event into the cell's selected state change.
void NotifyCellSelectionChanged(QWidget* board, const BoardCells& cells, int col, int row) {
  NotifyCell(board, cells, col, row, QAccessible::Selection);
}

void NotifyGaugeChanged(QWidget* gauge) {
  if (!Listened()) return;
  QAccessibleEvent event(gauge, QAccessible::DescriptionChanged);
  Tell(event);
}

// A screen reader speaks a notification when it shows: the notice shows on the bus while
// it stays hidden in the window.
void NotifyAnnounced(QWidget* announcer, QWidget* notice) {
  if (!Listened()) return;
  QAccessibleEvent status(announcer, QAccessible::NameChanged);
  Tell(status);
  QAccessibleEvent name(notice, QAccessible::NameChanged);
  Tell(name);
  QAccessibleEvent shown(notice, QAccessible::ObjectShow);
  Tell(shown);
}

}  // namespace tessolin::ui
