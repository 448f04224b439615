#include "ui/translation.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include "core/text.h"

namespace tessolin::ui {

namespace {

// Whether the application has been given its translation.
bool installed = false;

// Kept to the end of the process, past any application object.
QTranslator* PlayerTranslation() {
  static QTranslator* const translation = LoadTranslation(QLocale::system().uiLanguages()).release();
  return translation;
}

std::string TranslateForRules(const char* context, const char* source) {
  return TranslatedText(context, source).toStdString();
}

}  // namespace

std::unique_ptr<QTranslator> LoadTranslation(const QStringList& uiLanguages) {
  for (const QString& name : uiLanguages) {
    const QLocale language(name);
    // QLocale takes a name it cannot read for C: a language it does not know has no file.
    if (language.language() == QLocale::C) continue;
    if (language.language() == QLocale::Chinese && language.script() != QLocale::TraditionalHanScript)
      return nullptr;
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(language, QStringLiteral("tessolin"), QStringLiteral("_"), QStringLiteral(":/i18n")))
      return translator;
  }
  return nullptr;
}

QString TranslatedText(const char* context, const char* source) {
  if (installed) return QCoreApplication::translate(context, source);
  const QTranslator* translation = PlayerTranslation();
  const QString translated = translation != nullptr ? translation->translate(context, source) : QString();
  return translated.isNull() ? QString::fromUtf8(source) : translated;
}

void InstallTranslation() { InstallTranslation(PlayerTranslation()); }

void InstallTranslation(QTranslator* translation) {
  if (translation != nullptr) QCoreApplication::installTranslator(translation);
  installed = true;
  core::SetTextTranslator(&TranslateForRules);
}

}  // namespace tessolin::ui
