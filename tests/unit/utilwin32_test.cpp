// The console module over the recording fake, each case in a child process so
// that the module's first-use state starts fresh.

#include "child.h"
#include "fake_console.h"
#include "utilwin32.h"

#include <gtest/gtest.h>

namespace {

TEST(Utilwin32, FetchesTheHandleOnceOnFirstUse)
{
    const ChildRun r = runInChild([] {
        fakeReset();
        clrscr();
        const int afterFirst = fake.handleRequests;
        gotoxy(3, 4);
        setTextColor(10);
        setTextColor(7);
        clrscr();
        // Both counts travel in one exit status: 11 means one request after the first clrscr and
        // still one after every later call.
        return afterFirst * 10 + fake.handleRequests;
    });
    EXPECT_EQ(r.exitStatus, 11);
    // gotoxy(3, 4) is recorded 0-based, as [at 2,3].
    EXPECT_EQ(r.out, "[fill ' ' 2000 from 0,0][fill attr 7 2000 from 0,0][at 0,0][at 2,3][attr 10][attr 7]"
                     "[fill ' ' 2000 from 0,0][fill attr 7 2000 from 0,0][at 0,0]")
        << "every call after the first goes to the stored handle";
}

TEST(Utilwin32, DelayAloneNeverFetchesTheHandle)
{
    const ChildRun r = runInChild([] {
        fakeReset();
        delay(250);
        delay(-1);
        // delay(-1) reaches the fake as 4294967295, -1 taken as an unsigned 32-bit value.
        return fake.handleRequests == 0 && fake.sleeps == 2 && fake.slept == 4294967295u ? 0 : 1;
    });
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_EQ(r.out, "");
}

TEST(Utilwin32, GotoxyCountsFromOne)
{
    const ChildRun r = runInChild([] {
        fakeReset();
        gotoxy(1, 1);
        gotoxy(1, 2);
        // 1-based positions become 0-based: (80, 25) is recorded as 79,24.
        gotoxy(80, 25);
        return 0;
    });
    EXPECT_EQ(r.out, "[at 0,0][at 0,1][at 79,24]");
}

TEST(Utilwin32, ClrscrBlanksTheWholeBufferInTheAttributeInForce)
{
    const ChildRun r = runInChild([] {
        fakeReset();
        // A buffer of 80 by 300 is 24000 cells, all filled.
        fake.size = {80, 300};
        fake.attribute = 31;
        clrscr();
        return fake.attribute == 31 ? 0 : 1;
    });
    EXPECT_EQ(r.exitStatus, 0) << "attribute left in force";
    EXPECT_EQ(r.out, "[fill ' ' 24000 from 0,0][fill attr 31 24000 from 0,0][at 0,0]");
}

TEST(Utilwin32, ClrscrFillsNothingWhenTheBufferCannotBeRead)
{
    const ChildRun r = runInChild([] {
        fakeReset();
        fake.infoFails = 1;
        clrscr();
        // The exit status is the number of buffer reads, 2 here.
        return fake.infoReads;
    });
    EXPECT_EQ(r.exitStatus, 2);
    EXPECT_EQ(r.out, "[fill ' ' 0 from 0,0][fill attr 0 0 from 0,0][at 0,0]");
}

TEST(Utilwin32, SetTextColorReturnsThePreviousAttribute)
{
    struct Case {
        const char *name;
        WORD inForce;
        int infoFails;
        unsigned short asked;
        unsigned short returned;
        WORD applied;
    } cases[] = {
        {"highlight over the default", 7, 0, 10, 7, 10},
        {"back to the default", 10, 0, 7, 10, 7},
        {"highlight over blue", 31, 0, 10, 31, 10},
        {"background and high bits returned whole", 0xC0F1, 0, 10, 0xC0F1, 10},
        {"0 applies 15", 7, 0, 0, 7, 15},
        {"0 in force is returned as 0", 0, 0, 10, 0, 10},
        {"unreadable: 15 returned, still applied", 31, 1, 10, 15, 10},
    };
    for (const Case &c : cases) {
        const ChildRun r = runInChild([&] {
            fakeReset();
            fake.attribute = c.inForce;
            fake.infoFails = c.infoFails;
            const unsigned short previous = setTextColor(c.asked);
            // Printed after setTextColor's own marker, so the output reads "[attr
            // applied]returned", as "[attr 10]7".
            printf("%u", previous);
            return 0;
        });
        EXPECT_EQ(r.out, "[attr " + std::to_string(c.applied) + "]" + std::to_string(c.returned)) << c.name;
    }
}

}  // namespace
