#pragma once
// Gives memory that the program freed back to the system. The allocator keeps freed small blocks
// for its next requests, so the hundreds of megabytes a command on a whole map used would otherwise
// stay with the process after its window closed.
void ReturnFreedMemory();
