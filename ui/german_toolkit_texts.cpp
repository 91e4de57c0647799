/*
 * Loads the toolkit's German catalogue and installs it only if loading succeeded, since && stops
 * at the first false.
 */
#include "ui/german_toolkit_texts.h"

#include <QCoreApplication>
#include <QTranslator>

namespace tarvik {

bool InstallGermanToolkitTexts(QTranslator& translator, const QString& directory) {
  return translator.load("qtbase_de", directory) &&
         QCoreApplication::installTranslator(&translator);
}

}  // namespace tarvik
