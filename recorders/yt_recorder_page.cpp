#include "recorders/yt_recorder_page.h"

#include "ui/main_window.h"

namespace tarvik {

YtRecorderPage::YtRecorderPage(TForm1& form, QWidget* tabSheet) : QObject(&form) { (void)tabSheet; }

}  // namespace tarvik
