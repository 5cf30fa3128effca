#pragma once
// An office file server of the test's own: one folder served on a free loopback port and mounted
// twice, as two PCs of the office mount it. An sshfs share is served by an sshd of its own (its host
// key, authorized key, configuration and logs in a private temporary folder; no system file is read
// or changed but the privilege-separation folder sshd needs as root); an SMB share by an smbd of its
// own (a private configuration, a guest share of the folder) reached through smbnetfs. Each PC
// mounts with the options the test chooses. Stop() freezes every process that serves the mounts
// (SIGSTOP of this server's own processes only) so a test sees a server that stops answering, and
// Resume() lets them go on. The mounts are taken down lazily when the object ends, also when the test
// fails or the server is stopped (it is resumed first). A machine that cannot make the server or
// mount it leaves Missing saying why, for GTEST_SKIP.
#include "support/RunCommand.h"
#include "support/TestTempDir.h"
#include "support/TestWait.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <pwd.h>
#include <spawn.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

enum TShareKind { skSshfs, skSmb };

// Mount options of an sshfs PC (the test may join them with commas or add its own).
namespace SshfsMount {
// sshfs as a user mounts it: its 20-second attribute and folder cache, the kernel's 1-second one.
inline const std::string Defaults;
// No cache at all: every question goes to the server.
inline const std::string NoCache = "dir_cache=no,attr_timeout=0,entry_timeout=0,negative_timeout=0";
// A link that notices a silent server within seconds and connects again when it comes back.
inline const std::string KeepAlive = "reconnect,ServerAliveInterval=1,ServerAliveCountMax=2";
} // namespace SshfsMount

class TFileServer {
public:
    // Both PCs mount with the same options (sshfs -o or smbnetfs -o; empty for the defaults).
    explicit TFileServer(TShareKind kind = skSshfs, const std::string& options = {})
        : TFileServer(kind, options, options) {}
    TFileServer(TShareKind kind, const std::string& optionsA, const std::string& optionsB) : Kind(kind) {
        Missing = Start(optionsA, optionsB);
        if (!Missing.empty()) Shutdown();
    }
    ~TFileServer() { Shutdown(); }
    TFileServer(const TFileServer&) = delete;
    TFileServer& operator=(const TFileServer&) = delete;

    const char* Name() const { return Kind == skSshfs ? "sshfs" : "SMB"; }

    // Freezes the server: every call on the mounts that needs it waits until Resume().
    void Stop() {
        if (Stopped_ || ServerPid <= 0) return;
        Stopped_ = true;
        ::kill(ServerPid, SIGSTOP); // first, so it forks no session that escapes the walk
        // A session forked just before the stop is found by the next walk.
        for (bool more = true; more;) {
            more = false;
            for (pid_t pid : Descendants(ServerPid))
                if (!IsStoppedPid(pid)) {
                    ::kill(pid, SIGSTOP);
                    more = true;
                }
            if (more) WaitForCondition([&] { return AllStopped(); });
        }
    }

    void Resume() {
        if (!Stopped_) return;
        Stopped_ = false;
        for (pid_t pid : Descendants(ServerPid)) ::kill(pid, SIGCONT);
        ::kill(ServerPid, SIGCONT);
    }

    bool Stopped() const { return Stopped_; }

    // The processes that serve the mounts now: the listener and everything it started.
    std::vector<pid_t> ServerPids() const {
        std::vector<pid_t> pids;
        if (ServerPid <= 0) return pids;
        pids.push_back(ServerPid);
        for (pid_t pid : Descendants(ServerPid)) pids.push_back(pid);
        return pids;
    }

    const TShareKind Kind;
    std::string Missing;            // empty once the server runs and both PCs mounted it
    std::filesystem::path Served;   // the shared folder on the server's own disk
    std::filesystem::path PcA, PcB; // the same folder as each PC sees it through its mount
    int Port = 0;                   // the server's loopback port

private:
    struct TClient {
        std::filesystem::path MountPoint; // what the client mounted (for SMB the network's root)
        pid_t Pid = -1;
    };

    static int Run(const std::string& command, std::string& out) {
        return RunCommand("export PATH=\"$PATH:/usr/sbin:/sbin\"; " + command, out);
    }

