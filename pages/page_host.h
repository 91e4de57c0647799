#pragma once
// PageHost: the narrow view a tab page has of the window around it. A page knows its
// own controls, its timer, the board it measures with and this host; it never sees
// the window class or another page. The window implements it; page tests use a fake.
#include <QString>

#include "pages/recorder_kind.h"

namespace tarvik {

// The tabs of the main window, in tab order.
enum class Tab { kStart, kIo, kYt, kXy, kBit, kProgram };

class PageHost {
 public:
  virtual ~PageHost() = default;

  // The one status-bar text, replaced by each new message.
  virtual void ShowStatus(const QString& text) = 0;
  // Ctrl held down selects the variants of several actions.
  virtual bool CtrlHeld() const = 0;
  // A modal information box.
  virtual void ShowMessage(const QString& text) = 0;
  // A modal directory chooser; empty when cancelled.
  virtual QString ChooseDirectory() = 0;
  // A modal dialog for the name of a file to write, titled `title`, suggesting `name`
  // in the directory such a dialog was last left in during this run; `filter` limits
  // the list ("CSV-Dateien (*.csv)"). Empty when cancelled.
  virtual QString ChooseFileToSave(const QString& title, const QString& name,
                                   const QString& filter) = 0;
  // Sets the window caption.
  virtual void SetCaption(const QString& caption) = 0;

  // Counts per volt for turning values into volts: 51, or 255/3.3 in 3.3 V mode.
  virtual double CountsPerVolt() const = 0;
  // The serial port chosen in the I/O tab's port list; empty when none is.
  virtual QString SelectedPort() const = 0;
  // The I/O tab's connect action on the chosen port.
  virtual void Connect() = 0;
  // The I/O tab's disconnect action: back to the fallback sources.
  virtual void Disconnect() = 0;

  // Starts or stops a recorder as its Start/Stop button does.
  virtual void ToggleRecorder(Recorder which) = 0;
  // Widens the window to show the analog output beside the meters, or narrows it back.
  virtual void ToggleWideWindow() = 0;
  // Brings a tab of the main window to the front.
  virtual void ShowTab(Tab tab) = 0;
  // Starts the class view, or brings its dialog to the front while it runs.
  virtual void ShowClassView() = 0;
  // Opens the analysis window, or brings it to the front, with a copy of the recorder's
  // recording as a further run.
  virtual void OpenAnalysis(Recorder which) = 0;
};

}  // namespace tarvik
