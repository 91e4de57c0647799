/*
 * Wires the X-y tab's copy button and its two context-menu entries to a RecorderExport built on
 * the page's chart and grid. Text export passes the point count, the data file name and a function
 * that builds the table from the page's points at the host's counts per volt.
 */
#include "recorders/xy_export.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include "pages/page_host.h"
#include "recorders/recorder_export.h"
#include "recorders/xy_recorder_page.h"

namespace tarvik {

XyExport::XyExport(PageHost& host, SaveDirectory& saveDirectory, XyRecorderPage& page)
    : QObject(&page), host_(host), page_(page) {
  export_ = new RecorderExport(host_, saveDirectory, *page_.xyDiagram, *page_.xygrid);
  xyAStext = page_.xymenu->addAction("Kopieren als Text");
  xyAStext->setObjectName("xyAStext");
  xyASbitmap = page_.xymenu->addAction("Kopieren als Bild");
  xyASbitmap->setObjectName("xyASbitmap");
  page_.BitBtnXY->setToolTip(kCopyButtonHint);

  connect(page_.BitBtnXY, &QPushButton::clicked, this,
          [this] { Label51Click(ExportTarget::Clipboard); });
  connect(xyAStext, &QAction::triggered, this, [this] { Label51Click(ExportTarget::Clipboard); });
  connect(xyASbitmap, &QAction::triggered, this, &XyExport::xyASbitmapClick);
}

// Both the copy button and the text menu entry call this with the clipboard as target. The table
// is built inside the lambda, so the table is made only when the exporter calls it.
void XyExport::Label51Click(ExportTarget target) {
  const auto points = page_.Points();
  export_->CopyAsText(
      target, points.size(), [this, points] { return XyTable(points, host_.CountsPerVolt()); },
      page_.xyFile.toStdString());
}

void XyExport::xyASbitmapClick() {
  export_->CopyAsPicture();
}

}  // namespace tarvik
