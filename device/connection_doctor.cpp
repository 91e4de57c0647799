#include "device/connection_doctor.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <vector>

#include "device/process_table.h"
#include "device/shown_text.h"
#include "device/system_files.h"

namespace tarvik {
namespace {

// How to keep the Braille display service from taking serial adapters.
constexpr std::string_view kBrlttyRemedy =
    "Wird keine Braillezeile benutzt, entfernt man den Dienst:\n\n"
    "    sudo apt remove brltty\n\nSonst hält man ihn von solchen Adaptern fern:\n\n"
    "    sudo systemctl mask brltty.path\n"
    "    sudo ln -s /dev/null /etc/udev/rules.d/85-brltty.rules\n\n";

// USB vendors whose devices are serial adapters or boards with one.
struct UsbSerialVendor {
  std::string_view id;  // idVendor as sysfs writes it
  std::string_view name;
};
constexpr UsbSerialVendor kUsbSerialVendors[] = {
    {"0403", "FTDI"},
    {"10c4", "Silicon Labs CP210x"},
    {"1a86", "WCH CH340/CH341"},
    {"2341", "Arduino"},
    {"2a03", "Arduino"},
    {"2e8a", "Raspberry Pi Pico"},
};

std::optional<std::string_view> UsbSerialVendorName(const std::string& idVendor) {
  for (const UsbSerialVendor& vendor : kUsbSerialVendors)
    if (vendor.id == idVendor) return vendor.name;
  return std::nullopt;
}

// A USB device's serial port appears below one of its interfaces ("1-1:1.0"), either
// directly ("ttyUSB0") or in a "tty" directory ("tty/ttyACM0").
bool HasSerialPort(const std::string& deviceDir, const std::string& device) {
  for (const std::string& interface : DirectoryEntries(deviceDir))
    if (interface.starts_with(device + ":"))
      for (const std::string& entry : DirectoryEntries(deviceDir + "/" + interface))
        if (entry.starts_with("tty")) return true;
  return false;
}

// The name of the first known USB serial adapter that has no serial port.
std::optional<std::string_view> AdapterWithoutPort(const std::string& sysRoot) {
  const std::string devices = sysRoot + "/bus/usb/devices";
  for (const std::string& device : DirectoryEntries(devices)) {
    const std::string dir = devices + "/" + device;
    const auto vendor = UsbSerialVendorName(FirstLine(dir + "/idVendor"));
    if (vendor && !HasSerialPort(dir, device)) return vendor;
  }
  return std::nullopt;
}

std::string GroupName(gid_t gid) {
  std::vector<char> buffer(16384);
  group entry{};
  group* found = nullptr;
  if (getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
    return found->gr_name;
  return std::to_string(gid);  // a group without a name, as `ls -l` shows it
}

std::string AccountName(uid_t uid, std::string unknown) {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
    return found->pw_name;
  return unknown;
}

bool ProcessInGroup(gid_t gid) {
  if (getegid() == gid) return true;
  std::vector<gid_t> groups(std::max(getgroups(0, nullptr), 0));
  groups.resize(std::max(getgroups(static_cast<int>(groups.size()), groups.data()), 0));
  return std::find(groups.begin(), groups.end(), gid) != groups.end();
}

// The groups that own serial ports on the usual systems: dialout (Debian and its
// kin), uucp (Arch, older SUSE), plugdev (some boards' udev rules), tty (console
// ports). Joining one opens serial ports and little else. Any other group owning a
// port — disk, shadow, sudo, root — would give far more than the port: there the
// port's permissions are wrong, and nobody should be told to join that group.
constexpr std::string_view kSerialGroups[] = {"dialout", "uucp", "plugdev", "tty"};

bool IsSerialGroup(std::string_view group) {
  return std::find(std::begin(kSerialGroups), std::end(kSerialGroups), group) !=
         std::end(kSerialGroups);
}

// The type and permissions as `ls -l` shows them, for example "crw-rw----".
std::string ModeText(mode_t mode) {
  constexpr struct {
    mode_t type;
    char letter;
  } kTypes[] = {{S_IFCHR, 'c'}, {S_IFBLK, 'b'}, {S_IFDIR, 'd'}, {S_IFIFO, 'p'}, {S_IFSOCK, 's'}};
  std::string text = "-";
  for (const auto& type : kTypes)
    if ((mode & S_IFMT) == type.type) text[0] = type.letter;
  for (int bit = 0; bit < 9; ++bit) text += mode & (0400 >> bit) ? "rwx"[bit % 3] : '-';
  // Set-user-ID, set-group-ID and sticky show in the execute column they belong to.
  constexpr struct {
    mode_t bit;
    std::size_t column;
    char withX, withoutX;
  } kSpecial[] = {{S_ISUID, 3, 's', 'S'}, {S_ISGID, 6, 's', 'S'}, {S_ISVTX, 9, 't', 'T'}};
  for (const auto& special : kSpecial)
    if (mode & special.bit)
      text[special.column] = text[special.column] == 'x' ? special.withX : special.withoutX;
  return text;
}

std::string JoinGroupAdvice(const std::string& group) {
  const std::string user = ShownName(AccountName(geteuid(), "<Benutzername>"));
  return "Die Schnittstelle gehört der Gruppe \"" + group + "\", der der Benutzer \"" + user +
         "\" nicht angehört. Abhilfe (einmal, mit Administratorrechten):\n\n"
         "    sudo usermod -aG " +
         group + " " + user + "\n\nDanach ab- und wieder anmelden.";
}

std::string WrongPermissions(const struct stat& st, const std::string& group) {
  const std::string owner = ShownName(AccountName(st.st_uid, std::to_string(st.st_uid)));
  return "Die Rechte der Schnittstelle sind falsch gesetzt: Besitzer \"" + owner + "\", Gruppe \"" +
         group + "\", Rechte " + ModeText(st.st_mode) + ". Der Gruppe \"" + group +
         "\" sollte niemand beitreten, um die Schnittstelle zu benutzen: Sie erlaubt weit "
         "mehr. Ein Administrator sollte die Schnittstelle der Gruppe \"dialout\" geben.";
}

// Only a device that its group may read and write, in a group this process lacks, is
// a question of group membership; a process started before the user joined the group
// lacks it too, which the new login cures. Membership is advised for the serial groups
// only.
std::optional<Diagnosis> NoPermission(const std::string& device) {
  struct stat st;
  if (stat(device.c_str(), &st) != 0) return std::nullopt;
  const bool groupMayUse = (st.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP);
  if (!groupMayUse || ProcessInGroup(st.st_gid)) return std::nullopt;
  const std::string group = ShownName(GroupName(st.st_gid));
  return Diagnosis{
      ConnectionCause::kNoPermission,
      "Keine Berechtigung für " + ShownName(device) + ".\n\n" +
          (IsSerialGroup(group) ? JoinGroupAdvice(group) : WrongPermissions(st, group))};
}

// The programs seen holding the port, or some program when none is seen.
Diagnosis HeldBy(const std::string& device, const std::vector<ProcessInfo>& holders) {
  std::string who;
  for (const ProcessInfo& holder : holders)
    who += (who.empty() ? ": " : ", ") + ShownName(holder.name) + " (Prozess " +
           std::to_string(holder.pid) + ")";
  const std::string which = holders.empty()
                                ? "dieses Programm (zum Beispiel einen seriellen Monitor)"
                                : "dieses Programm";
  return Diagnosis{ConnectionCause::kPortBusy,
                   "Die Schnittstelle " + ShownName(device) +
                       " wird schon von einem anderen Programm benutzt" + who + ".\n\nBitte " +
                       which + " beenden und dann erneut verbinden."};
}

// Services that take serial ports for themselves. The system runs them as another
// user, whose open files this user cannot see; where a busy port's holder cannot be
// seen, a running one is named as the likely holder, with its remedy.
struct SerialGrabber {
  std::string_view process;  // how its name in <proc>/<pid>/comm ends
  std::string_view what;     // German, after its name and process id
  std::string_view remedy;   // German; "{port}" stands for the port's name
  // A login on a serial port (a serial console) names its port on its command line and
  // holds only that one. It does not lock the port, so it takes the board's answers
  // even when opening succeeded. The services lock the ports they hold, so they can be
  // the cause only when opening failed as busy.
  bool namesThePort;
};
constexpr SerialGrabber kSerialGrabbers[] = {
    {"ModemManager", "der Dienst für Mobilfunk-Modems",
     "Abhilfe (mit Administratorrechten):\n\n    sudo systemctl stop ModemManager\n\nWird kein "
     "Modem benutzt, schaltet man ihn dauerhaft ab:\n\n    sudo systemctl disable ModemManager\n\n",
     false},
    {"gpsd", "der Dienst für GPS-Empfänger",
     "Abhilfe (mit Administratorrechten):\n\n    sudo systemctl stop gpsd.socket gpsd\n\n", false},
    {"brltty", "der Dienst für Braillezeilen", kBrlttyRemedy, false},
    {"getty", "eine Anmeldung über diese Schnittstelle (serielle Konsole)",
     "Abhilfe (mit Administratorrechten):\n\n    sudo systemctl stop serial-getty@{port}\n\n",
     true},
};

struct LikelyHolder {
  const SerialGrabber& grabber;
  ProcessInfo process;
};

// Whether an argument after the program's own name is the port, by name or path.
bool NamesPort(const std::vector<std::string>& arguments, const std::string& port) {
  return std::any_of(
      arguments.begin() + std::min<std::size_t>(1, arguments.size()), arguments.end(),
      [&](const std::string& argument) { return argument == port || argument == "/dev/" + port; });
}

// The running grabbers that may hold `port`; `openFailed` when opening it failed as busy.
std::vector<LikelyHolder> LikelyHolders(const std::string& procRoot, const std::string& port,
                                        bool openFailed) {
  std::vector<LikelyHolder> likely;
  for (const ProcessInfo& process : Processes(procRoot))
    for (const SerialGrabber& grabber : kSerialGrabbers)
      if (process.name.ends_with(grabber.process) &&
          (grabber.namesThePort ? NamesPort(ProcessArguments(procRoot, process.pid), port)
                                : openFailed))
        likely.push_back({grabber, process});
  return likely;
}

std::string WithPort(std::string_view text, const std::string& port) {
  std::string result(text);
  for (std::size_t at; (at = result.find("{port}")) != std::string::npos;)
    result.replace(at, std::string_view("{port}").size(), port);
  return result;
}

Diagnosis LikelyHeld(const std::string& device, const std::string& port,
                     const std::vector<LikelyHolder>& likely) {
  std::string text =
      "Die Schnittstelle " + ShownName(device) +
      " wird schon von einem anderen Programm benutzt. Welches Programm es ist, lässt "
      "sich nicht feststellen, weil es einem anderen Benutzer gehört; "
      "wahrscheinlich ist es:\n\n";
  for (const LikelyHolder& holder : likely)
    text += ShownName(holder.process.name) + " (Prozess " + std::to_string(holder.process.pid) +
            "), " + std::string(holder.grabber.what) + ". " +
            WithPort(holder.grabber.remedy, ShownName(port));
  return {ConnectionCause::kPortBusy, text + "Danach erneut verbinden."};
}

// Who holds the port: the processes seen holding it, else the likely holders among the
// running grabbers. `openFailed` when opening failed as busy: then someone holds it
// even when nobody is found; otherwise nothing is said.
std::optional<Diagnosis> BusyPort(const std::string& procRoot, const std::string& device,
                                  bool openFailed) {
  const std::vector<ProcessInfo> holders = ProcessesHolding(procRoot, device);
  if (holders.empty()) {
    const std::string port = device.substr(device.rfind('/') + 1);
    if (const auto likely = LikelyHolders(procRoot, port, openFailed); !likely.empty())
      return LikelyHeld(device, port, likely);
    if (!openFailed) return std::nullopt;
  }
  return HeldBy(device, holders);
}

}  // namespace

std::optional<Diagnosis> DiagnoseAdapterWithoutPort(const SystemRoots& roots) {
  const auto adapter = AdapterWithoutPort(roots.sys);
  if (!adapter || !ProcessRunning(roots.proc, "brltty")) return std::nullopt;
  return Diagnosis{ConnectionCause::kAdapterTakenByBrltty,
                   "Ein USB-Seriell-Adapter (" + std::string(*adapter) +
                       ") ist eingesteckt, hat aber keine Schnittstelle: Der Dienst für "
                       "Braillezeilen (brltty) hat ihn belegt.\n\n" +
                       std::string(kBrlttyRemedy) +
                       "Danach den Adapter aus- und wieder einstecken."};
}

std::optional<Diagnosis> DiagnoseFailedConnect(const SystemRoots& roots, const std::string& device,
                                               int openError) {
  switch (openError) {
    case EACCES:
    case EPERM:
      return NoPermission(device);
    case EBUSY:
      return BusyPort(roots.proc, device, true);
    case 0:
      // It opened, but no board answered: another program may be taking the answers.
      if (auto busy = BusyPort(roots.proc, device, false)) return busy;
      return DiagnoseAdapterWithoutPort(roots);
    default:
      return DiagnoseAdapterWithoutPort(roots);
  }
}

std::optional<std::string> ConnectionDoctor::AfterFailedConnect(const std::string& port,
                                                                const std::string& device,
                                                                int openError) {
  const std::optional<Diagnosis> diagnosis = DiagnoseFailedConnect(roots_, device, openError);
  if (!diagnosis || !explained_.insert({diagnosis->cause, port}).second) return std::nullopt;
  return diagnosis->text;
}

std::optional<std::string> ConnectionDoctor::ForEmptyPortList() const {
  const std::optional<Diagnosis> diagnosis = DiagnoseAdapterWithoutPort(roots_);
  if (!diagnosis) return std::nullopt;
  return diagnosis->text;
}

}  // namespace tarvik
