// The machine identifier over fixture trees of sysfs and the udev database.
#include "orvek/machine_id.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "orvek_library.h"

namespace {
namespace fs = std::filesystem;

// One file of the fixture: path under the fixture root, content.
struct FixtureFile {
    // A path ending in a slash makes an empty directory and its content is ignored; any other path
    // makes a file. Paths must be relative, as an absolute one would replace the fixture root when
    // joined to it.
    std::string path;
    std::string content;
};

struct IdCase {
    const char* name;
    std::vector<FixtureFile> files;
    std::string expected;
};

void PrintTo(const IdCase& c, std::ostream* os) {
    *os << c.name;
}

// The explicit length of 4 is needed because the literal begins with a zero byte, where the
// constructor without a length would stop.
const std::string kVpdPage = std::string("\x00\x80\x00\x0A", 4) + "  WD-12 34 ";

// ShortestNameIsFirst fixes the disk order: sda wins over sdb, the longer sdaa and nvme0n1, though
// plain alphabetical order would put nvme0n1 first. FirstDiskWithoutSerialGivesEmpty fixes that
// the search does not move on to a second disk, so its serial never stands in for the first one's.
std::vector<IdCase> IdCases() {
    // The full-width literal is written in two parts because a hex escape would otherwise take the
    // digits 1 and 2 after it as its own.
    return {
        {"DeviceSerialSpacesRemoved", {{"sys/sda/device/serial", "  S3Z 9NB0K\n"}}, "S3Z9NB0K"},
        {"FullWidthSpacesRemoved",
         {{"sys/sda/device/serial",
           "AB\xA1\xA1"
           "12\xA1\xA1\n"}},
         "AB12"},
        // B0 A1 then A1 41 are two characters: no full-width space although A1 A1 occurs.
        {"GbkCharactersWalkedWhole",
         {{"sys/sda/device/serial", "\xB0\xA1\xA1\x41\n"}},
         "\xB0\xA1\xA1\x41"},
        {"SpacesOnlyGivesEmpty", {{"sys/sda/device/serial", "    \n"}}, ""},
        {"VirtioSerial",
         {{"sys/vda/device/", ""}, {"sys/vda/serial", "2246639541829783"}},
         "2246639541829783"},
        {"ScsiSerialPage", {{"sys/sdb/device/vpd_pg80", kVpdPage}}, "WD-1234"},
        {"UdevShortSerial",
         {{"sys/sda/device/", ""},
          {"sys/sda/dev", "8:0\n"},
          {"udev/b8:0", "S:disk/by-id/x\nE:ID_SERIAL=Maker_Disk_ZX 1\nE:ID_SERIAL_SHORT=ZX 1\n"}},
         "ZX1"},
        {"UdevLongSerialWhenNoShort",
         {{"sys/sda/device/", ""},
          {"sys/sda/dev", "8:0\n"},
          {"udev/b8:0", "E:ID_SERIAL=Maker_ZX1\n"}},
         "Maker_ZX1"},
        {"DeviceSerialBeforeUdev",
         {{"sys/sda/device/serial", "FROMSYSFS"},
          {"sys/sda/dev", "8:0"},
          {"udev/b8:0", "E:ID_SERIAL_SHORT=FROMUDEV\n"}},
         "FROMSYSFS"},
        {"ShortestNameIsFirst",
         {{"sys/sdaa/device/serial", "AA"},
          {"sys/sdb/device/serial", "B"},
          {"sys/nvme0n1/device/serial", "N"},
          {"sys/sda/device/serial", "A"}},
         "A"},
        {"VirtualDevicesSkipped",
         {{"sys/loop0/serial", "LOOP"},
          {"sys/dm-0/serial", "DM"},
          {"sys/vdb/device/", ""},
          {"sys/vdb/serial", "REAL"}},
         "REAL"},
        {"RemovableMediaSkipped",
         {{"sys/sda/device/serial", "STICK"},
          {"sys/sda/removable", "1\n"},
          {"sys/sdb/device/serial", "FIXED"},
          {"sys/sdb/removable", "0\n"}},
         "FIXED"},
        {"FirstDiskWithoutSerialGivesEmpty",
         {{"sys/sda/device/", ""}, {"sys/sdb/device/serial", "SECOND"}},
         ""},
        {"NoDisks", {{"sys/", ""}}, ""},
    };
}

class MachineIdentifier : public testing::TestWithParam<IdCase> {
protected:
    void SetUp() override {
        // Process number and case name together keep cases that run at the same time in separate
        // folders.
        root_ = fs::temp_directory_path() /
                ("orvek-machine-" + std::to_string(getpid()) + "-" + GetParam().name);
        // A file left by an earlier process of the same number would become part of this tree and
        // could change which serial is found.
        fs::remove_all(root_);
        for (const auto& f : GetParam().files) {
            const fs::path path = root_ / f.path;
            if (f.path.ends_with('/')) {
                fs::create_directories(path);
                continue;
            }
            // Opening an ofstream does not create missing folders, so the parents must exist
            // first.
            fs::create_directories(path.parent_path());
            // Binary mode writes the content byte for byte. The temporary stream closes at the end
            // of the statement, so the file is complete before the test reads it.
            std::ofstream(path, std::ios::binary) << f.content;
        }
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

TEST_P(MachineIdentifier, SerialOfTheFirstDisk) {
    // Both roots point into the fixture, so the machine's own disks play no part in these cases.
    const orvek::MachineRoots roots{(root_ / "sys").string(), (root_ / "udev").string()};
    EXPECT_EQ(orvek::ReadHardId(roots), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Trees, MachineIdentifier, testing::ValuesIn(IdCases()),
                         [](const auto& info) { return info.param.name; });

TEST(MachineIdentifierExport, StableAndWithoutSpacesOnThisMachine) {
    const auto& lib = OrvekLibrary::Get();
    const std::string first = lib.Take(lib.Orvek_Mivo_GetHardId());
    // A second call must give the same text, since an identifier that changed between calls would
    // be useless as one.
    EXPECT_EQ(lib.Take(lib.Orvek_Mivo_GetHardId()), first);
    EXPECT_EQ(first.find(' '), std::string::npos);
    // Compares the library's export with the function called directly on the default roots. On a
    // machine where no serial is found, both are empty and the test still holds.
    EXPECT_EQ(first, orvek::ReadHardId(orvek::MachineRoots{}));
}

}  // namespace
