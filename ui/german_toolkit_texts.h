#pragma once
// The toolkit's own texts — standard buttons such as "Abbrechen", the file and directory
// dialogs — in German, the program's language whatever the system's.
#include <QLibraryInfo>
#include <QString>

class QTranslator;

namespace tarvik {

// Loads the toolkit's German translations from `directory` into `translator` and
// installs it for the application; `translator` must live as long as the texts are
// used. Returns false and changes nothing when the translations are not installed:
// the program then shows the toolkit's English texts.
bool InstallGermanToolkitTexts(
    QTranslator& translator,
    const QString& directory = QLibraryInfo::path(QLibraryInfo::TranslationsPath));

}  // namespace tarvik
