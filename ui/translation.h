#pragma once

#include <memory>

#include <QString>
#include <QStringList>
#include <QTranslator>

namespace tessolin::ui {

// The translation of the game's texts a reader of `uiLanguages` (most wanted first, as
// QLocale::uiLanguages lists them) gets: the first language with a file of the game's,
// or none where a form of Simplified Chinese, the game's own language, comes first. Qt itself would go on
// down the list past zh_CN and hand a Simplified reader who also reads Traditional the Traditional texts.
std::unique_ptr<QTranslator> LoadTranslation(const QStringList& uiLanguages);

// The player's translation, chosen by the system's locale when first asked for, given to the
// application for QCoreApplication::translate and to the rules and the flow for their texts.
void InstallTranslation();
// Gives the application `translation` instead (none for null).
void InstallTranslation(QTranslator* translation);

// A text in the player's language also before the application has its translation, as the
// command line's replies and the word that no display opened are.
QString TranslatedText(const char* context, const char* source);

}  // namespace tessolin::ui
