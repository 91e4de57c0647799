// The connection doctor on fake sysfs and proc trees, one for each cause and one for a
// healthy machine, and on the real system: a port this user may not open, and a port
// that another process holds exclusively.
#include "device/connection_doctor.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "device/connection.h"
#include "device/device_layer.h"
#include "device/process_table.h"
#include "device/system_files.h"
#include "tests/device/board_connection.h"
#include "tests/device/fake_system.h"

namespace tarvik {
namespace {

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Runs `work` in a child process that has dropped root for the user nobody; returns
// what it returned. Empty when privileges could not be dropped.
std::string AsNobody(const std::function<std::string()>& work) {
  const passwd* nobody = getpwnam("nobody");
  int out[2];
  if (!nobody || pipe(out) != 0) return {};
  const uid_t uid = nobody->pw_uid;
  const gid_t gid = nobody->pw_gid;
  const pid_t pid = fork();
  if (pid == 0) {
    close(out[0]);
    if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) _exit(3);
    const std::string text = work();
    [[maybe_unused]] ssize_t written = write(out[1], text.data(), text.size());
    _exit(0);
  }
  close(out[1]);
  std::string text;
  char buffer[512];
  for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, got);
  close(out[0]);
  waitpid(pid, nullptr, 0);
  return text;
}

// A fake machine that starts healthy: a USB hub and an FTDI adapter with its port, a
// shell, and a port nobody holds.
class FakeMachine : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(system.root / "dev");
    std::ofstream{Device()};
    system.AddUsbDevice("usb1", "1d6b", {});
    system.AddUsbDevice("1-1", "0403", "ttyUSB0");
    system.AddProcess(100, "bash");
  }
  std::string Device() const { return (system.root / "dev/ttyUSB0").string(); }

  testing::FakeSystem system{"doctor"};
  const SystemRoots& roots = system.roots;
};

TEST_F(FakeMachine, HealthyMachineGetsNoExplanation) {
  for (int error : {0, ENOENT, EIO})
    EXPECT_FALSE(DiagnoseFailedConnect(roots, Device(), error)) << error;
  EXPECT_FALSE(DiagnoseAdapterWithoutPort(roots));
  EXPECT_FALSE(ConnectionDoctor(roots).ForEmptyPortList());
}

TEST_F(FakeMachine, BrailleServiceHoldingAnAdapterIsNamedWithTheRemedy) {
  system.AddUsbDevice("1-2", "1a86", {});  // a CH340 without its port
  system.AddProcess(200, "brltty");
  const auto diagnosis = DiagnoseAdapterWithoutPort(roots);
  ASSERT_TRUE(diagnosis);
  EXPECT_EQ(diagnosis->cause, ConnectionCause::kAdapterTakenByBrltty);
  for (const char* part :
       {"USB-Seriell-Adapter (WCH CH340/CH341)", "brltty", "sudo apt remove brltty",
        "sudo systemctl mask brltty.path", "/etc/udev/rules.d/85-brltty.rules"})
    EXPECT_TRUE(Contains(diagnosis->text, part)) << part;
  EXPECT_EQ(ConnectionDoctor(roots).ForEmptyPortList(), diagnosis->text);
  // A failed connect to another port says so as well.
  EXPECT_EQ(DiagnoseFailedConnect(roots, Device(), 0)->cause,
            ConnectionCause::kAdapterTakenByBrltty);
}

// Either half alone is no such case: an adapter without a port while no brltty runs
// (a missing driver, say), or brltty beside adapters that have their ports.
TEST_F(FakeMachine, BrailleServiceNeedsBothHalves) {
  system.AddProcess(200, "brltty");
  EXPECT_FALSE(DiagnoseAdapterWithoutPort(roots));
  system.RemoveProcess(200);
  system.AddUsbDevice("1-2", "2341", {});
  EXPECT_FALSE(DiagnoseAdapterWithoutPort(roots));
}

