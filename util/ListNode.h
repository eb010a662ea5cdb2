#ifndef TELVO_UTIL_LISTNODE_H
#define TELVO_UTIL_LISTNODE_H

// One link of a List: owns its item and deletes it with itself.
template <class T>
class ListNode {
public:
    ListNode *next;
    T *item;

    explicit ListNode(T *newItem) : next(nullptr), item(newItem) {}
    ~ListNode() { delete item; }

    ListNode(const ListNode &) = delete;
    ListNode &operator=(const ListNode &) = delete;
};

#endif
