// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// libzip refuses a whole archive when one central-directory record is bad (a
// size of ffffffff with no ZIP64 field, say), which would throw away every
// asset for one damaged entry. Here the records are tried one by one, the
// refused ones are left out, and the archive is opened over its own data with
// the mended directory. Only the directory is rebuilt, in memory; the entries'
// data is read from the file as libzip needs it.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct zip;  // libzip's archive handle

namespace kv {

struct ZipDiscard {
  void operator()(zip* archive) const;
};
using ZipHandle = std::unique_ptr<zip, ZipDiscard>;

struct LeftOutEntry {
  std::string name;  // as stored; empty for records that cannot be read at all
  std::string reason;
};

// The archive without the central-directory records libzip refuses, with
// those records in leftOut. Nothing when there is nothing to mend: no end
// record, a ZIP64 archive, every record accepted or none, or the mended
// archive refused as well.
ZipHandle OpenWithoutBadEntries(const std::filesystem::path& path,
                                std::vector<LeftOutEntry>& leftOut);

}  // namespace kv
