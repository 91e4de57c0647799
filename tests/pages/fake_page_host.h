#pragma once
// The window as a page sees it, recorded: status texts, message boxes, the requests a
// page makes of other tabs; the Ctrl key, the chosen directory and port as the test
// sets them.
#include <QString>
#include <QStringList>
#include <vector>

#include "pages/page_host.h"

namespace tarvik::testing {

class FakePageHost : public PageHost {
 public:
  void ShowStatus(const QString& text) override { status = text; }
  bool CtrlHeld() const override { return ctrl; }
  void ShowMessage(const QString& text) override { messages << text; }
  QString ChooseDirectory() override { return chosenDirectory; }
  QString ChooseFileToSave(const QString& title, const QString& name,
                           const QString& filter) override {
    fileDialogs << title + "|" + name + "|" + filter;
    return chosenFile;
  }
  void SetCaption(const QString& text) override { caption = text; }
  double CountsPerVolt() const override { return countsPerVolt; }
  QString SelectedPort() const override { return port; }
  void Connect() override { ++connects; }
  void Disconnect() override { ++disconnects; }
  void ToggleRecorder(Recorder which) override { toggled.push_back(which); }
  void ToggleWideWindow() override { ++wideToggles; }
  void ShowTab(Tab tab) override { shownTabs.push_back(tab); }
  void ShowClassView() override { ++classViews; }
  void OpenAnalysis(Recorder which) override { analysed.push_back(which); }

  QString status;
  bool ctrl = false;
  QStringList messages;
  QString chosenDirectory;
  QStringList fileDialogs;  // "title|name|filter" of each file dialog shown
  QString chosenFile;
  QString caption;
  double countsPerVolt = 51.0;
  QString port;
  int connects = 0;
  int disconnects = 0;
  std::vector<Recorder> toggled;
  int wideToggles = 0;
  int classViews = 0;
  std::vector<Tab> shownTabs;
  std::vector<Recorder> analysed;  // each recorder whose recording was evaluated
};

}  // namespace tarvik::testing