TEST_F(FakeMachine, EveryKnownVendorCounts) {
  system.AddProcess(200, "brltty");
  const struct {
    const char* vendor;
    const char* name;
  } vendors[] = {{"0403", "FTDI"},
                 {"10c4", "Silicon Labs CP210x"},
                 {"1a86", "WCH CH340/CH341"},
                 {"2341", "Arduino"},
                 {"2a03", "Arduino"},
                 {"2e8a", "Raspberry Pi Pico"}};
  for (const auto& v : vendors) {
    system.RemoveUsbDevice("2-1");
    system.AddUsbDevice("2-1", v.vendor, {});
    const auto diagnosis = DiagnoseAdapterWithoutPort(roots);
    ASSERT_TRUE(diagnosis) << v.vendor;
    EXPECT_TRUE(Contains(diagnosis->text, std::string("(") + v.name + ")")) << v.vendor;
  }
  system.RemoveUsbDevice("2-1");
  system.AddUsbDevice("2-1", "046d", {});  // a mouse
  EXPECT_FALSE(DiagnoseAdapterWithoutPort(roots));
}

// A port behind a "tty" directory (cdc_acm) counts as a port too.
TEST_F(FakeMachine, AdapterWithAnAcmPortIsHealthy) {
  system.AddProcess(200, "brltty");
  system.AddUsbDevice("1-3", "2341", "tty/ttyACM0");
  EXPECT_FALSE(DiagnoseAdapterWithoutPort(roots));
}

TEST_F(FakeMachine, BusyPortNamesTheProgramsHoldingIt) {
  system.AddProcess(812, "ModemManager", Device());
  system.AddProcess(900, "minicom", Device());
  const auto diagnosis = DiagnoseFailedConnect(roots, Device(), EBUSY);
  ASSERT_TRUE(diagnosis);
  EXPECT_EQ(diagnosis->cause, ConnectionCause::kPortBusy);
  EXPECT_TRUE(Contains(diagnosis->text, "Die Schnittstelle " + Device() +
                                            " wird schon von einem anderen Programm benutzt"));
  EXPECT_TRUE(Contains(diagnosis->text, "ModemManager (Prozess 812)"));
  EXPECT_TRUE(Contains(diagnosis->text, "minicom (Prozess 900)"));
  EXPECT_TRUE(Contains(diagnosis->text, "beenden und dann erneut verbinden"));
  // A port that opened but where no board answered, while another program has it open.
  EXPECT_EQ(DiagnoseFailedConnect(roots, Device(), 0)->text, diagnosis->text);
}

// Where a holder is seen, it is named, whatever else runs.
TEST_F(FakeMachine, SeenHolderIsNamedRatherThanALikelyOne) {
  system.AddProcess(700, "ModemManager");
  system.AddProcess(900, "minicom", Device());
  const auto diagnosis = DiagnoseFailedConnect(roots, Device(), EBUSY);
  ASSERT_TRUE(diagnosis);
  EXPECT_TRUE(Contains(diagnosis->text, "benutzt: minicom (Prozess 900).")) << diagnosis->text;
  EXPECT_FALSE(Contains(diagnosis->text, "ModemManager")) << diagnosis->text;
}

