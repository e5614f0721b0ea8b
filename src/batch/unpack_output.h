#pragma once
#include <string>
#include <vector>

#include "eprom/image_unpack.h"
#include "platform/file_system.h"

namespace qv::tool {

// Every name unpack writes in the folder, checked before anything is written: a folder or any
// other thing that is neither a file nor a link is refused, and so is an existing file or link
// unless `force`. A link is never followed: --force replaces the link itself. Raises ToolError.
void checkUnpackTargets(const std::string& folder, const std::vector<UnpackedFile>& files,
                        bool force);

// Writes the files into the (existing) folder, in their order, the last (the manifest) only
// once all before it are in place. Each is written and made durable beside its name before
// any name changes, so that a full disk or a size limit leaves the folder as it was. Should
// putting one in place fail still, the files this run added are taken back, and the failure
// line names those that replaced files of their names, which cannot be. Raises ToolError.
void writeUnpacked(FileSystem& files, const std::string& folder,
                   const std::vector<UnpackedFile>& unpacked);

}  // namespace qv::tool
