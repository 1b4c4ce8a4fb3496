// The import tests' replacement of the global operator new and delete (the plug-in's too, since it
// uses the program's): a chosen allocation fails, and the blocks made while watching are tracked,
// so a test sees what a failed allocation leaves behind. Off, it is plain malloc and free.
#pragma once

#include <cstddef>

namespace importtest {
namespace allocations {

// Every nothrow allocation of this size is counted; the n-th of them fails (0: none). The counted
// allocations, these or those watched below, are noted where sites are recorded (alloc_sites.h).
void FailNothrowOfSize(std::size_t size, long n);
// How many nothrow allocations of that size there were since the last FailNothrowOfSize.
long NothrowOfSizeSeen();

// Counts every allocation from now on (any form) and fails the n-th (0: none); the blocks made
// from now on are tracked until freed. The first nothrow allocation of markSize (0: none) is
// marked: its number and the count at which it was freed are kept.
void Watch(long failAt, std::size_t markSize = 0);
// Stops counting and failing; blocks made while watching stay tracked until freed.
void StopWatching();
// Allocations counted since Watch.
long Counted();
// Blocks made since Watch and not freed.
long LiveBlocks();
// The marked block's allocation number, and the count of allocations when it was freed (0: not
// made, or not freed yet).
long MarkMade();
long MarkFreed();

}  // namespace allocations
}  // namespace importtest
