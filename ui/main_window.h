#pragma once
// TForm1: the program's one window. It owns every control; each tab's controls and
// handlers live in a page object of the subsystem that owns the tab, and the pages
// reach each other through this window.
#include <QMainWindow>
#include <QStringList>
#include <functional>

class QMenu;
class QMenuBar;
class QStatusBar;
class QTabWidget;
class QTimer;

namespace tarvik {

class StartPage;
class IoPanel;
class YtRecorderPage;
class XyRecorderPage;
class BitRecorderPage;
class ProgramPage;

// Switches a timer on or off; a timer that already runs keeps its phase.
void SetTimerEnabled(QTimer* timer, bool on);

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  static constexpr int kIoTab = 1;
  static constexpr int kXyTab = 3;
  static constexpr int kProgramTab = 5;

  // `arguments` are the command-line arguments without the program name.
  explicit TForm1(const QStringList& arguments, QWidget* parent = nullptr);
  ~TForm1() override;

  // Replaces the one status-bar text.
  void ShowStatus(const QString& text);
  QString StatusText() const;
  void PageControl1Change();

  // Modifier keys choose variants of several actions; tests replace this query.
  std::function<Qt::KeyboardModifiers()> keyboardModifiers;
  bool CtrlHeld() const { return keyboardModifiers() & Qt::ControlModifier; }
  // A modal information box; tests replace it so nothing waits for a click.
  std::function<void(const QString&)> showMessage;

  // Window-level controls.
  QStatusBar* StatusBar1 = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QMenuBar* MainMenu1 = nullptr;
  QMenu* MenuItem2 = nullptr;
  QWidget* TabSheet1 = nullptr;
  QWidget* TabSheet2 = nullptr;
  QWidget* TabSheet3 = nullptr;
  QWidget* TabSheet4 = nullptr;
  QWidget* TabSheet5 = nullptr;
  QWidget* TabSheet6 = nullptr;

  // The window's timers; each page connects the handler of the timers it owns.
  QTimer* TimerCOM = nullptr;
  QTimer* Timer2 = nullptr;
  QTimer* YTtimer = nullptr;
  QTimer* xytimer = nullptr;
  QTimer* DDTimer = nullptr;
  QTimer* TimerRun = nullptr;
  QTimer* TimerScroll = nullptr;

  // The tab pages, in tab order.
  StartPage* startPage = nullptr;
  IoPanel* ioPanel = nullptr;
  YtRecorderPage* ytRecorder = nullptr;
  XyRecorderPage* xyRecorder = nullptr;
  BitRecorderPage* bitRecorder = nullptr;
  ProgramPage* programPage = nullptr;

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void CreateTabs();
  void CreateTimers();
  QTimer* MakeTimer(const char* name, int intervalMs);
  void FormCreate(const QStringList& arguments);
  void FormDestroy();
  void FormDropFiles(const QStringList& files);
};

}  // namespace tarvik
