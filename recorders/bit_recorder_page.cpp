#include "recorders/bit_recorder_page.h"

#include "ui/main_window.h"

namespace tarvik {

BitRecorderPage::BitRecorderPage(TForm1& form, QWidget* tabSheet) : QObject(&form) { (void)tabSheet; }

}  // namespace tarvik
