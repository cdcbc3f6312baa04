// Items worked on by several threads come back in the order they were made,
// each once, whatever the numbers of workers and slots, the items that need
// no work included.

#include "in_order.h"

#include <gtest/gtest.h>

#include <stdint.h>
#include <vector>

namespace {

struct Items {
    int count;           // items to make
    int made;
    int item[IN_ORDER_MAX_SLOTS];    // the item in each slot
    uint64_t value[IN_ORDER_MAX_SLOTS];
    std::vector<int> consumedItems;
    std::vector<uint64_t> consumedValues;
};

bool needsNoWork(int item)
{
    return item % 7 == 3;
}

// Work of very different lengths, so that later items often finish first.
uint64_t workOf(int item)
{
    uint64_t x = (uint64_t)item + 1;
    const int rounds = (item % 5) * 20000;
    for (int i = 0; i < rounds; ++i)
        x = x * 6364136223846793005u + 1442695040888963407u;
    return x;
}

Made make(void *context, int slot)
{
    Items *items = (Items *)context;
    if (items->made == items->count)
        return MADE_NONE;
    const int item = items->made++;
    items->item[slot] = item;
    items->value[slot] = needsNoWork(item) ? 0 : 1;
    return needsNoWork(item) ? MADE_DONE : MADE_WORK;
}

void work(void *context, int slot)
{
    Items *items = (Items *)context;
    items->value[slot] = workOf(items->item[slot]);
}

void consume(void *context, int slot)
{
    Items *items = (Items *)context;
    items->consumedItems.push_back(items->item[slot]);
    items->consumedValues.push_back(items->value[slot]);
}

TEST(InOrder, EveryItemOnceInTheOrderMade)
{
    const int workers[] = {1, 2, 3, 8};
    const int slots[] = {1, 2, 5, 64, IN_ORDER_MAX_SLOTS};
    for (const int w : workers)
        for (const int s : slots)
            for (const int count : {0, 1, 200}) {
                static Items items;
                items.count = count;
                items.made = 0;
                items.consumedItems.clear();
                items.consumedValues.clear();
                const InOrderWork order = {make, work, consume, &items};
                runInOrder(&order, w, s);
                ASSERT_EQ((int)items.consumedItems.size(), count) << w << " workers, " << s << " slots";
                for (int i = 0; i < count; ++i) {
                    EXPECT_EQ(items.consumedItems[i], i) << w << " workers, " << s << " slots";
                    EXPECT_EQ(items.consumedValues[i], needsNoWork(i) ? 0 : workOf(i)) << i;
                }
            }
}

TEST(InOrder, KnowsTheProcessors)
{
    EXPECT_GE(processorCount(), 1);
}

}  // namespace
