#pragma once
// A USB stick as surveyors carry maps on: an exFAT or FAT32 file system in a sparse image file,
// mounted through FUSE in a private temporary folder (exFAT through a loop device, since its driver
// wants a block device) and unmounted when the object ends, also when the test fails. A machine
// that cannot mount one (no /dev/fuse, a tool missing, for exFAT no loop device or no root) leaves
// Missing saying why, for GTEST_SKIP.
#include "support/RunCommand.h"
#include "support/TestTempDir.h"
#include "support/TestWait.h"

#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

enum TStickKind { skExFat, skFat };

class TRemovableDisk {
public:
    explicit TRemovableDisk(TStickKind kind) : Kind(kind) {
        Missing = Mount();
        if (!Missing.empty()) Unmount();
    }
    ~TRemovableDisk() { Unmount(); }
    TRemovableDisk(const TRemovableDisk&) = delete;
    TRemovableDisk& operator=(const TRemovableDisk&) = delete;

    const char* Name() const { return Kind == skExFat ? "exFAT" : "FAT"; }

    const TStickKind Kind;
    std::string Missing;        // empty once mounted
    std::filesystem::path Root; // the stick's top folder

private:
    // The tools live in the system folders, which an ordinary user's PATH may leave out.
    static int Run(const std::string& command, std::string& out) {
        return RunCommand("export PATH=\"$PATH:/usr/sbin:/sbin\"; " + command, out);
    }

    static bool Tool(const char* name) {
        std::string out;
        return Run(std::string("command -v ") + name + " >/dev/null 2>&1", out) == 0;
    }

    static dev_t DeviceOf(const std::filesystem::path& p) {
        struct stat st {};
        return ::stat(p.c_str(), &st) == 0 ? st.st_dev : dev_t(0);
    }

    bool Mounted() const { return DeviceOf(Root) != DeviceOf(Dir.Path); }

    std::string Mount() {
        if (::access("/dev/fuse", R_OK | W_OK) != 0) return "no /dev/fuse to mount a stick through";
        const bool exfat = Kind == skExFat;
        const std::vector<const char*> tools =
            exfat ? std::vector<const char*>{"mkfs.exfat", "mount.exfat-fuse", "losetup"}
                  : std::vector<const char*>{"mkfs.vfat", "fusefat"};
        for (const char* tool : tools)
            if (!Tool(tool)) return std::string("no ") + tool + " (scripts/setup.sh installs it)";
        if (exfat && ::geteuid() != 0)
            return "the exFAT stick needs a loop device, which only root may set up";
        if (exfat && ::access("/dev/loop-control", F_OK) != 0) return "no loop devices on this machine";
        const std::filesystem::path image = Dir.Path / "stick.img";
        Root = Dir.Path / "stick";
        std::filesystem::create_directory(Root);
        const int fd = ::open(image.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const bool sized = fd >= 0 && ::ftruncate(fd, 64 << 20) == 0;
        if (fd >= 0) ::close(fd);
        if (!sized) return "no room for the stick's image in " + Dir.Path.string();
        std::string out;
        const std::string img = "'" + image.string() + "'", dir = "'" + Root.string() + "'";
        if (exfat) {
            if (Run("mkfs.exfat " + img + " >/dev/null 2>&1", out) != 0) return "mkfs.exfat failed";
            if (Run("losetup -f --show " + img + " 2>/dev/null", out) != 0 || out.empty())
                return "no free loop device";
            Loop = out.substr(0, out.find('\n'));
            if (Run("mount.exfat-fuse '" + Loop + "' " + dir + " >/dev/null 2>&1", out) != 0)
                return "mount.exfat-fuse failed";
        } else {
            if (Run("mkfs.vfat -F 32 " + img + " >/dev/null 2>&1", out) != 0) return "mkfs.vfat failed";
            if (Run("fusefat -o rw+ " + img + " " + dir + " >/dev/null 2>&1", out) != 0)
                return "fusefat failed";
        }
        if (!WaitForCondition([&] { return Mounted(); })) return std::string(Name()) + " stick not mounted";
        return {};
    }

    void Unmount() {
        std::string out;
        if (!Root.empty() && Mounted()) {
            const std::string dir = "'" + Root.string() + "'";
            if (Run("umount " + dir + " >/dev/null 2>&1", out) != 0)
                Run("fusermount -u " + dir + " >/dev/null 2>&1", out);
            WaitForCondition([&] { return !Mounted(); });
        }
        // Detached once the driver lets the device go, if it still holds it now.
        if (!Loop.empty()) Run("losetup -d '" + Loop + "' >/dev/null 2>&1", out);
        Loop.clear();
    }

    TempDir Dir; // first made, last removed: the image and the mount point live in it
    std::string Loop;
};

// Skips the test, with the reason, on a machine that cannot mount the stick.
#define SKIP_WITHOUT_STICK(stick)                                                                            \
    if (!(stick).Missing.empty()) GTEST_SKIP() << (stick).Name() << ": " << (stick).Missing
