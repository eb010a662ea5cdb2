#ifndef TELVO_UTIL_EXCHANGEORDER_H
#define TELVO_UTIL_EXCHANGEORDER_H

// The arrangement that List's exchange sort leaves, computed without its
// n(n-1)/2 comparisons. The caller has sorted the items stably by key:
// `positions[i]` is the place before the sort of the item at sorted index i,
// `groupStarts[i]` is non-zero where a new (greater) key begins, and within
// one key the positions ascend. On return, `order[k]` is the sorted index of
// the item that the exchange sort leaves in place k. n >= 1.
void exchangeOrder(const int *positions, const unsigned char *groupStarts, int n, int *order);

#endif