// A holder of another user cannot be seen; a service known to take serial ports that
// runs is named as the likely holder, with its remedy. A login names its port.
TEST_F(FakeMachine, UnseenHolderIsNamedByTheGrabbersThatRun) {
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    std::string said;
    std::string remedy;
  } grabbers[] = {
      {"ModemManager",
       {"/usr/sbin/ModemManager"},
       "der Dienst für Mobilfunk-Modems",
       "    sudo systemctl stop ModemManager\n"},
      {"gpsd",
       {"/usr/sbin/gpsd", "-F", "/run/gpsd.sock"},
       "der Dienst für GPS-Empfänger",
       "    sudo systemctl stop gpsd.socket gpsd\n"},
      {"brltty",
       {"/sbin/brltty", "-n"},
       "der Dienst für Braillezeilen",
       "    sudo apt remove brltty\n"},
      {"agetty",
       {"/sbin/agetty", "-o", "-p -- \\u", "--keep-baud", "115200,57600,38400,9600", "ttyUSB0",
        "vt220"},
       "eine Anmeldung über diese Schnittstelle (serielle Konsole)",
       "    sudo systemctl stop serial-getty@ttyUSB0\n"},
      {"getty",
       {"/sbin/getty", "-L", "/dev/ttyUSB0", "115200"},
       "eine Anmeldung über diese Schnittstelle (serielle Konsole)",
       "    sudo systemctl stop serial-getty@ttyUSB0\n"},
  };
  for (const auto& grabber : grabbers) {
    system.AddProcess(700, grabber.name, {}, grabber.arguments);
    const auto diagnosis = DiagnoseFailedConnect(roots, Device(), EBUSY);
    system.RemoveProcess(700);
    ASSERT_TRUE(diagnosis) << grabber.name;
    EXPECT_EQ(diagnosis->cause, ConnectionCause::kPortBusy);
    for (const std::string& part :
         {"Die Schnittstelle " + Device() + " wird schon von einem anderen Programm benutzt.",
          std::string("wahrscheinlich ist es:\n\n") + grabber.name + " (Prozess 700), " +
              grabber.said + ". ",
          grabber.remedy, std::string("Danach erneut verbinden.")})
      EXPECT_TRUE(Contains(diagnosis->text, part)) << diagnosis->text;
  }
}

// Nothing known runs: the text says that some program holds the port, as before. A
// login on another port is no suspect.
TEST_F(FakeMachine, UnseenHolderWithoutAKnownGrabberIsNotGuessed) {
  system.AddProcess(700, "agetty", {}, {"/sbin/agetty", "--noclear", "tty1", "linux"});
  system.AddProcess(701, "ttyUSB0", {}, {"ttyUSB0"});  // its own name does not count
  const auto diagnosis = DiagnoseFailedConnect(roots, Device(), EBUSY);
  ASSERT_TRUE(diagnosis);
  EXPECT_FALSE(Contains(diagnosis->text, "wahrscheinlich")) << diagnosis->text;
  EXPECT_TRUE(Contains(diagnosis->text, "einen seriellen Monitor")) << diagnosis->text;
}

// A port that opened is locked by none of the services, so none is suspected; a login
// on the port does not lock it and takes the board's answers.
TEST_F(FakeMachine, OpenedPortSuspectsOnlyALoginOnIt) {
  system.AddProcess(700, "ModemManager", {}, {"/usr/sbin/ModemManager"});
  EXPECT_FALSE(DiagnoseFailedConnect(roots, Device(), 0));
  system.AddProcess(701, "agetty", {}, {"/sbin/agetty", "ttyUSB0", "vt220"});
  const auto diagnosis = DiagnoseFailedConnect(roots, Device(), 0);
  ASSERT_TRUE(diagnosis);
  EXPECT_TRUE(Contains(diagnosis->text, "agetty (Prozess 701), eine Anmeldung")) << diagnosis->text;
  EXPECT_FALSE(Contains(diagnosis->text, "ModemManager")) << diagnosis->text;
}

// A holder's name can neither turn the explanation round nor hide a part of it: its
// control and direction characters show as U+FFFD. Markup stays text.
TEST_F(FakeMachine, HolderNamesAreShownWithoutControlCharacters) {
  system.AddProcess(2537, "<h1>mon\x1b[8m\a\u202Egnp.x", Device());
  const auto diagnosis = DiagnoseFailedConnect(roots, Device(), EBUSY);
  ASSERT_TRUE(diagnosis);
  EXPECT_TRUE(Contains(diagnosis->text, "<h1>mon\uFFFD[8m\uFFFD\uFFFDgnp.x (Prozess 2537)"))
      << diagnosis->text;
}

// The holder may belong to another user, whose descriptors cannot be read.
TEST_F(FakeMachine, BusyPortWithAnUnseenHolderStillExplains) {
  const auto diagnosis = DiagnoseFailedConnect(roots, Device(), EBUSY);
  ASSERT_TRUE(diagnosis);
  EXPECT_EQ(diagnosis->cause, ConnectionCause::kPortBusy);
  EXPECT_TRUE(Contains(diagnosis->text, "einen seriellen Monitor"));
}

