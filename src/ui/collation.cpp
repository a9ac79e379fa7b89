// Collation of texts for the dataset's order.
#include "ui/Collation.h"

#include <QCollator>
#include <QString>
#include <memory>

// The collator is shared so the returned comparer stays valid after this returns and all copies
// use one collator; its result is folded to -1, 0 or 1, with case ignored.
db::Dataset::TextCompare CollatorTextCompare(const QLocale& locale) {
    auto collator = std::make_shared<QCollator>(locale);
    collator->setCaseSensitivity(Qt::CaseInsensitive);
    return [collator](const std::string& a, const std::string& b) {
        const int c = collator->compare(QString::fromUtf8(a.data(), qsizetype(a.size())),
                                        QString::fromUtf8(b.data(), qsizetype(b.size())));
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    };
}

db::Dataset::TextCompare CzechTextCompare() { return CollatorTextCompare(QLocale(QStringLiteral("cs_CZ"))); }

// The dataset keeps the comparer from CzechTextCompare for its own text ordering.
void UseCzechOrder(db::Dataset& ds) { ds.setTextCompare(CzechTextCompare()); }
