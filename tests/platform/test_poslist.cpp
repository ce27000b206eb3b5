/*
 * Checks a doubly linked list whose elements are reached through positions. Most steps change the
 * list and then compare its whole content, walked from both ends, with an expected vector, so a
 * link broken in one direction shows up at once. Positions are kept across insertions, removals
 * and a move to show which of them stay usable.
 */
#include "platform/poslist.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// GetNext returns the element at pos and moves pos on, so the loop has no step of its own; pos
// turns null after the tail.
template <class T>
std::vector<T> Forward(const CAtlList<T>& list)
{
    std::vector<T> out;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        out.push_back(list.GetNext(pos));
    return out;
}

template <class T>
std::vector<T> Backward(const CAtlList<T>& list)
{
    std::vector<T> out;
    for (POSITION pos = list.GetTailPosition(); pos;)
        out.push_back(list.GetPrev(pos));
    return out;
}

// Checks the links both ways and the count together.
void ExpectList(const CAtlList<int>& list, const std::vector<int>& expected)
{
    EXPECT_EQ(Forward(list), expected);
    // The expected values are reversed, since a walk from the tail sees them in that order.
    EXPECT_EQ(Backward(list), std::vector<int>(expected.rbegin(), expected.rend()));
    EXPECT_EQ(list.GetCount(), expected.size());
    EXPECT_EQ(list.IsEmpty(), expected.empty());
}

TEST(CAtlListTest, AddingAndInsertingKeepsBothDirectionsLinked)
{
    CAtlList<int> list;
    ExpectList(list, {});
    EXPECT_EQ(list.GetHeadPosition(), nullptr);

    const POSITION two = list.AddTail(2);
    list.AddHead(1);
    const POSITION four = list.AddTail(4);
    ExpectList(list, {1, 2, 4});
    list.InsertAfter(two, 3);
    list.InsertBefore(list.GetHeadPosition(), 0);
    list.InsertAfter(four, 5);
    ExpectList(list, {0, 1, 2, 3, 4, 5});
    // A null position inserts at the ends.
    list.InsertBefore(nullptr, -1);
    list.InsertAfter(nullptr, 6);
    ExpectList(list, {-1, 0, 1, 2, 3, 4, 5, 6});
    EXPECT_EQ(list.GetHead(), -1);
    EXPECT_EQ(list.GetTail(), 6);
}

TEST(CAtlListTest, PositionsSurviveOtherRemovals)
{
    CAtlList<int> list;
    // positions[i] belongs to the value i, so the removals below can name an element after its
    // neighbours are gone.
    std::vector<POSITION> positions;
    for (int i = 0; i < 6; ++i)
        positions.push_back(list.AddTail(i));

    list.RemoveAt(positions[0]);  // head
    list.RemoveAt(positions[5]);  // tail
    list.RemoveAt(positions[2]);  // middle
    ExpectList(list, {1, 3, 4});
    EXPECT_EQ(list.GetAt(positions[3]), 3);
    list.SetAt(positions[3], 30);
    // GetAt gives a reference into the list, so assigning to it changes the element.
    list.GetAt(positions[4]) = 40;
    ExpectList(list, {1, 30, 40});
    // A null position removes nothing.
    list.RemoveAt(nullptr);
    ExpectList(list, {1, 30, 40});

    // Removing the element a walk stands on, after GetNext moved on, is the usual idiom.
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        const POSITION current = pos;
        if (list.GetNext(pos) == 30)
            list.RemoveAt(current);
    }
    ExpectList(list, {1, 40});

    EXPECT_EQ(list.RemoveHead(), 1);
    EXPECT_EQ(list.RemoveTail(), 40);
    ExpectList(list, {});
    // Adding to a list emptied from both ends shows that neither end still refers to a removed
    // node.
    list.AddTail(7);
    ExpectList(list, {7});
}

TEST(CAtlListTest, FindAndFindIndex)
{
    CAtlList<std::string> list;
    const POSITION first = list.AddTail("a");
    list.AddTail("b");
    const POSITION second = list.AddTail("a");
    EXPECT_EQ(list.Find("a"), first);
    // The search starts after the given position, so passing the last match finds the next one or
    // null.
    EXPECT_EQ(list.Find("a", first), second);
    EXPECT_EQ(list.Find("a", second), nullptr);
    EXPECT_EQ(list.Find("c"), nullptr);
    EXPECT_EQ(list.FindIndex(0), first);
    EXPECT_EQ(list.FindIndex(2), second);
    EXPECT_EQ(list.FindIndex(3), nullptr);
}

TEST(CAtlListTest, CopiesAreDeepAndMovesTakeTheNodes)
{
    CAtlList<int> list;
    for (int i = 1; i <= 3; ++i)
        list.AddTail(i);
    CAtlList<int> copy(list);
    copy.AddTail(4);
    ExpectList(list, {1, 2, 3});
    ExpectList(copy, {1, 2, 3, 4});
    // Self-assignment must not clear the list before copying from it.
    copy = copy;
    ExpectList(copy, {1, 2, 3, 4});
    copy = list;
    ExpectList(copy, {1, 2, 3});

    const POSITION kept = list.GetHeadPosition();
    CAtlList<int> moved(std::move(list));
    ExpectList(moved, {1, 2, 3});
    // The same position as before the move: the nodes changed owner and were not copied.
    EXPECT_EQ(moved.GetHeadPosition(), kept);
    ExpectList(list, {});
    list = std::move(moved);
    ExpectList(list, {1, 2, 3});

    int sum = 0;
    for (int v : list)
        sum += v;
    EXPECT_EQ(sum, 6);
}

TEST(CAtlListTest, HoldsMoveOnlyElementsAndReleasesThem)
{
    auto counter = std::make_shared<int>(0);
    {
        CAtlList<std::shared_ptr<int>> list;
        list.AddTail(counter);
        list.AddHead(counter);
        // One count for the local pointer and one for each of the two elements.
        EXPECT_EQ(counter.use_count(), 3);
        list.RemoveAt(list.GetHeadPosition());
        EXPECT_EQ(counter.use_count(), 2);
    }
    EXPECT_EQ(counter.use_count(), 1);

    CAtlList<std::unique_ptr<int>> owners;
    owners.AddTail(std::make_unique<int>(5));
    // Without an argument the element is default-constructed, here a null pointer.
    owners.AddTail();
    EXPECT_EQ(*owners.GetHead(), 5);
    EXPECT_EQ(owners.GetTail(), nullptr);
    owners.RemoveAll();
    EXPECT_TRUE(owners.IsEmpty());
}

}  // namespace