TEST_F(FakeMachine, ProcessTableFindsHoldersAndNames) {
  system.AddProcess(812, "ModemManager", Device());
  EXPECT_EQ(ProcessesHolding(roots.proc, Device()),
            (std::vector<ProcessInfo>{{812, "ModemManager"}}));
  EXPECT_TRUE(ProcessRunning(roots.proc, "Modem"));
  EXPECT_FALSE(ProcessRunning(roots.proc, "brltty"));
  EXPECT_TRUE(ProcessesHolding(roots.proc, (system.root / "dev/missing").string()).empty());
}

// A named pipe that nobody writes to, where the doctor reads a process's name and an
// adapter's vendor: a blocking open would wait for ever. The doctor runs in a child
// with an alarm, so that a hang fails the test instead of stopping the run.
TEST_F(FakeMachine, NamedPipesInTheTreeDoNotHang) {
  system.AddProcess(300, "x");
  system.AddUsbDevice("1-2", "x", {});
  for (const char* file : {"proc/300/comm", "sys/bus/usb/devices/1-2/idVendor"}) {
    std::filesystem::remove(system.root / file);
    ASSERT_EQ(mkfifo((system.root / file).c_str(), 0600), 0) << file;
  }
  EXPECT_EXIT(
      {
        alarm(10);
        const bool found =
            ProcessRunning(roots.proc, "x") || DiagnoseFailedConnect(roots, Device(), 0);
        std::exit(found ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

// A file far larger than the kernel's one-value files is read only up to the cap.
TEST_F(FakeMachine, OversizedFilesAreReadOnlyUpToTheCap) {
  const std::filesystem::path comm = system.root / "proc/300/comm";
  system.AddProcess(300, "brltty");
  std::ofstream(comm) << "brltty";               // no line end
  std::filesystem::resize_file(comm, 64 << 20);  // sparse: zeros that take no disk
  EXPECT_EQ(FirstLine(comm.string()).size(), kMaxSystemFileBytes);
  EXPECT_TRUE(ProcessRunning(roots.proc, "brltty"));
}

// Group membership is the cause only for a device its group may read and write, in a
// group this process is not in.
TEST_F(FakeMachine, NoPermissionNamesGroupUserAndCommand) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give the device another group";
  const group* dialout = getgrnam("dialout");
  if (!dialout) GTEST_SKIP() << "no group dialout";
  ASSERT_EQ(chown(Device().c_str(), 0, dialout->gr_gid), 0);
  ASSERT_EQ(chmod(Device().c_str(), 0660), 0);
  const std::string user = getpwuid(geteuid())->pw_name;
  const auto diagnosis = DiagnoseFailedConnect(roots, Device(), EACCES);
  ASSERT_TRUE(diagnosis);
  EXPECT_EQ(diagnosis->cause, ConnectionCause::kNoPermission);
  for (const std::string& part :
       {"Keine Berechtigung für " + Device(), std::string("Gruppe \"dialout\""),
        "Benutzer \"" + user + "\"", "sudo usermod -aG dialout " + user,
        std::string("ab- und wieder anmelden")})
    EXPECT_TRUE(Contains(diagnosis->text, part)) << part;

  ASSERT_EQ(chmod(Device().c_str(), 0600), 0);  // the group may not use it either
  EXPECT_FALSE(DiagnoseFailedConnect(roots, Device(), EACCES));
}

// Joining a group is advised only for the groups of serial ports; a port of any other
// group has wrong permissions, which the explanation names. As nobody, who is in none
// of these groups.
TEST_F(FakeMachine, MembershipIsAdvisedOnlyForSerialGroups) {
  if (geteuid() != 0 || !getpwnam("nobody")) GTEST_SKIP() << "needs root to drop privileges";
  const struct {
    const char* group;
    bool advised;
  } groups[] = {{"dialout", true}, {"uucp", true},    {"plugdev", true}, {"tty", true},
                {"disk", false},   {"shadow", false}, {"sudo", false},   {"root", false}};
  const auto explanation = [this] {
    return AsNobody([this] {
      const auto diagnosis = DiagnoseFailedConnect(roots, Device(), EACCES);
      return diagnosis ? diagnosis->text : "(keine Erklärung)";
    });
  };
  ASSERT_EQ(chmod(Device().c_str(), 0660), 0);
  for (const auto& row : groups) {
    const group* named = getgrnam(row.group);
    if (!named) continue;  // not every system has every group
    const std::string group = row.group;
    ASSERT_EQ(chown(Device().c_str(), 0, named->gr_gid), 0);
    const std::string said = explanation();
    EXPECT_TRUE(Contains(said, "Keine Berechtigung für " + Device())) << said;
    EXPECT_EQ(Contains(said, "sudo usermod -aG " + group + " nobody"), row.advised) << said;
    EXPECT_EQ(Contains(said, "Besitzer \"root\", Gruppe \"" + group + "\", Rechte -rw-rw----. "),
              !row.advised)
        << said;
  }
  // A group without a name, and the set-group-ID bit, as `ls -l` shows them.
  ASSERT_EQ(chown(Device().c_str(), 0, 54321), 0);
  ASSERT_EQ(chmod(Device().c_str(), 02660), 0);
  const std::string said = explanation();
  EXPECT_TRUE(Contains(said, "Besitzer \"root\", Gruppe \"54321\", Rechte -rw-rwS---. ")) << said;
  EXPECT_FALSE(Contains(said, "usermod")) << said;
}

TEST_F(FakeMachine, NoPermissionInAGroupOfThisProcessIsAnotherCause) {
  ASSERT_EQ(chmod(Device().c_str(), 0060), 0);
  ASSERT_EQ(chown(Device().c_str(), geteuid(), getegid()), 0);
  EXPECT_FALSE(DiagnoseFailedConnect(roots, Device(), EACCES));
}

// One explanation per cause and port in a run of the program.
TEST_F(FakeMachine, DoctorExplainsEachCauseOncePerPort) {
  system.AddProcess(812, "ModemManager", Device());
  ConnectionDoctor doctor(roots);
  EXPECT_TRUE(doctor.AfterFailedConnect("ttyUSB0", Device(), EBUSY));
  EXPECT_FALSE(doctor.AfterFailedConnect("ttyUSB0", Device(), EBUSY));
  EXPECT_FALSE(doctor.AfterFailedConnect("ttyUSB0", Device(), 0));  // the same cause
  EXPECT_TRUE(doctor.AfterFailedConnect("ttyUSB1", Device(), EBUSY));
  system.AddUsbDevice("1-2", "1a86", {});
  system.AddProcess(200, "brltty");
  system.RemoveProcess(812);
  EXPECT_TRUE(doctor.AfterFailedConnect("ttyUSB0", Device(), 0));  // another cause
  EXPECT_FALSE(doctor.AfterFailedConnect("ttyUSB0", Device(), ENOENT));
}

// ---- the real system --------------------------------------------------------------

// A pseudo-terminal whose slave side a test sets up like a serial port's device file.
class RealPort : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0 || !getpwnam("nobody")) GTEST_SKIP() << "needs root to drop privileges";
    int slave = -1;
    char path[128] = {};
    ASSERT_EQ(openpty(&master, &slave, path, nullptr, nullptr), 0);
    close(slave);  // the test process itself holds only the master side
    device = path;
    port = device.substr(std::string("/dev/").size());
  }
  void TearDown() override {
    if (master >= 0) close(master);
  }
  // What the doctor says after the window's connect procedure, run as nobody: the
  // status text, then a line break and the explanation.
  std::string ConnectAsNobody() {
    return AsNobody([this] {
      testing::FakeClock clock;
      DeviceLayer layer(clock, std::make_unique<NoI2cBus>());
      testing::RecordingProgress progress(clock);
      const ConnectionResult result =
          ConnectBoard(layer, port, LineSettings::kFromSettingsFile, progress);
      ConnectionDoctor doctor;
      return result.status + "\n" +
             doctor.AfterFailedConnect(port, layer.PortPath(port), result.openError)
                 .value_or("(keine Erklärung)");
    });
  }

  int master = -1;
  std::string device, port;
};

