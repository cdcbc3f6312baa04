/*
 * Picks the Wine prefix the tests run in and makes Windows output comparable with the Linux
 * build's. A non-empty STEPPER_WINE_PREFIX is used as it is; otherwise one scratch folder is made
 * on the first call, and a global test environment stops its wineserver at teardown.
 */
#include "wine_prefix.h"

#include "scratch.h"
#include "text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdlib.h>

namespace {

const char *sharedPrefix()
{
    const char *shared = getenv("STEPPER_WINE_PREFIX");
    // An empty variable counts as unset.
    return shared != nullptr && *shared != '\0' ? shared : nullptr;
}

bool ownPrefixMade = false;

class OwnPrefixStop : public ::testing::Environment {
public:
    void TearDown() override
    {
        if (ownPrefixMade)
            stopWineServer(winePrefix());
    }
};
const auto *const ownPrefixStop = ::testing::AddGlobalTestEnvironment(new OwnPrefixStop);

}  // namespace

const std::string &winePrefix()
{
    // The static is set once, so every caller gets the same folder, and ownPrefixMade is set
    // before TearDown reads it.
    static const std::string prefix = [] {
        if (sharedPrefix() != nullptr)
            return std::string(sharedPrefix());
        ownPrefixMade = true;
        return scratchFolder("wine-prefix");
    }();
    return prefix;
}

std::string withoutCarriageReturns(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

std::string withoutWineNotes(const std::string &text)
{
    std::string kept;
    for (const std::string &line : linesOf(withoutCarriageReturns(text)))
        if (line.rfind("wine: ", 0) != 0)
            kept += line + "\n";
    return kept;
}
