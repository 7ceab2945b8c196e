// The machine identifier: the serial number of the machine's first disk, spaces removed.
//
// "First disk": among the entries of the sysfs block folder that stand for real hardware (they
// have a `device` link; loop, ram, zram, dm and md devices have none) and are not removable
// media, the one with the shortest name, ties broken by byte order (so sda < sdb < sdaa and
// vda < nvme0n1). The same machine always gives the same disk, whatever order sysfs lists them.
//
// Its serial number, the first of these that is present and not empty:
//   1. <block>/<disk>/device/serial        (NVMe, some SCSI and MMC)
//   2. <block>/<disk>/serial               (virtio disks)
//   3. <block>/<disk>/device/vpd_pg80      (the SCSI unit serial number page)
//   4. <udev>/b<major>:<minor>, line E:ID_SERIAL_SHORT= then E:ID_SERIAL= (udev database)
// Control characters are dropped, then every ASCII and full-width space. Nothing found: "".
// Reads files only: no commands, nothing that needs root.
#pragma once

#include <string>

namespace orvek {

struct MachineRoots {
    std::string sysBlock = "/sys/block";
    std::string udevData = "/run/udev/data";
};

// The name of the first disk under roots.sysBlock, or "" when there is none.
std::string FirstDiskName(const MachineRoots& roots);
// The identifier as described above.
std::string ReadHardId(const MachineRoots& roots);

}  // namespace orvek