TEST_F(RealPort, PortOfAGroupTheUserIsNotInIsExplained) {
  const group* dialout = getgrnam("dialout");
  if (!dialout) GTEST_SKIP() << "no group dialout";
  ASSERT_EQ(chown(device.c_str(), 0, dialout->gr_gid), 0);
  ASSERT_EQ(chmod(device.c_str(), 0660), 0);
  const std::string said = ConnectAsNobody();
  ASSERT_FALSE(said.empty()) << "privileges could not be dropped";
  EXPECT_TRUE(said.starts_with(" Keine Verbindung.\n")) << said;
  EXPECT_TRUE(Contains(said, "Keine Berechtigung für " + device)) << said;
  EXPECT_TRUE(Contains(said, "sudo usermod -aG dialout nobody")) << said;
}

TEST_F(RealPort, PortOfAPrivilegedGroupHasWrongPermissions) {
  const group* disk = getgrnam("disk");
  if (!disk) GTEST_SKIP() << "no group disk";
  ASSERT_EQ(chown(device.c_str(), 0, disk->gr_gid), 0);
  ASSERT_EQ(chmod(device.c_str(), 0660), 0);
  const std::string said = ConnectAsNobody();
  ASSERT_FALSE(said.empty()) << "privileges could not be dropped";
  EXPECT_TRUE(Contains(said,
                       "Die Rechte der Schnittstelle sind falsch gesetzt: Besitzer \"root\", "
                       "Gruppe \"disk\", Rechte crw-rw----."))
      << said;
  EXPECT_FALSE(Contains(said, "usermod")) << said;
}

