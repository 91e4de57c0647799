#include "ui/start_page.h"

#include "ui/main_window.h"

namespace tarvik {

StartPage::StartPage(TForm1& form, QWidget* tabSheet) : QObject(&form) {
  (void)tabSheet;
}

}  // namespace tarvik
