/*
 * Picks one fixed disk from sysfs and takes its serial from the first source that yields text.
 * ReadHardId asks FirstDiskName for the disk, then tries the attribute files, the binary page and
 * the udev record, each only while the serial is still empty. A file that cannot be opened counts
 * as an absent source, so the search moves on instead of reporting an error.
 */
#include "orvek/machine_id.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

#include "orvek/gbk_text.h"

namespace orvek {
namespace fs = std::filesystem;
namespace {

// Attribute files are a few bytes; anything longer is not a serial number.
constexpr std::size_t kMaxAttributeBytes = 4096;

std::optional<std::string> ReadSmallFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(kMaxAttributeBytes, '\0');
    // Reading fewer bytes than asked sets the stream's fail state, which is expected here: gcount
    // still gives the bytes that arrived, and the resize trims to them. An empty file gives an
    // empty string, not nullopt.
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

std::string WithoutControls(std::string_view text) {
    std::string out;
    // The cast matters where char is signed: bytes from 0x80 up would be negative and be dropped
    // as controls.
    std::copy_if(text.begin(), text.end(), std::back_inserter(out),
                 [](char c) { return static_cast<unsigned char>(c) >= 0x20; });
    return out;
}

// The serial of a SCSI unit serial number page: byte 1 is the page code 0x80, bytes 2-3 the
// big-endian length of the serial that starts at byte 4.
std::string SerialFromVpdPage(std::string_view page) {
    // The size test also keeps position 4 valid for substr, which throws beyond the end.
    if (page.size() < 4 || static_cast<unsigned char>(page[1]) != 0x80) return {};
    // The bytes 00 80 00 04 41 42 43 44 give length 4 and the serial ABCD. A length that runs past
    // the page is cut by substr to what is there.
    const std::size_t length =
        static_cast<unsigned char>(page[2]) << 8 | static_cast<unsigned char>(page[3]);
    return std::string(page.substr(4, length));
}

std::string SerialFromUdev(const MachineRoots& roots, const fs::path& disk) {
    const auto dev = ReadSmallFile(disk / "dev");
    if (!dev) return {};
    // The file ends in a newline: "8:0\n" must become "8:0" to name the udev file b8:0.
    const std::string majorMinor = WithoutControls(*dev);
    if (majorMinor.empty() || majorMinor.find('/') != std::string::npos) return {};
    std::ifstream in(fs::path(roots.udevData) / ("b" + majorMinor));
    std::string shortSerial, serial, line;
    // The whole file is read because the two keys may come in either order. The offsets 18 and 12
    // are the lengths of the two prefixes. If the file did not open, the loop ends at once and
    // both serials stay empty.
    while (std::getline(in, line)) {
        if (line.starts_with("E:ID_SERIAL_SHORT="))
            shortSerial = line.substr(18);
        else if (line.starts_with("E:ID_SERIAL="))
            serial = line.substr(12);
    }
    return !WithoutControls(shortSerial).empty() ? shortSerial : serial;
}

}  // namespace

std::string FirstDiskName(const MachineRoots& roots) {
    std::vector<std::string> disks;
    std::error_code ec;
    // Stepped with an error code: a folder that fails halfway ends the walk instead of throwing.
    fs::directory_iterator it(roots.sysBlock, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const fs::path disk = it->path();
        std::error_code existsError;
        if (!fs::exists(disk / "device", existsError)) continue;
        const auto removable = ReadSmallFile(disk / "removable");
        // A disk whose removable file cannot be read counts as fixed and stays in the list.
        if (removable && WithoutControls(*removable) == "1") continue;
        disks.push_back(disk.filename().string());
    }
    if (disks.empty()) return {};
    return *std::min_element(disks.begin(), disks.end(), [](const auto& a, const auto& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
}

std::string ReadHardId(const MachineRoots& roots) {
    const std::string name = FirstDiskName(roots);
    if (name.empty()) return {};
    const fs::path disk = fs::path(roots.sysBlock) / name;
    std::string serial;
    for (const char* attribute : {"device/serial", "serial"}) {
        // The text is cleaned before the empty test, so a file holding just a newline falls
        // through to the next source.
        if (const auto text = ReadSmallFile(disk / attribute)) serial = WithoutControls(*text);
        if (!serial.empty()) break;
    }
    if (serial.empty()) {
        if (const auto page = ReadSmallFile(disk / "device/vpd_pg80"))
            serial = WithoutControls(SerialFromVpdPage(*page));
    }
    if (serial.empty()) serial = WithoutControls(SerialFromUdev(roots, disk));
    return RemoveSpaces(serial);
}

}  // namespace orvek
