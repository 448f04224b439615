#pragma once

// What a screen reader is told of the window: every accessibility event the program sends,
// each with what its object reads at that moment. A sentence is what a notice says as it
// shows.
#include <QAccessible>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "ui/accessibility.h"

namespace tessolin::ui {

class Listener final : public AccessibilityListener {
 public:
  Listener() { SetAccessibilityListener(this); }
  ~Listener() override { SetAccessibilityListener(nullptr); }
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

  // Each event as "kind who: text", in the order sent.
  const QStringList& Events() const { return told_; }
  // The events but the sentences' own (NotifyAnnounced's three), which Sentences gives.
  QStringList BoardEvents() const {
    QStringList events;
    for (const QString& e : told_)
      if (!e.contains(QLatin1String(" notice")) && !e.contains(QLatin1String(" announcer"))) events << e;
    return events;
  }
  QStringList Sentences() const {
    QStringList said;
    for (const QString& e : told_)
      if (e.startsWith(QLatin1String("show notice: "))) said << e.mid(13);
    return said;
  }
  void Clear() { told_.clear(); }

 private:
  static QString Kind(QAccessible::Event type) {
    switch (type) {
      case QAccessible::NameChanged:
        return QStringLiteral("name");
      case QAccessible::DescriptionChanged:
        return QStringLiteral("description");
      case QAccessible::Selection:
        return QStringLiteral("selection");
      case QAccessible::Focus:
        return QStringLiteral("focus");
      case QAccessible::ObjectShow:
        return QStringLiteral("show");
      case QAccessible::ObjectHide:
        return QStringLiteral("hide");
      case QAccessible::TableModelChanged:
        return QStringLiteral("table");
      case QAccessible::ValueChanged:
        return QStringLiteral("value");
      case QAccessible::StateChanged:
        return QStringLiteral("state");
      default:
        return QStringLiteral("event%1").arg(int(type));
    }
  }

  void Heard(QAccessibleEvent& heard) override {
    QAccessibleEvent* event = &heard;
    QAccessibleInterface* said = event->accessibleInterface();
    if (said == nullptr) {
      told_ << QStringLiteral("%1 gone").arg(Kind(event->type()));
      return;
    }
    QString who;
    QString text;
    if (QAccessibleTableCellInterface* cell = said->tableCellInterface()) {
      who = QStringLiteral("cell %1,%2").arg(cell->columnIndex() + 1).arg(cell->rowIndex() + 1);
      text = event->type() == QAccessible::DescriptionChanged ? said->text(QAccessible::Description)
             : event->type() == QAccessible::Selection
                 ? (said->state().selected ? QStringLiteral("selected") : QStringLiteral("not selected"))
                 : said->text(QAccessible::Name);
    } else {
      const QObject* object = event->object();
      who = object == nullptr ? QStringLiteral("?") : object->objectName();
      if (who.isEmpty() && object != nullptr && object->inherits("tessolin::ui::Notice"))
        who = QStringLiteral("notice");
      if (who == QLatin1String("Announcer")) who = QStringLiteral("announcer");
      text = event->type() == QAccessible::DescriptionChanged ? said->text(QAccessible::Description)
                                                              : said->text(QAccessible::Name);
    }
    told_ << QStringLiteral("%1 %2: %3").arg(Kind(event->type()), who, text);
  }

  QStringList told_;
};

}  // namespace tessolin::ui
