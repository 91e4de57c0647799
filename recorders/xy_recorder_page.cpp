#include "recorders/xy_recorder_page.h"

#include "ui/main_window.h"

namespace tarvik {

XyRecorderPage::XyRecorderPage(TForm1& form, QWidget* tabSheet) : QObject(&form) { (void)tabSheet; }

}  // namespace tarvik
