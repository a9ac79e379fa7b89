// The case-folded texts of one column of a dataset's visible rows, kept for the
// searches by the start of a name: built when first asked after a change of
// the dataset, so a search scans short folded texts instead of folding every
// row each time.
#pragma once

#include <string>
#include <vector>

#include "db/Dataset.h"

class FoldedPrefixIndex : private db::DatasetObserver {
public:
    FoldedPrefixIndex(db::Dataset& ds, std::string field);
    ~FoldedPrefixIndex() override;
    FoldedPrefixIndex(const FoldedPrefixIndex&) = delete;
    FoldedPrefixIndex& operator=(const FoldedPrefixIndex&) = delete;

    // Index among the visible rows of the first row (in the dataset's order)
    // whose text begins with `text`, literally, letter case ignored; -1 when none.
    int find(const std::string& text);

private:
    void datasetReset(db::Dataset&) override { dirty_ = true; }
    void datasetRowChanged(db::Dataset&, int) override { dirty_ = true; }
    void datasetDestroyed(db::Dataset&) override { ds_ = nullptr; }

    db::Dataset* ds_;
    std::string field_;
    std::vector<std::string> folded_;
    bool dirty_ = true;
};
