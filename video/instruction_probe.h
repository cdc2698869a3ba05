#pragma once

#include <windows.h>

// A function without a prologue, whose first instruction is the one to try, and which then returns 0.
using InstructionProbe = DWORD (*)();

// Runs the probe under an exception handler, and gives the code of the exception that its first instruction raised, or
// 0. The handler leaves every other exception alone, and is gone when this returns.
DWORD RunInstructionProbe(InstructionProbe probe);
