// Captures every window of the game on whatever desktop it is started on, one picture per
// window in the folder given, so that two desktops can be compared picture by picture.
#include "window_looks.h"

#include <cstdio>

#include <QDir>

#include "ui/application.h"
#include "ui/skin.h"
#include "ui/translation.h"

int main(int argc, char** argv) {
  using namespace tessolin::ui;
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  TessolinApplication app(argc, argv);
  InstallTranslation();
  ApplyGoodSkin(app);
  // A caret that blinks would be caught on or off.
  QApplication::setCursorFlashTime(0);
  QDir().mkpath(folder);
  int failed = 0;
  for (const WindowLook& look : WindowLooks()) {
    const QImage image = DrawWindowLook(look);
    if (image.isNull() || !image.save(folder + u'/' + QString::fromLatin1(look.file))) {
      std::fprintf(stderr, "window_looks: no picture of %s\n", look.name);
      ++failed;
    }
  }
  for (const std::string& clipped : ClippedTexts()) {
    std::fprintf(stderr, "window_looks: text cut off: %s\n", clipped.c_str());
    ++failed;
  }
  return failed == 0 ? 0 : 1;
}