    static std::string Which(const char* name) {
        std::string out;
        if (Run(std::string("command -v ") + name + " 2>/dev/null", out) != 0) return {};
        return out.substr(0, out.find('\n'));
    }

    static std::string Quote(const std::string& s) {
        std::string q = "'";
        for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return q + "'";
    }

    static dev_t DeviceOf(const std::filesystem::path& p) {
        struct stat st {};
        return ::stat(p.c_str(), &st) == 0 ? st.st_dev : dev_t(0);
    }

    static std::string UserName() {
        const passwd* pw = ::getpwuid(::geteuid());
        return pw ? pw->pw_name : "";
    }

    static std::string Tail(const std::filesystem::path& log) {
        std::string text = ReadAll(log);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        const size_t cut = text.rfind('\n');
        return cut == std::string::npos ? text : text.substr(cut + 1);
    }

    // A port that nothing listens on now; a server that still finds it taken is started again.
    static int FreePort() {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return 0;
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        int port = 0;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
            port = ntohs(addr.sin_port);
        ::close(fd);
        return port;
    }

    static bool Listening(int port) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return false;
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(uint16_t(port));
        const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        ::close(fd);
        return ok;
    }

    // Our own child has ended (and is reaped: asked again, it stays ended).
    static bool Exited(pid_t pid) {
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        return r == pid || (r < 0 && errno == ECHILD);
    }

    // When a process started, to tell it from a later one that got its number.
    static unsigned long long StartOf(pid_t pid) {
        const std::string text = StatOf(pid);
        size_t at = text.rfind(')');
        for (int field = 2; at != std::string::npos && field < 22; ++field) at = text.find(' ', at + 1);
        return at == std::string::npos ? 0 : std::strtoull(text.c_str() + at + 1, nullptr, 10);
    }

    // Ends processes this server started (reparented ones too, so not our children): TERM, then KILL
    // for any that is still the same process after a while.
    static void EndAll(const std::vector<pid_t>& pids) {
        std::vector<std::pair<pid_t, unsigned long long>> live;
        for (pid_t pid : pids)
            if (const unsigned long long start = StartOf(pid)) live.emplace_back(pid, start);
        for (const auto& [pid, start] : live) ::kill(pid, SIGTERM);
        const auto gone = [&] {
            for (const auto& [pid, start] : live)
                if (StartOf(pid) == start && !IsStoppedPid(pid)) return false;
            return true;
        };
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!gone() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
        for (const auto& [pid, start] : live)
            if (StartOf(pid) == start) ::kill(pid, SIGKILL);
    }

    // Starts a program in a process group of its own with the test's descriptors closed (a lock the
    // test holds must not live on in a server), its output in log; -1 when it cannot start.
    static pid_t Spawn(const std::vector<std::string>& args, const std::filesystem::path& log,
                       const std::vector<std::string>& extraEnv = {}) {
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&fa, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        posix_spawn_file_actions_adddup2(&fa, 1, 2);
        posix_spawn_file_actions_addclosefrom_np(&fa, 3);
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);
        posix_spawnattr_setpgroup(&attr, 0);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attr, &none);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        for (const std::string& e : extraEnv) {
            const std::string key = e.substr(0, e.find('=') + 1);
            std::erase_if(env, [&](const std::string& have) { return have.rfind(key, 0) == 0; });
            env.push_back(e);
        }
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        pid_t pid = -1;
        if (::posix_spawn(&pid, argv[0], &fa, &attr, argv.data(), envp.data()) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&fa);
        posix_spawnattr_destroy(&attr);
        return pid;
    }

    // A process's /proc/PID/stat line; empty once it is gone. Read by plain calls: a stream's read
    // of a process that ends meanwhile (ESRCH) throws.
    static std::string StatOf(pid_t pid) {
        std::string text;
        const int fd = ::open(("/proc/" + std::to_string(pid) + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return text;
        char buf[1024];
        for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
        ::close(fd);
        return text;
    }

    static pid_t ParentOf(pid_t pid, char* state = nullptr) {
        const std::string text = StatOf(pid);
        const size_t close = text.rfind(')');
        if (close == std::string::npos || close + 4 >= text.size()) return -1;
        if (state) *state = text[close + 2];
        return std::atoi(text.c_str() + close + 4);
    }

    static bool IsStoppedPid(pid_t pid) {
        char state = 0;
        return ParentOf(pid, &state) < 0 || state == 'T' || state == 't' || state == 'Z';
    }

    bool AllStopped() const {
        for (pid_t pid : ServerPids())
            if (!IsStoppedPid(pid)) return false;
        return true;
    }

    static std::vector<pid_t> Descendants(pid_t root) {
        std::vector<std::pair<pid_t, pid_t>> all; // (pid, parent)
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator("/proc", ec)) {
            const std::string name = e.path().filename().string();
            if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
            const pid_t pid = std::atoi(name.c_str());
            const pid_t parent = ParentOf(pid);
            if (parent > 0) all.emplace_back(pid, parent);
        }
        std::vector<pid_t> found{root};
        for (size_t i = 0; i < found.size(); ++i)
            for (const auto& [pid, parent] : all)
                if (parent == found[i]) found.push_back(pid);
        found.erase(found.begin());
        return found;
    }

    std::string Start(const std::string& optionsA, const std::string& optionsB) {
        if (::access("/dev/fuse", R_OK | W_OK) != 0) return "no /dev/fuse to mount a share through";
        Served = Dir.Path / "served";
        std::filesystem::create_directory(Served);
        const std::string error = Kind == skSshfs ? StartSshd() : StartSmbd();
        if (!error.empty()) return error;
        for (TClient* client : {&ClientA, &ClientB}) {
            const bool a = client == &ClientA;
            const std::string mounted = Mount(*client, a ? "pc_a" : "pc_b", a ? optionsA : optionsB);
            if (!mounted.empty()) return mounted;
        }
        PcA = SharePath(ClientA);
        PcB = SharePath(ClientB);
        return {};
    }

    std::filesystem::path SharePath(const TClient& client) const {
        if (Kind == skSshfs) return client.MountPoint;
        // smbnetfs mounts the whole network: host (with the port libsmbclient reads from it), share.
        return client.MountPoint / ("127.0.0.1:" + std::to_string(Port)) / "share";
    }

    std::string StartSshd() {
        const std::string sshd = Which("sshd");
        if (sshd.empty() || Which("sshfs").empty() || Which("ssh-keygen").empty())
            return "no sshd, sshfs or ssh-keygen (scripts/setup.sh installs them)";
        const std::string sftp = "/usr/lib/openssh/sftp-server";
        if (::access(sftp.c_str(), X_OK) != 0) return "no " + sftp;
        const std::filesystem::path dir = Dir.Path;
        std::string out;
        for (const char* key : {"host_key", "user_key"})
            if (Run("ssh-keygen -q -t ed25519 -N '' -C velm-test -f " + Quote((dir / key).string()) +
                        " </dev/null >/dev/null 2>&1",
                    out) != 0)
                return "ssh-keygen failed";
        std::filesystem::copy_file(dir / "user_key.pub", dir / "authorized_keys");
        // As root, sshd wants its privilege-separation folder, as its service would make it.
        if (::geteuid() == 0 && ::access("/run/sshd", F_OK) != 0 && ::mkdir("/run/sshd", 0755) != 0)
            return "no /run/sshd, and it cannot be made";
        for (int attempt = 0; attempt < 5; ++attempt) {
            Port = FreePort();
            if (Port == 0) return "no free loopback port";
            WriteAll(dir / "sshd_config", "ListenAddress 127.0.0.1:" + std::to_string(Port) + "\nHostKey " +
                                              (dir / "host_key").string() + "\nAuthorizedKeysFile " +
                                              (dir / "authorized_keys").string() + "\nPidFile " +
                                              (dir / "sshd.pid").string() +
                                              "\nStrictModes no\nUsePAM no\nPasswordAuthentication no\n"
                                              "KbdInteractiveAuthentication no\nPubkeyAuthentication yes\n"
                                              "PermitRootLogin prohibit-password\nUseDNS no\n"
                                              "MaxStartups 100\nSubsystem sftp " +
                                              sftp + "\n");
            const std::filesystem::path log = dir / "sshd.log";
            ServerPid = Spawn({sshd, "-f", (dir / "sshd_config").string(), "-D", "-e"}, log);
            if (ServerPid <= 0) return "sshd did not start";
            if (!WaitForCondition([&] { return Listening(Port) || Exited(ServerPid); }))
                return "sshd did not listen";
            if (!Exited(ServerPid)) break;
            ServerPid = -1;
            if (ReadAll(log).find("Address already in use") == std::string::npos)
                return "sshd did not start: " + Tail(log);
        }
        if (ServerPid <= 0) return "sshd found no free port";
        WriteAll(dir / "known_hosts",
                 "[127.0.0.1]:" + std::to_string(Port) + " " + ReadAll(dir / "host_key.pub"));
        WriteAll(dir / "ssh_config", "Host *\n  Port " + std::to_string(Port) + "\n  IdentityFile " +
                                         (dir / "user_key").string() +
                                         "\n  IdentitiesOnly yes\n  UserKnownHostsFile " +
                                         (dir / "known_hosts").string() +
                                         "\n  GlobalKnownHostsFile /dev/null\n  StrictHostKeyChecking yes\n"
                                         "  BatchMode yes\n  LogLevel ERROR\n");
        return {};
    }

    std::string StartSmbd() {
        const std::string smbd = Which("smbd");
        if (smbd.empty() || Which("smbnetfs").empty())
            return "no smbd or smbnetfs (scripts/setup.sh installs them)";
        if (::geteuid() != 0) return "smbd serves a share only as root";
        const std::filesystem::path dir = Dir.Path / "smb";
        for (const char* sub : {"", "lock", "state", "cache", "private", "pid", "ncalrpc"})
            std::filesystem::create_directories(dir / sub);
        const std::string user = UserName();
        for (int attempt = 0; attempt < 5; ++attempt) {
            Port = FreePort();
            if (Port == 0) return "no free loopback port";
            std::string conf = "[global]\n  server role = standalone server\n  workgroup = VELMTEST\n"
                               "  netbios name = VELMTEST\n  interfaces = lo\n  bind interfaces only = yes\n"
                               "  smb ports = " +
                               std::to_string(Port) + "\n  disable netbios = yes\n";
            for (const char* sub : {"lock", "state", "cache", "pid", "ncalrpc"})
                conf += std::string("  ") + sub + (std::string(sub) == "ncalrpc" ? " dir" : " directory") +
                        " = " + (dir / sub).string() + "\n";
            conf += "  private dir = " + (dir / "private").string() +
                    "\n  passdb backend = tdbsam:" + (dir / "private" / "passdb.tdb").string() +
                    "\n  log file = " + (dir / "log.%m").string() +
                    "\n  map to guest = Bad User\n  guest account = " + user +
                    "\n  load printers = no\n  printing = bsd\n  printcap name = /dev/null\n"
                    "  disable spoolss = yes\n  server min protocol = SMB2\n  unix charset = UTF-8\n"
                    "[share]\n  path = " +
                    Served.string() +
                    "\n  read only = no\n  guest ok = yes\n  guest only = yes\n  force user = " + user +
                    "\n  create mask = 0644\n";
            WriteAll(dir / "smb.conf", conf);
            const std::filesystem::path log = dir / "smbd.log";
            ServerPid = Spawn({smbd, "--foreground", "--no-process-group", "--debug-stdout",
                               "--configfile=" + (dir / "smb.conf").string()},
                              log);
            if (ServerPid <= 0) return "smbd did not start";
            if (!WaitForCondition([&] { return Listening(Port) || Exited(ServerPid); }))
                return "smbd did not listen";
            if (!Exited(ServerPid)) return {};
            ServerPid = -1;
            if (ReadAll(log).find("Address already in use") == std::string::npos)
                return "smbd did not start: " + Tail(log);
        }
        return "smbd found no free port";
    }

    std::string Mount(TClient& client, const char* name, const std::string& options) {
        client.MountPoint = Dir.Path / name;
        std::filesystem::create_directory(client.MountPoint);
        const std::filesystem::path log = Dir.Path / (std::string(name) + ".log");
        const dev_t before = DeviceOf(client.MountPoint);
        if (Kind == skSshfs) {
            std::vector<std::string> args{Which("sshfs"),
                                          UserName() + "@127.0.0.1:" + Served.string(),
                                          client.MountPoint.string(),
                                          "-f",
                                          "-F",
                                          (Dir.Path / "ssh_config").string()};
            if (!options.empty()) args.insert(args.end(), {"-o", options});
            client.Pid = Spawn(args, log);
        } else {
            // The client's own home: its configuration, and libsmbclient's, are read from ~/.smb.
            const std::filesystem::path home = Dir.Path / (std::string(name) + "_home");
            const std::filesystem::path smb = home / ".smb";
            std::filesystem::create_directories(smb);
            for (const char* sub : {"lock", "state", "cache", "private"})
                std::filesystem::create_directories(smb / sub);
            std::string conf = "[global]\n  workgroup = VELMTEST\n  client min protocol = SMB2\n"
                               "  unix charset = UTF-8\n";
            for (const char* sub : {"lock", "state", "cache"})
                conf += std::string("  ") + sub + " directory = " + (smb / sub).string() + "\n";
            conf += "  private dir = " + (smb / "private").string() + "\n";
            WriteAll(smb / "smb.conf", conf);
            WriteAll(smb / "smbnetfs.conf", "auth \"guest\" \"\"\nsmb_query_browsers \"false\"\n"
                                            "samba_charset \"utf-8\"\nlocal_charset \"utf-8\"\n");
            ::chmod((smb / "smbnetfs.conf").c_str(), 0600); // it takes no password from a readable file
            std::string all = "config=" + (smb / "smbnetfs.conf").string();
            if (!options.empty()) all += "," + options;
            client.Pid = Spawn({Which("smbnetfs"), client.MountPoint.string(), "-f", "-o", all}, log,
                               {"HOME=" + home.string()});
        }
        if (client.Pid <= 0) return std::string(Name()) + " client did not start";
        if (!WaitForCondition([&] { return DeviceOf(client.MountPoint) != before || Exited(client.Pid); }) ||
            DeviceOf(client.MountPoint) == before) {
            client.Pid = -1;
            return std::string(Name()) + " mount failed: " + Tail(log);
        }
        if (Kind == skSmb) {
            // The share itself answers only once the client reached the server.
            const std::filesystem::path share = SharePath(client);
            struct stat st {};
            if (::stat(share.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
                return "the SMB share cannot be reached: " + std::string(std::strerror(errno));
        }
        return {};
    }

    void Unmount(TClient& client) {
        if (client.MountPoint.empty()) return;
        std::string out;
        Run("fusermount3 -u -z " + Quote(client.MountPoint.string()) +
                " >/dev/null 2>&1 || fusermount -u -z " + Quote(client.MountPoint.string()) +
                " >/dev/null 2>&1 || umount -l " + Quote(client.MountPoint.string()) + " >/dev/null 2>&1",
            out);
        if (client.Pid > 0) {
            // An unmounted client ends by itself; one that does not is ended with its children.
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (!Exited(client.Pid)) {
                if (std::chrono::steady_clock::now() > until) {
                    EndAll(Descendants(client.Pid));
                    ::kill(client.Pid, SIGKILL);
                    ::waitpid(client.Pid, nullptr, 0);
                    break;
                }
                std::this_thread::yield();
            }
        }
        client.Pid = -1;
    }

    void Shutdown() {
        Resume();
        Unmount(ClientA);
        Unmount(ClientB);
        if (ServerPid > 0) {
            const std::vector<pid_t> children = Descendants(ServerPid);
            ::kill(ServerPid, SIGTERM);
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!Exited(ServerPid)) {
                if (std::chrono::steady_clock::now() > until) {
                    ::kill(ServerPid, SIGKILL);
                    ::waitpid(ServerPid, nullptr, 0);
                    break;
                }
                std::this_thread::yield();
            }
            EndAll(children);
        }
        ServerPid = -1;
    }

    TempDir Dir; // first made, last removed: the served folder, the mount points and the logs
    TClient ClientA, ClientB;
    pid_t ServerPid = -1;
    bool Stopped_ = false;
};

// Skips the test, with the reason, on a machine that cannot make the server or mount its share.
#define SKIP_WITHOUT_SERVER(server)                                                                          \
    if (!(server).Missing.empty()) GTEST_SKIP() << (server).Name() << ": " << (server).Missing