// A second process, also running as nobody, holds the port open in exclusive mode.
class ExclusiveHolder {
 public:
  explicit ExclusiveHolder(const std::string& device) {
    int ready[2];
    if (pipe(ready) != 0 || pipe(release_) != 0) return;
    const passwd* nobody = getpwnam("nobody");
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      close(release_[1]);
      if (setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0)
        _exit(3);
      prctl(PR_SET_DUMPABLE, 1);  // its descriptors stay readable for the same user
      prctl(PR_SET_NAME, "serialmonitor");
      const int fd = open(device.c_str(), O_RDWR | O_NOCTTY);
      const char held = fd >= 0 && ioctl(fd, TIOCEXCL) == 0 ? '1' : '0';
      [[maybe_unused]] ssize_t written = write(ready[1], &held, 1);
      char end;
      [[maybe_unused]] ssize_t got = read(release_[0], &end, 1);  // until the test ends
      _exit(0);
    }
    close(ready[1]);
    close(release_[0]);
    char held = '0';
    [[maybe_unused]] ssize_t got = read(ready[0], &held, 1);
    close(ready[0]);
    holding_ = held == '1';
  }
  ~ExclusiveHolder() {
    close(release_[1]);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  bool Holding() const { return holding_; }
  pid_t pid() const { return pid_; }

 private:
  int release_[2] = {-1, -1};
  pid_t pid_ = -1;
  bool holding_ = false;
};

TEST_F(RealPort, PortHeldExclusivelyByAnotherProgramIsExplained) {
  ASSERT_EQ(chmod(device.c_str(), 0666), 0);
  ExclusiveHolder holder(device);
  ASSERT_TRUE(holder.Holding());
  const std::string said = ConnectAsNobody();
  ASSERT_FALSE(said.empty()) << "privileges could not be dropped";
  EXPECT_TRUE(said.starts_with(" Keine Verbindung.\n")) << said;
  EXPECT_TRUE(Contains(said,
                       "wird schon von einem anderen Programm benutzt: serialmonitor "
                       "(Prozess " +
                           std::to_string(holder.pid()) + ")"))
      << said;
}

}  // namespace
}  // namespace tarvik
