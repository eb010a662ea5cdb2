#ifndef TELVO_UTIL_LIST_H
#define TELVO_UTIL_LIST_H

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
    int position;

private:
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

// The exchange sort: for each node from the head, each later node's item is
// swapped with it when it precedes it. Not stable; ties end where it leaves them.
template <class T>
void List<T>::sort()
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
