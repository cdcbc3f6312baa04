#ifndef TESTS_E2E_WINE_PREFIX_H
#define TESTS_E2E_WINE_PREFIX_H

// What the tests of the Windows executables under Wine share: the prefix
// they run in, and their output as the Linux build's is compared with.

#include <string>

// The run's shared prefix when the test script made one (STEPPER_WINE_PREFIX;
// the script stops its wineserver and removes it at the end); otherwise one
// of this process's own, its wineserver stopped when the tests are over and
// the folder removed with the scratch folders.
const std::string &winePrefix();

// Text a Windows program wrote in text mode, its CR LF line ends as LF.
std::string withoutCarriageReturns(std::string text);

// Standard error under Wine without Wine's own lines ("wine: ...", of which
// a new prefix writes two in a row), its line ends as LF.
std::string withoutWineNotes(const std::string &text);

#endif
