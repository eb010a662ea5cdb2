#ifndef TELVO_UTIL_LIST_H
#define TELVO_UTIL_LIST_H

#include <algorithm>
#include <vector>

#include "util/ExchangeOrder.h"
#include "util/ListNode.h"

// The program's one collection: a singly linked list of owned items with one
// shared cursor. Items are prepended, sorted once by T::precedes, then walked.
template <class T>
class List {
public:
    List() : head(nullptr), cursor(nullptr), nodeCount(0), position(0) {}
    ~List() { release(); }

    List(const List &) = delete;
    List &operator=(const List &) = delete;

    void clear()
    {
        release();
        head = nullptr;
        cursor = nullptr;
        nodeCount = 0;
    }

    void insert(T *item)
    {
        ListNode<T> *node = new ListNode<T>(item);
        node->next = head;
        cursor = head;
        head = node;
        nodeCount++;
    }

    void sort();

    T *first()
    {
        cursor = head;
        return cursor ? cursor->item : nullptr;
    }

    T *next()
    {
        if (cursor == nullptr || cursor->next == nullptr)
            return nullptr;
        cursor = cursor->next;
        return cursor->item;
    }

    T *get(int i)
    {
        if (head == nullptr)
            return nullptr;
        cursor = head;
        position = 0;
        while (cursor != nullptr) {
            if (position == i)
                return cursor->item;
            position++;
            cursor = cursor->next;
        }
        return nullptr;
    }

    int count() const { return nodeCount; }

protected:
    ListNode<T> *head;
    ListNode<T> *cursor;
    int nodeCount;
    // The counter of get's walk from the head; only get reads it, afresh on
    // every call.
    int position;

private:
    // Up to this many items the exchange sort itself is as cheap as any.
    enum { shortList = 8 };

    void exchangeSort();

    // Node by node from the head, so a directory-sized list needs no deep stack.
    void release()
    {
        ListNode<T> *node = head;
        while (node != nullptr) {
            ListNode<T> *following = node->next;
            delete node;
            node = following;
        }
    }
};

// Orders the items by T::precedes exactly as the exchange sort does (for each
// node from the head, each later node's item is swapped with it when it
// precedes it), ties included, but in O(n log n): a directory may hold
// 100,000 entries. Only item pointers move; head, cursor, count and position
// stay as they are.
template <class T>
void List<T>::sort()
{
    if (nodeCount <= shortList) {
        exchangeSort();
        return;
    }
    struct Slot {
        T *item;
        int position;
    };
    std::vector<Slot> slots;
    slots.reserve((size_t) nodeCount);
    for (ListNode<T> *node = head; node != nullptr; node = node->next)
        slots.push_back(Slot{node->item, (int) slots.size()});
    // Equal keys stay in list order here, as exchangeOrder expects.
    std::stable_sort(slots.begin(), slots.end(), [](const Slot &a, const Slot &b) {
        return a.item->precedes(b.item) != 0;
    });
    size_t n = slots.size();
    std::vector<int> positions(n);
    std::vector<unsigned char> groupStarts(n);
    std::vector<int> order(n);
    for (size_t i = 0; i < n; i++) {
        positions[i] = slots[i].position;
        groupStarts[i] = i == 0 || slots[i - 1].item->precedes(slots[i].item) ? 1 : 0;
    }
    exchangeOrder(positions.data(), groupStarts.data(), (int) n, order.data());
    size_t place = 0;
    for (ListNode<T> *node = head; node != nullptr; node = node->next)
        node->item = slots[(size_t) order[place++]].item;
}

template <class T>
void List<T>::exchangeSort()
{
    for (ListNode<T> *outer = head; outer != nullptr; outer = outer->next) {
        for (ListNode<T> *inner = outer->next; inner != nullptr; inner = inner->next) {
            if (inner->item->precedes(outer->item)) {
                T *swap = inner->item;
                inner->item = outer->item;
                outer->item = swap;
            }
        }
    }
}

#endif
