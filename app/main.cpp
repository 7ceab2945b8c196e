/*
 * Runs the large-block memory setup before StartProgram, whose result becomes the exit code.
 */
#include "app/program.h"
#include "platform/process_memory.h"

int main(int argc, char** argv) {
    process_memory::KeepLargeBlocksApart();
    return StartProgram(argc, argv);
}
