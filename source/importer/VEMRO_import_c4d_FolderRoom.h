// The room left on the disk of a folder, asked after a file could not be written there: a full
// disk is the likeliest cause and the one the user can remove.
#pragma once

#include "host_types.h"

// The bytes the running user may still write on the file system of folder: 0 also where no file
// may be made there any more (no inode left); -1 where the system does not tell.
host::Int64 FreeBytesIn(const host::Filename& folder);
