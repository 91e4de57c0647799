#include "recorders/xy_export.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include "recorders/recorder_export.h"
#include "recorders/xy_recorder_page.h"
#include "ui/io_panel.h"
#include "ui/main_window.h"

namespace tarvik {

XyExport::XyExport(TForm1& form, XyRecorderPage& page) : QObject(&page), form_(form), page_(page) {
  export_ = new RecorderExport(form_, *page_.xyDiagram, *page_.xygrid);
  xyAStext = page_.xymenu->addAction("Kopieren als Text");
  xyAStext->setObjectName("xyAStext");
  xyASbitmap = page_.xymenu->addAction("Kopieren als Bild");
  xyASbitmap->setObjectName("xyASbitmap");
  page_.BitBtnXY->setToolTip(kCopyButtonHint);

  connect(page_.BitBtnXY, &QPushButton::clicked, this,
          [this] { Label51Click(ExportTarget::Clipboard); });
  connect(xyAStext, &QAction::triggered, this, [this] { Label51Click(ExportTarget::Clipboard); });
  connect(xyASbitmap, &QAction::triggered, this, &XyExport::xyASbitmapClick);
  page_.chooseSaveDirectory = [this] { SelectSaveDirectory(form_); };
  page_.writeDataFile = [this] { Label51Click(ExportTarget::DataFile); };
}

void XyExport::Label51Click(ExportTarget target) {
  const auto points = page_.Points();
  export_->CopyAsText(
      target, points.size(),
      [this, points] { return XyTable(points, form_.ioPanel->CountsPerVolt()); },
      page_.xyFile.toStdString());
}

void XyExport::xyASbitmapClick() {
  export_->CopyAsPicture();
}

}  // namespace tarvik
