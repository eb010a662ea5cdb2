#include "util/ExchangeOrder.h"

#include <cstddef>
#include <vector>

// Why this gives the exchange sort's order. The exchange sort ends with the
// keys ascending; only the order within one key K needs working out, and it
// depends only on the items of key K or smaller, in their order before the
// sort. Walk those: the items of key K collect in a queue, and every smaller
// item met while the queue is not empty moves the queue's first item to its
// back (the pass that puts that smaller item in front carries the K item past
// the run of K items ahead of it). The queue at the end is the final order.
//
// For each key we count the smaller items between its consecutive items and
// after its last one, and follow the queue as a circle with a moving start:
// a newcomer is inserted just before the start, a turn moves the start on.
// Where each item ends in the circle is settled afterwards, newest first, by
// taking the n-th free place. Both counts are prefix sums, so the whole costs
// O(n log n) however the keys repeat.

namespace {

// Counts over the places 0 .. size-1, with prefix sums and the search for
// the n-th counted place in O(log size).
class PlaceCounts {
public:
    explicit PlaceCounts(int capacity) : tree((size_t) capacity + 1, 0), size(capacity) {}

    // Every place of the first newSize counts `value`.
    void reset(int newSize, int value)
    {
        size = newSize;
        for (int i = 1; i <= size; i++)
            tree[(size_t) i] = value * (i & -i);
    }

    void add(int place, int delta)
    {
        for (int i = place + 1; i <= size; i += i & -i)
            tree[(size_t) i] += delta;
    }

    // The sum over the places before `end`.
    int before(int end) const
    {
        int sum = 0;
        for (int i = end; i > 0; i -= i & -i)
            sum += tree[(size_t) i];
        return sum;
    }

    // The place holding the n-th (0-based) count, with every count 0 or 1.
    int nth(int n) const
    {
        int place = 0;
        int left = n + 1;
        int step = 1;
        while (step * 2 <= size)
            step *= 2;
        for (; step > 0; step /= 2) {
            if (place + step <= size && tree[(size_t) (place + step)] < left) {
                place += step;
                left -= tree[(size_t) place];
            }
        }
        return place;
    }

private:
    std::vector<int> tree;
    int size;
};

} // namespace

void exchangeOrder(const int *positions, const unsigned char *groupStarts, int n, int *order)
{
    PlaceCounts smaller(n);  // places of the items of every key done so far
    PlaceCounts circle(n);   // the circle of the key at hand
    std::vector<int> insertedAt((size_t) n);

    int begin = 0;
    while (begin < n) {
        int end = begin + 1;
        while (end < n && groupStarts[end] == 0)
            end++;
        int size = end - begin;
        if (size == 1) {
            order[begin] = begin;
        } else {
            int start = 0;
            for (int j = 0; j < size; j++) {
                insertedAt[(size_t) j] = start;
                int from = positions[begin + j] + 1;
                int to = j + 1 < size ? positions[begin + j + 1] : n;
                int turns = to > from ? smaller.before(to) - smaller.before(from) : 0;
                start = (start + (j > 0 ? 1 : 0) + turns % (j + 1)) % (j + 1);
            }
            circle.reset(size, 1);
            for (int j = size - 1; j >= 0; j--) {
                int place = circle.nth(insertedAt[(size_t) j]);
                circle.add(place, -1);
                order[begin + (place - start + size) % size] = begin + j;
            }
        }
        for (int i = begin; i < end; i++)
            smaller.add(positions[i], 1);
        begin = end;
    }
}
