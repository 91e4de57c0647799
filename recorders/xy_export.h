#pragma once
// The X-y tab's export: its copy button and context menu, the save-directory choice on
// Ctrl + Start and the data file of slow recordings, through the page's hooks.
#include <QObject>

class QAction;

namespace tarvik {

class PageHost;
class RecorderExport;
class SaveDirectory;
class XyRecorderPage;
enum class ExportTarget;

class XyExport : public QObject {
  Q_OBJECT

 public:
  XyExport(PageHost& host, SaveDirectory& saveDirectory, XyRecorderPage& page);

  void Label51Click(ExportTarget target);
  void xyASbitmapClick();

  QAction* xyAStext = nullptr;
  QAction* xyASbitmap = nullptr;

 private:
  PageHost& host_;
  XyRecorderPage& page_;
  RecorderExport* export_ = nullptr;
};

}  // namespace tarvik
