#pragma once

// How both programs end: every exit code, named once. The readers and the
// steps return these, and scripts and the sysop's batch files read them.
namespace tolvane::exit_codes {

// tolvane: 0 for a file written, else the first failure's code; with every
// code but 0 an existing msgarea.ctl is left as it was.
enum Converter : int {
  kConverted = 0,
  kConfigUnreadable = 1,        // tolvane.cfg cannot be opened or read
  kGlobalLineError = 2,         // FEPATH or MAXPATH without a value, a bad PATHMAP
  kFastEchoUnopenable = 3,      // fastecho.cfg cannot be opened, or is no regular file
  kFastEchoUnreadable = 4,      // shorter than its header, or a read failed
  kFastEchoIncompatible = 5,    // not of FastEcho version 6
  kAreasUnreachable = 6,        // the area records cannot be reached
  kFastEchoRewindFailed = 7,    // fastecho.cfg cannot be read from its start again
  kHeaderChanged = 8,           // the header changed while it was read
  kAreaCountMismatch = 9,       // the area records are not the header's count
  kConfigRewindFailed = 10,     // tolvane.cfg cannot be read a second time
  kAreaFileWriteFailed = 11,    // msgarea.ctl could not be written whole or replaced
  kAreaFileCreateFailed = 12,   // msgarea.new, msgarea.lck or msgarea.hnd cannot be
                                // opened, no lock in time, msgarea.ctl no regular file
  kDefinitionErrorBase = 20,    // plus a definition's or area block's error: 22 to 45
  kUsage = 33,                  // more than one argument (error 13 has it too)
};

// tolvane-check, in every mode.
enum Companion : int {
  kClean = 0,              // no warnings (notes do not count); nothing would change
  kFindings = 1,           // warnings; something would change; something is left over
  kUsageError = 2,
  kInputsUnreadable = 3,   // an input cannot be read, the report cannot be written
  kWidensAccess = 4,       // --changes: the run would let users in where none could go
  kBringsWarnings = 5,     // --changes: the run would bring a warning of the plain check
};

// Every code each program ends with, for the tables that list them: the
// converter's own, and its definition errors from 22 (error 2) to 45 (an
// area block's error 25).
inline constexpr int kConverterCodes[] = {
    kConverted,         kConfigUnreadable, kGlobalLineError,      kFastEchoUnopenable,
    kFastEchoUnreadable, kFastEchoIncompatible, kAreasUnreachable, kFastEchoRewindFailed,
    kHeaderChanged,     kAreaCountMismatch, kConfigRewindFailed,  kAreaFileWriteFailed,
    kAreaFileCreateFailed, kUsage};
inline constexpr int kFirstDefinitionError = kDefinitionErrorBase + 2;
inline constexpr int kLastDefinitionError = kDefinitionErrorBase + 25;
inline constexpr int kCompanionCodes[] = {kClean,           kFindings,     kUsageError,
                                          kInputsUnreadable, kWidensAccess, kBringsWarnings};

}  // namespace tolvane::exit_codes
